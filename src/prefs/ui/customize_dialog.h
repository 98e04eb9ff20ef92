// The Customize dialog: the user tools, the toolbar's two button lists and the texts of F4 to
// F12, edited as working copies; Ok writes them (the toolbar lists only when that tab was changed),
// Cancel drops them.
//
//   CustomizeDialog dialog(settings, strings, parent);
//   dialogLoad(&dialog, placement);
//   connect(&dialog, &QDialog::accepted, [&] { dialog.save(); });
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
class SettingsStore;

class CustomizeDialog : public QDialog {
public:
    CustomizeDialog(SettingsStore& settings, const LanguageStrings* strings, QWidget* parent);
    // Writes the working copies to the settings.
    void save();
    QTabWidget* tabs() const { return tabs_; }

private:
    QWidget* buildUtilitiesTab();
    void showUtility(int row);
    void updateUtilityButtons();
    QWidget* buildFavoritesTab();
    QWidget* buildToolbarTab();
    QWidget* buildFunctionKeysTab();
    void showToolbarLists(int toolbarRow, int availableRow);
    void updateToolbarButtons();

    SettingsStore& settings_;
    const LanguageStrings* strings_;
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
