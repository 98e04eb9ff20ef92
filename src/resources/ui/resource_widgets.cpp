// The resources pane's shared widgets.
#include "resources/ui/resource_widgets.h"

#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "settings/settings_store.h"
#include "ui/dialog_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace zentrel {

// Works out the width the title needs and enlarges one field until the layout asks for at least
// that much. With a bold title 300 pixels wide and a font height of 16, `wanted` is 300 + 128 =
// 428.
void fitTitle(QWidget* dialog, QWidget* stretchable) {
    QFont bold = dialog->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QString shown = dialog->windowTitle() + QStringLiteral(" \u2014 ") +
                          QGuiApplication::applicationDisplayName();
    // The window's icon, its three buttons and their margins take about eight lines' height.
    const int wanted = metrics.horizontalAdvance(shown) + 8 * metrics.height();
    // The field grows by what is missing until the laid-out dialog is wide enough (the widest
    // row may be another one).
    for (int tries = 0; tries < 4; ++tries) {
        // If the field's row needs 300, another row 400 and the title 450, the field grows to 350,
        // 400 and 450. Only the third step widens the dialog, and the fourth pass finds nothing
        // missing. The limit of four ends the loop when the hint does not follow the field.
        const int missing = wanted - dialog->sizeHint().width();
        if (missing <= 0)
            break;
        // Starts from the larger of the minimum and the natural width. From an unset minimum of 0,
        // adding the missing pixels might not widen the field at all.
        stretchable->setMinimumWidth(
            std::max(stretchable->minimumWidth(), stretchable->sizeHint().width()) + missing);
        // Makes the layout take in the new minimum, so the next pass measures the widened dialog.
        if (dialog->layout())
            dialog->layout()->activate();
    }
    dialog->adjustSize();
}

QString askFolder(QWidget* parent, const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}

void setUpFileList(QTreeView* view) {
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    // Lets the view take one row's height for all of them, which holds only while the rows are
    // equally high.
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The edit key starts a rename in the list; a page that must not allow it sets its own
    // triggers after this call, as ProjectsPage does.
    view->setEditTriggers(QAbstractItemView::EditKeyPressed);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void setUpPageCombo(QComboBox* combo) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Together with the policy above, the width is based on eight characters and not on the
    // longest name, so a long name does not force the pane wider.
    combo->setMinimumContentsLength(8);
    installComboKeyDown(combo);
}

void setUpFolderTree(QTreeView* view) {
    view->setHeaderHidden(true);
    // Deep folders scroll sideways rather than lose their names in a narrow pane.
    view->header()->setStretchLastSection(false);
    // The column is as wide as its widest visible name, and what exceeds the view can be scrolled
    // to.
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->setUniformRowHeights(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

PictureModel::PictureModel(Kind kind, QObject* parent) : QIdentityProxyModel(parent), kind_(kind) {}

QVariant PictureModel::data(const QModelIndex& index, int role) const {
    // Only the picture of the first column is replaced; other roles and columns pass through, so a
    // file's further columns get no icon from here.
    if (role != Qt::DecorationRole || index.column() != 0)
        return QIdentityProxyModel::data(index, role);
    QStyle* style = QApplication::style();
    switch (kind_) {
    case Kind::Files:
        return style->standardIcon(QStyle::SP_FileIcon);
    case Kind::ProjectFolders:
        // A node without a parent is the top of the tree and gets the home picture; the folders
        // below it leave the switch and get the plain folder picture at the end.
        if (!index.parent().isValid())
            return style->standardIcon(QStyle::SP_DirHomeIcon);
        break;
    case Kind::Folders:
        break;
    }
    return style->standardIcon(QStyle::SP_DirIcon);
}

} // namespace zentrel
