// The Customize dialog with its Macros tab alone.
#include "macros/ui/macro_dialog.h"

#include "macros/ui/macros_tab.h"
#include "ui/tool_dialog_parts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zentrel {

// Puts a single macros tab into a dialog and ties the way the dialog closes to the fate of the
// tab's working copy. The buttons call accept() or reject(), and both lead to done(), which
// commits or discards before the dialog closes.
MacroDialog::MacroDialog(const MacroDialogServices& services, MacrosTab* tab, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), tab_(tab) {
    setFormCaption(this, "Customize", text::MacroCustomizeCaption);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    tabs_->addTab(tab_, englishText(text::MacrosTab));
    // The tab's caption id is 15000 + its tag.
    tabs_->setProperty(TabTagsProperty, QVariantList{int(text::MacrosTab) - 15000});

    QPushButton* ok = dialogButton("Command2", text::ButtonOk, this);
    ok->setDefault(true);
    QPushButton* cancel = dialogButton("Command1", text::ButtonCancel, this);
    QPushButton* help = helpButton(services, this);
    help->setObjectName(QStringLiteral("Command3"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    tool_dialog::layOutTabbedDialog(this, tabs_, {ok, cancel, help});
    adjustSize();
    dialogLoad(this, services.placement);
}

// Esc and the title bar's close arrive here too, through reject(), so they discard just as Cancel
// does.
void MacroDialog::done(int result) {
    if (result == QDialog::Accepted) {
        tab_->commit();
    } else {
        tab_->discard();
    }
    // The base class comes last because it emits finished and accepted or rejected; listeners then
    // find the working copy already settled.
    QDialog::done(result);
}

} // namespace zentrel
