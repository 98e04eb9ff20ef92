// The New Project and Edit Project dialogs: the project's name, its root folder (typed or
// chosen with the folder browser), whether subfolders count, and the file types. Modal; Ok is
// enabled while the name, the location and the file types are all filled in, and asks
// `accepting`, which answers whether the dialog closes.
#pragma once

#include "resources/projects.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zentrel {

class ProjectDialog : public QDialog {
    Q_OBJECT
public:
    enum class Use { New, Edit };
    // `fileTypes` are the File Types choices; New selects the first.
    ProjectDialog(Use use, const QStringList& fileTypes, QWidget* parent);
    void setSettings(const ProjectSettings& settings);
    ProjectSettings settings() const;

    std::function<bool()> accepting;
    void setVisible(bool visible) override;
    // The folder browser's title (the language's when one is selected).
    QString browseTitle;

private:
    void browse();
    void updateOk();
    QLineEdit* name_;
    QLineEdit* location_;
    QCheckBox* subfolders_;
    QComboBox* fileTypes_;
    QPushButton* ok_;
};

} // namespace zentrel
