// The Libraries tab: the library selector over the entry list. Choosing a library lists its
// entries; a double-click, Enter or Insert on an entry inserts it; a right click selects the
// entry under the pointer and asks for the library menu.
#pragma once

#include "base/listeners.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QListView;

namespace zentrel {

class EntryListModel;
class LibraryListModel;
class ResourcesPart;

class LibrariesPage : public QWidget {
    Q_OBJECT
public:
    LibrariesPage(ResourcesPart& part, QWidget* parent);

    // The selected entry's row, -1 when none.
    int currentEntry() const;
    QComboBox* selector() const { return selector_; }
    QListView* entries() const { return entries_; }

    std::function<void()> insertRequested;
    std::function<void(QPoint global)> menuRequested;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLibraries();

    ResourcesPart& part_;
    LibraryListModel* libraryModel_;
    EntryListModel* entryModel_;
    QComboBox* selector_;
    QListView* entries_;
    Subscription changed_;
};

} // namespace zentrel
