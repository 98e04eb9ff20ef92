// The resources pane's part: View/LibsNum across a run, an entry inserted into a document made
// for it, and the Files tab's insert with the macro recorder's insert-file step.
#include "base/clipboard.h"
#include "commands/command_record.h"
#include "documents/document_fakes.h"
#include "documents/document_files.h"
#include "documents/textbox/memory_text_box.h"
#include "resources/resource_documents.h"
#include "resources/resources_part.h"
#include "settings/settings_store.h"
#include "support/test_env.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zentrel {
namespace {

// Runs ResourcesPart without a window: libraries, listed files and settings are real files below
// the case folder, while the clipboard and the documents are kept in memory and remember what they
// were given. The fixture builds the part at its first use, so a test can write libraries and
// options beforehand. The part shares the settings, clipboard, documents and last command with the
// test, which changes them between calls and reads the outcome from them. A remembered library
// position takes effect through readSettings() followed by showLibraries().
class HeldClipboard : public Clipboard {
public:
    QString text() const override { return held; }
    void setText(const QString& text) override { held = text; }
    QString held;
};

// Documents as text boxes in memory; what was opened and inserted is kept.
class MemoryDocuments : public ResourceDocuments {
public:
    bool macroRecording() const override { return recording; }
    bool macroPlaying() const override { return false; }
    // Returns the count after adding, so the first file opened gets 1 and no open returns 0.
    int openFile(const QString& path) override {
        opened << path;
        return int(opened.size());
    }
    // Makes one box at the first call and returns that same box from then on, so an empty list
    // proves that no document was asked for. The list keeps ownership.
    RichTextBox* activeOrNewDocument() override {
        if (boxes.empty())
            boxes.push_back(std::make_unique<MemoryTextBox>());
        return boxes.back().get();
    }
    bool insertFile(const QString& path) override {
        inserted << path;
        return true;
    }
    void focusActiveDocument() override { ++focused; }
    QList<int> projectDocuments(const QString&) const override { return {}; }
    QString documentPath(int) const override { return {}; }
    void setDocumentProject(int, const QString&) override {}
    void beginCloseRun() override {}
    bool closeDocument(int) override { return true; }
    void endCloseRun() override {}

    bool recording = false;
    std::vector<std::unique_ptr<MemoryTextBox>> boxes;
    QStringList opened, inserted;
    int focused = 0;
};

class ResourcesPartTest : public ::testing::Test {
protected:
    static QString folder() { return test::caseDir() + "/program"; }
    static void library(const QString& file, const QByteArray& bytes) {
        test::writeCaseFile("program/" + file, bytes);
    }
    // The part is made at the first call and kept, so later calls in a test work on the same
    // state.
    ResourcesPart& part() {
        if (!part_)
            part_ = std::make_unique<ResourcesPart>(ResourcesPartContext{
                folder(), settings, prompts, clipboard, documents, lastCommand, options});
        return *part_;
    }

    SettingsStore settings{test::caseDir() + "/settings.ini"};
    test::FakePrompts prompts;
    HeldClipboard clipboard;
    MemoryDocuments documents;
    LastCommand lastCommand;
    DocumentOptions options;
    // Declared last so that it is destroyed first, while the objects it was given still exist.
    std::unique_ptr<ResourcesPart> part_;
};

TEST_F(ResourcesPartTest, TheLibraryChosenLastIsRememberedAcrossRunsAndAnEmptyListingKeepsIt) {
    library("a.zlb", "!LIBRARY=First\r\n!TEXT=One\r\n1\r\n!\r\n");
    library("b.zlb", "!LIBRARY=Second\r\n!TEXT=Two\r\n2\r\n!\r\n");
    settings.saveSetting("View", "LibsNum", "1");
    part().readSettings();
    part().showLibraries();
    EXPECT_EQ(part().libraries().selectedPosition(), 1);
    EXPECT_EQ(part().libraries().entryNames(), QStringList{"Two"});

    part().selectLibrary(0);
    part().writeSettings();
    // Positions count from 0, so the first library is written as "0".
    EXPECT_EQ(settings.getSetting("View", "LibsNum"), "0");

    // A remembered position past the end selects nothing and is kept for a later run.
    settings.saveSetting("View", "LibsNum", "5");
    part().readSettings();
    part().showLibraries();
    // With two libraries, position 5 is out of range and nothing is selected. The "5" has to
    // survive the write below; storing the -1 would lose the user's choice.
    EXPECT_EQ(part().libraries().selectedPosition(), -1);
    part().writeSettings();
    EXPECT_EQ(settings.getSetting("View", "LibsNum"), "5");

    // The libraries all gone: the position stays too.
    part().selectLibrary(1);
    QDir(folder()).removeRecursively();
    part().reloadLibraries();
    EXPECT_FALSE(part().libraries().hasLibraries());
    part().writeSettings();
    EXPECT_EQ(settings.getSetting("View", "LibsNum"), "1");
}

TEST_F(ResourcesPartTest, AnEntryGoesIntoADocumentMadeForItAtItsHotSpotAndTheDocumentHasTheFocus) {
    // In the file the entry reads <b>\^</b>; the \^ marks the hot spot and is taken out on
    // insertion.
    library("tags.zlb", "!LIBRARY=Tags\r\n!TEXT=Bold\r\n<b>\\^</b>\r\n!\r\n");
    part().showLibraries();
    ASSERT_EQ(part().libraries().selectedPosition(), 0);
    // The library has one entry, so position 1 is past the end. The check has to come before a
    // document is made, or a failed insert would leave an empty one behind.
    EXPECT_FALSE(part().insertEntry(1)); // no such entry: no document made
    EXPECT_TRUE(documents.boxes.empty());

    ASSERT_TRUE(part().insertEntry(0));
    ASSERT_EQ(documents.boxes.size(), 1u);
    RichTextBox& box = *documents.boxes.front();
    EXPECT_EQ(box.text(), "<b></b>");
    // The caret stands where the mark was, after the three characters of <b>.
    EXPECT_EQ(box.selStart(), 3);
    EXPECT_EQ(documents.focused, 1);

    box.setText("x word y");
    box.setSelStart(2);
    // Start 2 and length 4 select "word". The insert puts it at the hot spot and keeps it
    // selected, so the tags wrap around it.
    box.setSelLength(4);
    ASSERT_TRUE(part().insertEntry(0));
    EXPECT_EQ(box.text(), "x <b>word</b> y");
    EXPECT_EQ(box.selText(), "word");

    ASSERT_TRUE(part().copyEntry(0));
    // A copy has no selection to place at the hot spot; a "?" takes the place of the mark.
    EXPECT_EQ(clipboard.held, "<b>?</b>");
}

TEST_F(ResourcesPartTest,
       ShiftEnterRecordsTheInsertWhileAMacroRecordsAndTheMenusInsertDoesNothing) {
    const QString work = test::caseDir() + "/work";
    test::writeCaseFile("work/a.txt", "alpha\r\n");
    options.filters = {"Ascii Text (*.txt)|*.txt", "All Files|*.*"};
    part().setFileTypes();
    ASSERT_TRUE(part().files().changeFolder(work));
    ASSERT_EQ(part().files().rows().size(), 1);
    const QString path = work + "/a.txt";

    // An earlier command that Repeat would perform. Each case below checks that it is still the
    // last one afterwards.
    CommandRecord repeatable;
    repeatable.kind = command_kind::Sort;
    lastCommand.set(repeatable);
    std::vector<CommandRecord> recorded;
    // The insert step is in lastCommand only while this callback runs, so it has to be copied
    // here; afterwards the earlier command is back.
    part().recordCommand = [&] { recorded.push_back(lastCommand.record()); };

    // The two inputs are recording and byKeys, and the two results are inserts and records. All
    // four input pairs are covered: the menu while recording is the only one refused, and
    // Shift+Enter while recording is the only one recorded.
    struct Case {
        const char* what;
        bool recording;
        bool byKeys;
        bool inserts;
        bool records;
    };
    const Case cases[] = {
        {"menu, not recording", false, false, true, false},
        {"Shift+Enter, not recording", false, true, true, false},
        {"menu while recording", true, false, false, false},
        {"Shift+Enter while recording", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are emptied for each case, so the counts below belong to this case alone.
        documents.inserted.clear();
        recorded.clear();
        documents.recording = c.recording;
        EXPECT_EQ(part().insertListedFile(0, c.byKeys), c.inserts);
        EXPECT_EQ(documents.inserted, c.inserts ? QStringList{path} : QStringList{});
        ASSERT_EQ(recorded.size(), c.records ? 1u : 0u);
        if (c.records) {
            EXPECT_EQ(recorded[0].kind, command_kind::InsertFile);
            EXPECT_EQ(recorded[0].text(1), path);
        }
        // The insert never becomes the command Repeat performs.
        EXPECT_EQ(lastCommand.record(), repeatable);
    }
    // Recording is still on from the last case and Shift+Enter is allowed then, so the refusal
    // comes from the row: only row 0 exists.
    EXPECT_FALSE(part().insertListedFile(3, true));

    EXPECT_TRUE(part().openListedFile(0));
    EXPECT_EQ(documents.opened, QStringList{path});
    EXPECT_FALSE(part().openListedFile(1));
}

} // namespace
} // namespace zentrel
