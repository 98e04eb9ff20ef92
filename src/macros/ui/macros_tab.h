// The Macros tab of the Customize dialog, a widget of its own so that any dialog can hold it:
// the saved macros ("&Macros available", sorted) and those on the Macros menu ("Macro&s on
// menu", in menu order), a macro's description, and Add, Remove, Move up, Move down, Delete,
// Export and Import. It works on the store's working copy:
//   tab.open(part.menuNames());            // when the dialog opens
//   tab.committed = [&](auto& names) { part.setMenuNames(names); };
//   tab.commit();                          // Ok: MACRO.DOT replaced, `committed` told
//   tab.discard();                         // Cancel
// MacrosPartUi::openMacrosTab makes one so, for every dialog that holds it.
#pragma once

#include "macros/ui/dialog_parts.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace zentrel {

class CodePage;
class MacroStore;

class MacrosTab : public QWidget {
    Q_OBJECT
public:
    MacrosTab(const MacroDialogServices& services, MacroStore& store,
              std::function<const CodePage&()> ansi, QWidget* parent);
    ~MacrosTab() override;

    void open(const QStringList& menuNames);
    // MACRO.TMP replaces MACRO.DOT: the names for the Macros menu, in order (also handed to
    // `committed`); nullopt when the working copy could not be committed (the user was told;
    // MACRO.DOT is as it was).
    std::optional<QStringList> commit();
    std::function<void(const QStringList&)> committed;
    void discard();

    QStringList availableNames() const;
    QStringList menuNames() const;

    QListWidget* availableList() const { return available_; }
    QListWidget* menuList() const { return onMenu_; }
    QPlainTextEdit* descriptionBox() const { return description_; }
    QPushButton* button(const char* name) const;

    // The export menu's choice, for tests: the menu is shown, and `chooser` picks a name
    // from it (nullptr: the user picks).
    std::function<QString(const QStringList&)> chooseExport;

private:
    void availableChosen();
    void menuEntryChosen();
    void add();
    void remove();
    void move(int step);
    void deleteChosen();
    void exportMacro();
    void exportAs(const QString& name);
    void importMacro();
    void showDescription(const QListWidgetItem* item);
    void clearChoice();
    QStringList allNames() const;

    MacroDialogServices services_;
    MacroStore& store_;
    std::function<const CodePage&()> ansi_;
    QListWidget* available_;
    QListWidget* onMenu_;
    QPlainTextEdit* description_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* up_;
    QPushButton* down_;
    QPushButton* delete_;
    QPushButton* export_;
    QPushButton* import_;
};

} // namespace zentrel
