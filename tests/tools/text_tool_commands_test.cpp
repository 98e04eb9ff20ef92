// The Convert, Sort and Rewrap commands on a fake document window: the record each dialog run
// leaves for Repeat, recording into a macro, the document record after a conversion, and the
// messages of a refused record, a failure and Esc.
#include "commands/command_record.h"
#include "commands/macro_activity.h"
#include "documents/document_fakes.h"
#include "documents/document_files.h"
#include "settings/settings_store.h"
#include "support/scripted_progress.h"
#include "support/test_env.h"
#include "tools/text_tool_commands.h"

#include <gtest/gtest.h>

namespace zentrel {
namespace {

struct Program {
    DocumentSession session;
    test::FakeHost host{session};
    test::FakePrompts prompts;
    SettingsStore settings;
    LastCommand lastCommand;
    MacroActivity macros;
    test::ScriptedProgress progress;
    DocumentOptions options;
    CommandPerformers performers;
    TextToolCommands tools{TextToolContext{session, host, prompts, settings, lastCommand, macros,
                                           &progress, options, nullptr,
                                           test::caseDir() + QStringLiteral("/custom.cnv")}};
    int recorded = 0;
    int slot = 0;

    Program() {
        tools.recordCommand = [this] { ++recorded; };
        tools.registerPerformers(performers);
    }

    MemoryTextBox& open(const QString& text) {
        slot = session.documents.findFreeSlot();
        session.documents.record(slot).closed = false;
        session.activeDocument = slot;
        host.createWindow(slot);
        MemoryTextBox& box = *host.box(slot);
        box.setText(text);
        session.documents.record(slot).modified = false;
        return box;
    }
    DocumentRecord& record() { return session.documents.record(slot); }
};

// Each dialog's run, then Repeat of the record it left on a new text.
TEST(TextToolCommands, DialogRunsLeaveTheRecordRepeatPerforms) {
    struct Case {
        const char* name;
        QString text;
        std::function<void(TextToolCommands&)> run;
        int kind;
        QString afterRun;
        QString beforeRepeat;
        QString afterRepeat;
    };
    const Case cases[] = {
        // CP852 to CP1250: the byte D1 is CP852's Đ, D0 its đ.
        {"code pages", QStringLiteral("Ń"),
         [](TextToolCommands& t) {
             t.convertFromDialog({3, 2});
         },
         command_kind::Convert, QStringLiteral("Đ"), QStringLiteral("Đ"), QStringLiteral("đ")},
        {"sort", QStringLiteral("b\r\na\r\nC"),
         [](TextToolCommands& t) { t.sortFromDialog({.descending = true}); }, command_kind::Sort,
         QStringLiteral("C\r\nb\r\na"), QStringLiteral("x\r\ny"), QStringLiteral("y\r\nx")},
        {"rewrap", QStringLiteral("aaa bbb"),
         [](TextToolCommands& t) {
             t.rewrapFromDialog({5, true});
         },
         command_kind::Rewrap, QStringLiteral("aaa\r\nbbb"), QStringLiteral("abcdefghij"),
         QStringLiteral("abcde\r\nfghij\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        MemoryTextBox& box = p.open(c.text);
        c.run(p.tools);
        EXPECT_EQ(p.lastCommand.record().kind, c.kind);
        EXPECT_EQ(box.text(), c.afterRun);
        box.setText(c.beforeRepeat);
        EXPECT_TRUE(p.performers.perform(p.lastCommand.record()));
        EXPECT_EQ(box.text(), c.afterRepeat);
        EXPECT_TRUE(p.prompts.messages.empty());
        EXPECT_GE(p.progress.cleared, 2); // the status text is cleared after every run
    }
}

TEST(TextToolCommands, CodePageRoundTripAndRepeatOfTheReverse) {
    Program p;
    MemoryTextBox& box = p.open(QStringLiteral("čaj Žaba"));
    p.tools.convertFromDialog({2, 3});
    p.tools.convertFromDialog({3, 2});
    EXPECT_EQ(box.text(), QStringLiteral("čaj Žaba"));
    EXPECT_EQ(p.lastCommand.record(), convertRecord({3, 2}));
}

TEST(TextToolCommands, SortAndRewrapAreRecordedIntoAMacroConvertIsNot) {
    Program p;
    p.open(QStringLiteral("b\r\na"));
    p.tools.convertFromDialog({1024, 1025});
    p.tools.sortFromDialog({});
    p.tools.rewrapFromDialog({70, true});
    EXPECT_EQ(p.recorded, 0); // nothing records while no macro does

    p.macros.recording = true;
    p.tools.convertFromDialog({1025, 1024});
    EXPECT_EQ(p.recorded, 0);
    p.tools.sortFromDialog({});
    EXPECT_EQ(p.recorded, 1);
    EXPECT_EQ(p.lastCommand.record(), sortRecord({})); // what the recorder copies
    p.tools.rewrapFromDialog({70, true});
    EXPECT_EQ(p.recorded, 2);
}

TEST(TextToolCommands, LineEndConversionGoesToTheDocumentRecord) {
    Program p;
    MemoryTextBox& box = p.open(QStringLiteral("a\r\nb"));
    p.tools.convertFromDialog({1024, 1025});
    EXPECT_EQ(box.text(), QStringLiteral("a\r\nb")); // the control keeps CR LF; saving writes LF
    EXPECT_EQ(p.record().format.lineEnds, LineEnds::Unix);
    EXPECT_TRUE(p.record().modified);
    EXPECT_EQ(p.tools.activeLineEnds(), LineEnds::Unix); // where the dialog's From starts

    p.record().modified = false;
    p.tools.convertFromDialog({1025, 1024});
    EXPECT_EQ(box.text(), QStringLiteral("a\r\nb"));
    EXPECT_EQ(p.record().format.lineEnds, LineEnds::Dos);
    EXPECT_TRUE(p.record().modified);

    // A code page conversion leaves the line ends as they are.
    p.record().modified = false;
    p.tools.convertFromDialog({2, 15});
    EXPECT_EQ(p.record().format.lineEnds, LineEnds::Dos);
    EXPECT_FALSE(p.record().modified); // nothing of the text was a table's letter
}

// Records that no dialog makes (a damaged macro file) run nothing and say so, beeping only
// when sounds are on.
TEST(TextToolCommands, RecordsOutOfRangeAreRefusedWithAMessage) {
    CommandRecord zeroWidth = rewrapRecord({70, true});
    zeroWidth.set(1, qint16(0));
    CommandRecord unknownCodes = convertRecord({2, 3});
    unknownCodes.set(1, qint16(77));
    CommandRecord badField = sortRecord({.field = 1, .separator = u':'});
    badField.set(4, qint16(100));
    const std::pair<CommandRecord, QString> cases[] = {
        {zeroWidth, QStringLiteral("Invalid value")},
        {unknownCodes, QStringLiteral("Can't complete this operation")},
        {badField, QStringLiteral("Can't complete this operation")},
    };
    for (const auto& [bad, message] : cases) {
        SCOPED_TRACE(bad.kind);
        for (const bool sound : {false, true}) {
            Program p;
            p.settings.set(keys::GeneralSound, sound);
            MemoryTextBox& box = p.open(QStringLiteral("b a\r\na b"));
            EXPECT_TRUE(p.performers.perform(bad));
            EXPECT_EQ(box.text(), QStringLiteral("b a\r\na b"));
            ASSERT_EQ(p.prompts.messages.size(), 1u);
            EXPECT_TRUE(p.prompts.messages[0].text.startsWith(message));
            EXPECT_EQ(p.prompts.beeps, sound ? 1 : 0);
        }
    }

    // With no document open there is nothing to run and nothing to say.
    Program none;
    EXPECT_TRUE(none.performers.perform(zeroWidth));
    EXPECT_TRUE(none.prompts.messages.empty());
}

TEST(TextToolCommands, FailureIsReportedEscIsNot) {
    Program p;
    MemoryTextBox& box = p.open(QStringLiteral("abc"));
    // Custom conversion 1 with no conversions file at all.
    p.tools.convertFromDialog({0, 1});
    EXPECT_EQ(box.text(), QStringLiteral("abc"));
    ASSERT_EQ(p.prompts.messages.size(), 1u);
    EXPECT_TRUE(p.prompts.messages[0].text.startsWith(u"Can't complete this operation"));
    EXPECT_EQ(p.prompts.messages[0].style, style::Information);
    EXPECT_FALSE(p.progress.watching); // the message came after the watch on Esc ended

    // Esc: the text as it was, no beep, no message; the next run works as usual.
    Program q;
    QString words;
    for (int i = 0; i < 100000; ++i) // long enough for the run to look at Esc
        words += QStringLiteral("word ");
    MemoryTextBox& long_ = q.open(words);
    q.progress.cancelAfter = 0;
    EXPECT_EQ(q.tools.rewrap({20, true}).status, ToolStatus::Cancelled);
    EXPECT_EQ(long_.text(), words);
    EXPECT_TRUE(q.prompts.messages.empty());
    EXPECT_EQ(q.prompts.beeps, 0);
    q.progress.cancelAfter = 1 << 30;
    EXPECT_EQ(q.tools.rewrap({20, true}).status, ToolStatus::Done);
    EXPECT_TRUE(long_.text().startsWith(u"word word word word\r\nword"));
}

} // namespace
} // namespace zentrel
