// The Document properties dialog's figures and what its Ok changes, and the cursor position
// text of the status bar. The dialog (modal) is driven like this:
//   panel 1 shows totalDocumentsText(...) while it is open, and its old text again after;
//   DocumentProperties shown = documentProperties(record, box, ansi, QLocale::system(), strings);
//   Ok: PropertiesChoice choice = ... (starts as choiceOf(shown));
//       PropertiesChange c = applyDocumentProperties(record, choice);
//       if (c.toggleWrap) toggleWrap(...) — the document's one wrap switch, which reads and
//       turns the record's WrapLines; panel 2 of the active document follows record.autoIndent.
// The position text: on every selection change, with "View"/"ShowPosition" on,
//   panel 1 := cursorPositionText(cursorPosition(box, caret), strings).
#pragma once

#include "documents/document_table.h"
#include "documents/textbox/rich_text_box.h"

#include <QLocale>
#include <QString>

namespace zentrel {

class CodePage;
class LanguageStrings;

struct DocumentProperties {
    // Page "File". Without a file the three texts are "Not saved" (and the boxes disabled).
    bool saved = false;
    QString fileName;
    QString folder;       // the path without the file name and without its last "/"
    QString lastSaved;    // the file's modification time now, in the system's short format
    qint64 fileSize = -1; // bytes on disk; -1 without a file or when it can not be read
    LineEnds lineEnds = LineEnds::Dos;
    QString lineEndsText;           // "Dos", "Unix" or "Mac"
    bool lineEndsCanChange = false; // the breaks are all of one kind, so saving writes the kind
    FileEncoding encoding = FileEncoding::Utf8;
    QString encodingText; // "UTF-8", "UTF-16 LE", the ANSI code page's name ...
    // Page "Statistics".
    qsizetype characters = 0; // the text's length (a line break counts as two)
    qsizetype lines = 0;      // lines holding text or ended by a break; 0 for an empty text
    qsizetype selection = 0;  // the selection's length
    // Page "Properties".
    bool wrapLines = true;
    bool autoIndent = false;
    int indentAmount = 1;
    bool indentWithSpaces = false; // "&Spaces", else "&Tabs"
};

DocumentProperties documentProperties(const DocumentRecord& record, const RichTextBox& box,
                                      const CodePage& ansi, const QLocale& locale,
                                      const LanguageStrings* strings = nullptr);

// "Total documents: " + the number of documents open.
QString totalDocumentsText(const DocumentTable& documents, const LanguageStrings* strings);

// "Dos", "Unix" or "Mac".
QString lineEndsText(LineEnds lineEnds, const LanguageStrings* strings);

// What the dialog holds when Ok is pressed.
struct PropertiesChoice {
    bool wrapLines = true;
    bool autoIndent = false;
    int indentAmount = 1; // the box's number (read with the leading-number rule)
    bool indentWithSpaces = false;
    LineEnds lineEnds = LineEnds::Dos;
    FileEncoding encoding = FileEncoding::Utf8;
};
PropertiesChoice choiceOf(const DocumentProperties& shown);

struct PropertiesChange {
    bool toggleWrap = false;    // the wrap box differs from the record: turn it over
    bool formatChanged = false; // line ends or encoding: the document is modified, and
                                // the next save writes the file that way
};

// Ok: the indent character and amount (0 to 99; auto indent only with an amount above 0),
// the line ends (only where they can change) and the encoding. Another encoding also ends a
// raw read's byte for byte writing (its line breaks stay as they are). Wrapping is left to
// the wrap switch.
PropertiesChange applyDocumentProperties(DocumentRecord& record, const PropertiesChoice& choice);

// The caret's place, each counted from 1: its line, its column in that line, its position.
struct CursorPosition {
    qsizetype line = 1;
    qsizetype column = 1;
    qsizetype position = 1;
};
// The caret's own line even at a line's end. Costs two lookups in the control's line index
// (and the caret's distance from its line start), never the length of the text.
CursorPosition cursorPosition(const RichTextBox& box, qsizetype caret);
// "Ln 2, Col 3, Pos 6".
QString cursorPositionText(const CursorPosition& position, const LanguageStrings* strings);

} // namespace zentrel
