// Auto-save.
#include "documents/auto_save.h"

#include "base/text_catalogue.h"
#include "base/user_prompts.h"
#include "documents/document_windows.h"
#include "documents/path_helpers.h"

#include <algorithm>

namespace zentrel {

AutoSave::AutoSave(DocumentSession& session, DocumentWindows& windows, ExternalChangeCheck& check,
                   UserPrompts& prompts, BusyState& busy, MinuteTimer& timer, ChangeWatchHost& host,
                   const ChangeWatchOptions& options, const LanguageStrings* strings)
    : session_(session), windows_(windows), check_(check), prompts_(prompts), busy_(busy),
      timer_(timer), host_(host), options_(options), strings_(strings) {
    // The flag is cleared before saving, so another idle call during the save does not start a
    // second one.
    idle_ = busy_.onIdle([this] {
        if (std::exchange(pending_, false))
            saveActive();
    });
}

void AutoSave::setMinutes(int minutes) {
    minutes_ = std::max(minutes, 0);
    counted_ = 0;
    pending_ = false;
    timer_.setRunning(minutes_ != 0);
}

void AutoSave::minuteElapsed() {
    // With minutes_ at 5, calls one to four return here and the fifth goes on. Zero is tested
    // first, so nothing is counted while auto-save is off.
    if (minutes_ == 0 || ++counted_ < minutes_)
        return;
    counted_ = 0;
    if (busy_.busy()) {
        // A flag, not a count: however many intervals end while busy, one save follows at idle.
        pending_ = true;
        return;
    }
    saveActive();
}

void AutoSave::saveActive() {
    const int slot = session_.activeDocument;
    if (!session_.documents.isValidSlot(slot))
        return;
    const DocumentRecord& record = session_.documents.record(slot);
    if (record.closed || !record.modified)
        return;
    // Skipping leaves the file on disk and the modified mark alone, so the next full interval
    // tries again.
    if (check_.changedOutside(slot)) {
        if (options_.sound)
            prompts_.beep();
        host_.showStatusNotice(uiText(strings_, text::AutoSaveSkipped) +
                               fileNamePart(record.filePath));
        return;
    }
    // The Save As dialog and the save's messages are an operation of their own.
    const BusyState::Scope busy(busy_);
    windows_.save();
}

} // namespace zentrel
