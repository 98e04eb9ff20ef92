// Paging through the print preview.
#include "printing/preview_pages.h"

namespace zentrel {

// Keeps its own page and replaces it only when the layout yields the requested number, so a move
// that fails leaves the shown page as it was.
PreviewPages::PreviewPages(PrintLayout& layout) : layout_(layout) {
    show(1);
}

bool PreviewPages::show(int number) {
    std::optional<PageLayout> page = layout_.page(number);
    if (!page)
        return false;
    page_ = std::move(*page);
    return true;
}

bool PreviewPages::previous() {
    return canGoBack() && show(page_.number - 1);
}

bool PreviewPages::next() {
    return canGoForward() && show(page_.number + 1);
}

} // namespace zentrel
