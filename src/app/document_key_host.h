// The document key handler in the running program: every document's key and mouse events
// reach it (before the undo recorder's typing flag hears them), and the key table's actions
// go where the program has them — the menus' commands by id (one not built yet does
// nothing), the tag and style keys through the Format tags and styles, the function-key
// texts and auto correct as the settings hold them now.
//   DocumentKeys keys(context);
//   keys.attach(documentEvents);          // before UndoRecorder::attach
//   keys.handler().setRecorder(&macrosPart.keyRecorder());
#pragma once

#include "base/listeners.h"
#include "editing/auto_correct.h"
#include "editing/document_keys.h"

#include <functional>
#include <vector>

namespace zentrel {

class CommandRegistry;
class DocumentFiles;
class DocumentHost;
class SettingsStore;
class UserPrompts;
struct DocumentEvents;
struct DocumentSession;

struct DocumentKeysContext {
    CommandRegistry& commands;
    SettingsStore& settings;
    DocumentSession& session;
    DocumentHost& host;
    DocumentFiles& files;
    UserPrompts& prompts;
    const bool& sound; // General/Sound
    // Shift went down (true) or up in a document: the Paste button follows (Shift+click on it
    // inserts a file).
    std::function<void(bool down)> shiftHeld;
    // Where a slot's text lines start below the control's top edge, and their height, in
    // pixels, for the line under the pointer in the margin.
    struct LineMetrics {
        int top = 0;
        int height = 0;
    };
    std::function<LineMetrics(int slot)> lineMetrics;
};

class DocumentKeys : public DocumentKeyHost {
public:
    explicit DocumentKeys(DocumentKeysContext context);

    DocumentKeyHandler& handler() { return handler_; }
    void attach(DocumentEvents& events);

    // DocumentKeyHost
    void runCommand(DocumentCommand command) override;
    void tagKey(DocumentTagKey key) override;
    void styleKey(int digit) override;
    void shiftDown() override;
    void shiftUp() override;
    void errorBeep() override;
    void indentLines(RichTextBox& box, bool decrease) override;

private:
    RichTextBox* activeText() const;
    void refreshFromSettings();

    DocumentKeysContext c_;
    AutoCorrect autoCorrect_;
    FunctionKeyTexts functionKeys_;
    bool autoCorrectStale_ = true;
    bool functionKeysStale_ = true;
    DocumentKeyHandler handler_;
    std::vector<Subscription> subscriptions_;
};

} // namespace zentrel
