// The XTras' submenus and the XTra Manager.
#include "extensions/ui/xtras_ui.h"
#include "documents/ui/part_dialogs.h"

#include "base/startup_steps.h"
#include "commands/command_registry.h"
#include "documents/document_host.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "extensions/ui/xtra_manager_dialog.h"
#include "extensions/xtras_part.h"
#include "settings/settings_store.h"
#include "ui/dialog_helpers.h"
#include "ui/translate_form.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace zentrel {
namespace {

// Shows the XTras in the main window's menu and opens their manager. A startup step asks part_ to
// rebuild its menu list, and buildMenu answers menuChanged by removing the items it added before
// and inserting new ones from part_.menu(). A clicked entry travels as two numbers through run()
// to part_. The manager works on a fresh reading of the folder and, after Ok, gives the active
// names to part_.setActive.
class XtrasUi : public QObject {
public:
    XtrasUi(ProgramContext& program, ResultsList& results, QObject* parent)
        : QObject(parent), program_(program), part_(program, &results) {
        program.commands.bind(u"mnuXtraManager", [this](const CommandCall&) { openManager(); });
        program.steps.add(StartupPhase::BuildMenus, QStringLiteral("the XTras menu"),
                          [this] { part_.rebuildMenu(); });
        menuChanged_ = part_.menuChanged.subscribe([this] { buildMenu(); });
    }

private:
    // mnuXtraCategory1 to 10 before the separator and "XTra Manager"; their items
    // mnuXtraEntry<n>_<k>.
    void buildMenu() {
        QMenu* menu = program_.shell->menuNamed(QStringLiteral("mnuXtras"));
        if (!menu)
            return;
        // An item may be the one whose click is running: it goes once that click is over.
        for (QAction* item : std::as_const(items_)) {
            if (item) {
                menu->removeAction(item);
                // The submenu is a child of the whole menu, so removing its action would not free
                // it; without this, every rebuild would leave the old submenus behind.
                if (QMenu* sub = item->menu())
                    sub->deleteLater();
                item->deleteLater();
            }
        }
        items_.clear();
        const QList<XtraInfo>& xtras = part_.menu();
        // Without XTras the separator is left out too.
        if (xtras.isEmpty())
            return;
        // Stays null if the menu has no such item; Qt then appends the submenus and the separator
        // at the end.
        QAction* manager = nullptr;
        for (QAction* action : menu->actions())
            if (action->objectName() == QLatin1String("mnuXtraManager"))
                manager = action;
        for (int n = 1; n <= xtras.size(); ++n) {
            const XtraInfo& info = xtras.at(n - 1);
            auto* sub = new QMenu(info.title, menu);
            sub->setObjectName(QStringLiteral("mnuXtraCategory") + QString::number(n));
            for (int k = 0; k < info.menuItemCount(); ++k) {
                // Three counts meet here: XTras from 1, entries from 0 and captions from 1. The
                // first entry of the second XTra is named mnuXtraEntry2_0, shows commandCaption(1)
                // and calls run(2, 0).
                QAction* item = sub->addAction(info.commandCaption(k + 1));
                item->setObjectName(QStringLiteral("mnuXtraEntry%1_%2").arg(n).arg(k));
                connect(item, &QAction::triggered, this, [this, n, k] { run(n, k); });
            }
            // Inserting each one before the same item keeps their order: first, second, separator,
            // manager.
            QAction* subAction = menu->insertMenu(manager, sub);
            items_.append(subAction);
        }
        QAction* separator = menu->insertSeparator(manager);
        separator->setObjectName(QStringLiteral("mnuXTraSep"));
        items_.append(separator);
    }

    // The numbers are positions in the list and not names, so they are looked up when the queued
    // call runs. Qt drops the call if this object is deleted before that.
    void run(int n, int k) {
        // The item's click runs after its menu closed, so the XTra sees the document as the
        // user left it.
        QMetaObject::invokeMethod(
            this, [this, n, k] { part_.run(n, k); }, Qt::QueuedConnection);
    }

    void openManager() {
        QList<XtraInfo> xtras;
        // The files are read again at every opening, so one added to the folder since the last
        // time appears in the list.
        for (const QString& name : xtraFileNames(part_.folder()))
            xtras << readXtraInfo(part_.folder() + QLatin1Char('/') + name);
        XtraManagerDialog dialog(xtras, part_.active(), program_.strings,
                                 program_.shell->dialogParent());
        dialogLoad(&dialog, dialogContextOf(program_));
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Created after the dialog has closed and kept to the end of the function, so it spans
        // setActive; Cancel returns before it.
        const BusyPointer busy(program_.host);
        part_.setActive(dialog.activeNames());
    }

    ProgramContext& program_;
    XtrasPart part_;
    QList<QPointer<QAction>> items_;
    // Declared last and so destroyed first, while the items and the part used by its callback
    // still exist.
    Subscription menuChanged_;
};

} // namespace

void installXtrasPartUi(ProgramContext& program, ResultsList& results) {
    // The parent deletes this object. The part keeps working with the address of results, which
    // therefore has to live at least as long.
    new XtrasUi(program, results, program.shell->dialogParent());
}

} // namespace zentrel
