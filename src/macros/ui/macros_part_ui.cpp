// The keyboard macros' widgets.
#include "macros/ui/macros_part_ui.h"

#include "base/key_sending.h"
#include "base/startup_steps.h"
#include "base/text_catalogue.h"
#include "commands/command_registry.h"
#include "commands/macro_activity.h"
#include "documents/document_events.h"
#include "documents/document_files.h"
#include "documents/document_session.h"
#include "documents/program_context.h"
#include "documents/ui/part_dialogs.h"
#include "documents/ui/shell.h"
#include "macros/macro_menu.h"
#include "macros/macros_part.h"
#include "macros/playback_interfaces.h"
#include "macros/ui/dialog_parts.h"
#include "macros/ui/macro_dialog.h"
#include "macros/ui/macros_tab.h"
#include "macros/ui/run_multiple_dialog.h"
#include "macros/ui/save_macro_dialog.h"
#include "settings/settings_store.h"
#include "ui/key_sender.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMenu>
#include <QSet>
#include <QTimer>

namespace zentrel {

// The active document's drawing and the status bar's caret position during a run.
class MacrosPartUi::Display : public PlaybackDisplay {
public:
    explicit Display(ProgramContext& program) : program_(program) {}

    void setDocumentRedraw(bool on) override {
        const int active = program_.session.activeDocument;
        if (!on) {
            if (RichTextBox* box = program_.host.textBox(active)) {
                box->setRedraw(false);
                stopped_.insert(active);
            }
            return;
        }
        // Every control that stopped drawing draws again, also when a played key moved on
        // to another document; the active one is refreshed whether or not it stopped.
        stopped_.insert(active);
        for (const int slot : std::exchange(stopped_, {})) {
            if (RichTextBox* box = program_.host.textBox(slot)) {
                box->setRedraw(true);
                box->refresh();
            }
        }
    }
    bool caretPositionShown() const override {
        return program_.shell && program_.shell->caretPositionShown;
    }
    void showCaretPosition(bool on) override {
        if (!program_.shell)
            return;
        program_.shell->caretPositionShown = on;
        // Shown again: the position of the caret where the run left it.
        if (on && program_.session.activeDocument)
            program_.documentEvents.selectionChanged.notify(program_.session.activeDocument);
    }

private:
    ProgramContext& program_;
    QSet<int> stopped_;
};

// Keys typed into the focused document as the user would. Right after a dialog closed the
// window manager may not have given the main window back its focus: the keys wait for it
// (a key sent while no window of the program is active would be lost).
class MacrosPartUi::Keys : public KeySender {
public:
    explicit Keys(ProgramContext& program) : program_(program) {}
    bool sendKeys(const QString& keyString) override {
        if (!QApplication::activeWindow() && program_.shell) {
            QWidget* window = program_.shell->dialogParent();
            window->activateWindow();
            const QDeadlineTimer deadline(2000);
            while (!QApplication::activeWindow() && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            program_.host.focusWindow(program_.session.activeDocument);
        }
        if (!QApplication::activeWindow())
            return false;
        return zentrel::sendKeys(keyString, true);
    }

private:
    ProgramContext& program_;
};

MacrosPartUi::MacrosPartUi(ProgramContext& program)
    : QObject(program.shell->dialogParent()), program_(program),
      display_(std::make_unique<Display>(program)), keys_(std::make_unique<Keys>(program)),
      part_(std::make_unique<MacrosPart>(program, *display_, *keys_)) {
    bindDialogs();
    subscriptions_.push_back(part_->stateChanged.subscribe([this] { followState(); }));
    subscriptions_.push_back(part_->menuNamesChanged.subscribe([this] { buildMenuEntries(); }));
    // The main window enables its Window menu with the documents; a recording keeps it off.
    subscriptions_.push_back(
        program.shell->documentsAvailable.subscribe([this](bool) { followState(); }));
    subscriptions_.push_back(
        program.documentEvents.activated.subscribe([this](int) { followState(); }));
    program.steps.add(
        StartupPhase::BuildMenus, QStringLiteral("the saved macros on the menu"), [this] {
            macroMenu_ = program_.shell->menuNamed(QStringLiteral("mnuMacro"));
            if (!macroMenu_)
                return;
            connect(macroMenu_, &QMenu::aboutToShow, this, &MacrosPartUi::enableMenuEntries);
            buildMenuEntries();
            followState();
        });
}

MacrosPartUi::~MacrosPartUi() = default;

MacroDialogServices MacrosPartUi::services() const {
    MacroDialogServices s;
    s.placement = dialogContextOf(program_);
    s.prompts = &program_.prompts;
    s.sound = [&options = program_.documentOptions] { return options.sound; };
    s.strings = program_.strings;
    return s;
}

void MacrosPartUi::bindDialogs() {
    CommandRegistry& commands = program_.commands;
    commands.bind(u"mnuMacroSave", [this](const CommandCall&) { openSaveDialog(); });
    commands.bind(u"mnuMacroRunMultiple", [this](const CommandCall&) { openRunMultipleDialog(); });
    commands.bind(u"tbMacroDialog", [this](const CommandCall&) { openMacroDialog(); });
}

void MacrosPartUi::show(QDialog* dialog) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A closed dialog is deleted later; another may open before that.
    connect(dialog, &QDialog::finished, this, [this] { dialog_ = nullptr; });
    dialog_ = dialog;
    dialog->open();
}

void MacrosPartUi::openSaveDialog() {
    MacroRecorder& recorder = part_->recorder();
    if (dialog_ || !part_->macroDialogsAllowed() ||
        recorder.state() != MacroRecorder::State::Idle || recorder.actionCount() == 0)
        return;
    show(new SaveMacroDialog(
        services(),
        [this](const QString& name, const QString& description) {
            return part_->store().saveCurrentMacro(name, description,
                                                   part_->recorder().currentMacro(), part_->ansi());
        },
        program_.shell->dialogParent()));
}

void MacrosPartUi::openRunMultipleDialog() {
    if (dialog_ || !part_->macroDialogsAllowed() || program_.macros.recording)
        return;
    auto* dialog =
        new RunMultipleDialog(services(), part_->store().listMacroNames(part_->ansi()),
                              part_->recorder().actionCount() > 0, program_.shell->dialogParent());
    // The runs start once the dialog has finished closing: playing waits for events, and the
    // closed dialog must not be deleted under its own signals meanwhile.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        QTimer::singleShot(0, this, [this, macro = dialog->chosenMacro(), count = dialog->count()] {
            part_->runMultiple(macro, count);
        });
    });
    show(dialog);
}

MacrosTab* MacrosPartUi::openMacrosTab(QWidget* parent) {
    if (!part_->macroDialogsAllowed() || part_->store().isWorkingCopyOpen())
        return nullptr;
    auto* tab = new MacrosTab(
        services(), part_->store(), [this]() -> const CodePage& { return part_->ansi(); }, parent);
    tab->open(part_->menuNames());
    tab->committed = [this](const QStringList& names) { part_->setMenuNames(names); };
    return tab;
}

void MacrosPartUi::openMacroDialog() {
    if (dialog_)
        return;
    QWidget* parent = program_.shell->dialogParent();
    if (MacrosTab* tab = openMacrosTab(parent))
        show(new MacroDialog(services(), tab, parent));
}

void MacrosPartUi::buildMenuEntries() {
    if (!macroMenu_)
        return;
    for (QAction* entry : std::exchange(entries_, {}))
        delete entry;
    delete std::exchange(separator_, nullptr);
    const QStringList names = part_->menuNames();
    const MacroMenu menu = rebuildMacroMenu(names);
    if (menu.separatorShown) {
        separator_ = macroMenu_->addSeparator();
        separator_->setObjectName(QStringLiteral("mnuMacroPlaySaved0"));
    }
    for (qsizetype n = 0; n < menu.captions.size(); ++n) {
        const QString name = names.at(n);
        // The caption is "&" + n + " " + name; an "&" of the name is shown as itself.
        QString caption = menu.captions.at(n);
        caption = caption.left(caption.size() - name.size()) +
                  QString(name).replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* entry = macroMenu_->addAction(caption);
        entry->setObjectName(QStringLiteral("mnuMacroPlaySaved%1").arg(n + 1));
        connect(entry, &QAction::triggered, this, [this, name] { part_->runSavedMacro(name); });
        entries_.append(entry);
    }
    enableMenuEntries();
}

void MacrosPartUi::enableMenuEntries() {
    // A recording would not hold what a saved macro plays.
    const bool enabled = !program_.macros.recording && !program_.macros.playing;
    for (QAction* entry : std::as_const(entries_))
        entry->setEnabled(enabled);
    if (macroMenu_) {
        for (QAction* action : macroMenu_->actions())
            if (action->objectName() == QLatin1String("mnuMacroRunMultiple") &&
                program_.macros.recording)
                action->setEnabled(false);
    }
}

void MacrosPartUi::followState() {
    if (!program_.shell)
        return;
    const MacroCommandState state = part_->recorder().commandState();
    Shell& shell = *program_.shell;
    if (QMenu* macros = shell.menuNamed(QStringLiteral("mnuMacro"))) {
        for (QAction* action : macros->actions()) {
            if (action->objectName() == QLatin1String("mnuMacroRec"))
                action->setText(uiText(program_.strings, state.recordCaption));
            else if (action->objectName() == QLatin1String("mnuMacroPauseRec"))
                action->setText(uiText(program_.strings, state.pauseCaption));
        }
    }
    // A recording keeps these menus off, whatever else enables them meanwhile; when it ends
    // they come back (Window only with a document, as the main window has it).
    if (state.otherMenusEnabled && !menusOff_)
        return enableMenuEntries();
    menusOff_ = !state.otherMenusEnabled;
    const bool documents = program_.session.documents.anyDocumentOpen();
    for (const char* name : {"mnuHelp", "mnuUtils", "mnuWindow", "mnuOptions"}) {
        if (QMenu* menu = shell.menuNamed(QLatin1String(name))) {
            const bool needsDocument = QLatin1String(name) == QLatin1String("mnuWindow");
            menu->menuAction()->setEnabled(!menusOff_ && (documents || !needsDocument));
        }
    }
    enableMenuEntries();
}

MacrosPartUi& installMacrosPartUi(ProgramContext& program) {
    // Owned by the main window, as the dialogs are.
    return *new MacrosPartUi(program);
}

} // namespace zentrel
