// Increase and Decrease indent, the Indent dialog's run, and their rows.
#include "editing/indent_commands.h"

#include "base/error_text.h"
#include "base/progress.h"
#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "commands/command_record.h"
#include "commands/macro_activity.h"
#include "documents/document_host.h"
#include "documents/document_session.h"
#include "settings/settings_store.h"

namespace zentrel {
namespace {

using R = Rule;

// Only the two indent steps are bound to handlers by IndentCommands::bind. The Indent row's kind
// leads repeatCaption to its own Repeat caption.
constexpr CommandRow rows[] = {
    {.id = "mnuIncIndent",
     .caption = "&Increase indent",
     .shortcut = "Ctrl+I",
     .tag = 329,
     .rule = R::Text,
     .toolbarKey = "Increase Indent"},
    {.id = "mnuDecIndent",
     .caption = "&Decrease indent\tCtrl+Shift+I",
     .shortcut = "Ctrl+Shift+I",
     .tag = 330,
     .rule = R::Text,
     .toolbarKey = "Decrease Indent"},
    {.id = "mnuTIndent",
     .caption = "&Indent...",
     .tag = 361,
     .rule = R::Text,
     .recordKind = command_kind::Indent,
     .repeatCaption = text::RepeatIndent},
    {.id = "mnuTAutoCorrect", .caption = "A&uto Correct...", .tag = 368},
};

} // namespace

std::span<const CommandRow> indentCommandRows() {
    return rows;
}

// The slot is checked before its record is read, and a closed record counts as no document.
// Callers must test the result for nullptr.
RichTextBox* IndentCommands::activeText() const {
    const int slot = c_.session.activeDocument;
    if (!c_.session.documents.isValidSlot(slot) || c_.session.documents.record(slot).closed)
        return nullptr;
    return c_.host.textBox(slot);
}

void IndentCommands::increase() {
    // Empty text is left alone; increaseIndent would put a lone tab into it.
    if (RichTextBox* box = activeText(); box && box->length() > 0) {
        increaseIndent(*box);
        c_.host.updateInterfaceState(QStringLiteral("SelChange"));
    }
}

void IndentCommands::decrease() {
    if (RichTextBox* box = activeText(); box && box->length() > 0) {
        decreaseIndent(*box);
        // The update runs even if no tab was removed, because decreaseIndent selects the whole
        // lines in that case too.
        c_.host.updateInterfaceState(QStringLiteral("SelChange"));
    }
}

void IndentCommands::indentFromDialog(const IndentOptions& options) {
    // The record must be set before the run: indent calls the recorder's hook, which hands on the
    // last command's record.
    c_.lastCommand.set(indentRecord(options));
    indent(options);
}

IndentOutcome IndentCommands::indent(const IndentOptions& options) {
    // The record goes to a recording macro before the text changes.
    if (c_.macros.recording && recordCommand)
        recordCommand();
    RichTextBox* box = activeText();
    if (!box)
        return {};
    IndentOutcome outcome;
    {
        // The inner block ends the progress watch and the busy pointer before a failure opens its
        // message box.
        const BusyPointer busy(c_.host);
        const ProgressWatch watch(c_.progress);
        outcome = indentDocument(*box, options, watch.progress());
    }
    reportFailure(outcome);
    c_.host.updateInterfaceState(QStringLiteral("SelChange"));
    return outcome;
}

void IndentCommands::reportFailure(const IndentOutcome& outcome) {
    // Finished, unchanged and cancelled runs all return here without a sound or message.
    if (outcome.status != IndentStatus::Failed)
        return;
    if (c_.settings.get(keys::GeneralSound))
        c_.prompts.beep();
    c_.prompts.messageBox(indentFailureMessage(outcome, c_.strings), style::Information);
}

// The handlers capture this, so the object must stay at its address and outlive their use by the
// registry.
void IndentCommands::bind(CommandRegistry& commands) {
    commands.bind(u"mnuIncIndent", [this](const CommandCall&) { increase(); });
    commands.bind(u"mnuDecIndent", [this](const CommandCall&) { decrease(); });
    commands.performers.add(command_kind::Indent, [this](const CommandRecord& record) {
        // A record with unusable values is reported as a bad call, but only when a document is
        // open; with none, both paths stay silent.
        if (const auto options = indentOptionsFromRecord(record))
            indent(*options);
        else if (activeText())
            reportFailure({IndentStatus::Failed, error::BadCall});
    });
}

} // namespace zentrel
