// Compute on the active document's selection.
#include "tools/compute_command.h"

#include "documents/textbox/rich_text_box.h"
#include "tools/compute_number_format.h"

namespace zentrel {
namespace {

QString withoutSurroundingSpaces(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

void replaceFirst(QString& text, QLatin1String what, QLatin1String with) {
    const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, what.size(), with);
}

} // namespace

ComputeExpression prepareComputeExpression(const QString& selected) {
    ComputeExpression prepared;
    prepared.expression = withoutSurroundingSpaces(selected);
    if (prepared.expression.endsWith(QLatin1Char('='))) {
        prepared.expression.chop(1);
        prepared.endedWithEquals = true;
    }
    replaceFirst(prepared.expression, QLatin1String("PI"), QLatin1String("3.141593"));
    replaceFirst(prepared.expression, QLatin1String("EE"), QLatin1String("exp(1)"));
    return prepared;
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
    box.setSelStart(box.selStart() + box.selLength());
    box.setSelText(prepared.endedWithEquals ? number : QLatin1Char('=') + number);
    return true;
}

} // namespace zentrel
