// The Edit menu's commands (undo, Repeat, the clipboard, insertions, selections, case changes)
// and Show Caret: their rows and handlers, which work on the active document's text.
#pragma once

#include "base/listeners.h"
#include "commands/command_registry.h"

#include <span>

namespace zentrel {

class Clipboard;
class DocumentFiles;
class DocumentHost;
class KeySender;
class LanguageStrings;
class LastCommand;
class Progress;
class SettingsStore;
class UserPrompts;
struct DocumentOptions;
struct DocumentSession;
struct MacroActivity;

std::span<const CommandRow> editingCommandRows();

struct EditingCommandsContext {
    DocumentSession& session;
    DocumentHost& host;
    DocumentFiles& files;
    const DocumentOptions& documentOptions;
    const SettingsStore& settings;
    UserPrompts& prompts;
    Clipboard& clipboard;
    Progress* progress;
    KeySender& keys;
    // Repeat performs it; the insertions fill it only while a macro records them.
    LastCommand& lastCommand;
    const MacroActivity& macros;
    const LanguageStrings* strings;
    // Cut and Copy tell what they put on the clipboard (the Pasteboard collects it).
    Listeners<const QString&>& copied;
};

// Also registers the performers of the insertions (record kinds 11 to 15) for macro playback.
void bindEditingCommands(CommandRegistry& commands, const EditingCommandsContext& context);

// The Repeat item's caption for the last command's kind.
QString repeatCaption(const CommandRegistry& commands, int kind, const LanguageStrings* strings);

} // namespace zentrel
