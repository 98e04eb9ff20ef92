// The results pane's list (lvResults): shows a ResultsList as it changes, opens a row with a
// double-click or Enter, and offers the pane's pop-up menu on the right button.
#pragma once

#include "base/listeners.h"
#include "search/results_list.h"

#include <QTreeWidget>

#include <functional>

class QMenu;

namespace zentrel {

class ResultsView : public QTreeWidget {
    Q_OBJECT
public:
    ResultsView(ResultsList& results, QWidget* parent);

    // A row chosen with a double-click or Enter (its number in the list), -1 for none.
    std::function<void(int row)> opened;
    std::function<QMenu*()> popupMenu;

    // The last row selected and in view (the total line when a search ends).
    void selectLast();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void insertRows(int first, int count);
    QTreeWidgetItem* itemFor(const ResultRow& row) const;
    void fitColumns();
    void openCurrent();

    ResultsList& results_;
    Subscription reset_;
    Subscription inserted_;
};

} // namespace zentrel
