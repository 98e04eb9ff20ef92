// The print preview's paging over the page model: the page shown, and whether Previous and
// Next can go. Each page is laid out when it is shown; going back reuses the page starts
// found on the way forward, so a page looks the same each time.
//   PreviewPages pages(layout);           // page 1
//   if (pages.canGoForward()) pages.next();
//   draw(pages.page());
#pragma once

#include "printing/page_layout.h"

namespace zentrel {

class PreviewPages {
public:
    // `layout` must outlive the pages. Page 1 is shown.
    explicit PreviewPages(PrintLayout& layout);

    const PageLayout& page() const { return page_; }
    int current() const { return page_.number; }
    bool canGoBack() const { return page_.number > 1; }
    // False on the page the text ends on.
    bool canGoForward() const { return page_.next.has_value(); }
    // Each returns false (and stays) when there is no page that way.
    bool previous();
    bool next();

private:
    bool show(int number);

    PrintLayout& layout_;
    PageLayout page_;
};

} // namespace zentrel
