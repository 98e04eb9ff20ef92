// The Customize dialog: the saved macros (the macros part's tab), the user tools, the user's
// help files, the texts of F4 to F12, the favorites and the toolbar's two button lists, edited
// as working copies; Ok writes them in that order (the toolbar lists only when that tab was
// changed), Cancel, Esc and the close box drop them (the macros' working file goes).
//
//   CustomizeDialog dialog(settings, strings, parent, macros.openMacrosTab(parent));
//   dialogLoad(&dialog, placement);
//   dialog.exec();
#pragma once

#include "prefs/customize_lists.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace zentrel {

class LanguageStrings;
class MacrosTab;
class SettingsStore;

class CustomizeDialog : public QDialog {
public:
    // `macros`, open on the macros' working copy, becomes the first tab; without it (nullptr)
    // the dialog has no Macros tab.
    CustomizeDialog(SettingsStore& settings, const LanguageStrings* strings, QWidget* parent,
                    MacrosTab* macros = nullptr);
    // Writes the working copies: the macros' first, then the settings.
    void save();
    QTabWidget* tabs() const { return tabs_; }
    // Ok saves; every other way of closing discards the macros' working copy.
    void done(int result) override;

private:
    QWidget* buildUtilitiesTab();
    void showUtility(int row);
    void updateUtilityButtons();
    QWidget* buildUserHelpTab();
    void showUserHelp(int row);
    QWidget* buildFavoritesTab();
    QWidget* buildToolbarTab();
    QWidget* buildFunctionKeysTab();
    void showToolbarLists(int toolbarRow, int availableRow);
    void updateToolbarButtons();

    SettingsStore& settings_;
    const LanguageStrings* strings_;
    MacrosTab* macros_;
    UserHelpList userHelp_;
    bool showingUserHelp_ = false;
    QListWidget* userHelpList_;
    QLineEdit *userHelpMenuText_, *userHelpFile_;
    QPushButton *userHelpNew_, *userHelpDelete_, *userHelpUp_, *userHelpDown_;
    UtilityList utilities_;
    bool showingUtility_ = false;
    QListWidget* utilityList_;
    QLineEdit *utilMenuText_, *utilCommand_, *utilFolder_, *utilParams_;
    QCheckBox *utilDos_, *utilCapture_;
    QPushButton *utilNew_, *utilDelete_, *utilUp_, *utilDown_, *utilFolderBrowse_, *utilParamsMenu_;
    QStringList favorites_;
    QListWidget* favoriteList_;
    QCheckBox* favoritesFullPath_;
    ToolbarLists lists_;
    QTabWidget* tabs_;
    QListWidget *toolbarList_, *availableList_;
    QPushButton *add_, *remove_, *moveUp_, *moveDown_;
    std::array<QLineEdit*, FunctionKeyCount> functionKeys_{};
};

} // namespace zentrel
