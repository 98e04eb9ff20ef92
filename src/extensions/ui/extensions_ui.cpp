// The user tools' menu items, the Quick Run dialog and the parameter input box.
#include "extensions/ui/extensions_ui.h"
#include "documents/ui/part_dialogs.h"

#include "base/startup_steps.h"
#include "base/text_catalogue.h"
#include "commands/command_registry.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "extensions/extensions_part.h"
#include "extensions/ui/quick_run_dialog.h"
#include "settings/settings_store.h"
#include "ui/translate_form.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace zentrel {
namespace {

// Connects the external tools to the main window. The constructor of ExtensionsUi binds the Quick
// Run command, adds a startup step that builds the user tools' items and subscribes to changes of
// the tool list; the step and the subscription both lead to buildToolMenu, which drops the old
// items and makes new ones from part_.tools(). A click on an item, or Ok in the Quick Run dialog,
// hands control to part_, which has been given the input box to ask for parameters.
DialogContext dialogContext(ProgramContext& program) {
    return dialogContextOf(program);
}

// "$Prompt(Name?)": an input box with the prompt over the main window; Cancel gives nothing.
class InputBoxPrompt : public ParameterPrompt {
public:
    explicit InputBoxPrompt(ProgramContext& program) : program_(program) {}
    QString askParameter(const QString& prompt, const QString& title) override {
        QInputDialog box(program_.shell->dialogParent());
        box.setObjectName(QStringLiteral("frmInputBox"));
        box.setWindowTitle(title);
        box.setLabelText(prompt);
        box.setInputMode(QInputDialog::TextInput);
        box.setOkButtonText(uiText(program_.strings, text::ButtonOk));
        box.setCancelButtonText(uiText(program_.strings, text::ButtonCancel));
        // Wide enough for its title and a path typed into it.
        const int titleWidth =
            box.fontMetrics().horizontalAdvance(title + QStringLiteral("MMMMMMMM"));
        // The widest of the three wins: a hint of 300 and a title of 250 give 420, while a title
        // of 500 gives 500. The height stays the one the layout asks for.
        box.resize(std::max({box.sizeHint().width(), titleWidth, 420}), box.sizeHint().height());
        placeDialog(&box, dialogContext(program_));
        // exec() waits here in its own event loop. Ok on an empty field also gives a string for
        // which isEmpty() is true, so a caller that tests just that treats it like Cancel.
        if (box.exec() != QDialog::Accepted)
            return {};
        return box.textValue();
    }

private:
    ProgramContext& program_;
};

class ExtensionsUi : public QObject {
public:
    ExtensionsUi(ProgramContext& program, QObject* parent)
        : QObject(parent), program_(program), part_(program), prompt_(program) {
        part_.setParameterPrompt(&prompt_);
        program.commands.bind(u"mnuUQuickRun",
                              [this](const CommandCall&) { quickRun().openDialog(); });
        program.steps.add(StartupPhase::BuildMenus, QStringLiteral("the user tools menu"),
                          [this] { buildToolMenu(); });
        toolsChanged_ = part_.toolsChanged.subscribe([this] { buildToolMenu(); });
    }

private:
    // Builds the dialog on first use and keeps it, so typed text and the last position survive
    // closing. The main window owns it; should it be deleted, the QPointer turns null and the next
    // call builds a new one.
    QuickRunDialog& quickRun() {
        if (!quickRun_) {
            QuickRunServices services;
            services.run = [this](const ToolRequest& request) {
                return part_.runQuickRun(request);
            };
            // The dialog keeps this address, and its callbacks capture this object, so it must not
            // be used once this object is gone.
            services.history = &part_.quickRunHistory();
            services.placement = dialogContext(program_);
            services.prompts = &program_.prompts;
            services.strings = program_.strings;
            // Decided once, when the dialog is built: a help command bound later leaves the Help
            // button disabled.
            if (program_.commands.isBound(u"mnuHContents"))
                services.help = [this] { program_.commands.run(u"mnuHContents"); };
            quickRun_ = new QuickRunDialog(std::move(services), program_.shell->dialogParent());
        }
        return *quickRun_;
    }

    // Item 0 a separator shown once a tool exists, then "&1 ..." to "&20 ...", after Quick Run.
    void buildToolMenu() {
        QMenu* menu = program_.shell->menuNamed(QStringLiteral("mnuUtils"));
        if (!menu)
            return;
        // An item may be the one whose click is running: it goes once that click is over.
        for (QAction* item : std::as_const(toolItems_)) {
            if (item) {
                // Taken out of the menu at once, so old and new items never show together,
                // although the object itself lives a little longer.
                menu->removeAction(item);
                item->deleteLater();
            }
        }
        toolItems_.clear();
        const UserToolMenu tools = userToolMenu(part_.tools());
        if (!tools.separatorShown)
            return;
        QAction* separator = menu->addSeparator();
        separator->setObjectName(QStringLiteral("mnuUtilsUser0"));
        toolItems_.append(separator);
        // Captions count from 0 and tools from 1: the third item shows captions.at(2), is named
        // mnuUtilsUser3 and runs tool 3. The click carries this number and not the tool, so the
        // items must be rebuilt when the list changes order.
        for (int n = 1; n <= tools.captions.size(); ++n) {
            QAction* item = menu->addAction(tools.captions.at(n - 1));
            item->setObjectName(QStringLiteral("mnuUtilsUser") + QString::number(n));
            connect(item, &QAction::triggered, this, [this, n] { part_.runUserTool(n); });
            toolItems_.append(item);
        }
    }

    ProgramContext& program_;
    ExtensionsPart part_;
    InputBoxPrompt prompt_;
    QPointer<QuickRunDialog> quickRun_;
    QList<QPointer<QAction>> toolItems_;
    // Declared last and so destroyed first, before the items and the part that its callback uses.
    Subscription toolsChanged_;
};

} // namespace

void installExtensionsPartUi(ProgramContext& program) {
    // No variable holds the object: its parent, the main window's dialog parent, deletes it.
    new ExtensionsUi(program, program.shell->dialogParent());
}

} // namespace zentrel
