// The external-change check.
#include "documents/external_change.h"

#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "documents/document_files.h"
#include "documents/path_helpers.h"

#include <algorithm>
#include <utility>

namespace zentrel {
namespace {

// Notices that the active document's file differs from the state recorded for it, and then asks,
// reloads or shows a notice. Activations and watcher events both go through run, which filters
// them and passes on to react what is left. Triggers that come while the program is busy are
// folded into one pending value and replayed by the idle callback. After a reaction to a watcher
// event, further ones are dropped until the next activation.
enum WhenModified { Prompt = 0, Reload = 1, Ignore = 2 };

// Sets a flag for one scope.
class FlagScope {
public:
    // The destructor sets false instead of restoring the earlier value, so two scopes on one flag
    // must not nest; run returns early while checking_ is set and so keeps to this.
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

} // namespace

ExternalChangeCheck::ExternalChangeCheck(DocumentSession& session, DocumentFiles& files,
                                         UserPrompts& prompts, BusyState& busy,
                                         const FileStateSource& fileStates, ChangeWatchHost& host,
                                         const ChangeWatchOptions& options,
                                         const LanguageStrings* strings)
    : session_(session), files_(files), prompts_(prompts), busy_(busy), fileStates_(fileStates),
      host_(host), options_(options), strings_(strings) {
    // The exchange empties pending_ before run starts, so a run that finds the program busy again
    // can store its trigger anew. With nothing pending, run receives None and returns.
    idle_ = busy_.onIdle([this] { run(std::exchange(pending_, Trigger::None)); });
}

void ExternalChangeCheck::documentActivated() {
    heardSinceActivation_ = false;
    refreshWatchedFiles();
    run(Trigger::Activation);
}

void ExternalChangeCheck::programActivated() {
    programActive_ = true;
    heardSinceActivation_ = false;
    run(Trigger::Activation);
}

void ExternalChangeCheck::fileChanged(const QString& path) {
    const int slot = session_.activeDocument;
    if (!session_.documents.isValidSlot(slot) || session_.documents.record(slot).closed ||
        !samePath(path, session_.documents.record(slot).filePath))
        return;
    run(Trigger::Watcher);
}

void ExternalChangeCheck::refreshWatchedFiles() {
    const int slot = session_.activeDocument;
    QStringList paths;
    if (session_.documents.isValidSlot(slot) && !session_.documents.record(slot).closed &&
        !session_.documents.record(slot).filePath.isEmpty())
        paths << session_.documents.record(slot).filePath;
    host_.watchFiles(paths);
}

bool ExternalChangeCheck::changedOutside(int slot) const {
    if (!session_.documents.isValidSlot(slot))
        return false;
    const DocumentRecord& record = session_.documents.record(slot);
    if (record.closed || record.filePath.isEmpty() || !record.fileState.known())
        return false;
    const std::optional<FileState> now = fileStates_.state(record.filePath);
    return now && *now != record.fileState;
}

QString ExternalChangeCheck::updatedNotice(int slot) const {
    return uiText(strings_, text::UpdatedByAnother) +
           fileNamePart(session_.documents.record(slot).filePath);
}

void ExternalChangeCheck::run(Trigger trigger) {
    if (trigger == Trigger::None || checking_)
        return;
    if (busy_.busy()) {
        // The order of the enum ranks the triggers: a Watcher followed by an Activation leaves
        // Activation, the only one that may ask the question.
        pending_ = std::max(pending_, trigger);
        return;
    }
    const int slot = session_.activeDocument;
    if (trigger == Trigger::Watcher && (heardSinceActivation_ || !programActive_))
        return;
    if (!changedOutside(slot))
        return;
    // The scopes end in reverse order, so busy is released while checking_ is still set: an idle
    // callback made at that moment returns from run at once.
    const FlagScope checking(checking_);
    const BusyState::Scope busy(busy_);
    react(slot, trigger);
}

void ExternalChangeCheck::react(int slot, Trigger trigger) {
    const DocumentRecord& record = session_.documents.record(slot);
    const int mode = options_.whenModified;
    if (mode == Ignore) {
        // The record stays as it is, so the next activation says it again.
        host_.showStatusNotice(updatedNotice(slot));
        prompts_.beep();
    } else if (mode == Reload && !record.modified) {
        prompts_.beep();
        reload(slot);
    } else if ((mode == Reload || mode == Prompt) && trigger == Trigger::Activation) {
        // Reload mode comes here too when the document has unsaved changes, so reloading over them
        // takes a Yes.
        if (options_.sound)
            prompts_.beep();
        const QString question = uiText(strings_, text::UpdatedByAnother) + record.filePath +
                                 QStringLiteral(".\r\n") + uiText(strings_, text::ReloadQuestion);
        // No changes nothing, so the question comes again at the next activation.
        if (prompts_.messageBox(question, style::Question + style::YesNo) == answer::Yes)
            reload(slot);
        return;
    } else {
        return;
    }
    // Reached after a notice or a reload attempt, even one that failed.
    if (trigger == Trigger::Watcher)
        heardSinceActivation_ = true;
}

void ExternalChangeCheck::reload(int slot) {
    if (files_.reloadDocument(slot))
        host_.showStatusNotice(uiText(strings_, text::ReloadedFile) +
                               fileNamePart(session_.documents.record(slot).filePath));
}

} // namespace zentrel
