// The Preferences dialog: ten pages in a tab strip, filled from the settings when it opens
// and written back by Ok, which first checks the Start In folder. It opens in full, or with
// the Printing or the Spelling page alone (Print Setup, the spell checker's Options); Ok then
// checks and saves only the page shown.
//
//   PreferencesDialog dialog(context, PreferencesDialog::Form::Full, parent);
//   dialogLoad(&dialog, placement);
//   dialog.show(); // its Ok saves the pages (commit) before it closes
#pragma once

#include "prefs/preference_pages.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zentrel {

class LanguageStrings;
class PrintingPage;
class SettingsStore;
class SpellingPage;

struct PreferencesContext {
    SettingsStore& settings;
    const LanguageStrings* strings = nullptr;
    QString programFolder;
    bool anyDocumentOpen = false;
    std::function<void()> beep;                                  // the error beep (Sound)
    std::function<void(const QString& text, int style)> message; // the program's message box
    FileAssociations::Context desktop;                           // for the Associations page
    std::function<void(QWidget* parent)> printerSetup;           // the program's printer
    std::function<void(QWidget* parent)> editUserDictionary;     // the Dictionary dialog
};

class PreferencesDialog : public QDialog {
public:
    enum class Form { Full, PrintingOnly, SpellingOnly };
    PreferencesDialog(PreferencesContext context, Form form, QWidget* parent);

    // Ok's work: the Start In check (when the Startup page is shown), then every page saved.
    // False when refused; the dialog then stays open with the user's edits.
    bool commit();
    QTabWidget* tabs() const { return tabs_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QString text(int id) const;
    QWidget* buildGeneral();
    QWidget* buildSave();
    QWidget* buildStartup();
    QWidget* buildEdit();
    QWidget* buildFilters();
    QWidget* buildView();
    QWidget* buildAssociations();
    QWidget* buildDocument();
    void load();
    void loadSecondPages();
    void store(PreferencePages& pages) const;
    void storeSecondPages(PreferencePages& pages) const;
    void updateFilterButtons();
    void addAssociation();
    QStringList listedExtensions() const;
    void showFontText();
    QString chooseFolder(int titleId, const QString& start);
    QPushButton* browseButton(const char* name, QWidget* parent) const;

    PreferencesContext c_;
    Form form_;
    PreferencePages loaded_;
    bool loading_ = false;
    QTabWidget* tabs_ = nullptr;

    // General
    QCheckBox *findRep_, *instance_, *openMax_, *sound_, *multipleOpen_, *followDir_;
    QComboBox *whenModified_, *language_;
    QStringList languageFiles_; // per entry of language_
    // Save
    QCheckBox *clearUndo_, *autoSave_, *backup_;
    QLineEdit *autoSaveMinutes_, *backupExt_, *backupFolder_, *defaultExt_;
    QRadioButton *backupWithExt_, *backupInFolder_;
    // Startup
    QComboBox *startUp_, *mainWin_, *startIn_;
    QLineEdit* startInPath_;
    QPushButton* startInBrowse_;
    // Edit
    QCheckBox *dragDrop_, *smartCutPaste_;
    // File Filters
    QListWidget* filters_;
    QLineEdit *filterPattern_, *filterDescription_;
    QPushButton *filterAdd_, *filterRemove_, *filterUp_, *filterDown_;
    // View
    QCheckBox *toolbar_, *regularButtons_, *statusBar_, *curPos_, *documentTabs_, *fullPath_,
        *minimizeAfterLast_, *favoritesFullPath_, *macroStopRedraw_;
    QLineEdit* recentFiles_;
    QRadioButton *centerScreen_, *centerMain_;
    // Document defaults
    QCheckBox *wrap_, *autoIndent_;
    QLabel* fontText_;
    QLineEdit *indentAmount_, *tabSize_;
    QRadioButton *indentTabs_, *indentSpaces_;
    QString fontName_;
    int fontSize_ = 12;
    bool fontBold_ = false, fontItalic_ = false;
    // Associations
    QListWidget* associations_;
    QComboBox* newExtension_;
    QLineEdit* associationDescription_;
    QPushButton *associationAdd_, *associationRemove_;
    bool associationsChanged_ = false;
    // Spelling and Printing: the pages the spell check and Print Setup show alone
    SpellingPage* spelling_;
    PrintingPage* printing_;
};

} // namespace zentrel
