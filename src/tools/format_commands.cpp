// Edit › Format's row, Apply and its performer.
#include "tools/format_commands.h"

#include "base/error_text.h"
#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "commands/command_record.h"
#include "documents/document_host.h"
#include "documents/document_session.h"
#include "settings/settings_store.h"

namespace zentrel {
namespace {

// Runs a format request on the active document, whether it comes from the dialog or from a command
// record being performed. Both routes meet in apply, which finds the text box, reads the target
// and the style slots from the settings at that moment and leaves the edit to applyFormat. Only
// the dialog's route sets the last command, so performing a record leaves that as it was.
constexpr CommandRow rows[] = {
    {.id = "mnuEFormat",
     .caption = "For&mat...\tCtrl+K",
     .shortcut = "Ctrl+K",
     .tag = 344,
     .rule = Rule::Text,
     .toolbarKey = "Format",
     .recordKind = command_kind::Format,
     .repeatCaption = text::RepeatFormat},
};

} // namespace

std::span<const CommandRow> formatCommandRows() {
    return rows;
}

RichTextBox* FormatCommands::activeText() const {
    const int slot = c_.session.activeDocument;
    if (!c_.session.documents.isValidSlot(slot) || c_.session.documents.record(slot).closed)
        return nullptr;
    return c_.host.textBox(slot);
}

void FormatCommands::applyFromDialog(const FormatRequest& request) {
    // Set before the run, so the request is on record even when apply refuses the selection or
    // finds no document.
    c_.lastCommand.set(formatRecord(request));
    apply(request);
}

TagResult FormatCommands::apply(const FormatRequest& request) {
    RichTextBox* box = activeText();
    // Having no open document is not a refusal: the caller gets Applied, with no beep and no
    // interface update.
    if (!box)
        return TagResult::Applied;
    const TagTarget target = tagTargetFromSetting(c_.settings.get(keys::StylesApplyFor));
    const TagResult result = applyFormat(*box, request, readStyleSlots(c_.settings), target);
    if (result == TagResult::Refused)
        c_.prompts.beep();
    c_.host.updateInterfaceState(QStringLiteral("SelChange"));
    return result;
}

void FormatCommands::registerPerformer(CommandPerformers& performers) {
    performers.add(command_kind::Format, [this](const CommandRecord& record) {
        if (const auto request = formatRequestFromRecord(record)) {
            apply(*request);
        } else if (activeText()) {
            // Reached when the record gives no request but a document is open. This beep obeys the
            // sound setting, unlike the one in apply; without a document the record is passed over
            // silently.
            if (c_.settings.get(keys::GeneralSound))
                c_.prompts.beep();
            c_.prompts.messageBox(uiText(c_.strings, text::CantComplete) +
                                      errorText(error::BadCall, c_.strings),
                                  style::Information);
        }
    });
}

} // namespace zentrel
