// The Customize dialog: the toolbar's two button lists and the texts of F4 to F12, edited as
// working copies; Ok writes them (the toolbar lists only when that tab was changed), Cancel
// drops them.
//
//   CustomizeDialog dialog(settings, strings, parent);
//   dialogLoad(&dialog, placement);
//   connect(&dialog, &QDialog::accepted, [&] { dialog.save(); });
#pragma once

#include "prefs/customize_lists.h"

#include <QDialog>

#include <array>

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
    QWidget* buildToolbarTab();
    QWidget* buildFunctionKeysTab();
    void showToolbarLists(int toolbarRow, int availableRow);
    void updateToolbarButtons();

    SettingsStore& settings_;
    ToolbarLists lists_;
    QTabWidget* tabs_;
    QListWidget *toolbarList_, *availableList_;
    QPushButton *add_, *remove_, *moveUp_, *moveDown_;
    std::array<QLineEdit*, FunctionKeyCount> functionKeys_{};
};

} // namespace zentrel
