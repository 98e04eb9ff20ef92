// The Format command bound to its dialogs.
#include "tools/ui/format_part_ui.h"
#include "documents/ui/part_dialogs.h"

#include "base/user_prompts.h"
#include "commands/command_registry.h"
#include "documents/document_session.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "settings/settings_store.h"
#include "tools/format_commands.h"
#include "tools/ui/format_dialog.h"
#include "tools/ui/style_list_dialogs.h"
#include "ui/dialog_helpers.h"
#include "ui/translate_form.h"

#include <QFontDialog>
#include <QObject>

namespace zentrel {
namespace {

// Connects the Format command to a single Format dialog and to the FormatCommands that do the
// work. The first show creates the dialog with actions that call back into this object; later ones
// reload and raise the same dialog. Its parent is the shell's dialog parent, which also deletes
// it, and it keeps a reference to the program, which must outlive it.
class FormatPartUi : public QObject {
public:
    explicit FormatPartUi(ProgramContext& program)
        : QObject(program.shell->dialogParent()), program_(program),
          format_(FormatCommandsContext{program.session, program.host, program.prompts,
                                        program.settings, program.lastCommand, program.strings}) {}

    FormatCommands& format() { return format_; }

    DialogContext placement() const { return dialogContextOf(program_); }

    void beep() {
        if (program_.settings.get(keys::GeneralSound))
            program_.prompts.beep();
    }

    // Does nothing without an active text, so an already open dialog is not raised either.
    void show() {
        if (!format_.activeText())
            return;
        if (!dialog_) {
            FormatDialogActions actions;
            actions.apply = [this](const FormatRequest& request) {
                format_.applyFromDialog(request);
            };
            actions.focusDocument = [this] {
                program_.shell->focusWindow(program_.session.activeDocument);
            };
            actions.editStyles = [this] { editStyles(); };
            actions.chooseFont = [this](const QString& current) {
                bool chosen = false;
                // dialog_ is read when the user asks for a font, by which time it is set; it is
                // still null while this lambda is made.
                const QFont font = QFontDialog::getFont(&chosen, QFont(current), dialog_);
                // Only the family is passed on; size and weight chosen there are dropped. The
                // empty string tells the dialog to keep its font.
                return chosen ? font.family() : QString();
            };
            dialog_ = new FormatDialog(program_.settings, program_.strings, std::move(actions),
                                       program_.shell->dialogParent());
            // Done once, at creation. The constructor has already read the settings, so only the
            // other branch needs reload.
            dialogLoad(dialog_, placement());
        } else {
            dialog_->reload();
        }
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
    }

    void editStyles() {
        EditStylesDialog dialog(
            program_.settings, program_.strings, [this] { beep(); },
            [this](const QString& problem) {
                // An empty problem gives the beep alone, without a message box.
                beep();
                if (!problem.isEmpty())
                    program_.prompts.messageBox(problem, style::Critical);
            },
            dialog_);
        dialog.loadChild = [this](QWidget* form) { dialogLoad(form, placement()); };
        dialogLoad(&dialog, placement());
        // exec blocks until the dialog closes, so the styles are saved before the Format dialog's
        // handler goes on to reload them.
        if (dialog.exec() == QDialog::Accepted)
            dialog.save();
    }

private:
    ProgramContext& program_;
    FormatCommands format_;
    FormatDialog* dialog_ = nullptr; // made at the first Format, kept so it reopens in place
};

} // namespace

// To be called once per program, as each call makes another object. The bound command keeps a
// plain pointer to it, so the command must not run after the dialog parent is gone.
void installFormatPartUi(ProgramContext& program) {
    auto* ui = new FormatPartUi(program);
    program.commands.bind(u"mnuEFormat", [ui](const CommandCall&) { ui->show(); });
    ui->format().registerPerformer(program.commands.performers);
}

} // namespace zentrel
