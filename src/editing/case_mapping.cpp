// Case changes character by character over whole code points.
#include "editing/case_mapping.h"

#include "base/progress.h"

namespace zentrel {
namespace {

// Maps each code point with `map`, keeping the original where the mapping would change the
// number of UTF-16 units (so the length never changes).
template <typename Map> QString mapCodePoints(const QString& text, Map map) {
    // Writing through data() detaches this copy, so the caller's text stays untouched. Units are
    // only overwritten in place, so `n` and `data` hold for the whole loop.
    QString out = text;
    QChar* data = out.data();
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n;) {
        // A high surrogate counts as a pair only when a low one follows it. A lone surrogate, also
        // one at the very end, goes to `map` as its own value and advances by one unit.
        const bool pair = QChar::isHighSurrogate(data[i].unicode()) && i + 1 < n &&
                          QChar::isLowSurrogate(data[i + 1].unicode());
        const char32_t cp =
            pair ? QChar::surrogateToUcs4(data[i], data[i + 1]) : char32_t(data[i].unicode());
        const char32_t mapped = map(cp, i);
        const bool mappedPair = QChar::requiresSurrogates(mapped);
        if (mapped != cp && mappedPair == pair) {
            if (pair) {
                data[i] = QChar(QChar::highSurrogate(mapped));
                data[i + 1] = QChar(QChar::lowSurrogate(mapped));
            } else {
                data[i] = QChar(char16_t(mapped));
            }
        }
        i += pair ? 2 : 1;
    }
    return out;
}

bool isWordSeparator(char32_t c) {
    return c == 0 || c == 9 || c == 10 || c == 11 || c == 12 || c == 13 || c == 32;
}

} // namespace

// Titlecase letters such as U+01C5 are not upper case to Qt, yet count as capitals here, so
// invertCase makes them small.
bool isCapitalLetter(char32_t character) {
    return QChar::isUpper(character) || QChar::category(character) == QChar::Letter_Titlecase;
}

QString toUpperCase(const QString& text) {
    return mapCodePoints(text, [](char32_t c, qsizetype) { return QChar::toUpper(c); });
}

QString toLowerCase(const QString& text) {
    return mapCodePoints(text, [](char32_t c, qsizetype) { return QChar::toLower(c); });
}

// The lambda captures `wordStart` by reference, so it carries over from one code point to the next
// and relies on mapCodePoints going left to right. An apostrophe is no separator: "o'NEIL x"
// becomes "O'neil X".
QString toProperCase(const QString& text) {
    bool wordStart = true;
    return mapCodePoints(text, [&](char32_t c, qsizetype) {
        if (isWordSeparator(c)) {
            wordStart = true;
            return c;
        }
        const char32_t mapped = wordStart ? QChar::toTitleCase(c) : QChar::toLower(c);
        wordStart = false;
        return mapped;
    });
}

QString invertCase(const QString& text, Progress* progress) {
    const bool showing = progress && text.size() >= InvertCaseProgressFrom;
    const ProgressWatch watch(progress);
    PercentSteps steps(showing ? progress : nullptr, text.size());
    bool cancelled = false;
    QString result = mapCodePoints(text, [&](char32_t c, qsizetype at) {
        if (cancelled)
            return c;
        // Cancelling is polled at offsets that are multiples of 1024, to keep the test cheap.
        // mapCodePoints has no early exit, so after a cancel the remaining characters are returned
        // unchanged.
        if (progress && (at & 1023) == 0 && progress->cancelRequested()) {
            cancelled = true;
            return c;
        }
        steps.at(at);
        return isCapitalLetter(c) ? QChar::toLower(c) : QChar::toUpper(c);
    });
    // The half-converted text is dropped. The NUL text differs from an empty result, which is what
    // an empty input gives; changeCase tests for it.
    if (cancelled)
        return QString(QChar(0));
    return result;
}

} // namespace zentrel
