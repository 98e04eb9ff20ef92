// Putting the result of a whole-text or selection tool (case change, sort, conversion,
// rewrap) into the text control as one edit, so it is one undo step and only the stretch that
// differs is replaced:
//   const QString before = box.selText();
//   putToolResult(box, ToolScope::Selection, before, transform(before));
#pragma once

#include "documents/textbox/rich_text_box.h"

#include <QString>

namespace zentrel {

enum class ToolScope { WholeText, Selection };

// `before` is what the tool read: box.text() for WholeText, box.selText() for Selection.
// The stretch between the common start and the common end of `before` and `after` (never
// splitting a CR LF or a surrogate pair) is replaced in one edit; nothing is edited when they
// are equal. Afterwards the caret stands after the result for Selection, as typing it would
// leave it, and where it stood (within the new text) for WholeText. True when the text changed.
bool putToolResult(RichTextBox& box, ToolScope scope, const QString& before, const QString& after);

} // namespace zentrel
