// The print page model: where every word, line number, header and footer text and rule of a
// page goes, in twips from the paper's top left corner. The printer, the PDF file and the
// preview all draw this one model, so a preview page holds exactly the printed page's lines.
//   PrintLayout layout(text, options, fonts, geometry, measurer, fields);
//   for (int n = 1; auto page = layout.page(n); ++n) draw(*page);
// Pages are laid out on demand: the start of page n is found by laying out the pages before
// it, once; later calls reuse the starts found.
#pragma once

#include "printing/page_setup.h"
#include "printing/print_fields.h"
#include "printing/print_options.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

namespace zentrel {

class TextMeasurer;

enum class PageFont { Body, Header };

struct PageText {
    QString text;
    QPointF position; // the left end of the text and the top of its line
    PageFont font = PageFont::Body;
};

// Where a page begins in the printed text, and the number its first line carries.
struct PageStart {
    qsizetype offset = 0;
    int lineNumber = 1;
    bool operator==(const PageStart&) const = default;
};

struct PageLayout {
    int number = 1;
    PageStart start;
    std::optional<PageStart> next; // where the next page begins; none on the last page
    QList<PageText> texts;         // header, footer, line numbers and words, in drawing order
    QList<QLineF> rules;           // the header and footer lines
};

// Lays a text out as the print run does. Words are the runs of characters above code 32; a
// space advances by its width, a Tab to the next stop of eight widths of "0" after the line's
// start, and CR LF, a lone CR and a lone LF each end a line. A word that does not fit goes to
// a new line when wrapping is on (a word wider than the whole line is drawn on a line of its
// own and runs past the margin); with wrapping off the rest of the line is left out. Every
// printed line counts, so a wrapped continuation has a number of its own, and page 2 goes on
// with the numbers of page 1. A new line that would not end above the body limit begins the
// next page.
class PrintLayout {
public:
    // `measurer` must outlive the layout. The page number and the text's length in `fields`
    // are the layout's own to fill.
    PrintLayout(const QString& text, const PrintOptions& options, const PrintFonts& fonts,
                const PageGeometry& geometry, const TextMeasurer& measurer,
                const PrintFieldValues& fields);

    // Page `number` (from 1); nullopt past the last page. An empty text has one page.
    std::optional<PageLayout> page(int number);
    // The number of the page the text ends on, once that page was laid out; 0 before.
    int lastPageFound() const { return lastPage_; }

    const QString& text() const { return text_; }
    const PageGeometry& geometry() const { return geometry_; }
    const PrintFonts& fonts() const { return fonts_; }

private:
    PageLayout layOut(int number, const PageStart& start) const;
    void addHeaderAndFooter(PageLayout& page) const;

    QString text_;
    PrintOptions options_;
    PrintFonts fonts_;
    PageGeometry geometry_;
    const TextMeasurer& measurer_;
    PrintFieldValues fields_;
    std::vector<PageStart> starts_; // starts_[n - 1]: the start of page n, as far as known
    int lastPage_ = 0;
};

} // namespace zentrel
