// Plain text to rich-text markup and back, with our own small writer and reader:
//   QString markup = textToRtf(box.text(), box.font(), ansi);        // "Text => RTF"
//   RtfText plain = rtfToText(box.text(), ansi, progress);           // "RTF => Text"
// The reader takes what the writer writes back exactly, and reads the text of markup from
// other programs (paragraphs, tabs, special characters, \'hh and \u escapes), skipping font,
// colour and style tables, pictures, objects and other destinations. It keeps its groups on
// the heap, so no nesting depth of the input can exhaust the stack, and it never reads past
// the end of malformed markup.
#pragma once

#include "documents/code_page.h"
#include "documents/textbox/rich_text_box.h"

#include <QString>
#include <QStringView>

namespace zentrel {

class Progress;

// The text as a markup document in `font`, each CR LF written as a paragraph mark.
// Characters outside ASCII are written as \u escapes, with the ANSI page's byte (or "?") for
// readers that know no Unicode. Line breaks follow each paragraph mark, so the markup reads
// line by line.
QString textToRtf(QStringView text, const TextFont& font, const CodePage& ansi);

struct RtfText {
    QString text;
    bool cancelled = false;
};

// The plain text of markup: paragraph marks and line breaks become CR LF. \'hh escapes are
// read through `ansi`. A text that is not markup (it does not begin with "{\rtf", leading
// white space aside) is returned as it is, as the control would show it. Unbalanced braces
// are forgiven: an unclosed group ends with the text, and a "}" too many is ignored.
RtfText rtfToText(QStringView rtf, const CodePage& ansi, Progress* progress = nullptr);

} // namespace zentrel
