// The modeless Find in Files dialog (FinFiles): the file patterns, the text, the folder or
// the project to search, with their histories; Search asks the program to run the search,
// and while it runs Close reads Stop.
#pragma once

#include "ui/dialog_helpers.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zentrel {

class LanguageStrings;
struct FindInFilesRequest;

// The projects the dialog offers; without names In Project cannot be chosen.
struct FindInFilesProjects {
    std::function<QStringList()> names;
    std::function<QString(const QString&)> root;   // empty: no such project
    std::function<QString(const QString&)> filter; // its file patterns
};

struct FindInFilesDialogServices {
    DialogContext placement; // also translates the dialog when it first loads
    const LanguageStrings* strings = nullptr;
    QStringList* findHistory = nullptr;
    QStringList* folderHistory = nullptr;
    FindInFilesProjects projects;
    std::function<QStringList()> patternChoices; // the file dialogs' patterns
    std::function<QString()> startFolder;        // when the folder history is empty
    // Runs the search; false when it did not start (the dialog stays idle).
    std::function<bool(const FindInFilesRequest&)> search;
    std::function<void()> stop;
    std::function<void(const QString&)> report; // a message box with the text
    std::function<void()> help;                 // the Help button shows only when set
};

class FindInFilesDialog : public QDialog {
    Q_OBJECT
public:
    FindInFilesDialog(FindInFilesDialogServices services, QWidget* owner);

    // Shows the dialog (placed when it first loads), the histories and projects afresh.
    void open();
    // While a search runs: Search and Help disabled, Close reads Stop.
    void setSearching(bool searching);
    bool searching() const { return searching_; }

    // The request the boxes describe, or the text of what is wrong with them.
    bool requestFromBoxes(FindInFilesRequest& request, QString& problem) const;

    void reject() override;

private:
    void updateEnabling();
    void searchClicked();
    void browseFolder();
    void storeHistories();
    QString text(int id) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    FindInFilesDialogServices services_;
    bool searching_ = false;
    bool placed_ = false;
    QComboBox* patterns_;
    QComboBox* findBox_;
    QCheckBox* matchCase_;
    QRadioButton* inFolder_;
    QComboBox* folderBox_;
    QPushButton* browse_;
    QRadioButton* inProject_;
    QComboBox* projects_;
    QCheckBox* subfolders_;
    QPushButton* search_;
    QPushButton* close_;
    QPushButton* help_;
};

} // namespace zentrel
