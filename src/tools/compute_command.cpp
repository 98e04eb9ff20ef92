// Compute on the active document's selection.
#include "tools/compute_command.h"

#include "base/text_catalogue.h"
#include "documents/textbox/rich_text_box.h"
#include "tools/compute_number_format.h"

namespace zentrel {

// Evaluates the selected expression and writes the result back into the document, or reports why
// it could not. The selection is prepared and evaluated before any edit, so a failure leaves the
// text as it was.
QString computeErrorMessage(const ComputeError& error, const LanguageStrings* strings) {
    switch (error.kind) {
    case ComputeErrorKind::None:
        return {};
    case ComputeErrorKind::Error:
        return uiText(strings, text::ComputeError);
    case ComputeErrorKind::Expecting:
        return uiText(strings, text::ComputeExpecting) + error.detail;
    case ComputeErrorKind::UnknownFunction:
        return uiText(strings, text::ComputeUnknownFunction) + error.detail + QLatin1Char('\'');
    }
    return {};
}

bool ComputeCommand::run(RichTextBox& box, ComputeMode mode) {
    const ComputeExpression prepared = prepareComputeExpression(box.selText());
    const ComputeResult result = evaluateExpression(prepared.expression, random_);
    if (!result.ok()) {
        prompts_.fail(computeErrorMessage(result.error, prompts_.strings), style::Critical);
        return false;
    }
    const QString number = formatGeneralNumber(result.value, locale_);
    if (mode == ComputeMode::Replace) {
        box.setSelText(number);
        return true;
    }
    // Starting at the old end of the selection keeps the expression and puts the result behind it.
    box.setSelStart(box.selStart() + box.selLength());
    // "2+3*4=" already carries its equals sign and gets only "14"; "2+3*4" gets "=14".
    box.setSelText(prepared.endedWithEquals ? number : QLatin1Char('=') + number);
    return true;
}

} // namespace zentrel
