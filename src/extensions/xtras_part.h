// The XTras in the running program: the active list, read at start-up from "Xtras"/"Enabled"
// and changed only by the XTra Manager's Ok (which registers the active XTras' classes); the
// menu's XTras (one submenu each); running one of their commands (registered first when it is
// not) with the automation interface handed to it. The widgets (the submenus, the
// XTra Manager) are in ui/, installed by installXtrasPartUi.
//   XtrasPart part(program, &results);
//   part.menu();                                   // the XtraInfo of each submenu
//   part.run(1, 2);                                // submenu 1, its third item
//   part.setActive({"a.xtr", "b.xtr"});            // the Manager's Ok: stored, menu follows
#pragma once

#include "base/listeners.h"
#include "extensions/xtra_automation.h"
#include "extensions/xtra_menu.h"
#include "extensions/xtra_registry.h"
#include "extensions/xtra_run.h"

#include <QList>
#include <QStringList>

namespace zentrel {

class ResultsList;
struct ProgramContext;

class XtrasPart {
public:
    XtrasPart(ProgramContext& program, ResultsList* results);

    // The program folder's "xtra" folder.
    QString folder() const;
    const QStringList& active() const { return active_; }
    // The Manager's Ok: the list stored and the menu rebuilt.
    void setActive(const QStringList& names);
    // Reads the menu's XTras again from the folder (BuildXtrasMenu); menuChanged follows.
    void rebuildMenu();
    const QList<XtraInfo>& menu() const { return menu_; }
    Listeners<> menuChanged;

    // Submenu n (1 to 10), item k (0 for the first command). False when nothing ran.
    bool run(int n, int k);
    XtraAutomation& automation() { return automation_; }
    XtraRegistry& registry() { return registry_; }

private:
    // Registers the XTra's class when it is not yet; a failure is told, and the XTra still
    // runs from its file.
    void ensureRegistered(const XtraInfo& info);

    ProgramContext& program_;
    XtraAutomation automation_;
    XtraRunner runner_;
    XtraRegistry registry_;
    QStringList active_;
    QList<XtraInfo> menu_;
};

} // namespace zentrel
