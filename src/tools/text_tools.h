// The text tools run on a document's text control: each reads the text (or the selection),
// runs its tool with progress and Esc, and puts the result back as one edit (one undo step).
// Esc or a failure leaves the text and the selection as they were. These are what the Convert,
// Sort and Rewrap commands, Repeat and macro playback call once they have their values:
//   DocumentConversion c = convertDocument(box, codes, context, progress);
//   if (c.outcome.status == ToolStatus::Done) record.format = c.format;   // and Modified
//   if (c.outcome.status == ToolStatus::Failed) <beep; toolFailureMessage(c.outcome.failure)>
#pragma once

#include "documents/textbox/rich_text_box.h"
#include "tools/conversion.h"
#include "tools/line_sort.h"
#include "tools/rewrap.h"
#include "tools/tool_outcome.h"

#include <QLocale>

namespace zentrel {

class Progress;

struct DocumentConversion {
    ToolOutcome outcome;
    TextFileFormat format; // the document's format afterwards: store it in its record
};

// The whole text; "Text => RTF" writes the control's own font.
DocumentConversion convertDocument(RichTextBox& box, const ConversionCodes& codes,
                                   const ConversionContext& context, Progress* progress);

// The selection when options.selectedText, else the whole text.
ToolOutcome sortDocument(RichTextBox& box, const SortOptions& options, Progress* progress,
                         const QLocale& locale = QLocale());

// The whole text. A width below 1 fails with InvalidValue.
ToolOutcome rewrapDocument(RichTextBox& box, const RewrapOptions& options, Progress* progress);

} // namespace zentrel
