// libFuzzer harness for the print page layout over any document text, header template and
// Print/HeaderFont setting: pages begin ever further into the text and end at its end, and
// with wrapping on every word character is printed once, in order; nothing crashes or hangs.
//
// Built with the others by tools/fuzz.sh (a clang tree with -DZENTREL_FUZZ=ON).
// Input: one byte of flags (bit 0 wrapping, bit 1 line numbers), one byte of text columns,
// one of lines per page, then the text, the header template and the header font setting
// separated by NUL bytes. The seed corpus holds Mac, Unix and DOS texts, Tabs and codes.
#include "fuzz_check.h"
#include "printing/page_layout.h"
#include "printing/text_measurer.h"

using namespace zentrel;

namespace {

class FixedWidth : public TextMeasurer {
public:
    double width(const QString& text, const TextFont& font) const override {
        return double(text.size()) * font.size * 10;
    }
    double lineHeight(const TextFont& font) const override { return font.size * 20.0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t flags = fuzz::takeByte(data, size);
    const int columns = fuzz::takeByte(data, size) % 64;
    const int rows = fuzz::takeByte(data, size) % 16;
    const QList<QByteArray> parts = fuzz::bytesOf(data, size).split('\0');
    const QString text = QString::fromUtf8(parts.value(0));

    PrintOptions options;
    options.marginLeft = options.marginRight = 0.5;
    options.wrapLines = flags & 1;
    options.lineNumbers = (flags >> 1) & 1;
    options.header[0] = QString::fromUtf8(parts.value(1));
    options.footer[2] = options.header[0];
    options.headerFont = QString::fromUtf8(parts.value(2));
    const double numbers = options.lineNumbers ? 1440 : 0;
    const QSizeF paper(1440 + numbers + columns * 100, 1800 + rows * 200 + 1800);
    FixedWidth measurer;
    const TextFont font{QStringLiteral("Mono"), 10, false, false};
    PrintLayout layout(text, options, printFonts(font, options.headerFont),
                       pageGeometry(options, paper), measurer, PrintFieldValues{});

    QString printed;
    qsizetype previousStart = -1;
    int pages = 0;
    for (int n = 1;; ++n) {
        const std::optional<PageLayout> page = layout.page(n);
        if (!page)
            break;
        ++pages;
        FUZZ_CHECK(page->start.offset > previousStart || n == 1);
        FUZZ_CHECK(page->start.offset <= text.size());
        previousStart = page->start.offset;
        FUZZ_CHECK(pages <= text.size() + 1);
        const double numberEnd = layout.geometry().textLeft;
        for (const PageText& t : page->texts)
            if (t.font == PageFont::Body && !(options.lineNumbers && t.position.x() < numberEnd))
                printed += t.text;
    }
    FUZZ_CHECK(pages >= 1 && layout.lastPageFound() == pages);
    QString words;
    for (QChar c : text)
        if (c.unicode() > 32)
            words += c;
    if (options.wrapLines)
        FUZZ_CHECK(printed == words);
    else
        FUZZ_CHECK(printed.size() <= words.size());
    return 0;
}
