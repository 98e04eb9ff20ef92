// Indentation: the Indent dialog's operation (an indent step before every line of the text or
// the selection, or in place of each line's indentation), Increase and Decrease indent over
// the lines a selection touches, and auto indent after Enter.
//
// The Indent dialog's Ok, Repeat and macro playback:
//   IndentOptions options{...};                          // or indentOptionsFromRecord(record)
//   lastCommand.set(indentRecord(options));
//   if (recording) recorder.recordCommand(lastCommand.record(), ansi);  // before the text changes
//   const IndentOutcome r = indentDocument(box, options, progress);    // one edit, Esc polled
//   if (r.status == IndentStatus::Failed) <beep when sounds are on; indentFailureMessage(r), 64>
// The Edit menu's Increase/Decrease indent and Tab/Shift+Tab over lines: increaseIndent(box),
// decreaseIndent(box). The document key handler calls autoIndentAfterEnter when Enter is
// released.
#pragma once

#include "commands/command_record.h"
#include "documents/textbox/rich_text_box.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace zentrel {

class LanguageStrings;
class Progress;
struct DocumentRecord;

inline constexpr int IndentTab = 9;
inline constexpr int IndentSpace = 32;
inline constexpr int MaxIndentAmount = 99;

struct IndentOptions {
    bool convertExisting = false; // "Convert existing indents": each line's own indent goes
    bool wholeText = true;        // else the selected text
    int character = IndentTab;    // IndentTab or IndentSpace
    int amount = 1;               // 0 to MaxIndentAmount copies of the character
    friend bool operator==(const IndentOptions&, const IndentOptions&) = default;
};

// `amount` copies of the character: the indent step.
QString indentStep(int character, int amount);

// The last-command record of kind 2 (P1 1 convert else 0, P2 -1 whole text else 0, P3 the
// character code, P4 the amount), and the options a record holds: none when a value is missing
// or out of range (the character other than 9 or 32, the amount outside 0 to 99).
CommandRecord indentRecord(const IndentOptions& options);
std::optional<IndentOptions> indentOptionsFromRecord(const CommandRecord& record);

// The source with the step before every line, empty lines and an empty last line after a
// final line break included. Lines end at CR LF, a lone CR or a lone LF, each line keeping its
// own line break. With convertExisting each line's leading spaces and tabs are dropped first,
// so every line ends up with exactly one step (none with amount 0). Nullopt when the user
// pressed Esc (polled through `progress`, which also shows the share done).
std::optional<QString> indentedText(QStringView source, const IndentOptions& options,
                                    Progress* progress = nullptr);

enum class IndentStatus {
    Done,      // the text changed, as one edit (one undo step)
    Unchanged, // the result equals the text: nothing was edited
    Cancelled, // Esc: the text is as it was
    Failed,    // errorNumber says why; the text is as it was
};
struct IndentOutcome {
    IndentStatus status = IndentStatus::Unchanged;
    int errorNumber = 0; // error::OutOfMemory, or error::BadCall for options out of range
};

// The Indent dialog's operation on the whole text or the selection. A selection ends with the
// caret after the result; the whole text keeps the caret where it was.
IndentOutcome indentDocument(RichTextBox& box, const IndentOptions& options,
                             Progress* progress = nullptr);
// "Can't complete this operation" and the error's text, in the library's words.
QString indentFailureMessage(const IndentOutcome& outcome, const LanguageStrings* strings);

// Increase indent: a tab at the start of every line the selection touches (the caret's line
// when nothing is selected); the new block of whole lines stays selected, so that Tab can be
// pressed again. A selection that ends just after a line break does not reach the next line.
void increaseIndent(RichTextBox& box);
// Decrease indent: removes one tab from the start of each of those lines; spaces stay. The
// block is selected afterwards. False when the block held no tab (the text is unchanged).
bool decreaseIndent(RichTextBox& box);

// Auto indent: with the document's AutoIndent on, its step (IndentAmount copies of
// IndentChar) is typed at the caret, as one change of the running typing step. It is inserted
// directly, never sent as keys: a recorded macro replays the Enter, whose release indents
// again. False when nothing was inserted. The amount is held to 0 to 99, and a character other
// than a space counts as a tab.
bool autoIndentAfterEnter(RichTextBox& box, const DocumentRecord& document);

} // namespace zentrel
