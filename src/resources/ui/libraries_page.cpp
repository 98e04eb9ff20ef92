// The Libraries tab.
#include "resources/ui/libraries_page.h"

#include "resources/resource_models.h"
#include "resources/resources_part.h"
#include "ui/dialog_helpers.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListView>
#include <QVBoxLayout>

namespace zentrel {

LibrariesPage::LibrariesPage(ResourcesPart& part, QWidget* parent) : QWidget(parent), part_(part) {
    setObjectName(QStringLiteral("picLibraryPage"));
    libraryModel_ = new LibraryListModel(part.libraries(), this);
    entryModel_ = new EntryListModel(part.libraries(), this);
    selector_ = new QComboBox(this);
    selector_->setObjectName(QStringLiteral("Combo1"));
    selector_->setAccessibleName(englishText(text::TabLibraries));
    selector_->setModel(libraryModel_);
    selector_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    selector_->setMinimumContentsLength(8);
    entries_ = new QListView(this);
    entries_->setObjectName(QStringLiteral("List1"));
    entries_->setModel(entryModel_);
    entries_->setSelectionMode(QAbstractItemView::SingleSelection);
    entries_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    entries_->setContextMenuPolicy(Qt::DefaultContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(selector_);
    layout->addWidget(entries_, 1);

    // The models hear a change first (they subscribed first); the views then show the
    // selected library and its first entry.
    changed_ = part.libraries().changed.subscribe([this] { showLibraries(); });
    connect(selector_, &QComboBox::activated, this,
            [this](int position) { part_.selectLibrary(position); });
    connect(entries_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && insertRequested)
            insertRequested();
    });
    selector_->installEventFilter(this);
    entries_->installEventFilter(this);
    entries_->viewport()->installEventFilter(this);
    showLibraries();
}

void LibrariesPage::showLibraries() {
    const ClipLibraries& libraries = part_.libraries();
    const bool any = libraries.hasLibraries();
    // Without a library the selector is off and the list shows "No Available Libraries" as a
    // line that cannot be chosen; the list itself still takes the right click that offers
    // New Library.
    selector_->setEnabled(any);
    selector_->setCurrentIndex(libraries.selectedPosition());
    if (any && entryModel_->rowCount() > 0)
        entries_->setCurrentIndex(entryModel_->index(0, 0));
}

int LibrariesPage::currentEntry() const {
    if (!part_.libraries().hasLibraries())
        return -1;
    const QModelIndex current = entries_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool LibrariesPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == selector_ && event->type() == QEvent::KeyPress) {
        // The drop-down rule first (Down opens the list); then every key is taken, so typing
        // never switches the library behind the user's back. Tab still moves on.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        if (!(key->modifiers() & ~Qt::KeypadModifier))
            comboKeyDown(selector_, key->key());
        else if (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))
            selector_->showPopup();
        return true;
    }
    if (watched == entries_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & ~Qt::KeypadModifier);
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                      key->key() == Qt::Key_Insert)) {
            if (currentEntry() >= 0 && insertRequested)
                insertRequested();
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu &&
        (watched == entries_ || watched == entries_->viewport())) {
        // A right click selects the entry under the pointer first; over empty space the menu is
        // for the entry already selected. From the keyboard it opens at the selected entry.
        auto* menu = static_cast<QContextMenuEvent*>(event);
        QPoint at = menu->globalPos();
        if (menu->reason() == QContextMenuEvent::Mouse) {
            const QModelIndex under = entries_->indexAt(entries_->viewport()->mapFromGlobal(at));
            if (under.isValid() && part_.libraries().hasLibraries())
                entries_->setCurrentIndex(under);
        } else {
            at = entries_->viewport()->mapToGlobal(
                entries_->visualRect(entries_->currentIndex()).center());
        }
        if (menuRequested)
            menuRequested(at);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zentrel
