// Messages of failed text tool runs.
#include "tools/tool_outcome.h"

#include "base/error_text.h"
#include "base/text_catalogue.h"

namespace zentrel {

// Builds the message for a failure from catalogue texts, with each kind reading only the
// ToolFailure fields that belong to it. The switch names every kind and has no default, so a
// compiler with switch warnings on can point out a new kind that has no message.
QString toolFailureMessage(const ToolFailure& failure, const LanguageStrings* strings) {
    using Kind = ToolFailure::Kind;
    const QString cantComplete = uiText(strings, text::CantComplete);
    const QString crlf = QStringLiteral("\r\n");
    const QChar quote = QLatin1Char('"');
    switch (failure.kind) {
    case Kind::None:
        return {};
    case Kind::Error:
        return cantComplete + errorText(failure.errorNumber, strings);
    case Kind::InvalidValue:
        return uiText(strings, text::InvalidValue);
    case Kind::InvalidRecord:
        return cantComplete + crlf + uiText(strings, text::RecordNotValid);
    case Kind::NoSuchConversion:
        return cantComplete + crlf + uiText(strings, text::NoSuchCustomConversion) +
               QString::number(failure.number) + QLatin1Char('.');
    case Kind::DamagedFile:
        // With number 12 the message ends in the damaged-line text followed by "12."; the path
        // stands between the two catalogue texts.
        return cantComplete + crlf + uiText(strings, text::CustomFileDamagedStart) +
               failure.subject + uiText(strings, text::CustomFileDamagedLine) +
               QString::number(failure.number) + QLatin1Char('.');
    case Kind::DuplicateName:
        return uiText(strings, text::ConversionExistsStart) + quote + failure.subject + quote +
               uiText(strings, text::ConversionExistsEnd);
    case Kind::NameNotHeld:
        return uiText(strings, text::CustomNameUnheld) + quote + failure.subject + quote;
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace zentrel
