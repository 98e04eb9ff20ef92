// A captured tool's output as a document.
#include "extensions/tool_output.h"

#include "base/error_text.h"
#include "base/text_catalogue.h"

namespace zentrel {

// Supplies what a captured run shows: two captions numbered by slot, the decoded text, and a
// notice that stays empty unless the output limit stopped the run.
QString commandOutputCaption(int slot, const LanguageStrings* strings) {
    return uiText(strings, text::CommandOutputCaption) + QString::number(slot);
}

QString commandOutputTabCaption(int slot, const LanguageStrings* strings) {
    return uiText(strings, text::CommandOutputTabCaption) + QString::number(slot);
}

DecodedText decodeToolOutput(const QByteArray& output, const CodePage& ansi) {
    DecodedText text = decodeTextFile(output, ansi);
    // Only BinaryData leads to a second decoding; any other error stays in the returned text.
    if (text.error == error::BinaryData)
        text = decodeBytesAsCharacters(output, ansi);
    return text;
}

QString capturedOutputNotice(const CapturedToolRun& run, const LanguageStrings* strings) {
    if (run.outcome() != CapturedToolRun::Outcome::OutputLimitReached)
        return {};
    // Division rounds down: 67108864 gives "64 MB", while 1000 gives 0 and is shown as "1000 B".
    const qint64 megabytes = run.outputLimit() / (1024 * 1024);
    const QString amount = megabytes > 0
                               ? QString::number(megabytes) + QStringLiteral(" MB")
                               : QString::number(run.outputLimit()) + QStringLiteral(" B");
    return uiText(strings, text::OutputLimitStart) + amount + uiText(strings, text::OutputLimitEnd);
}

} // namespace zentrel
