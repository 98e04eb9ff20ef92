// Document properties and the cursor position.
#include "documents/document_properties.h"

#include "base/text_catalogue.h"
#include "documents/code_page.h"
#include "documents/path_helpers.h"

#include <algorithm>

namespace zentrel {
namespace {

// Gathers one document's figures into a snapshot for the properties dialog and puts the dialog's
// choice back into the record. documentProperties reads the record, the text control and the file
// on disk, choiceOf turns that snapshot into the starting choice, and applyDocumentProperties
// changes the record alone. What is left for the caller, such as turning the wrapping over, comes
// back as flags. The caret's position is worked out separately, from the control alone.
constexpr int MaxIndentAmount = 99; // the box takes two digits

bool endsWithBreak(const RichTextBox& box) {
    const qsizetype length = box.length();
    if (length == 0)
        return false;
    const QString last = box.textRange(length - 1, 1);
    return last == QLatin1String("\r") || last == QLatin1String("\n");
}

// The empty line after a final break is not counted: "a" and a CR LF make 2 lines in the control
// and give 1 here, while a "b" after the break gives 2.
qsizetype textLines(const RichTextBox& box) {
    if (box.length() == 0)
        return 0;
    return box.lineCount() - (endsWithBreak(box) ? 1 : 0);
}

} // namespace

QString lineEndsText(LineEnds lineEnds, const LanguageStrings* strings) {
    switch (lineEnds) {
    case LineEnds::Dos:
        break;
    case LineEnds::Unix:
        return uiText(strings, text::LineEndsUnix);
    case LineEnds::Mac:
        return uiText(strings, text::LineEndsMac);
    }
    return uiText(strings, text::LineEndsDos);
}

DocumentProperties documentProperties(const DocumentRecord& record, const RichTextBox& box,
                                      const CodePage& ansi, const QLocale& locale,
                                      const LanguageStrings* strings) {
    DocumentProperties p;
    p.saved = !record.filePath.isEmpty();
    if (p.saved) {
        p.fileName = fileNamePart(record.filePath);
        p.folder = folderPart(record.filePath);
        // A lone "/" is kept, so the root folder does not turn into an empty text; "/home/a/"
        // becomes "/home/a".
        if (p.folder.size() > 1)
            p.folder.chop(1);
        // When the file can not be read, its name and folder still show, the date stays empty and
        // the size stays -1.
        if (const std::optional<FileState> state = readFileState(record.filePath)) {
            p.lastSaved = locale.toString(state->modified(), QLocale::ShortFormat);
            p.fileSize = state->size;
        }
    } else {
        p.fileName = p.folder = p.lastSaved = uiText(strings, text::NotSaved);
    }
    // The record's own kind, not one found in the control's text: that holds a uniform file's
    // breaks as CR LF, whatever the file has.
    p.lineEnds = record.format.lineEnds;
    p.lineEndsText = lineEndsText(p.lineEnds, strings);
    p.lineEndsCanChange = !record.format.lineBreaksAsRead && !record.format.readAsBytes;
    p.encoding = record.format.encoding;
    p.encodingText = encodingName(p.encoding, ansi);
    p.characters = box.length();
    p.lines = textLines(box);
    p.selection = box.selLength();
    p.wrapLines = record.wrapLines;
    p.autoIndent = record.autoIndent;
    p.indentAmount = record.indentAmount;
    p.indentWithSpaces = record.indentChar == 32;
    return p;
}

QString totalDocumentsText(const DocumentTable& documents, const LanguageStrings* strings) {
    int open = 0;
    for (int slot = 1; slot <= documents.slotCount(); ++slot)
        open += documents.record(slot).closed ? 0 : 1;
    return uiText(strings, text::TotalDocuments) + QString::number(open);
}

PropertiesChoice choiceOf(const DocumentProperties& shown) {
    return {shown.wrapLines,        shown.autoIndent, shown.indentAmount,
            shown.indentWithSpaces, shown.lineEnds,   shown.encoding};
}

PropertiesChange applyDocumentProperties(DocumentRecord& record, const PropertiesChoice& choice) {
    PropertiesChange change;
    // The record's wrapLines is left as it is: the wrap switch turns that value over, so setting
    // it here would make the switch undo the choice.
    change.toggleWrap = choice.wrapLines != record.wrapLines;
    record.indentChar = choice.indentWithSpaces ? 32 : 9;
    record.indentAmount = std::clamp(choice.indentAmount, 0, MaxIndentAmount);
    // Tested after the clamp: an amount of -3 has become 0 by now and turns auto indent off, while
    // 150 has become 99 and allows it.
    record.autoIndent = choice.autoIndent && record.indentAmount > 0;

    TextFileFormat& format = record.format;
    // This must come before the encoding step, which clears readAsBytes: a raw read's line ends
    // stay unchanged even when the same Ok picks another encoding.
    if (choice.lineEnds != format.lineEnds && !format.lineBreaksAsRead && !format.readAsBytes) {
        format.lineEnds = choice.lineEnds;
        change.formatChanged = true;
    }
    if (choice.encoding != format.encoding) {
        format.encoding = choice.encoding;
        // A raw read's text is then written in the new encoding, its breaks as they stand.
        if (format.readAsBytes) {
            format.readAsBytes = false;
            format.lineBreaksAsRead = true;
        }
        change.formatChanged = true;
    }
    if (change.formatChanged)
        record.modified = true;
    return change;
}

CursorPosition cursorPosition(const RichTextBox& box, qsizetype caret) {
    caret = std::clamp<qsizetype>(caret, 0, box.length());
    const int line = box.lineFromChar(caret);
    return {line + 1, caret - box.lineIndex(line) + 1, caret + 1};
}

QString cursorPositionText(const CursorPosition& position, const LanguageStrings* strings) {
    return uiText(strings, text::PositionLine) + QString::number(position.line) +
           uiText(strings, text::PositionColumn) + QString::number(position.column) +
           uiText(strings, text::PositionOffset) + QString::number(position.position);
}

} // namespace zentrel
