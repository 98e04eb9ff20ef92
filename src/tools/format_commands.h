// Edit › Format: the row, Apply on the active document (the tags around the selection, then
// the paragraph's style, one edit) with its kind-5 record for Repeat, and the performer that
// Repeat and macro playback call. The Format dialog (tools/ui/) gathers the request:
//   FormatCommands format(context);
//   format.registerPerformer(commands.performers);
//   format.applyFromDialog(request);
#pragma once

#include "commands/command_registry.h"
#include "tools/styles.h"

#include <span>

namespace zentrel {

class DocumentHost;
class LanguageStrings;
class LastCommand;
class SettingsStore;
class UserPrompts;
struct DocumentSession;

std::span<const CommandRow> formatCommandRows();

struct FormatCommandsContext {
    DocumentSession& session;
    DocumentHost& host;
    UserPrompts& prompts;
    const SettingsStore& settings; // the target, the style slots and the sound, read when used
    LastCommand& lastCommand;
    const LanguageStrings* strings = nullptr;
};

class FormatCommands {
public:
    explicit FormatCommands(FormatCommandsContext context) : c_(context) {}

    RichTextBox* activeText() const;
    // Apply: the record of kind 5 is filled (Format is never recorded into a macro), then the
    // request runs.
    void applyFromDialog(const FormatRequest& request);
    // A selection holding "<" or ">" is refused with a beep, whatever the sound setting.
    TagResult apply(const FormatRequest& request);
    void registerPerformer(CommandPerformers& performers);

private:
    FormatCommandsContext c_;
};

} // namespace zentrel
