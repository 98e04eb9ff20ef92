// The editing commands that work on one document's text control.
// Each returns false when it had nothing to act on (the caller beeps where that is wanted).
#pragma once

#include "documents/textbox/rich_text_box.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>

namespace zentrel {

class Clipboard;
class CodePage;
class Progress;

// Called with text that Cut and Copy also append to the Pasteboard while it is open.
using PasteboardAppend = std::function<void(const QString&)>;

bool cutSelection(RichTextBox& box, Clipboard& clipboard, bool smart,
                  const PasteboardAppend& pasteboard = {});
bool copySelection(RichTextBox& box, Clipboard& clipboard, const PasteboardAppend& pasteboard = {});
bool pasteText(RichTextBox& box, const Clipboard& clipboard, bool smart);
// The clipboard becomes its text, CR LF (unless the selection begins with one) and the selection.
void copyAppend(RichTextBox& box, Clipboard& clipboard);

void selectAllText(RichTextBox& box);
void selectParagraph(RichTextBox& box);
// The word around `position` (0: the selection start); a word ending at a space takes it in.
QString wordAt(RichTextBox& box, qsizetype position, bool select);
void swapLetters(RichTextBox& box);
void showCaret(RichTextBox& box);

enum class CaseChange { Upper, Lower, Proper, Invert };
// Replaces the selection with its converted text; false when the selection is empty.
// An inversion cancelled through `progress` leaves the selection as it was (and returns true).
bool changeCase(RichTextBox& box, CaseChange change, Progress* progress = nullptr);

// Replaces the selection with the whole text of a file, decoded as an opened file is (a file
// that is not UTF-8 in the ANSI code page). Returns 0, or the error number when the file could
// not be read (error::OutOfMemory, the text as it was, when there is not the memory for it).
int insertFileText(RichTextBox& box, const QString& path, const CodePage& ansi);
// The selection followed by CR LF, written to a file (replaced whole); 0 or an error number.
int copySelectionTo(const RichTextBox& box, const QString& path);

// The texts the insertion commands put in place of the selection.
QString timeText(const QTime& time);      // "hh:mm:ss", 24-hour clock
QString shortDateText(const QDate& date); // the system's short date format
QString longDateText(const QDate& date);  // the system's long date format

} // namespace zentrel
