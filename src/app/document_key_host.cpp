// The document key handler in the running program.
#include "app/document_key_host.h"

#include "base/user_prompts.h"
#include "commands/command_registry.h"
#include "documents/document_events.h"
#include "documents/document_files.h"
#include "documents/document_host.h"
#include "documents/document_session.h"
#include "settings/settings_store.h"
#include "tools/format_tags.h"
#include "tools/styles.h"

namespace zentrel {
namespace {

// Connects the documents' key and mouse events to one key handler and carries out the actions that
// handler asks for. The callbacks made in attach turn a slot into its text box, drop the event
// when the document is closed, and bring the settings' tables up to date before key-down and
// key-press reach the handler. The handler answers through the DocumentKeyHost overrides, which
// run menu commands by id or apply tags and styles to the active document. Settings changes only
// raise stale flags, and the next key does the reading.
const char* commandOf(DocumentCommand command) {
    switch (command) {
    case DocumentCommand::ShowProperties:
        return "mnuInfo";
    case DocumentCommand::SelectAll:
        return "mnuESelectAll";
    case DocumentCommand::Copy:
        return "mnuECopy";
    case DocumentCommand::Paste:
        return "mnuEPaste";
    case DocumentCommand::Cut:
        return "mnuECut";
    case DocumentCommand::Undo:
        return "mnuUndo";
    case DocumentCommand::Redo:
        return "mnuRedo";
    case DocumentCommand::SelectParagraph:
        return "mnuSelPara";
    case DocumentCommand::ToggleWrap:
        return "mnuOWrap";
    case DocumentCommand::ComputeInsert:
        return "mnuTCompute";
    case DocumentCommand::ComputeReplace:
        return "cmdComputeReplace";
    case DocumentCommand::OpenSelectedName:
        break;
    }
    return "";
}

} // namespace

// The handler is handed this object and the addresses of autoCorrect_ and functionKeys_, so a
// refresh has to assign into those members and not replace them elsewhere. The callbacks capture
// this as well, so the object must stay at one address.
DocumentKeys::DocumentKeys(DocumentKeysContext context)
    : c_(std::move(context)), handler_({*this, nullptr, &autoCorrect_, &functionKeys_}) {
    // Derived from the settings: read again after any change of their sections.
    subscriptions_.push_back(
        c_.settings.keyChanged.subscribe([this](const QString& section, const QString&) {
            // Only a flag is set here, so ten changed keys in the section cost one reading, at the
            // next key.
            if (section.compare(QLatin1String("AutoCorrect"), Qt::CaseInsensitive) == 0)
                autoCorrectStale_ = true;
            else if (section.compare(QLatin1String(lists::FunctionKeys.section),
                                     Qt::CaseInsensitive) == 0)
                functionKeysStale_ = true;
        }));
}

void DocumentKeys::refreshFromSettings() {
    // The exchange clears the flag and returns its old value. Both flags start true, so the first
    // key loads both tables.
    if (std::exchange(autoCorrectStale_, false))
        autoCorrect_ = AutoCorrect::fromSettings(c_.settings);
    if (std::exchange(functionKeysStale_, false))
        functionKeys_ = readFunctionKeyTexts(c_.settings);
}

void DocumentKeys::attach(DocumentEvents& events) {
    // The slot is checked before its record is asked for. The later callbacks capture this lambda
    // by value, because it is a local that is gone once attach returns.
    auto boxOf = [this](int slot) -> RichTextBox* {
        if (!c_.session.documents.isValidSlot(slot) || c_.session.documents.record(slot).closed)
            return nullptr;
        return c_.host.textBox(slot);
    };
    subscriptions_.push_back(events.keyDown.subscribe([this, boxOf](int slot, KeyEventArgs& key) {
        if (RichTextBox* box = boxOf(slot)) {
            refreshFromSettings();
            handler_.keyDown(*box, key);
        }
    }));
    subscriptions_.push_back(events.keyPress.subscribe([this, boxOf](int slot, KeyEventArgs& key) {
        if (RichTextBox* box = boxOf(slot)) {
            refreshFromSettings();
            handler_.keyPress(*box, key);
        }
    }));
    subscriptions_.push_back(events.keyUp.subscribe([this, boxOf](int slot, KeyEventArgs& key) {
        if (RichTextBox* box = boxOf(slot))
            handler_.keyUp(*box, c_.session.documents.record(slot), key);
    }));
    // Shortcut keys need no text box, so the slot is ignored and closed documents are not filtered
    // out.
    subscriptions_.push_back(events.shortcutKeyDown.subscribe(
        [this](int, KeyEventArgs& key) { handler_.shortcutKeyDown(key); }));
    auto lineAt = [this](int slot, const RichTextBox& box, const MouseEventArgs& m) {
        const DocumentKeysContext::LineMetrics metrics =
            c_.lineMetrics ? c_.lineMetrics(slot) : DocumentKeysContext::LineMetrics{};
        // The pointer's y counts from the control's top edge, so the text's own offset comes off
        // first: y 50 with top 2 gives 48. Without a lineMetrics callback both top and height are
        // 0.
        return marginLineAt(box.firstVisibleLine(), m.y - metrics.top, metrics.height);
    };
    subscriptions_.push_back(
        events.mouseDown.subscribe([this, boxOf, lineAt](int slot, const MouseEventArgs& m) {
            // A press must be the left button exactly, while the drag test below accepts a set of
            // held buttons that includes the left one.
            if (m.button != LeftButton || !isMarginPress(m.x))
                return;
            if (RichTextBox* box = boxOf(slot))
                handler_.marginSelect(*box, lineAt(slot, *box, m));
        }));
    subscriptions_.push_back(
        events.mouseMove.subscribe([this, boxOf, lineAt](int slot, const MouseEventArgs& m) {
            if (!(m.button & LeftButton) || !isMarginDrag(m.x))
                return;
            if (RichTextBox* box = boxOf(slot))
                handler_.marginDrag(*box, lineAt(slot, *box, m));
        }));
}

// Makes the same checks as boxOf in attach, but for the session's active document. Callers treat
// null as nothing to do.
RichTextBox* DocumentKeys::activeText() const {
    const int slot = c_.session.activeDocument;
    if (!c_.session.documents.isValidSlot(slot) || c_.session.documents.record(slot).closed)
        return nullptr;
    return c_.host.textBox(slot);
}

void DocumentKeys::runCommand(DocumentCommand command) {
    // This one has no menu id. It must be caught before commandOf, which would give an empty id
    // for it.
    if (command == DocumentCommand::OpenSelectedName) {
        c_.files.openSelectedName();
        return;
    }
    c_.commands.run(QLatin1String(commandOf(command)));
}

void DocumentKeys::tagKey(DocumentTagKey key) {
    RichTextBox* box = activeText();
    if (!box)
        return;
    // Read at each key, so a changed setting applies at once without a stale flag.
    const TagTarget target = tagTargetFromSetting(c_.settings.get(keys::StylesApplyFor));
    if (applyTags(*box, tagKeyTags(key, target)) == TagResult::Refused)
        c_.prompts.beep();
}

void DocumentKeys::styleKey(int digit) {
    RichTextBox* box = activeText();
    if (!box)
        return;
    const StyleSlots styles = readStyleSlots(c_.settings);
    const StyleSlot* style = styleForDigit(styles, digit);
    // A digit with no style is ignored silently; only a refused style beeps.
    if (!style)
        return;
    const TagTarget target = tagTargetFromSetting(c_.settings.get(keys::StylesApplyFor));
    if (applyStyle(*box, style->name, styles, target) == TagResult::Refused)
        c_.prompts.beep();
}

void DocumentKeys::shiftDown() {
    // The callback is optional, and calling an empty std::function would throw.
    if (c_.shiftHeld)
        c_.shiftHeld(true);
}

void DocumentKeys::shiftUp() {
    if (c_.shiftHeld)
        c_.shiftHeld(false);
}

void DocumentKeys::errorBeep() {
    if (c_.sound)
        c_.prompts.beep();
}

void DocumentKeys::indentLines(RichTextBox&, bool decrease) {
    c_.commands.run(decrease ? u"mnuDecIndent" : u"mnuIncIndent");
}

} // namespace zentrel
