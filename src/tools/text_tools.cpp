// The text tools on a text control.
#include "tools/text_tools.h"

#include "editing/tool_result.h"

namespace zentrel {
namespace {

ToolOutcome put(RichTextBox& box, ToolScope scope, const QString& before, const QString& after) {
    return {putToolResult(box, scope, before, after) ? ToolStatus::Done : ToolStatus::Unchanged,
            {}};
}

} // namespace

DocumentConversion convertDocument(RichTextBox& box, const ConversionCodes& codes,
                                   const ConversionContext& context, Progress* progress) {
    ConversionContext own = context;
    own.font = box.font();
    const QString before = box.text();
    ConversionResult result = convertText(before, codes, own, progress);
    if (result.outcome.status == ToolStatus::Done)
        putToolResult(box, ToolScope::WholeText, before, result.text);
    return {result.outcome, result.format};
}

ToolOutcome sortDocument(RichTextBox& box, const SortOptions& options, Progress* progress,
                         const QLocale& locale) {
    const ToolScope scope = options.selectedText ? ToolScope::Selection : ToolScope::WholeText;
    const QString before = scope == ToolScope::Selection ? box.selText() : box.text();
    const SortResult sorted = sortLines(before, options, progress, locale);
    if (sorted.cancelled)
        return {ToolStatus::Cancelled, {}};
    return put(box, scope, before, sorted.text);
}

ToolOutcome rewrapDocument(RichTextBox& box, const RewrapOptions& options, Progress* progress) {
    const QString before = box.text();
    const RewrapResult result =
        rewrapText(before, options.width, options.removeTrailingSpaces, progress);
    switch (result.status) {
    case RewrapStatus::Cancelled:
        return {ToolStatus::Cancelled, {}};
    case RewrapStatus::InvalidWidth:
        return ToolOutcome::failed({ToolFailure::Kind::InvalidValue, 0, {}, 0});
    case RewrapStatus::Done:
        break;
    }
    return put(box, ToolScope::WholeText, before, result.text);
}

} // namespace zentrel
