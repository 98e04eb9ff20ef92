// The keyboard macros' widgets: the Macros menu's captions and its saved macros, the menus a
// recording disables, the dialogs (Save Macro, Run Multiple, and the Macro Dialog button's
// Customize with its Macros tab), and playback on the real document windows (keys typed into
// the active document, its drawing and the status bar's caret position).
//   MacrosPartUi& macros = installMacrosPartUi(program);   // once, from app/ui/parts.cpp
//   documentKeys.setRecorder(&macros.part().keyRecorder());
#pragma once

#include "base/listeners.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QDialog;
class QMenu;

namespace zentrel {

class MacrosPart;
class MacrosTab;
struct ProgramContext;
struct MacroDialogServices;

class MacrosPartUi : public QObject {
    Q_OBJECT
public:
    explicit MacrosPartUi(ProgramContext& program);
    ~MacrosPartUi() override;

    MacrosPart& part() { return *part_; }
    // The saved macros' entries on the Macros menu (after its separator), in menu order.
    QList<QAction*> menuEntries() const { return entries_; }
    // The macro dialog that is open now, if any (Save Macro, Run Multiple, Customize).
    QDialog* openDialog() const { return dialog_; }
    // The Macros tab for a Customize dialog, open on the working copy and the menu's names;
    // its commit replaces MACRO.DOT and rebuilds the Macros menu. nullptr while macros play
    // or another dialog holds the working copy.
    MacrosTab* openMacrosTab(QWidget* parent);

private:
    class Display;
    class Keys;
    MacroDialogServices services() const;
    void bindDialogs();
    void openSaveDialog();
    void openRunMultipleDialog();
    void openMacroDialog();
    void show(QDialog* dialog);
    void buildMenuEntries();
    void enableMenuEntries();
    void followState();

    ProgramContext& program_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Keys> keys_;
    std::unique_ptr<MacrosPart> part_;
    QMenu* macroMenu_ = nullptr;
    QAction* separator_ = nullptr;
    QList<QAction*> entries_;
    QPointer<QDialog> dialog_;
    bool menusOff_ = false; // a recording turned the other menus off
    std::vector<Subscription> subscriptions_;
};

MacrosPartUi& installMacrosPartUi(ProgramContext& program);

} // namespace zentrel
