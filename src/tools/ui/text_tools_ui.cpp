// The Convert, Sort and Rewrap Text commands bound to their dialogs.
#include "tools/ui/text_tools_ui.h"
#include "documents/ui/part_dialogs.h"

#include "commands/command_registry.h"
#include "documents/document_session.h"
#include "documents/program_context.h"
#include "documents/ui/shell.h"
#include "settings/settings_store.h"
#include "tools/text_tool_commands.h"
#include "tools/text_tools_part.h"
#include "tools/ui/convert_dialog.h"
#include "tools/ui/rewrap_dialog.h"
#include "tools/ui/sort_dialog.h"
#include "ui/dialog_helpers.h"
#include "ui/translate_form.h"

#include <QObject>

namespace zentrel {
namespace {

// Owned by the main window: the commands, and the dialogs they open.
class TextToolsUi : public QObject {
public:
    TextToolsUi(ProgramContext& program)
        : QObject(program.shell->dialogParent()), program_(program),
          tools_(TextToolContext{program.session, program.host, program.prompts, program.settings,
                                 program.lastCommand, program.macros, &program.progress,
                                 program.documentOptions, program.strings,
                                 program.programFolder + QStringLiteral("/custom.cnv")}) {}

    TextToolCommands& tools() { return tools_; }

    DialogContext placement() const { return dialogContextOf(program_); }

    // The dialogs open only on a document with text; otherwise the command does nothing.
    bool textToWorkOn() const { return !tools_.activeTextEmpty(); }

    // The dialog is shown as it loads, then its result runs once it is closed, with the
    // document in front again.
    template <typename Dialog> bool ask(Dialog& dialog) {
        dialogLoad(&dialog, placement());
        const bool accepted = dialog.exec() == QDialog::Accepted;
        if (accepted)
            program_.shell->focusWindow(program_.session.activeDocument);
        return accepted;
    }

    void convert() {
        if (!textToWorkOn())
            return;
        ConvertDialog dialog(tools_, tools_.activeLineEnds(), placement(),
                             program_.shell->dialogParent());
        if (ask(dialog))
            tools_.convertFromDialog(dialog.codes());
    }

    void sort() {
        if (!textToWorkOn())
            return;
        SortDialog dialog(tools_, tools_.activeText()->selLength() > 0,
                          program_.shell->dialogParent());
        if (ask(dialog))
            tools_.sortFromDialog(dialog.options());
    }

    void rewrap() {
        if (!textToWorkOn())
            return;
        RewrapDialog dialog(tools_, program_.shell->dialogParent());
        if (ask(dialog))
            tools_.rewrapFromDialog(dialog.options());
    }

private:
    ProgramContext& program_;
    TextToolCommands tools_;
};

} // namespace

TextToolCommands& installTextToolsPartUi(ProgramContext& program) {
    auto* ui = new TextToolsUi(program);
    program.commands.bind(u"mnuTConvert", [ui](const CommandCall&) { ui->convert(); });
    program.commands.bind(u"mnuTSort", [ui](const CommandCall&) { ui->sort(); });
    program.commands.bind(u"mnuTRewrap", [ui](const CommandCall&) { ui->rewrap(); });
    ui->tools().registerPerformers(program.commands.performers);
    addTextToolsSteps(program);
    return ui->tools();
}

} // namespace zentrel
