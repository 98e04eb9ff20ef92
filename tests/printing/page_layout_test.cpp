// The print page model on a fixed-width measurer: line ends, words, wrapping and cutting, tab
// stops, line numbers across pages, page breaks, header and footer, geometry and fonts.
#include "printing/fake_measurer.h"
#include "printing/page_layout.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace zentrel;

namespace {

constexpr double CharWidth = 100; // the body font, size 10, on the fixed-width measurer
constexpr double LineHeight = 200;

TextFont bodyFont() {
    return TextFont{QStringLiteral("Mono"), 10, false, false};
}

// A paper whose text area holds `columns` characters by `rows` lines, with margins
// 0.5/0.5/1/1 inches.
struct Sheet {
    int columns = 10;
    int rows = 10;
    bool wrap = true;
    bool lineNumbers = false;

    PrintOptions options() const {
        PrintOptions o;
        o.marginLeft = o.marginRight = 0.5;
        o.marginTop = o.marginBottom = 1;
        o.wrapLines = wrap ? 1 : 0;
        o.lineNumbers = lineNumbers ? 1 : 0;
        return o;
    }
    QSizeF paper() const {
        const double numbers = lineNumbers ? 1440 : 0;
        // Body from T + 360; the last line must end by H - B - 360.
        return QSizeF(720 + numbers + columns * CharWidth + 720, 1800 + rows * LineHeight + 1800);
    }
};

struct Laid {
    test::FixedWidthMeasurer measurer;
    PageGeometry geometry;
    PrintLayout layout;
    Laid(const QString& text, const Sheet& sheet, PrintOptions options)
        : geometry(pageGeometry(options, sheet.paper())),
          layout(text, options, PrintFonts{bodyFont(), bodyFont()}, geometry, measurer,
                 PrintFieldValues{}) {}
    Laid(const QString& text, const Sheet& sheet) : Laid(text, sheet, sheet.options()) {}
};

// The body of a page as lines of text on a grid of character cells, each line written as
// its number (when there is one), "|" and its text: {" 1|hello", " 2|"}. Lines without any
// text (no number, no word) between others stay as "|".
QStringList pageLines(const PageLayout& page, const PageGeometry& g) {
    std::map<int, std::pair<QString, QString>> rows; // row → number, text
    for (const PageText& t : page.texts) {
        if (t.font != PageFont::Body)
            continue;
        const int row = int(std::lround((t.position.y() - g.bodyTop()) / LineHeight));
        auto& [number, text] = rows[row];
        if (t.position.x() < g.textLeft) {
            number = t.text;
            continue;
        }
        const int column = int(std::lround((t.position.x() - g.textLeft) / CharWidth));
        if (text.size() < column)
            text += QString(column - text.size(), QLatin1Char(' '));
        text.replace(column, t.text.size(), t.text);
    }
    QStringList lines;
    if (rows.empty())
        return lines;
    for (int row = 0; row <= rows.rbegin()->first; ++row) {
        const auto it = rows.find(row);
        lines << (it == rows.end() ? QStringLiteral("|")
                                   : it->second.first + QLatin1Char('|') + it->second.second);
    }
    return lines;
}

QStringList firstPage(const QString& text, const Sheet& sheet) {
    Laid laid(text, sheet);
    const std::optional<PageLayout> page = laid.layout.page(1);
    EXPECT_TRUE(page.has_value());
    EXPECT_FALSE(page->next.has_value()) << "the text was meant to fit one page";
    return pageLines(*page, laid.geometry);
}

QStringList lines(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* l : list)
        result << QLatin1Char('|') + QString::fromUtf8(l);
    return result;
}

} // namespace

TEST(PageLayout, LineEndsWordsWrappingAndCutting) {
    struct Row {
        const char* name;
        const char* text;
        bool wrap;
        std::initializer_list<const char*> expected;
    };
    const Row rows[] = {
        {"CR LF, CR and LF each end a line", "a\r\nb\rc\nd", true, {"a", "b", "c", "d"}},
        {"a Mac file prints its lines", "one\rtwo\rthree", true, {"one", "two", "three"}},
        {"LF CR is two line ends", "a\n\rb", true, {"a", "", "b"}},
        {"empty lines keep their place", "a\r\n\r\n\r\nb", true, {"a", "", "", "b"}},
        {"a word that does not fit wraps", "aaaa bbbb cccc", true, {"aaaa bbbb", "cccc"}},
        {"spaces take their width", "a  b", true, {"a  b"}},
        {"a word filling the line to the margin stays", "aaaaa bbbb", true, {"aaaaa bbbb"}},
        {"a word wider than the line is drawn whole, without an empty line before it",
         "abcdefghijkl x",
         true,
         {"abcdefghijkl", "x"}},
        {"a wide word after a Tab too", "\tabcdefghijkl", true, {"        abcdefghijkl"}},
        {"a wide word after another word goes to its own line",
         "ab abcdefghijkl",
         true,
         {"ab", "abcdefghijkl"}},
        {"cut: the rest of the line is left out",
         "aaaa bbbb cccc dd\r\nnext",
         false,
         {"aaaa bbbb", "next"}},
        {"cut: a Mac file goes on after a long line",
         "aaaa bbbb cccc\rnext\rlast",
         false,
         {"aaaa bbbb", "next", "last"}},
        {"cut: a Unix file too", "aaaa bbbb cccc\nnext", false, {"aaaa bbbb", "next"}},
        {"cut: a word that does not fit is not printed at all",
         "abcdefghijkl\rx",
         false,
         {"", "x"}},
        {"cut: a long last line ends the text", "aaaa bbbb cccc dddd", false, {"aaaa bbbb"}},
        {"other control characters take no room",
         "a\x01"
         "b\x0c"
         "c",
         true,
         {"abc"}},
        {"letters beyond ASCII are word characters", "čćž đš", true, {"čćž đš"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Sheet sheet;
        sheet.wrap = r.wrap;
        EXPECT_EQ(firstPage(QString::fromUtf8(r.text), sheet), lines(r.expected));
    }
}

TEST(PageLayout, TabsStopEveryEightZeroWidthsFromTheLineStart) {
    struct Row {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Row rows[] = {
        {"a Tab at the line's start", "\tx", "        x"},
        {"after 3 widths", "abc\tx", "abc     x"},
        {"after 8 widths to 16", "abcdefgh\tx", "abcdefgh        x"},
        {"two Tabs", "\t\tx", "                x"},
        {"a space and a Tab", " \tx", "        x"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const bool numbers : {false, true}) {
            Sheet sheet;
            sheet.columns = 40;
            sheet.lineNumbers = numbers;
            const QStringList got = firstPage(QString::fromUtf8(r.text), sheet);
            ASSERT_EQ(got.size(), 1);
            EXPECT_EQ(got.first().section(QLatin1Char('|'), 1), QString::fromUtf8(r.expected))
                << "line numbers " << numbers;
        }
    }
}

TEST(PageLayout, LineNumbersCountPrintedLinesAndGoOnAcrossPages) {
    Sheet sheet;
    sheet.rows = 3;
    sheet.lineNumbers = true;
    // The first line wraps: its continuation is a printed line with a number of its own.
    Laid laid(QStringLiteral("aaaa bbbb cccc\r\nd\r\ne\r\nf\r\n"), sheet);
    const auto page1 = laid.layout.page(1);
    const auto page2 = laid.layout.page(2);
    ASSERT_TRUE(page1 && page2);
    EXPECT_EQ(pageLines(*page1, laid.geometry), QStringList({" 1|aaaa bbbb", " 2|cccc", " 3|d"}));
    // Page 2 goes on from 4; the line after the last line end has its number, as the
    // document's own last line does.
    EXPECT_EQ(pageLines(*page2, laid.geometry), QStringList({" 4|e", " 5|f", " 6|"}));
    EXPECT_FALSE(page2->next);
    EXPECT_FALSE(laid.layout.page(3));
    EXPECT_EQ(laid.layout.lastPageFound(), 2);

    // The numbers stand at the left margin, the text an inch further in.
    const PageText& number = page1->texts.first();
    EXPECT_EQ(number.text, QStringLiteral(" 1"));
    EXPECT_EQ(number.position, QPointF(720, 1800));
    EXPECT_EQ(laid.geometry.textLeft, 720 + 1440);
}

TEST(PageLayout, PageBreaksAtWordsAndLineEnds) {
    Sheet sheet;
    sheet.rows = 2;
    // Page 2 begins with the word that did not fit, page 3 after a whole CR LF.
    const QString text = QStringLiteral("aaaa bbbb\r\ncccc dddd eeee\r\nffff\r\ngggg");
    Laid laid(text, sheet);
    const auto page1 = laid.layout.page(1);
    const auto page2 = laid.layout.page(2);
    const auto page3 = laid.layout.page(3);
    ASSERT_TRUE(page1 && page2 && page3);
    EXPECT_EQ(pageLines(*page1, laid.geometry), lines({"aaaa bbbb", "cccc dddd"}));
    EXPECT_EQ(pageLines(*page2, laid.geometry), lines({"eeee", "ffff"}));
    EXPECT_EQ(pageLines(*page3, laid.geometry), lines({"gggg"}));
    EXPECT_EQ(page2->start, (PageStart{text.indexOf(QLatin1String("eeee")), 3}));
    EXPECT_EQ(page3->start, (PageStart{text.indexOf(QLatin1String("gggg")), 5}));
    EXPECT_EQ(page1->next, page2->start);
    EXPECT_FALSE(page3->next);
}

TEST(PageLayout, PagesLaidOutOnDemandMatchThoseLaidOutInOrder) {
    Sheet sheet;
    sheet.rows = 4;
    sheet.lineNumbers = true;
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("word%1 x\tyy zzzzzzzzzzzz").arg(i) +
                (i % 3 ? QStringLiteral("\r\n") : QStringLiteral("\r"));
    Laid inOrder(text, sheet);
    std::vector<PageLayout> pages;
    for (int n = 1; auto page = inOrder.layout.page(n); ++n)
        pages.push_back(*page);
    ASSERT_GT(pages.size(), 5u);

    // Straight to page 5, then back and forth: the same pages as in order.
    Laid jumping(text, sheet);
    for (int n : {5, 2, int(pages.size()), 1, 5}) {
        SCOPED_TRACE(n);
        const auto page = jumping.layout.page(n);
        ASSERT_TRUE(page);
        EXPECT_EQ(pageLines(*page, jumping.geometry),
                  pageLines(pages[size_t(n - 1)], inOrder.geometry));
        EXPECT_EQ(page->start, pages[size_t(n - 1)].start);
    }
    EXPECT_FALSE(jumping.layout.page(int(pages.size()) + 1));
    EXPECT_FALSE(jumping.layout.page(0));

    // Every character of the text is on exactly one page: each page starts where the one
    // before it ended, and the numbers run on without a gap.
    int expectedNumber = 1;
    for (const PageLayout& page : pages) {
        for (const QString& line : pageLines(page, inOrder.geometry))
            EXPECT_EQ(line.section(QLatin1Char('|'), 0, 0).trimmed().toInt(), expectedNumber++);
    }
}

TEST(PageLayout, EmptyTextIsOnePageWithHeaderAndFooter) {
    Sheet sheet;
    PrintOptions options = sheet.options();
    options.header[1] = QStringLiteral("&p");
    options.lineNumbers = 1;
    test::FixedWidthMeasurer measurer;
    PrintLayout layout(QString(), options, PrintFonts{bodyFont(), bodyFont()},
                       pageGeometry(options, sheet.paper()), measurer, PrintFieldValues{});
    const auto page = layout.page(1);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->next);
    ASSERT_EQ(page->texts.size(), 2);
    EXPECT_EQ(page->texts[0].text, QStringLiteral("1"));  // the header
    EXPECT_EQ(page->texts[1].text, QStringLiteral(" 1")); // the first line's number
    EXPECT_FALSE(layout.page(2));
}

TEST(PageLayout, HeaderAndFooterPlacesCodesAndRules) {
    Sheet sheet;
    sheet.rows = 1;
    PrintOptions options = sheet.options();
    options.header[0] = QStringLiteral("  L&p  "); // outer spaces go
    options.header[1] = QStringLiteral("C");
    options.header[2] = QStringLiteral("Page &p");
    options.footer[0] = QStringLiteral("f");
    options.footer[2] = QStringLiteral("&s");
    options.headerLine = 1;
    options.footerLine = 1;
    options.marginRight = 1; // unequal margins: the rules still end at the right margin
    test::FixedWidthMeasurer measurer;
    const TextFont header{QStringLiteral("Sans"), 5, false, false}; // 50 wide, 100 high
    const QSizeF paper = sheet.paper();
    const PageGeometry g = pageGeometry(options, paper);
    const QString text = QStringLiteral("one\rtwo");
    PrintLayout layout(text, options, PrintFonts{bodyFont(), header}, g, measurer,
                       PrintFieldValues{});
    const auto page2 = layout.page(2);
    ASSERT_TRUE(page2);

    std::map<QString, QPointF> at;
    for (const PageText& t : page2->texts)
        if (t.font == PageFont::Header)
            at[t.text] = t.position;
    const double w = paper.width(), h = paper.height();
    EXPECT_EQ(at.size(), 5u);
    EXPECT_EQ(at[QStringLiteral("L2")], QPointF(720, 1440 - 100));
    EXPECT_EQ(at[QStringLiteral("C")], QPointF((w - 50) / 2, 1440 - 100));
    EXPECT_EQ(at[QStringLiteral("Page 2")], QPointF(w - 1440 - 6 * 50, 1440 - 100));
    EXPECT_EQ(at[QStringLiteral("f")], QPointF(720, h - 1440 - 100));
    EXPECT_EQ(at[QStringLiteral("7")], QPointF(w - 1440 - 50, h - 1440 - 100)); // &s
    EXPECT_EQ(page2->rules,
              QList<QLineF>({QLineF(720, 1440 + 90, w - 1440, 1440 + 90),
                             QLineF(720, h - 1440 - 100 - 90, w - 1440, h - 1440 - 100 - 90)}));
}

TEST(PageGeometry, MarginsInTwips) {
    PrintOptions options;
    options.marginLeft = 0.5;
    options.marginRight = 0.5;
    options.marginTop = 1;
    options.marginBottom = 1;
    const PageGeometry g = pageGeometry(options, QSizeF(11906, 16838));
    EXPECT_EQ(g.left, 720);
    EXPECT_EQ(g.right, 720);
    EXPECT_EQ(g.top, 1440);
    EXPECT_EQ(g.bottom, 1440);
    EXPECT_EQ(g.textLeft, 720);
    EXPECT_EQ(g.textRight(), 11906 - 720);
    EXPECT_EQ(g.bodyTop(), 1440 + 360);
    EXPECT_EQ(g.bodyLimit(), 16838 - 1440 - 360);
    options.lineNumbers = 1;
    options.marginLeft = 0.33333;
    EXPECT_EQ(pageGeometry(options, QSizeF(11906, 16838)).textLeft, 480 + 1440);
}

TEST(PrintFonts, HeaderFontSetting) {
    struct Row {
        const char* setting;
        const char* name;
        int size;
    };
    const Row rows[] = {
        {"Arial, 12", "Arial", 12},
        {"  Times New Roman , 9", "Times New Roman", 9},
        {"Arial,14", "Arial", 14},
        {"Arial, 10.6", "Arial", 11},
        {"Arial", "Arial", 11},        // no size: the document's
        {"Arial, 0", "Arial", 11},     // nor a size of nothing
        {"Arial, 1e300", "Arial", 11}, // nor one no font has
        {"", "Doc", 11},               // no header font: the document's font
        {"   ", "Doc", 11},
    };
    const TextFont document{QStringLiteral("Doc"), 11, true, true};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.setting);
        const PrintFonts fonts = printFonts(document, QString::fromUtf8(r.setting));
        EXPECT_EQ(fonts.body.name, QStringLiteral("Doc"));
        EXPECT_EQ(fonts.header.name, QString::fromUtf8(r.name));
        EXPECT_EQ(fonts.header.size, r.size);
        // A header font of its own is neither bold nor italic; without one the document's
        // font is used as it is.
        const bool own = fonts.header.name != QStringLiteral("Doc");
        EXPECT_EQ(fonts.header.bold, !own);
        EXPECT_EQ(fonts.header.italic, !own);
    }
}
