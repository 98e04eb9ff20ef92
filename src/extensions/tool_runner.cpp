// Running tools and accessories for the program: values in, failures out, output captured.
#include "extensions/tool_runner.h"

#include "base/progress.h"
#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "documents/document_files.h"
#include "documents/document_host.h"
#include "documents/document_session.h"
#include "documents/document_windows.h"
#include "extensions/tool_output.h"
#include "extensions/tool_run.h"
#include "settings/settings_store.h"

#include <QEventLoop>
#include <QTimer>

namespace zentrel {
namespace {

// How often a running tool's progress text is renewed and Esc is asked for.
constexpr int PollMilliseconds = 100;

} // namespace

// Shared by run(), capture() and startAccessory(). The sound option governs only the beep; the
// message is shown either way.
void ToolRunner::report(const QString& message, int style) {
    if (c_.documentOptions.sound)
        c_.prompts.beep();
    c_.prompts.messageBox(message, style);
}

ToolSurroundings ToolRunner::surroundings(ParameterPrompt* prompt) const {
    ToolSurroundings around = ToolSurroundings::ofThisProcess();
    const int slot = c_.session.activeDocument;
    // The slot is tested first because activeDocument may not name a valid one, and record() is
    // read only after that.
    if (c_.session.documents.isValidSlot(slot) && !c_.session.documents.record(slot).closed) {
        // Without a text box the document stays unset, and the tokens then behave as if no
        // document were open.
        if (RichTextBox* text = c_.host.textBox(slot))
            around.document =
                ToolDocumentValues{c_.session.documents.record(slot).filePath, text->selText()};
    }
    around.prompt = prompt;
    around.clipboard = &c_.clipboard;
    return around;
}

// True means the tool was started or its output was captured. It says nothing about the tool's
// exit code.
bool ToolRunner::run(const ToolRequest& request, ParameterPrompt* prompt) {
    // Prompts are shown inside this call, before anything runs. A cancelled prompt counts as an
    // empty answer and does not stop the run.
    const ToolCallResult prepared = prepareToolCall(request, surroundings(prompt), c_.strings);
    if (!prepared.ok()) {
        report(toolFailureMessage(request.origin, prepared.failure, c_.strings), style::Critical);
        return false;
    }
    if (prepared.call.captureOutput)
        return capture(prepared.call, request.origin);
    const ToolStartFailure failure = startDetachedTool(prepared.call);
    if (failure.failed()) {
        report(toolFailureMessage(request.origin, failure, c_.strings), style::Critical);
        return false;
    }
    return true;
}

QString ToolRunner::runningText(qint64 bytes) const {
    // Rounds up to whole units of 1024 bytes: 0 stays 0, 1 and 1024 give 1, 1025 gives 2. Any
    // output at all is therefore shown as at least 1.
    return uiText(c_.strings, text::ToolRunningStart) + QString::number((bytes + 1023) / 1024) +
           uiText(c_.strings, text::ToolRunningEnd);
}

// Blocks its caller in a nested event loop until the tool has ended, while events are still
// handled. A cancelled run, a crash or a non-zero exit code still returns true, with the output
// loaded.
bool ToolRunner::capture(const ToolCall& call, ToolOrigin origin) {
    // The document comes first, as the output's place; it says itself when it cannot be made.
    const int slot = c_.windows.newDocument();
    // Slot 0 means that no document was made.
    if (!slot)
        return false;
    lastOutputSlot_ = slot;
    c_.host.setCaption(slot, commandOutputCaption(slot, c_.strings));
    c_.host.documentRenamed(slot, commandOutputTabCaption(slot, c_.strings), QString());

    // Declared outside the block so that its output outlives the loop. On an early return its
    // destructor kills a tool that is still running.
    CapturedToolRun run(call);
    bool ended = false;
    {
        // The program takes no other input meanwhile (so nothing closes the document or starts
        // another run), but keeps painting; Esc and the Cancel button stop the tool.
        const ProgressWatch watch(&c_.progress);
        QEventLoop loop;
        QTimer poll;
        // The lambdas use locals by reference. With the loop as context object, the connections
        // end with it, before those locals are out of reach.
        QObject::connect(&run, &CapturedToolRun::finished, &loop, [&] {
            ended = true;
            loop.quit();
        });
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            // This may call cancel() on several ticks; stop() ignores all but the first. The loop
            // goes on until finished() arrives, as the tool may take a while to end.
            if (c_.progress.cancelRequested())
                run.cancel();
            else if (!ended)
                c_.progress.showActivity(runningText(run.output().size()));
        });
        // Shown at once, since the first tick comes only after PollMilliseconds.
        c_.progress.showActivity(runningText(0));
        run.start();
        poll.start(PollMilliseconds);
        // A quit() before exec() has no effect, so entering the loop after the run had ended would
        // wait for a signal that never comes again.
        if (!ended)
            loop.exec();
    }
    // The loop also ends when the program quits: the run then goes with everything it started.
    if (!ended)
        return false;
    if (run.outcome() == CapturedToolRun::Outcome::FailedToStart) {
        report(toolFailureMessage(origin, run.failure(), c_.strings), style::Critical);
        return false;
    }
    // Also reached after a cancel or at the output limit, so the partial output is in the document
    // before any notice appears.
    loadOutput(slot, run);
    if (const QString notice = capturedOutputNotice(run, c_.strings); !notice.isEmpty())
        report(notice, style::Exclamation);
    return true;
}

void ToolRunner::loadOutput(int slot, const CapturedToolRun& run) {
    DocumentRecord& record = c_.session.documents.record(slot);
    RichTextBox* text = c_.host.textBox(slot);
    // The slot was made before the tool ran, so the document is checked again before its text is
    // replaced.
    if (record.closed || !text)
        return;
    const DecodedText output = decodeToolOutput(run.output(), *c_.documentOptions.ansiCodePage);
    {
        const TextLoadingScope loading(c_.session);
        text->setUtf8(output.utf8);
        text->setSelStart(0);
    }
    record.format = output.format;
    // Set after setUtf8, so that filling in the text does not leave the document marked as
    // changed.
    record.modified = false;
    // The output is where Undo stops, as a file's text is after it was opened.
    c_.session.documents.history(slot).replaceBase(Selection{});
    c_.host.updateInterfaceState(QStringLiteral("SelChange"));
}

bool ToolRunner::startAccessory(Accessory accessory) {
    AccessoryContext context = AccessoryContext::ofThisProcess();
    const int slot = c_.session.activeDocument;
    if (c_.session.documents.isValidSlot(slot) && !c_.session.documents.record(slot).closed) {
        const QString path = c_.session.documents.record(slot).filePath;
        // A document without a file keeps the folder that the context started with.
        if (!path.isEmpty())
            context.folder = folderOfPath(path);
        if (RichTextBox* text = c_.host.textBox(slot))
            context.fontFamily = text->font().name;
    }
    const AccessoryCall call =
        findAccessory(accessory, c_.settings.get(accessorySetting(accessory)), context, c_.strings);
    // Starts with the failure from the lookup, which is what gets reported when neither branch
    // below applies.
    ToolStartFailure failure = call.failure;
    if (call.showPasteboard) {
        // The handler may be unset, so it is tested before the call. An unset handler and one that
        // returns false end in the same message.
        if (showPasteboard && showPasteboard())
            return true;
        failure = ToolStartFailure{0, uiText(c_.strings, text::PasteboardNotAvailable)};
    } else if (call.ok()) {
        // The qualifier is needed: inside this class the plain name finds the member function,
        // which hides the free one.
        failure = zentrel::startAccessory(call);
    }
    if (!failure.failed())
        return true;
    report(accessoryFailureMessage(accessory, failure, c_.strings), style::Critical);
    return false;
}

} // namespace zentrel
