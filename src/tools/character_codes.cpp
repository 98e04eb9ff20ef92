// The Ascii Code dialog's logic over the ANSI code page.
#include "tools/character_codes.h"

#include "base/leading_number.h"
#include "base/text_catalogue.h"
#include "documents/code_page.h"
#include "documents/textbox/rich_text_box.h"

namespace zentrel {
namespace {

// How many code units the character (or CR LF pair) starting at `position` takes.
qsizetype unitsAt(const RichTextBox& box, qsizetype position) {
    // Near the end of the text the range may hold fewer than two units, so the size is tested
    // before the second one is read.
    const QString two = box.textRange(position, 2);
    if (two.size() == 2 && ((two.at(0) == QLatin1Char('\r') && two.at(1) == QLatin1Char('\n')) ||
                            (two.at(0).isHighSurrogate() && two.at(1).isLowSurrogate())))
        return 2;
    return 1;
}

// How many code units the character (or CR LF pair) ending at `position` takes.
qsizetype unitsBefore(const RichTextBox& box, qsizetype position) {
    // With fewer than two units before the position there can be no pair, and the range below
    // would start before the text.
    if (position < 2)
        return 1;
    const QString two = box.textRange(position - 2, 2);
    if (two.size() == 2 && ((two.at(0) == QLatin1Char('\r') && two.at(1) == QLatin1Char('\n')) ||
                            (two.at(0).isHighSurrogate() && two.at(1).isLowSurrogate())))
        return 2;
    return 1;
}

} // namespace

QString asciiEntryText(int code, const CodePage& ansi, const LanguageStrings* strings) {
    switch (code) {
    case 8:
        return uiText(strings, text::AsciiBackspace);
    case 9:
        return uiText(strings, text::AsciiTab);
    case 10:
        return uiText(strings, text::AsciiLineFeed);
    case 12:
        return uiText(strings, text::AsciiPageBreak);
    case 13:
        return uiText(strings, text::AsciiCarriageReturn);
    default:
        return asciiCharacter(code, ansi);
    }
}

// A code out of range, such as the -1 other functions here return for no code, gives an empty
// text, which insert takes as nothing to insert.
QString asciiCharacter(int code, const CodePage& ansi) {
    if (code < 0 || code >= AsciiCodeCount)
        return {};
    return QString(QChar(ansi.toUnicode(static_cast<unsigned char>(code))));
}

// Looks at the first character only and gives -1 for an empty text. A surrogate pair is joined
// first: D83D DE00 becomes 1F600 before the code page is asked.
int asciiCodeOf(const QString& text, const CodePage& ansi) {
    if (text.isEmpty())
        return -1;
    const char32_t first = text.at(0).isHighSurrogate() && text.size() > 1
                               ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                               : text.at(0).unicode();
    return ansi.fromUnicode(first);
}

bool asciiCodeKeyAccepted(int keyAscii) {
    return (keyAscii >= 48 && keyAscii <= 60) || keyAscii == 8 || keyAscii == 13;
}

// The range is tested before the cast, so a huge number is never converted to int. A fraction is
// cut off: 65.9 gives 65.
int asciiCodeFromBox(const QString& text) {
    const double value = leadingNumber(text);
    return value >= 0 && value < AsciiCodeCount ? int(value) : -1;
}

int AsciiCodeDialog::openingCode() const {
    if (box_.selLength() == 0)
        return AsciiDefaultCode;
    // Two units are read so that a surrogate pair arrives whole; of a longer selection just the
    // first character counts.
    return asciiCodeOf(box_.textRange(box_.selStart(), 2), ansi_);
}

void AsciiCodeDialog::insert(int code) {
    const QString character = asciiCharacter(code, ansi_);
    if (!character.isEmpty())
        box_.setSelText(character);
}

// Selects the whole character at `position` and returns its code. At the end of the text there is
// none, so the step carries -1 and true.
AsciiCodeDialog::Step AsciiCodeDialog::selectAt(qsizetype position) {
    box_.setSelStart(position);
    if (position >= box_.length())
        return {-1, true};
    box_.setSelLength(unitsAt(box_, position));
    return {asciiCodeOf(box_.textRange(position, 2), ansi_), false};
}

// In "a", CR, LF, "b" a step from 1 goes to 3, past the pair. From 3 it reaches the end, 4, and
// the next call returns nothing.
std::optional<AsciiCodeDialog::Step> AsciiCodeDialog::stepForward() {
    const qsizetype start = box_.selStart();
    if (start >= box_.length())
        return std::nullopt;
    return selectAt(start + unitsAt(box_, start));
}

// The mirror of stepForward: from 3 in the same text it goes to 1, the start of the pair. It works
// from the end of the text too, and returns nothing at the start.
std::optional<AsciiCodeDialog::Step> AsciiCodeDialog::stepBack() {
    const qsizetype start = box_.selStart();
    if (start <= 0)
        return std::nullopt;
    return selectAt(start - unitsBefore(box_, start));
}

} // namespace zentrel
