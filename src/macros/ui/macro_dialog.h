// The Customize dialog with its Macros tab alone (the toolbar's Macro Dialog button): the tab
// on the working copy, Ok (the working copy replaces MACRO.DOT and the Macros menu follows),
// Cancel (MACRO.DOT and the menu stay as they were; also the title bar's close and Esc), Help.
#pragma once

#include "macros/ui/dialog_parts.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QTabWidget;

namespace zentrel {

class CodePage;
class MacroStore;
class MacrosTab;

class MacroDialog : public QDialog {
    Q_OBJECT
public:
    MacroDialog(const MacroDialogServices& services, MacroStore& store,
                std::function<const CodePage&()> ansi, const QStringList& menuNames,
                QWidget* parent);

    MacrosTab& macrosTab() const { return *tab_; }
    // Ok committed the working copy: the Macros menu's new names, in order.
    std::function<void(const QStringList&)> committed;

    void done(int result) override;

private:
    QTabWidget* tabs_;
    MacrosTab* tab_;
};

} // namespace zentrel
