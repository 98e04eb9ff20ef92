// Draws one page of the print page model on any painter: the printer's, a PDF file's, the
// preview's. The preview passes its zoom as the scale, so it shows the printed page's lines.
//   drawPrintPage(painter, *layout.page(n), layout.fonts(), printer.resolution() / 1440.0);
#pragma once

class QPainter;

namespace zentrel {

struct PageLayout;
struct PrintFonts;

// Draws `page` with the paper's top left corner at the painter's origin, `pixelsPerTwip`
// pixels of the painter's device to a twip. The fonts are sized for the device and the scale.
// The page's background is the caller's.
void drawPrintPage(QPainter& painter, const PageLayout& page, const PrintFonts& fonts,
                   double pixelsPerTwip);

} // namespace zentrel
