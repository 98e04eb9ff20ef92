// The engine's cases on the real QScintilla control, and a Replace All that one Undo takes back.
#include "base/user_prompts.h"
#include "commands/macro_activity.h"
#include "documents/ui/scintilla_text_box.h"
#include "documents/undo_recorder.h"
#include "search/search_commands.h"
#include "search_engine_cases.h"
#include "settings/settings_store.h"

namespace zentrel::test {

// Runs the shared search cases on ScintillaTextBox, then checks that a Replace All through
// SearchCommands ends up as one undo step. UndoableDocument takes the box's change events and
// hands them to an UndoRecorder, together with the selection at that moment. The test compares
// text and undo count before the replace, after it and after the undo.
INSTANTIATE_TYPED_TEST_SUITE_P(Scintilla, SearchEngineCases, ::testing::Types<ScintillaTextBox>);

namespace {

// A document as its window wires it: the control's changes reach the undo history.
struct UndoableDocument : RichTextBoxEvents {
    DocumentSession session;
    bool playing = false;
    // Must stay below session and playing: members are built in the order they are declared, and
    // the recorder is given both.
    UndoRecorder events{session, playing};
    ScintillaTextBox box;
    int slot = 0;

    UndoableDocument() {
        slot = session.documents.findFreeSlot();
        session.activeDocument = slot;
        events.history(slot).startEmptyHistory();
        box.setEventHandler(this);
    }
    void onChange(const TextChange& change) override {
        events.changed(slot, change, {box.selStart(), box.selLength()});
    }
    void undo() {
        // Has to live until the undo returns, since the undo edits the box and so brings onChange
        // back in.
        TextLoadingScope loading(session);
        events.history(slot).undo(box);
    }
};

struct SilentPrompts : UserPrompts {
    QStringList messages;
    int messageBox(const QString& text, int) override {
        messages << text;
        return answer::Ok;
    }
    void beep() override {}
    QStringList askOpenFileNames(const OpenDialogRequest&) override { return {}; }
    QString askSaveFileName(const SaveDialogRequest&) override { return {}; }
};

} // namespace

TEST(ReplaceAllOnTheControl, OneUndoRestoresTheWholeDocument) {
    UndoableDocument doc;
    QString original;
    for (int i = 0; i < 500; ++i)
        original += QStringLiteral("line %1 with abc and ABC\r\n").arg(i);
    doc.box.setText(original);
    doc.box.setSelStart(10);
    // Read after setText, because the handler is already attached and the loading may have added a
    // step of its own.
    const qsizetype stepsBefore = doc.events.history(doc.slot).undoCount();

    SilentPrompts prompts;
    SettingsStore settings;
    MacroActivity macros;
    SearchRequest last;
    LastCommand lastCommand;
    SearchCommands commands{
        SearchCommandsContext{prompts, settings, macros, last, lastCommand, nullptr, nullptr}};
    commands.replaceAllFromDialog(regexRequest("abc", "xyz"), &doc.box, {&doc.box});
    // Each of the 500 lines holds "abc" and "ABC", and the request ignores case, so 1000 are
    // replaced.
    EXPECT_EQ(prompts.messages, QStringList{"Replaced 1000 occurance(s) of \"abc\""});
    EXPECT_FALSE(doc.box.text().contains("abc", Qt::CaseInsensitive));
    EXPECT_EQ(doc.events.history(doc.slot).undoCount(), stepsBefore + 1);
    EXPECT_TRUE(doc.session.documents.record(doc.slot).modified);

    doc.undo();
    EXPECT_EQ(doc.box.text(), original);
    EXPECT_EQ(doc.events.history(doc.slot).undoCount(), stepsBefore);
}

} // namespace zentrel::test
