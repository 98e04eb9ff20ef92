// The editing commands on one document's text control.
#include "editing/edit_commands.h"

#include "base/clipboard.h"
#include "base/error_text.h"
#include "base/memory_guard.h"
#include "base/whole_file.h"
#include "documents/code_page.h"
#include "documents/text_file.h"
#include "editing/case_mapping.h"
#include "editing/text_scan.h"
#include "editing/tool_result.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QTime>

namespace zentrel {
namespace {

// Carries out clipboard, selection, case and file commands on a text control, mostly by reading
// the selection, working out a new text and writing it back with setSelText. Because that call
// replaces whatever is selected, commands that change other text first move the selection with
// this helper, start before length. Positions count UTF-16 units from 0. Case changes go through
// the mapping functions and putToolResult, while file commands pass back an error number, 0 for
// success.
void select(RichTextBox& box, qsizetype start, qsizetype length) {
    box.setSelStart(start);
    box.setSelLength(length);
}

} // namespace

bool cutSelection(RichTextBox& box, Clipboard& clipboard, bool smart,
                  const PasteboardAppend& pasteboard) {
    if (box.selLength() == 0)
        return false;
    const qsizetype start = box.selStart();
    const qsizetype end = start + box.selLength();
    // A smart cut takes the space after the word along, so two spaces don't remain. Cutting "b"
    // from "a b c" has start 2 and end 3, with spaces at 1 and 3; "b " is cut and "a c" is left.
    if (smart && start > 0 && charAt(box, start - 1) == QLatin1Char(' ') &&
        charAt(box, end) == QLatin1Char(' '))
        select(box, start, end - start + 1);
    const QString cut = box.selText();
    clipboard.setText(cut);
    if (pasteboard)
        pasteboard(cut);
    // The deletion comes last, after the text has reached the clipboard and the Pasteboard.
    box.setSelText(QString());
    return true;
}

bool copySelection(RichTextBox& box, Clipboard& clipboard, const PasteboardAppend& pasteboard) {
    if (box.selLength() == 0)
        return false;
    const QString copied = box.selText();
    clipboard.setText(copied);
    if (pasteboard)
        pasteboard(copied);
    return true;
}

bool pasteText(RichTextBox& box, const Clipboard& clipboard, bool smart) {
    QString text = clipboard.text();
    if (text.isEmpty())
        return false;
    auto trimmedSpaces = [](QString t) {
        while (t.startsWith(QLatin1Char(' ')))
            t.remove(0, 1);
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    // Text of more than one word (a space, or a line break between lines) goes in unchanged.
    const QString trimmed = trimmedSpaces(text);
    // The trimmed copy serves only to count words; the text pasted keeps its own outer spaces. A
    // tab doesn't make it more than one word.
    const bool oneWord = !trimmed.contains(QLatin1Char(' ')) &&
                         !trimmed.contains(QLatin1Char('\r')) &&
                         !trimmed.contains(QLatin1Char('\n'));
    if (smart && oneWord) {
        // The neighbours are looked at before the paste, on both sides of the selection that will
        // be replaced. Pasting "x" between "foo" and "bar" gives "foo x bar". A space already in
        // the text or the document isn't doubled, and none is added at the document's start.
        const qsizetype start = box.selStart();
        const bool before = start == 0 || charAt(box, start - 1) == QLatin1Char(' ');
        const bool after = charAt(box, start + box.selLength()) == QLatin1Char(' ');
        if (!before && !text.startsWith(QLatin1Char(' ')))
            text.prepend(QLatin1Char(' '));
        if (!after && !text.endsWith(QLatin1Char(' ')))
            text.append(QLatin1Char(' '));
    }
    box.setSelText(text);
    return true;
}

void copyAppend(RichTextBox& box, Clipboard& clipboard) {
    const QString selected = box.selText();
    // With "a" on the clipboard and "b" selected, the clipboard becomes "a", CR LF, "b". A
    // selection that brings its own leading CR LF needs no second one.
    const QString separator =
        selected.startsWith(QLatin1String("\r\n")) ? QString() : QStringLiteral("\r\n");
    clipboard.setText(clipboard.text() + separator + selected);
}

void selectAllText(RichTextBox& box) {
    select(box, 0, box.length());
}

void selectParagraph(RichTextBox& box) {
    // Any CR or LF ends a paragraph, so a document with mixed line ends behaves too.
    const qsizetype start = lineStartAt(box, box.selStart());
    // The selection runs up to the start of the next line, so it takes in the line break. Only the
    // start of the old selection decides which paragraph it is.
    select(box, start, nextLineStart(box, start) - start);
}

QString wordAt(RichTextBox& box, qsizetype position, bool selectIt) {
    if (position == 0)
        position = box.selStart();
    auto delimiter = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || isLineBreak(c);
    };
    const qsizetype start = scanBack(box, position, delimiter);
    // The forward scan starts at the word's start, not at `position`. In "cat dog" with position
    // 1, start is 0 and stop is 3, a space, so end is 4 and the word is "cat ". A tab or line
    // break is left out, and a negative stop means the word reaches the end of the text.
    const qsizetype stop = scanForward(box, start, delimiter);
    qsizetype end = box.length();
    if (stop >= 0)
        end = charAt(box, stop) == QLatin1Char(' ') ? stop + 1 : stop;
    if (selectIt) {
        select(box, start, end - start);
        return box.selText();
    }
    // Read by range, so the user's selection doesn't move.
    return box.textRange(start, end - start);
}

void swapLetters(RichTextBox& box) {
    const qsizetype p = box.selStart();
    if (p == 0 || p >= box.length())
        return;
    const QString pair = box.textRange(p - 1, 2);
    // Swapping across a line break would split a CR LF or join text from two lines, and swapping
    // half of a surrogate pair would destroy the character.
    if (pair.size() != 2 || isLineBreak(pair.at(0)) || isLineBreak(pair.at(1)) ||
        pair.at(0).isSurrogate() || pair.at(1).isSurrogate())
        return;
    // Drawing is off while the selection moves, and must be on again before the refresh. With the
    // caret at 2 in "teh", the pair "eh" becomes "he" and the caret returns to 2, after the
    // swapped letters.
    box.setRedraw(false);
    select(box, p - 1, 2);
    box.setSelText(QString(pair.at(1)) + pair.at(0));
    box.setSelStart(p);
    box.setRedraw(true);
    box.refresh();
}

// Collapses the selection and sets it back to its old length; the text itself isn't touched.
void showCaret(RichTextBox& box) {
    const qsizetype length = box.selLength();
    box.setSelLength(0);
    box.setSelLength(length);
}

bool changeCase(RichTextBox& box, CaseChange change, Progress* progress) {
    if (box.selLength() == 0)
        return false;
    const QString selected = box.selText();
    QString converted;
    switch (change) {
    case CaseChange::Upper:
        converted = toUpperCase(selected);
        break;
    case CaseChange::Lower:
        converted = toLowerCase(selected);
        break;
    case CaseChange::Proper:
        converted = toProperCase(selected);
        break;
    case CaseChange::Invert:
        converted = invertCase(selected, progress);
        // The comparison with `selected` matters for a selection that is itself one NUL: it
        // inverts to the same text and is not taken for a cancel.
        if (converted.size() == 1 && converted.at(0) == QChar(0) && selected != converted)
            return true; // cancelled: the selection stays as it was
        break;
    }
    putToolResult(box, ToolScope::Selection, selected, converted);
    return true;
}

int insertFileText(RichTextBox& box, const QString& path, const CodePage& ansi) {
    int error = 0;
    // The lambda reports read errors through `error`, as its return only ends the guarded work. A
    // nonzero result of the guard takes precedence over `error`.
    if (const int memory = runGuardingMemory(QFileInfo(path).size(), [&] {
            const TextFileRead read = readTextFile(path, ansi);
            error = read.error;
            if (error != 0)
                return;
            // Then as a QString, in the control's form and in its line tables: refused while
            // the text is still as it was.
            const QByteArray& utf8 = read.text.utf8;
            // A CR LF is counted as two line breaks here, so for such files the estimate is too
            // high rather than too low. The check has to precede setSelText, which replaces the
            // selection.
            if (!addressSpaceFor(3 * qint64(utf8.size()) +
                                 lineTablesBytes(utf8.count('\n') + utf8.count('\r')))) {
                error = error::OutOfMemory;
                return;
            }
            box.setSelText(QString::fromUtf8(utf8));
        }))
        return memory;
    return error;
}

// The file is written as UTF-8. An empty selection isn't refused and writes just the CR LF.
int copySelectionTo(const RichTextBox& box, const QString& path) {
    return writeWholeFile(path, (box.selText() + QStringLiteral("\r\n")).toUtf8());
}

QString timeText(const QTime& time) {
    return time.toString(QStringLiteral("hh:mm:ss"));
}

// This and longDateText ask for the system's locale, whereas the F-key patterns use the program's
// default QLocale.
QString shortDateText(const QDate& date) {
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString longDateText(const QDate& date) {
    return QLocale::system().toString(date, QLocale::LongFormat);
}

} // namespace zentrel
