// The Customize dialog's Favorites tab: the File menu's favorite files and how they are shown.
#include "base/file_dialog_filter.h"
#include "base/text_catalogue.h"
#include "prefs/ui/customize_dialog.h"
#include "settings/settings_store.h"
#include "ui/tool_dialog_parts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel {

using namespace tool_dialog;

// Edits the favorites in favorites_, loaded here from the settings. Adding and removing change
// that list first and then refill the widget from it, so a widget row is the index of its path.
// Nothing is stored from this tab; save() later compares favorites_ and the check box with the
// settings and writes what differs.
QWidget* CustomizeDialog::buildFavoritesTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Picture1_4"));
    favorites_ = settings_.readList(lists::Favorites);
    favoriteList_ = new QListWidget(page);
    favoriteList_->setObjectName(QStringLiteral("List1"));
    favoriteList_->setMinimumSize(420, 260);
    favoriteList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded); // the longest path
    favoriteList_->addItems(favorites_);
    auto* add = button("cmdFavoritesNew", text::CustomizeNew, page);
    auto* remove = button("cmdFavoritesRemove", text::PrefsFilterRemove, page);
    remove->setEnabled(false);
    favoritesFullPath_ =
        captioned<QCheckBox>("chkFavoritesFullPath", text::PrefsFavoritesFullPath, page);
    favoritesFullPath_->setChecked(settings_.get(keys::FavoritesShowFullPath));

    // Clearing the widget drops the selection, so Remove is disabled until a line is chosen again.
    auto refill = [this, remove] {
        favoriteList_->clear();
        favoriteList_->addItems(favorites_);
        remove->setEnabled(false);
    };
    connect(favoriteList_, &QListWidget::currentRowChanged, remove,
            [remove](int row) { remove->setEnabled(row >= 0); });
    connect(add, &QPushButton::clicked, this, [this, refill] {
        // The Open dialog's file types, as the File Filters page keeps them.
        QStringList types = settings_.readList(lists::Filters);
        if (types.isEmpty())
            types = defaultFileFilters();
        // Each type is a "description|pattern" entry. Joining "A|*.a" and "B|*.b" gives
        // "A|*.a|B|*.b", which qtNameFilters() turns into the filters that Qt expects separated by
        // ";;". Cancelling yields an empty list.
        const QStringList chosen = QFileDialog::getOpenFileNames(
            this, QString(), QString(), qtNameFilters(types.join(u'|')).join(u";;"));
        addFavorites(favorites_, chosen);
        refill();
    });
    auto removeChosen = [this, refill] {
        // Shift alone empties the whole list.
        if (QApplication::keyboardModifiers() == Qt::ShiftModifier) {
            // Ignores which line is chosen. Double-clicking with Shift held gets here too, as it
            // shares this handler with Remove.
            favorites_.clear();
        } else {
            const int row = favoriteList_->currentRow();
            if (row < 0 || row >= favorites_.size())
                return;
            favorites_.removeAt(row);
        }
        refill();
    };
    connect(remove, &QPushButton::clicked, this, removeChosen);
    connect(favoriteList_, &QListWidget::itemDoubleClicked, this, removeChosen);

    auto* g = new QGridLayout(page);
    // The list spans the three rows beside the buttons; the check box lies below, across both
    // columns.
    g->addWidget(favoriteList_, 0, 0, 3, 1);
    g->addWidget(add, 0, 1);
    g->addWidget(remove, 1, 1);
    g->addWidget(favoritesFullPath_, 3, 0, 1, 2);
    return page;
}

} // namespace zentrel
