// The results pane's list view.
#include "search/ui/results_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

namespace zentrel {

// Mirrors a ResultsList in a tree widget, with top-level item number i standing for row i of the
// list. A reset of the list rebuilds columns and items, while an insertion adds just the new rows.
// Opening a row reports its number through the opened callback, so items must not be sorted or
// moved here without the list.
ResultsView::ResultsView(ResultsList& results, QWidget* parent)
    : QTreeWidget(parent), results_(results) {
    setObjectName(QStringLiteral("lvResults"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(true);
    setColumnCount(0);
    setHeaderHidden(true);
    reset_ = results_.reset.subscribe([this] { rebuild(); });
    inserted_ =
        results_.inserted.subscribe([this](int first, int count) { insertRows(first, count); });
    // The press that starts a double-click has already made the item current, so openCurrent can
    // read it from there.
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { openCurrent(); });
    rebuild();
}

// The item is created without a parent; the tree takes ownership when insertRows hands it over.
QTreeWidgetItem* ResultsView::itemFor(const ResultRow& row) const {
    auto* item = new QTreeWidgetItem(row.texts);
    QStyle::StandardPixmap image = QStyle::SP_FileIcon;
    if (row.image == ResultImage::Total)
        image = QStyle::SP_DialogApplyButton;
    else if (row.image == ResultImage::NotRead)
        image = QStyle::SP_MessageBoxWarning;
    item->setIcon(0, style()->standardIcon(image));
    if (!row.toolTip.isEmpty())
        for (int column = 0; column < row.texts.size(); ++column)
            item->setToolTip(column, row.toolTip);
    return item;
}

void ResultsView::rebuild() {
    clear();
    const QStringList& columns = results_.columns();
    // A list without columns still gets one, with the header hidden.
    setColumnCount(std::max<int>(1, int(columns.size())));
    setHeaderLabels(columns);
    setHeaderHidden(columns.isEmpty());
    fitColumns();
    insertRows(0, results_.count());
}

void ResultsView::insertRows(int first, int count) {
    QList<QTreeWidgetItem*> items;
    items.reserve(count);
    // Stops at the end of the list: with first 5, count 4 and 7 rows in the list, only rows 5 and
    // 6 are added.
    for (int row = first; row < first + count && row < results_.count(); ++row)
        items.append(itemFor(results_.rows().at(row)));
    insertTopLevelItems(first, items);
}

void ResultsView::fitColumns() {
    // "File" a third of the width, "Position" an inch; the last column takes what is left.
    if (columnCount() > 1) {
        // A viewport 600 wide gives 200; one 300 wide gives the minimum of 120 rather than 100.
        setColumnWidth(0, std::max(120, viewport()->width() / 3));
        setColumnWidth(1, logicalDpiX());
    }
}

void ResultsView::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    // Only ever widens. Growing from 600 to 900 takes the first column from 200 to 300, and
    // shrinking back leaves it at 300, so a wider column set by the user is kept.
    if (columnCount() > 1 && columnWidth(0) < viewport()->width() / 3)
        setColumnWidth(0, viewport()->width() / 3);
}

void ResultsView::selectLast() {
    // An empty list asks for item -1, which gives null, and nothing is selected.
    if (QTreeWidgetItem* last = topLevelItem(topLevelItemCount() - 1)) {
        setCurrentItem(last);
        scrollToItem(last);
    }
}

void ResultsView::openCurrent() {
    if (topLevelItemCount() == 0 || !opened)
        return;
    QTreeWidgetItem* item = currentItem();
    // Rows without a current item report -1; an empty list does not call back at all.
    opened(item ? indexOfTopLevelItem(item) : -1);
}

void ResultsView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openCurrent();
        // Returning here keeps Enter from the base class, which could otherwise act on it as well.
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void ResultsView::contextMenuEvent(QContextMenuEvent* event) {
    // The menu is asked for at each right-click; a missing callback or a null menu shows nothing.
    if (QMenu* menu = popupMenu ? popupMenu() : nullptr)
        menu->exec(event->globalPos());
}

} // namespace zentrel
