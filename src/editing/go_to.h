// The Go To dialog's logic: move the caret of a document to a line, a paragraph or a position,
// given as a number or relative to the current place ("+n", "-n"). The dialog drives it:
//   GoToKind kind = remembered;                // the kind chosen last in this run, Line at first
//   GoToFigures f = goToFigures(box, kind);    // its "Current:" and "Total:"
//   the number box: at most goToEntryLength(kind) characters, typed keys filtered by
//   numberBoxTakes(key, NumberSigns::Taken) (base/number_entry.h); Go enabled while
//   goToAllowed(entry); Go: goTo(box, kind, entry), then close and remember the kind.
// Lines are the text's lines (CR LF, lone CR and lone LF end one), paragraphs its lines that are
// not empty. Every figure comes from the control's line index: no text is copied.
#pragma once

#include "base/text_catalogue.h"
#include "documents/textbox/rich_text_box.h"

#include <QStringView>

namespace zentrel {

// In the order of the dialog's list.
enum class GoToKind { Line = 0, Paragraph = 1, Position = 2 };

// The list's caption of a kind: "Line", "Paragraph", "Position".
text::Id goToKindText(GoToKind kind);

struct GoToFigures {
    qsizetype current = 0; // line and paragraph from 1; position from 0 (the caret's offset)
    qsizetype total = 0;   // lines, paragraphs, or the length of the text
};

// Where the caret is, and how many there are, of the kind.
GoToFigures goToFigures(const RichTextBox& box, GoToKind kind);

// The number box holds at most 6 characters for a line or a paragraph, 7 for a position.
int goToEntryLength(GoToKind kind);

// Go is enabled while the box's number is not 0: "+5" and "-3" are, "0" and a lone "-" not.
bool goToAllowed(QStringView entry);

// The number the box asks for: "+n" and "-n" count from `current`, anything else is absolute.
// Numbers are read with the leading-number rule; fractions round to the nearest whole number.
qsizetype goToTarget(QStringView entry, qsizetype current);

// Go: puts the caret at the start of the line or paragraph, or at the position, that the
// box's text asks for. A target before the first is the first, one past the last the last
// (a position past the end is the end).
void goTo(RichTextBox& box, GoToKind kind, QStringView entry);

} // namespace zentrel
