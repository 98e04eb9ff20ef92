// The Indent and Auto Correct commands bound to their dialogs.
#include "editing/ui/editing_part_ui.h"
#include "documents/ui/part_dialogs.h"

#include "base/user_prompts.h"
#include "commands/command_registry.h"
#include "documents/document_session.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "editing/indent_commands.h"
#include "editing/ui/auto_correct_dialog.h"
#include "editing/ui/indent_dialog.h"
#include "settings/settings_store.h"
#include "ui/dialog_helpers.h"
#include "ui/translate_form.h"

#include <QObject>

namespace zentrel {
namespace {

// Owned by the main window: the commands, and the dialogs they open.
class IndentPartUi : public QObject {
public:
    // The shell's dialog parent becomes the QObject parent, so Qt deletes this object together
    // with that window. The program context is held by reference and has to outlive it.
    explicit IndentPartUi(ProgramContext& program)
        : QObject(program.shell->dialogParent()), program_(program),
          indent_(IndentCommandsContext{program.session, program.host, program.prompts,
                                        program.settings, program.lastCommand, program.macros,
                                        &program.progress, program.strings}) {}

    IndentCommands& indent() { return indent_; }

    DialogContext placement() const { return dialogContextOf(program_); }

    // The sound setting is read at each call, so a change made in the meantime counts from the
    // next beep.
    void beep() {
        if (program_.settings.get(keys::GeneralSound))
            program_.prompts.beep();
    }

    void showIndentDialog() {
        // With no active text, or an empty one, the command ends before a dialog is built.
        RichTextBox* box = indent_.activeText();
        if (!box || box->length() == 0)
            return;
        IndentDialog dialog(
            box->selLength() > 0, [this] { beep(); }, program_.shell->dialogParent());
        dialogLoad(&dialog, placement());
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Only an accepted dialog gets this far. The document's window takes the focus back before
        // the chosen options are carried out.
        program_.shell->focusWindow(program_.session.activeDocument);
        indent_.indentFromDialog(dialog.options());
    }

    void showAutoCorrectDialog() {
        // The callback below needs the dialog's address before the dialog exists, so it captures
        // this pointer by reference. The pointer is filled in before exec, and being declared
        // first it outlives the dialog.
        AutoCorrectDialog* shown = nullptr;
        AutoCorrectDialog dialog(
            program_.settings, program_.strings, [this] { beep(); },
            [this, &shown] {
                ExceptionsDialog exceptions(program_.settings, program_.strings, shown);
                dialogLoad(&exceptions, placement());
                // Exceptions are saved as soon as their own dialog is accepted; nothing here takes
                // them back if Auto Correct is cancelled afterwards.
                if (exceptions.exec() == QDialog::Accepted)
                    exceptions.save();
            },
            program_.shell->dialogParent());
        shown = &dialog;
        dialogLoad(&dialog, placement());
        if (dialog.exec() == QDialog::Accepted)
            dialog.save();
    }

private:
    ProgramContext& program_;
    IndentCommands indent_;
};

} // namespace

// The returned reference points into the object created here, which its parent window owns.
// Callers must neither delete it nor use it after that window is gone; the bound lambdas rely on
// the same lifetime.
IndentCommands& installIndentPartUi(ProgramContext& program) {
    auto* ui = new IndentPartUi(program);
    ui->indent().bind(program.commands);
    program.commands.bind(u"mnuTIndent", [ui](const CommandCall&) { ui->showIndentDialog(); });
    program.commands.bind(u"mnuTAutoCorrect",
                          [ui](const CommandCall&) { ui->showAutoCorrectDialog(); });
    return ui->indent();
}

} // namespace zentrel
