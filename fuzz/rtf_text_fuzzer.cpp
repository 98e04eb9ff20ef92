// libFuzzer harness for the markup reader of "RTF => Text": any text reads without a crash or
// a read past its end, whatever its nesting, and a text without line breaks written as markup
// by "Text => RTF" reads back to itself.
//
// Built with the others by tools/fuzz.sh (a clang tree with -DZENTREL_FUZZ=ON).
#include "documents/code_page.h"
#include "tools/rtf_text.h"

#include <cstddef>
#include <cstdint>

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const CodePage& ansi = windows1250();
    (void)rtfToText(input, ansi);
    (void)rtfToText(QStringLiteral("{\\rtf1 ") + input, ansi);

    QString plain = input;
    plain.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    TextFont font;
    font.name = QStringLiteral("Courier New");
    if (rtfToText(textToRtf(plain, font, ansi), ansi).text != plain)
        __builtin_trap();
    return 0;
}
