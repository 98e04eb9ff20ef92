// The Go To command.
#include "editing/ui/go_to_part.h"

#include "base/user_prompts.h"
#include "commands/command_registry.h"
#include "documents/document_host.h"
#include "documents/document_session.h"
#include "documents/program_context.h"
#include "documents/ui/part_dialogs.h"
#include "documents/ui/shell.h"
#include "editing/ui/go_to_dialog.h"

#include <memory>

namespace zentrel {

// Binds the Go To command to a modal dialog built anew for each call on the active document. The
// command ends quietly when the active slot is invalid, closed or without a text box. The program
// context is captured by reference and must outlive the binding.
void installGoToPartUi(ProgramContext& program) {
    // Shared ownership keeps the last kind alive after this function returns, and copies of the
    // handler still see one value.
    auto remembered = std::make_shared<GoToKind>(GoToKind::Line);
    program.commands.bind(u"mnuSGoTo", [&program, remembered](const CommandCall&) {
        const int slot = program.session.activeDocument;
        const DocumentTable& documents = program.session.documents;
        if (!documents.isValidSlot(slot) || documents.record(slot).closed)
            return;
        RichTextBox* box = program.host.textBox(slot);
        if (!box)
            return;
        GoToDialog dialog(*box, *remembered, program.strings, program.shell->dialogParent());
        dialog.setBeep([&program] { program.prompts.beep(); });
        // Asked at each opening, so Help is enabled only if its command is bound by then.
        if (program.commands.isBound(u"mnuHContents"))
            dialog.setHelp([&program] { program.commands.run(u"mnuHContents"); });
        dialogLoad(&dialog, dialogContextOf(program));
        execModal(dialog, program.busy);
        *remembered = dialog.kind();
        // Done after Go and Cancel alike, with the slot read before the dialog opened.
        program.host.focusWindow(slot);
    });
}

} // namespace zentrel
