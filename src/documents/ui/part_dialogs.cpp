// The placement, translation and modal run of the parts' dialogs.
#include "documents/ui/part_dialogs.h"

#include "base/busy_state.h"
#include "commands/command_registry.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "settings/settings_store.h"
#include "ui/translate_form.h"

#include <QDialog>

namespace zentrel {

DialogContext dialogContextOf(const ProgramContext& program) {
    DialogContext context;
    SettingsStore* settings = &program.settings;
    context.centerDialogs = [settings] { return settings->get(keys::ViewCenterDialogs); };
    context.mainWindow = program.shell ? program.shell->dialogParent() : nullptr;
    if (const LanguageStrings* strings = program.strings)
        context.translate = [strings](QWidget* form) { translateForm(form, *strings); };
    CommandRegistry* commands = &program.commands;
    context.help = [commands] { commands->run(u"mnuHContents"); };
    return context;
}

int execModal(QDialog& dialog, BusyState& busy) {
    // The scope lasts until exec() has returned, and also ends if it throws.
    const BusyState::Scope scope(busy);
    return dialog.exec();
}

} // namespace zentrel
