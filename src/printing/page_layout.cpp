// Laying out the print pages: header and footer, line numbers, words, gaps and line ends.
#include "printing/page_layout.h"

#include "printing/text_measurer.h"

#include <cmath>

namespace zentrel {

namespace {

constexpr double HeaderRuleGap = 90; // the header line runs this far below the top margin,
                                     // the footer line this far above the footer text

bool isLineEnd(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// One page's text being placed: the current line's position and number.
class PageWriter {
public:
    PageWriter(PageLayout& page, const PageGeometry& geometry, bool lineNumbers, double lineHeight)
        : page_(page), g_(geometry), lineNumbers_(lineNumbers), lineHeight_(lineHeight),
          y_(geometry.bodyTop()), line_(page.start.lineNumber) {
        numberLine();
    }

    double x = 0; // where the next word or gap begins
    bool lineHasWord = false;

    void place(const QString& word, double width) {
        page_.texts.append(PageText{word, QPointF(x, y_), PageFont::Body});
        x += width;
        lineHasWord = true;
    }
    // Moves to the next line; false when that line would not end above the body limit, so
    // that it belongs to the next page.
    bool newLine() {
        y_ += lineHeight_;
        ++line_;
        if (y_ + lineHeight_ > g_.bodyLimit())
            return false;
        numberLine();
        return true;
    }
    int line() const { return line_; }

private:
    void numberLine() {
        if (lineNumbers_)
            page_.texts.append(PageText{QLatin1Char(' ') + QString::number(line_),
                                        QPointF(g_.left, y_), PageFont::Body});
        x = g_.textLeft;
        lineHasWord = false;
    }

    PageLayout& page_;
    const PageGeometry& g_;
    bool lineNumbers_;
    double lineHeight_;
    double y_;
    int line_;
};

} // namespace

PrintLayout::PrintLayout(const QString& text, const PrintOptions& options, const PrintFonts& fonts,
                         const PageGeometry& geometry, const TextMeasurer& measurer,
                         const PrintFieldValues& fields)
    : text_(text), options_(options), fonts_(fonts), geometry_(geometry), measurer_(measurer),
      fields_(fields), starts_{PageStart{}} {
    fields_.textLength = text.size();
}

std::optional<PageLayout> PrintLayout::page(int number) {
    if (number < 1)
        return std::nullopt;
    // Pages before `number` whose follower's start is not known yet are laid out first.
    while (int(starts_.size()) < number) {
        if (lastPage_ != 0)
            return std::nullopt;
        const int known = int(starts_.size());
        const PageLayout before = layOut(known, starts_.back());
        if (!before.next) {
            lastPage_ = known;
            return std::nullopt;
        }
        starts_.push_back(*before.next);
    }
    PageLayout page = layOut(number, starts_[size_t(number - 1)]);
    if (!page.next)
        lastPage_ = number;
    else if (int(starts_.size()) == number)
        starts_.push_back(*page.next);
    return page;
}

void PrintLayout::addHeaderAndFooter(PageLayout& page) const {
    const PageGeometry& g = geometry_;
    PrintFieldValues values = fields_;
    values.page = page.number;
    const double height = measurer_.lineHeight(fonts_.header);
    auto addRow = [&](const QString(&templates)[3], double top) {
        for (int i = 0; i < 3; ++i) {
            const QString templateText = templates[i].trimmed();
            const QString text =
                templateText.isEmpty() ? templateText : expandPrintCodes(templateText, values);
            if (text.isEmpty())
                continue;
            const double width = measurer_.width(text, fonts_.header);
            const double x = i == 0   ? g.left
                             : i == 1 ? (g.width - width) / 2
                                      : g.textRight() - width;
            page.texts.append(PageText{text, QPointF(x, top), PageFont::Header});
        }
    };
    addRow(options_.header, g.top - height);
    addRow(options_.footer, g.height - g.bottom - height);
    // The rules span the text from margin to margin.
    if (options_.headerLine != 0)
        page.rules.append(
            QLineF(g.left, g.top + HeaderRuleGap, g.textRight(), g.top + HeaderRuleGap));
    if (options_.footerLine != 0) {
        const double y = g.height - g.bottom - height - HeaderRuleGap;
        page.rules.append(QLineF(g.left, y, g.textRight(), y));
    }
}

PageLayout PrintLayout::layOut(int number, const PageStart& start) const {
    PageLayout page;
    page.number = number;
    page.start = start;
    addHeaderAndFooter(page);

    const TextFont& font = fonts_.body;
    const bool wrap = options_.wrapLines != 0;
    const double right = geometry_.textRight();
    const double spaceWidth = measurer_.width(QStringLiteral(" "), font);
    const double zeroWidth = measurer_.width(QStringLiteral("0"), font);
    PageWriter writer(page, geometry_, options_.lineNumbers != 0, measurer_.lineHeight(font));

    const QString& t = text_;
    const qsizetype n = t.size();
    qsizetype i = start.offset;
    while (i < n) {
        qsizetype wordEnd = i;
        while (wordEnd < n && t.at(wordEnd).unicode() > 32)
            ++wordEnd;
        if (wordEnd > i) {
            const QString word = t.mid(i, wordEnd - i);
            const double width = measurer_.width(word, font);
            // A word too wide for a line of its own is drawn whole where the line begins
            // rather than after an empty line.
            if (writer.x + width <= right || (wrap && !writer.lineHasWord)) {
                writer.place(word, width);
                i = wordEnd;
            } else if (wrap) {
                if (!writer.newLine()) {
                    page.next = PageStart{i, writer.line()};
                    return page;
                }
                writer.place(word, width);
                i = wordEnd;
            } else {
                // Cut: the rest of the line is left out, up to its line end.
                while (i < n && !isLineEnd(t.at(i)))
                    ++i;
            }
        }
        // The gap after the word.
        while (i < n && t.at(i).unicode() <= 32) {
            const QChar c = t.at(i);
            if (isLineEnd(c)) {
                const qsizetype after =
                    c == QLatin1Char('\r') && i + 1 < n && t.at(i + 1) == QLatin1Char('\n') ? i + 2
                                                                                            : i + 1;
                if (!writer.newLine()) {
                    page.next = PageStart{after, writer.line()};
                    return page;
                }
                i = after;
                continue;
            }
            if (c == QLatin1Char(' ')) {
                writer.x += spaceWidth;
            } else if (c == QLatin1Char('\t') && zeroWidth > 0) {
                // The next stop of eight "0" widths counted from the line's start.
                const auto k = std::llround((writer.x - geometry_.textLeft) / zeroWidth);
                writer.x = geometry_.textLeft + zeroWidth * double(k - k % 8 + 8);
            }
            ++i; // other control characters take no room
        }
    }
    return page;
}

} // namespace zentrel
