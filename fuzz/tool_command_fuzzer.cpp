// Fuzzes the tools' parameter templates and command lines (stored in the settings, typed in
// Quick Run, and values from documents and file names): nothing crashes; a value is always
// whole in the words of a program's command line; the shell script never holds a value's
// text, so no value can be read as script; a quoted word reads back as itself.
//
// The input is "text before<0x01>value<0x01>text after"; the whole input is also a template.
#include "extensions/command_line.h"
#include "extensions/tool_parameters.h"
#include "fuzz_check.h"

using namespace zentrel;

namespace {

class AnswerPrompt : public ParameterPrompt {
public:
    explicit AnswerPrompt(QString answer) : answer_(std::move(answer)) {}
    QString askParameter(const QString&, const QString&) override { return answer_; }

private:
    QString answer_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = QString::fromUtf8(fuzz::bytesOf(data, size));
    const QStringList parts = input.split(QChar(1));
    const QString before = parts.value(0);
    const QString value = parts.value(1);
    const QString after = parts.value(2);

    // The template: any text parses; the values put in are exactly those given.
    const ParameterTemplate parsed = parseParameters(input);
    if (!parsed.promptLeftOpen) {
        AnswerPrompt prompt(value);
        const ParameterValues values{ToolDocumentValues{before, after}, value, value};
        const CommandPieces pieces = expandParameters(parsed, values, "t", &prompt, nullptr);
        for (const CommandPiece& piece : pieces)
            FUZZ_CHECK(!piece.isValue || !piece.text.contains(QChar(0)));
        (void)splitCommandWords(pieces);
        (void)shellScript(pieces);
    }

    const CommandPieces line{CommandPiece{before, false}, CommandPiece{value, true},
                             CommandPiece{after, false}};
    const CommandWords words = splitCommandWords(line);
    if (!words.quoteLeftOpen) {
        bool whole = false;
        for (const QString& word : words.words)
            whole = whole || word.contains(value);
        FUZZ_CHECK(whole);
    }
    FUZZ_CHECK(splitCommandWords({CommandPiece{"p ", false}, CommandPiece{value, true}}).words ==
               (QStringList{"p", value}));

    const ShellScript script = shellScript(line);
    FUZZ_CHECK(script.values == QStringList{value});
    const CommandPieces standIn{CommandPiece{before, false}, CommandPiece{"v", true},
                                CommandPiece{after, false}};
    FUZZ_CHECK(shellScript(standIn).script == script.script);

    FUZZ_CHECK(splitCommandWords({CommandPiece{quotedWord(value), false}}).words ==
               QStringList{value});
    return 0;
}
