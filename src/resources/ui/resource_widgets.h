// What the resources pane's pages and dialogs share: captioned controls that the language
// translates by tag, the file lists and folder trees set up alike, their pictures, the folder
// browser, and the context every dialog of the pane loads with.
#pragma once

#include "base/text_catalogue.h"
#include "base/translation_ids.h"
#include "documents/ui/part_dialogs.h"
#include "ui/captioned.h"
#include "ui/dialog_helpers.h"
#include "ui/translate_form.h"

#include <QIdentityProxyModel>
#include <QString>

class QAbstractButton;
class QPushButton;
class QComboBox;
class QTreeView;
class QWidget;

namespace zentrel {

struct ProgramContext;

// Widens `stretchable` until the dialog is as wide as its title as the window manager shows it
// (with the program's name after it and the title bar's buttons), so the title is not cut
// short; called as the dialog is shown, once its title is translated.
void fitTitle(QWidget* dialog, QWidget* stretchable);

// The system's folder browser, file-system folders only; empty when cancelled.
QString askFolder(QWidget* parent, const QString& title, const QString& start);

// A file list: rows of "Name", "Size", "Modified", no tree lines, the whole row selected.
void setUpFileList(QTreeView* view);
// A folder tree: one column, no header.
void setUpFolderTree(QTreeView* view);
// A drop-down list above a page's tree: narrow with its icons, Down opening it.
void setUpPageCombo(QComboBox* combo);

// The pictures of the lists: a file in every row, or a folder on every node (the root of a
// project tree shows the project picture).
class PictureModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    enum class Kind { Files, Folders, ProjectFolders };
    PictureModel(Kind kind, QObject* parent);
    QVariant data(const QModelIndex& index, int role) const override;

private:
    Kind kind_;
};

} // namespace zentrel
