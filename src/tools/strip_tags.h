// Strip Tags: markup tags ("<" up to the next ">") removed from the whole text of the active
// document; and which file View in browser hands to the desktop's browser.
// A tag starts at a "<" not followed by a space and ends at the first ">" after it, unless
// another "<" comes first (the search then goes on after that second "<").
//   StripTagsCommand strip({prompts, sound, strings}, macroRecording, lastCommand, progress);
//   strip.recordCommand = [&] { recorder.recordCommand(); };
//   strip.fromMenu(box);       // the menu item and the toolbar button
//   strip.registerPerformers(performers, activeText); // Repeat and macro playback (kind 9)
// View in browser: showsViewInBrowser(caption) decides whether the document's menu has the
// item; browserTarget(record.filePath) gives the URL for QDesktopServices::openUrl (the file
// as last saved), never a command line built from the text.
#pragma once

#include "commands/command_record.h"
#include "tools/check_prompts.h"

#include <QUrl>

#include <functional>
#include <optional>

namespace zentrel {

class Progress;
class RichTextBox;

// True when `text` holds both a "<" and a ">" (otherwise the command only beeps).
bool hasTagMarks(const QString& text);

// The text without its tags, in one pass. `cancelled` is asked as the work goes on with the
// position reached; when it answers true the result is nullopt.
std::optional<QString> stripTags(const QString& text,
                                 const std::function<bool(qsizetype position)>& cancelled = {});

// The record of the command: kind 9, no values.
CommandRecord stripTagsRecord();

class StripTagsCommand {
public:
    StripTagsCommand(CheckPrompts prompts, const bool& macroRecording, LastCommand& lastCommand,
                     Progress* progress = nullptr)
        : prompts_(prompts), macroRecording_(macroRecording), lastCommand_(lastCommand),
          progress_(progress) {}

    // Appends the last-command record to the macro being recorded.
    std::function<void()> recordCommand;

    // The menu command: the last-command record becomes kind 9, then strip.
    bool fromMenu(RichTextBox& box);
    // StripTags: a text without "<" or ">" only beeps (nothing recorded); otherwise the
    // command is recorded while a macro records and the stripped text is set in one edit
    // (nothing is edited when no tag was found). Esc leaves the text as it was. True when
    // the text changed.
    bool strip(RichTextBox& box);

    void registerPerformers(CommandPerformers& performers,
                            std::function<RichTextBox*()> activeText);

private:
    CheckPrompts prompts_;
    const bool& macroRecording_;
    LastCommand& lastCommand_;
    Progress* progress_;
};

// The document's right-button menu shows View in browser for captions ending in "HTM" or
// "HTML" in any letter case.
bool showsViewInBrowser(const QString& caption);

struct BrowserTarget {
    QUrl url;      // the saved file, for the desktop's default program
    int error = 0; // error::FileNotFound when there is no saved file to show
};
// What View in browser opens: the document's file as last saved. A document that was never
// saved, or whose file is gone, gives error 53; the caller shows "Can't complete this
// operation" with its text (style 64).
BrowserTarget browserTarget(const QString& filePath);
// That message.
QString browserFailureMessage(int error, const LanguageStrings* strings);

} // namespace zentrel
