// The Convert, Sort and Rewrap commands: their rows, records, runs and messages.
#include "tools/text_tool_commands.h"

#include "base/progress.h"
#include "base/user_prompts.h"
#include "commands/macro_activity.h"
#include "documents/document_files.h"
#include "documents/document_host.h"
#include "documents/document_session.h"
#include "settings/settings_store.h"

namespace zentrel {
namespace {

using R = Rule;

// Runs Convert, Sort and Rewrap on the active document, with values that come from a dialog or
// from a stored command record. The dialog entry points fill the last-command record and then call
// the same run methods that the performers call once a record has been decoded. A run finds the
// active text control, lets the tool work under a busy pointer and a progress watch, reports a
// failure and asks the host to refresh its state. Session, host, prompts and settings are reached
// through references in c_, so they must outlive this object.
constexpr CommandRow rows[] = {
    {.id = "mnuTSort",
     .caption = "S&ort...",
     .tag = 362,
     .rule = R::Text,
     .toolbarKey = "Sort",
     .recordKind = command_kind::Sort,
     .repeatCaption = text::RepeatSort},
    {.id = "mnuTRewrap",
     .caption = "&Rewrap Text...",
     .tag = 363,
     .rule = R::Text,
     .toolbarKey = "Rewrap Text",
     .recordKind = command_kind::Rewrap,
     .repeatCaption = text::RepeatRewrap},
    {.id = "mnuTConvert",
     .caption = "&Convert...",
     .tag = 364,
     .rule = R::Text,
     .toolbarKey = "Convert",
     .recordKind = command_kind::Convert,
     .repeatCaption = text::RepeatConvert},
};

// The failure message's style of each tool.
constexpr int ConvertFailureStyle = style::Information;
constexpr int SortFailureStyle = style::Critical;
constexpr int RewrapFailureStyle = style::Information;

// Shared by the three performers. The InvalidRecord message is put together from fixed texts, so
// the error number, subject and number stay at zero or empty.
const ToolOutcome refusedRecord =
    ToolOutcome::failed({ToolFailure::Kind::InvalidRecord, 0, QString(), 0});

} // namespace

std::span<const CommandRow> textToolCommandRows() {
    return rows;
}

// A slot can be valid while its document is closed, so both are tested. The validity test comes
// first because record(slot) may only be asked for a valid slot.
RichTextBox* TextToolCommands::activeText() const {
    const int slot = c_.session.activeDocument;
    if (!c_.session.documents.isValidSlot(slot) || c_.session.documents.record(slot).closed)
        return nullptr;
    return c_.host.textBox(slot);
}

// No open document counts as empty, so a caller that gets false may rely on a control with at
// least one character.
bool TextToolCommands::activeTextEmpty() const {
    const RichTextBox* box = activeText();
    return !box || box->length() == 0;
}

// The activeText() test also guards the record access below it; without a usable document the
// answer is Dos.
LineEnds TextToolCommands::activeLineEnds() const {
    if (!activeText())
        return LineEnds::Dos;
    return c_.session.documents.record(c_.session.activeDocument).format.lineEnds;
}

const CodePage& TextToolCommands::ansiPage() const {
    return *c_.documentOptions.ansiCodePage;
}

QString TextToolCommands::text(text::Id id) const {
    return uiText(c_.strings, id);
}

// The setting is read at each beep, so switching sounds off takes effect at once.
void TextToolCommands::beep() {
    if (c_.settings.get(keys::GeneralSound))
        c_.prompts.beep();
}

void TextToolCommands::refuse(const QString& message, int style) {
    beep();
    c_.prompts.messageBox(message, style);
}

// Done, Unchanged and Cancelled pass silently, which lets the runs call this without looking at
// the status first.
void TextToolCommands::reportFailure(const ToolOutcome& outcome, int style) {
    if (outcome.status != ToolStatus::Failed)
        return;
    refuse(toolFailureMessage(outcome.failure, c_.strings), style);
}

// The hook is tested because calling an empty std::function throws. It copies the last-command
// record, so that record has to be filled before this is called.
void TextToolCommands::recordWhileRecording() {
    if (c_.macros.recording && recordCommand)
        recordCommand();
}

// The record is set before the run and is not taken back, so a failed or cancelled conversion
// still remains the last command.
void TextToolCommands::convertFromDialog(const ConversionCodes& codes) {
    c_.lastCommand.set(convertRecord(codes));
    convert(codes);
}

// The order matters: sort() may copy the last-command record into the macro being recorded. With
// the two lines swapped, the macro would receive the command before this one.
void TextToolCommands::sortFromDialog(const SortOptions& options) {
    c_.lastCommand.set(sortRecord(options));
    sort(options);
}

void TextToolCommands::rewrapFromDialog(const RewrapOptions& options) {
    c_.lastCommand.set(rewrapRecord(options));
    rewrap(options);
}

// With no document the default outcome is returned: status Unchanged, which ok() accepts, and no
// message.
ToolOutcome TextToolCommands::convert(const ConversionCodes& codes) {
    RichTextBox* box = activeText();
    if (!box)
        return {};
    DocumentRecord& record = c_.session.documents.record(c_.session.activeDocument);
    const ConversionContext context{*c_.documentOptions.ansiCodePage,
                                    *c_.documentOptions.oemCodePage, c_.customFile, record.format,
                                    box->font()};
    DocumentConversion done;
    {
        // Both objects are destroyed at the closing brace, before reportFailure can open a message
        // box.
        const BusyPointer busy(c_.host);
        const ProgressWatch watch(c_.progress);
        done = convertDocument(*box, codes, context, watch.progress());
    }
    if (done.outcome.status == ToolStatus::Done) {
        // A conversion of the line ends alone leaves the text as it is: the record carries the
        // change, and saving writes it.
        if (!(done.format == record.format))
            record.modified = true;
        // Assigned after the comparison; the other way round the formats would always be equal and
        // a change of line ends alone would never mark the document as modified.
        record.format = done.format;
    }
    reportFailure(done.outcome, ConvertFailureStyle);
    c_.host.updateInterfaceState(QStringLiteral("SelChange"));
    return done.outcome;
}

ToolOutcome TextToolCommands::sort(const SortOptions& options) {
    // Recording comes before the document check, so the macro gets the command even when there is
    // nothing to sort or the run fails later.
    recordWhileRecording();
    RichTextBox* box = activeText();
    if (!box)
        return {};
    ToolOutcome outcome;
    {
        const BusyPointer busy(c_.host);
        const ProgressWatch watch(c_.progress);
        // The system locale is passed explicitly because the parameter's default, QLocale(), is
        // the application's default locale and may differ from it.
        outcome = sortDocument(*box, options, watch.progress(), QLocale::system());
    }
    reportFailure(outcome, SortFailureStyle);
    c_.host.updateInterfaceState(QStringLiteral("SelChange"));
    return outcome;
}

ToolOutcome TextToolCommands::rewrap(const RewrapOptions& options) {
    recordWhileRecording();
    RichTextBox* box = activeText();
    if (!box)
        return {};
    ToolOutcome outcome;
    {
        const BusyPointer busy(c_.host);
        const ProgressWatch watch(c_.progress);
        outcome = rewrapDocument(*box, options, watch.progress());
    }
    reportFailure(outcome, RewrapFailureStyle);
    c_.host.updateInterfaceState(QStringLiteral("SelChange"));
    return outcome;
}

// The lambdas capture this, so the object must stay at its address for as long as the performers
// can be called. A record that does not decode changes no text, and its failure is shown only when
// a document is open.
void TextToolCommands::registerPerformers(CommandPerformers& performers) {
    performers.add(command_kind::Convert, [this](const CommandRecord& record) {
        if (const auto codes = conversionCodesFromRecord(record))
            convert(*codes);
        else if (activeText())
            reportFailure(refusedRecord, ConvertFailureStyle);
    });
    performers.add(command_kind::Sort, [this](const CommandRecord& record) {
        if (const auto options = sortOptionsFromRecord(record))
            sort(*options);
        else if (activeText())
            reportFailure(refusedRecord, SortFailureStyle);
    });
    performers.add(command_kind::Rewrap, [this](const CommandRecord& record) {
        if (const auto options = rewrapOptionsFromRecord(record))
            rewrap(*options);
        else if (activeText())
            reportFailure(refusedRecord, RewrapFailureStyle);
    });
}

} // namespace zentrel
