// The Preferences and Customize commands bound to their dialogs; each dialog is made anew at
// every opening, and what Ok writes reaches the running program through the settings' listeners.
#include "prefs/ui/prefs_part_ui.h"
#include "documents/ui/part_dialogs.h"

#include "base/user_prompts.h"
#include "commands/command_registry.h"
#include "documents/document_session.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "macros/ui/macros_part_ui.h"
#include "prefs/ui/customize_dialog.h"
#include "prefs/ui/preferences_dialog.h"
#include "settings/settings_store.h"
#include "ui/dialog_helpers.h"
#include "ui/translate_form.h"

namespace zentrel {
namespace {

DialogContext placement(ProgramContext& program) {
    return dialogContextOf(program);
}

// Modal to the whole program, without a nested event loop: the dialog goes (and is released)
// when it closes.
void show(QDialog* dialog, ProgramContext& program) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialogLoad(dialog, placement(program));
    dialog->show();
}

void showPreferences(ProgramContext& program, PreferencesDialog::Form form) {
    PreferencesContext context{program.settings,
                               program.strings,
                               program.programFolder,
                               program.session.documents.anyDocumentOpen(),
                               nullptr,
                               nullptr};
    context.beep = [&program] {
        if (program.settings.get(keys::GeneralSound))
            program.prompts.beep();
    };
    context.message = [&program](const QString& text, int style) {
        program.prompts.messageBox(text, style);
    };
    show(new PreferencesDialog(std::move(context), form, program.shell->dialogParent()), program);
}

} // namespace

void installPrefsPartUi(ProgramContext& program, MacrosPartUi& macros) {
    program.commands.bind(u"mnuOPreferences", [&program](const CommandCall&) {
        showPreferences(program, PreferencesDialog::Form::Full);
    });
    program.commands.bind(u"mnuOCustomize", [&program, &macros](const CommandCall&) {
        QWidget* parent = program.shell->dialogParent();
        // Ok saves (the macros' working copy first); the dialog's own done() sees to it.
        show(new CustomizeDialog(program.settings, program.strings, parent,
                                 macros.openMacrosTab(parent)),
             program);
    });
}

} // namespace zentrel
