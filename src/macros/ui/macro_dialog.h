// The Customize dialog with its Macros tab alone (the toolbar's Macro Dialog button): the tab
// on the working copy, Ok (the working copy replaces MACRO.DOT and the Macros menu follows),
// Cancel (MACRO.DOT and the menu stay as they were; also the title bar's close and Esc), Help.
#pragma once

#include "macros/ui/dialog_parts.h"

#include <QDialog>

class QTabWidget;

namespace zentrel {

class MacrosTab;

class MacroDialog : public QDialog {
    Q_OBJECT
public:
    // `tab` is open on the working copy (MacrosPartUi::openMacrosTab); the dialog takes it.
    MacroDialog(const MacroDialogServices& services, MacrosTab* tab, QWidget* parent);

    MacrosTab& macrosTab() const { return *tab_; }

    void done(int result) override;

private:
    QTabWidget* tabs_;
    MacrosTab* tab_;
};

} // namespace zentrel
