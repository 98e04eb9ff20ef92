// The text tools on a text control.
#include "tools/text_tools.h"

#include "base/error_text.h"
#include "editing/tool_result.h"

#include <new>

namespace zentrel {
namespace {

// Reads the text of a control, gives it to the conversion, sort or rewrap routine and writes the
// result back through putToolResult, together with the text as it was read. Sort and rewrap get
// Done or Unchanged from whether that call reports an edit, while a conversion brings its own
// status. Cancelled and failed runs return before the write, so the control is not touched. A
// std::bad_alloc is turned into an out-of-memory outcome and does not reach the caller.
ToolOutcome put(RichTextBox& box, ToolScope scope, const QString& before, const QString& after) {
    return {putToolResult(box, scope, before, after) ? ToolStatus::Done : ToolStatus::Unchanged,
            {}};
}

// Memory running out during a run fails it like any other error, leaving the text as it was.
const ToolOutcome outOfMemory = ToolOutcome::error(error::OutOfMemory);

} // namespace

DocumentConversion convertDocument(RichTextBox& box, const ConversionCodes& codes,
                                   const ConversionContext& context, Progress* progress) {
    try {
        // Works on a copy because the caller's context is const and its font has to give way to
        // the control's own.
        ConversionContext own = context;
        own.font = box.font();
        const QString before = box.text();
        ConversionResult result = convertText(before, codes, own, progress);
        if (result.outcome.status == ToolStatus::Done)
            putToolResult(box, ToolScope::WholeText, before, result.text);
        return {result.outcome, result.format};
    } catch (const std::bad_alloc&) {
        // Hands back the format that came in, so a caller that stores it changes nothing.
        return {outOfMemory, context.format};
    }
}

ToolOutcome sortDocument(RichTextBox& box, const SortOptions& options, Progress* progress,
                         const QLocale& locale) {
    try {
        const ToolScope scope = options.selectedText ? ToolScope::Selection : ToolScope::WholeText;
        const QString before = scope == ToolScope::Selection ? box.selText() : box.text();
        const SortResult sorted = sortLines(before, options, progress, locale);
        // Cancelling is tested first, so a result that also carries an error stays silent.
        if (sorted.cancelled)
            return {ToolStatus::Cancelled, {}};
        if (sorted.error)
            return ToolOutcome::error(sorted.error);
        return put(box, scope, before, sorted.text);
    } catch (const std::bad_alloc&) {
        return outOfMemory;
    }
}

ToolOutcome rewrapDocument(RichTextBox& box, const RewrapOptions& options, Progress* progress) {
    try {
        const QString before = box.text();
        const RewrapResult result =
            rewrapText(before, options.width, options.removeTrailingSpaces, progress);
        // Only Done leaves the switch and reaches the write below.
        switch (result.status) {
        case RewrapStatus::Cancelled:
            return {ToolStatus::Cancelled, {}};
        case RewrapStatus::InvalidWidth:
            return ToolOutcome::failed({ToolFailure::Kind::InvalidValue, 0, {}, 0});
        case RewrapStatus::Done:
            break;
        }
        return put(box, ToolScope::WholeText, before, result.text);
    } catch (const std::bad_alloc&) {
        return outOfMemory;
    }
}

} // namespace zentrel
