// The text checks' commands bound to their dialogs.
#include "tools/ui/text_checks_part_ui.h"
#include "documents/ui/part_dialogs.h"

#include "commands/command_registry.h"
#include "commands/macro_activity.h"
#include "documents/document_session.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "settings/settings_store.h"
#include "tools/spell_check_run.h"
#include "tools/text_checks_part.h"
#include "tools/ui/ascii_dialog.h"
#include "tools/ui/compare_dialog.h"
#include "tools/ui/dictionary_dialog.h"
#include "tools/ui/spell_dialog.h"
#include "tools/ui/suggest_dialog.h"
#include "ui/dialog_helpers.h"
#include "ui/translate_form.h"

#include <QApplication>
#include <QDesktopServices>

namespace zentrel {
namespace {

// Owned by the main window: the core part and what the dialogs share.
class TextChecksUi : public QObject {
public:
    // The object name is the only key by which of() finds this object again, so no other direct
    // child of the main window may carry it.
    static constexpr const char* Name = "textChecksUi";
    // The core part is installed while this object is built, so it is in place before bind() adds
    // the commands that use it.
    explicit TextChecksUi(ProgramContext& program)
        : QObject(program.shell->dialogParent()), program_(program),
          checks_(installTextChecksPart(program)) {
        setObjectName(QLatin1String(Name));
    }
    // Gives null when the part is not installed. The class has no Q_OBJECT, so it cannot be
    // searched for by type; the cast relies on the name alone.
    static TextChecksUi* of(ProgramContext& program) {
        return static_cast<TextChecksUi*>(program.shell->dialogParent()->findChild<QObject*>(
            QLatin1String(Name), Qt::FindDirectChildrenOnly));
    }

    void bind();
    void editUserDictionary(QWidget* over);
    std::function<void(QWidget* over)> spellingOptions;

private:
    Shell& shell() const { return *program_.shell; }
    QWidget* parent() const { return program_.shell->dialogParent(); }
    DialogContext placement() const;
    // Help opens the help pages once they are there; without them the buttons are off.
    std::function<void()> help() const;
    // The active document's control, its window focused (the dialogs return there).
    RichTextBox* activeText() const;
    // Modifier keys held now, for commands whose Shift changes what they do.
    static Qt::KeyboardModifiers held(const CommandCall& call) {
        // A call can bring its own modifiers, so these are joined with the keys that are down now;
        // either source is enough.
        return call.modifiers | QApplication::keyboardModifiers();
    }

    void compare();
    void ascii();
    void suggest();
    void viewInBrowser();
    void spellCheck(bool fromCaret);

    ProgramContext& program_;
    std::unique_ptr<TextChecks> checks_;
};

DialogContext TextChecksUi::placement() const {
    return dialogContextOf(program_);
}

// Asked anew for each dialog, so a help command bound later is still picked up. The empty function
// returned without it is what tells a dialog to disable its Help button.
std::function<void()> TextChecksUi::help() const {
    CommandRegistry& commands = program_.commands;
    if (!commands.isBound(u"mnuHContents"))
        return {};
    return [&commands] { commands.run(u"mnuHContents"); };
}

RichTextBox* TextChecksUi::activeText() const {
    RichTextBox* box = checks_->activeText();
    if (box)
        program_.host.focusWindow(program_.session.activeDocument);
    return box;
}

void TextChecksUi::compare() {
    QList<CompareDocument> documents;
    const DocumentTable& table = program_.session.documents;
    // Slots count from 1, and closed ones keep their record. With slot 2 of 4 closed the dialog
    // gets 1, 3 and 4: real slot numbers, not positions in its list.
    for (int slot = 1; slot <= table.slotCount(); ++slot)
        if (!table.record(slot).closed && program_.host.textBox(slot))
            documents.append({slot, program_.host.caption(slot)});
    CompareDialog dialog(checks_->prompts(), program_.host, documents,
                         program_.session.activeDocument, help(), parent());
    dialogLoad(&dialog, placement());
    dialog.exec();
}

void TextChecksUi::ascii() {
    RichTextBox* box = activeText();
    if (!box)
        return;
    AsciiDialog dialog(*box, checks_->ansi(), checks_->prompts(), help(), parent());
    dialogLoad(&dialog, placement());
    dialog.exec();
}

void TextChecksUi::suggest() {
    RichTextBox* box = activeText();
    if (!box)
        return;
    SuggestDialog dialog(*checks_, *box, help(), parent());
    // The Dictionary dialog opens from within the Suggest dialog, which knows nothing of
    // placement, so the same loading step is handed to it.
    dialog.loadDialog = [this](QWidget* form) { dialogLoad(form, placement()); };
    dialogLoad(&dialog, placement());
    dialog.exec();
}

void TextChecksUi::viewInBrowser() {
    const int slot = program_.session.activeDocument;
    // Asks the core part directly: this command opens no dialog over the text, so the document's
    // window need not be focused first.
    if (!checks_->activeText())
        return;
    // The file as last saved, by the desktop's program for it: nothing of the text or the
    // name goes into a command line.
    const BrowserTarget target = browserTarget(program_.session.documents.record(slot).filePath);
    // Stays empty when the page was opened, and is the only sign of success below. The target's
    // error is looked at before its address is used.
    QString failure;
    if (target.error)
        failure = browserFailureMessage(target.error, program_.strings);
    else if (!QDesktopServices::openUrl(target.url))
        failure = uiText(program_.strings, text::CantComplete) + QStringLiteral("\r\n") +
                  uiText(program_.strings, text::BrowserNotFound);
    if (!failure.isEmpty())
        checks_->prompts().fail(failure, style::Information);
}

// Opens over the given window rather than the main one, because it can be called from a dialog
// that is itself modal. If the dictionary cannot be opened, nothing is shown.
void TextChecksUi::editUserDictionary(QWidget* over) {
    DictionaryEditor editor(checks_->prompts(), checks_->ansi(), program_.programFolder);
    if (!editor.openSpelling())
        return;
    DictionaryDialog dialog(editor, help(), over);
    dialogLoad(&dialog, placement());
    dialog.exec();
}

void TextChecksUi::spellCheck(bool fromCaret) {
    // A run asks its questions in dialogs a macro could neither record nor play.
    if (program_.macros.recordingOrPlaying())
        return;
    RichTextBox* box = activeText();
    if (!box)
        return;
    SpellCheckRun run(*box, checks_->prompts(), &program_.runUndo, &shell().statusProgress());
    SpellCheckRun::State state = run.start(checks_->spellSetup(), fromCaret);
    // Any state but Misspelled means there is no word to ask about, so the dialog is not even
    // built.
    if (state != SpellCheckRun::State::Misspelled)
        return;
    // One dialog serves the whole run and is asked again for each word. It is declared after the
    // run, so the options function below can hold references to both.
    SpellDialog dialog(program_.strings, help(), parent());
    if (spellingOptions)
        dialog.options = [this, &run, &dialog] {
            // The order matters: the form returns once it is closed, and only then are the saved
            // options read. The user dictionary is reopened because it can be edited from that
            // form.
            spellingOptions(&dialog);
            run.setOptions(checks_->spellOptions());
            run.reopenUserDictionary();
        };
    dialogLoad(&dialog, placement());
    using Answer = SpellDialog::Answer;
    // Each answer moves the run on and gives its next state, so the loop ends by itself when no
    // misspelled word is left.
    while (state == SpellCheckRun::State::Misspelled) {
        switch (dialog.ask(run.question())) {
        case Answer::Ignore:
            state = run.ignore();
            break;
        case Answer::IgnoreAll:
            state = run.ignoreAll();
            break;
        case Answer::Replace:
            state = run.replace(dialog.replacement());
            break;
        case Answer::ReplaceAll:
            state = run.replaceAll(dialog.replacement());
            break;
        case Answer::Add:
            state = run.add();
            break;
        case Answer::Close:
            // Closing gives no new state, so Finished is set by hand; without it the loop would
            // ask the same question again.
            run.close();
            state = SpellCheckRun::State::Finished;
            break;
        }
    }
}

// The handlers hold a pointer to this object, so no command may run after the main window has
// deleted it.
void TextChecksUi::bind() {
    CommandRegistry& commands = program_.commands;
    commands.bind(u"mnuTCompute", [this](const CommandCall& call) {
        // Shift counts here even when other keys are held with it, unlike in the spell check
        // below.
        checks_->compute(held(call) & Qt::ShiftModifier ? ComputeMode::Replace
                                                        : ComputeMode::Insert);
    });
    commands.bind(u"mnuTCompare", [this](const CommandCall&) { compare(); });
    commands.bind(u"mnuTAscii", [this](const CommandCall&) { ascii(); });
    commands.bind(u"mnuTSuggest", [this](const CommandCall&) { suggest(); });
    commands.bind(u"mnuXView", [this](const CommandCall&) { viewInBrowser(); });
    commands.bind(u"mnuTSpell", [this](const CommandCall& call) {
        const Qt::KeyboardModifiers keys =
            held(call) & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // Only Shift alone starts at the caret. Ctrl+Shift leaves two bits set, so the comparison
        // fails and fromCaret is false; keys outside the mask, such as the keypad flag, do not
        // matter.
        spellCheck(keys == Qt::ShiftModifier);
    });
}

} // namespace

// The new object is not leaked: its constructor makes it a child of the main window, which deletes
// it. A second call would add another child of the same name.
void installTextChecksPartUi(ProgramContext& program) {
    (new TextChecksUi(program))->bind();
}

// Must come after installTextChecksPartUi; before it there is no object to hold the form, and the
// form is dropped without a message. Until one is set, the spell dialog gets no options function.
void setSpellingOptionsForm(ProgramContext& program, std::function<void(QWidget* over)> form) {
    if (TextChecksUi* ui = TextChecksUi::of(program))
        ui->spellingOptions = std::move(form);
}

// Does nothing when the part is not installed.
void editUserSpellingDictionary(ProgramContext& program, QWidget* over) {
    if (TextChecksUi* ui = TextChecksUi::of(program))
        ui->editUserDictionary(over);
}

} // namespace zentrel
