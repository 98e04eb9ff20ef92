// The macro store on disk: saving, listing and loading MACRO.DOT, the Customize working copy
// with delete, export and import, and files that are refused without changing anything.
#include "documents/code_page.h"
#include "documents/document_fakes.h"
#include "macros/macro_store.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zentrel {
namespace {

// Runs MacroStore against real files and compares their bytes and the messages shown. Saving adds
// a macro to MACRO.DOT directly, while customizing starts with openWorkingCopy, which copies it to
// MACRO.TMP. Deletes and imports then act on that copy until commitWorkingCopy puts it in place or
// discardWorkingCopy drops it. A failed read or write of the copy blocks the commit; a refused
// import does not. The macros come from keys(n), which holds n typed characters from a upwards:
// keys(3) is 497, 498, 499, so different lengths tell macros apart.
Macro keys(int n) {
    Macro m;
    for (int i = 0; i < n; ++i)
        m.actions.append({action_kind::Key, 0, qint16(497 + i)});
    return m;
}

class MacroStoreTest : public ::testing::Test {
protected:
    QString dot() const { return store.macroFilePath(); }
    QByteArray dotBytes() const { return test::readFileBytes(dot()); }
    // The description is built from the name, so a test can tell whose description it got back.
    bool save(const QString& name, const Macro& macro = keys(1)) {
        return store.saveCurrentMacro(name, "about " + name, macro, windows1250());
    }
    QStringList names() { return store.listMacroNames(windows1250()); }
    // Nothing shown yet gives an empty string, as there is no last message to take.
    QString lastMessage() const {
        return prompts.messages.empty() ? QString() : prompts.messages.back().text;
    }
    // An export file written by the store itself, for the import cases.
    QString exported(const QString& name, const Macro& macro) {
        // Trimming applies to the file name alone; the block gets the name as passed. The store
        // object is not involved, so its working copy stays untouched.
        MacroFileWrite w = writeExportFile(makeMacroBlock(name, "exported", macro), windows1250());
        return test::writeCaseFile(name.trimmed() + ".exm", w.bytes);
    }

    // The store is built from prompts and sound, so both have to be declared before it.
    test::FakePrompts prompts;
    bool sound = true;
    MacroStore store{{test::caseDir(), prompts, sound}};
};

TEST_F(MacroStoreTest, SavingIntoAnEmptyFolderWritesTheGoldenFile) {
    Macro macro;
    macro.actions = {{1, 0, 497}, {1, 0, 498}, {1, 0, 13}};
    ASSERT_TRUE(store.saveCurrentMacro("test", "", macro, windows1250()));
    const QByteArray bytes = dotBytes();
    // The number of macros takes 2 bytes, a macro without its actions 558 and an action 6, so
    // three actions give 2 + 558 + 18 = 578.
    EXPECT_EQ(bytes.size(), 578);
    // The length has to be given because the count, stored low byte first, contains a zero byte
    // that would end a plain C string. It covers 2 bytes of count and the name padded with blanks
    // to 16.
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x01\x00test            ", 18)));
    EXPECT_EQ(bytes, test::readFileBytes(QStringLiteral(ZENTREL_TEST_FORMATS_DIR
                                                        "/saved_test_three_keys/MACRO.DOT")));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MacroStoreTest, NamesAreTrimmedAndCompareWithoutCase) {
    ASSERT_TRUE(save("TEST "));
    ASSERT_TRUE(save(" leading"));
    const QByteArray before = dotBytes();
    // Collides with the stored "TEST " once blanks and case are ignored. The message quotes the
    // name as asked for, not the stored one.
    EXPECT_FALSE(save("test"));
    EXPECT_EQ(lastMessage(), "Macro with name test already exist.");
    EXPECT_EQ(prompts.messages.back().style, 16);
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_FALSE(save("   "));
    EXPECT_EQ(lastMessage(), "A macro name can not be blank.");
    EXPECT_EQ(dotBytes(), before) << "refused saves leave the file as it was";
    EXPECT_EQ(names(), (QStringList{"TEST", "leading"}));
    const std::optional<Macro> found = store.loadMacro("leading", windows1250());
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, keys(1));
    // The second macro starts at 566, after the count (2), the first macro's fixed part (558) and
    // its one action (6). Its leading blank is kept on disk, so the trimming happens when names
    // are listed or compared.
    EXPECT_EQ(test::readFileBytes(dot()).mid(2 + 558 + 6, 16), QByteArray(" leading        "));
    // An unknown name is no error and gives an empty macro. Having no result at all is how an
    // unreadable file is told apart, as in the next test.
    const std::optional<Macro> missing = store.loadMacro("nothing", windows1250());
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isEmpty());
}

TEST_F(MacroStoreTest, ADamagedMacroFileIsReportedAndNeverWrittenOver) {
    // The count promises two macros, but 13 bytes follow where a single one needs at least 558.
    const QByteArray damaged("\x02\x00only a little", 15);
    test::writeCaseFile("MACRO.DOT", damaged);
    EXPECT_FALSE(save("new"));
    EXPECT_EQ(lastMessage(),
              "Error opening " + dot() + "\r\nThe file ends in the middle of a macro.");
    EXPECT_TRUE(names().isEmpty());
    EXPECT_FALSE(store.loadMacro("new", windows1250()));
    // The menu list comes back as passed in even though the file can't be read, while the
    // available list is empty. The failure is remembered, so the commit below is refused and
    // MACRO.DOT keeps its bytes.
    const MacroStore::CustomizeLists lists = store.openWorkingCopy({"new"}, windows1250());
    EXPECT_TRUE(lists.available.isEmpty());
    EXPECT_EQ(lists.onMenu, QStringList{"new"});
    EXPECT_TRUE(store.workingCopyFailed());
    EXPECT_FALSE(store.commitWorkingCopy());
    EXPECT_EQ(lastMessage(), "An error occurred while the macros were changed; the macro file "
                             "was left as it was.");
    EXPECT_EQ(dotBytes(), damaged);
    EXPECT_FALSE(QFile::exists(store.workingCopyPath()));
}

TEST_F(MacroStoreTest, TextTheCodePageCannotHoldIsRefused) {
    EXPECT_FALSE(save("arrow→"));
    EXPECT_EQ(lastMessage(),
              "Can not save \"→\": the ANSI code page Windows-1250 has no code for it.");
    // The name is refused before anything is written, so not even an empty MACRO.DOT appears.
    EXPECT_FALSE(QFile::exists(dot()));
    EXPECT_TRUE(save("čćžšđ"));
    EXPECT_EQ(names(), QStringList{"čćžšđ"});
    // The first name begins right after the 2-byte count, with one Windows-1250 byte per letter.
    EXPECT_EQ(dotBytes().mid(2, 5), QByteArray("\xE8\xE6\x9E\x9A\xF0"));
}

TEST_F(MacroStoreTest, WorkingCopyListsDeleteAndCommit) {
    for (const char* name : {"first", "Bravo", "alpha", "menu one"})
        ASSERT_TRUE(save(name));
    const MacroStore::CustomizeLists lists =
        store.openWorkingCopy({"menu one", "not saved"}, windows1250());
    // Macros already on the menu are left out and the rest are sorted without regard to case; a
    // sort by character code would put Bravo before alpha. Menu names with no saved macro stay in
    // their list.
    EXPECT_EQ(lists.available, (QStringList{"alpha", "Bravo", "first"}));
    EXPECT_EQ(lists.onMenu, (QStringList{"menu one", "not saved"}));
    EXPECT_EQ(store.descriptionOf(" BRAVO "), "about Bravo");
    EXPECT_EQ(test::readFileBytes(store.workingCopyPath()), dotBytes());

    ASSERT_TRUE(store.deleteMacro("FIRST", windows1250()));
    // The delete has rewritten MACRO.TMP alone; MACRO.DOT changes at the commit.
    EXPECT_NE(test::readFileBytes(store.workingCopyPath()), dotBytes());
    ASSERT_TRUE(store.commitWorkingCopy());
    EXPECT_FALSE(QFile::exists(store.workingCopyPath()));
    // This listing keeps the order of the file, unlike the sorted list for the dialog.
    EXPECT_EQ(names(), (QStringList{"Bravo", "alpha", "menu one"}));
    EXPECT_EQ(dotBytes().left(2), QByteArray("\x03\x00", 2));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MacroStoreTest, CancelAfterDeleteAndImportLeavesTheFileByteIdentical) {
    ASSERT_TRUE(save("one"));
    ASSERT_TRUE(save("two"));
    const QByteArray before = dotBytes();
    const QString exm = exported("three", keys(4));
    store.openWorkingCopy({}, windows1250());
    ASSERT_TRUE(store.deleteMacro("one", windows1250()));
    ASSERT_TRUE(store.importMacro(exm, "three", "imported", windows1250()));
    // Both changes succeeded on the copy, so the unchanged bytes below show that discarding drops
    // finished work too.
    store.discardWorkingCopy();
    EXPECT_EQ(dotBytes(), before);
    EXPECT_FALSE(QFile::exists(store.workingCopyPath()));
    // Ok without changes keeps it byte-identical as well.
    store.openWorkingCopy({}, windows1250());
    ASSERT_TRUE(store.commitWorkingCopy());
    EXPECT_EQ(dotBytes(), before);
}

TEST_F(MacroStoreTest, ExportAndImportKeepActionsAndRecords) {
    Macro macro = keys(5);
    // The 1 names record slot 1, which is records[0], so the action and its record have to survive
    // the round trip together.
    macro.actions.append({action_kind::Command, 1, 0});
    macro.records[0].kind = command_kind::Rewrap;
    macro.records[0].set(1, qint16(72));
    macro.records[0].set(2, qint16(1));
    ASSERT_TRUE(save("source", macro));
    ASSERT_TRUE(save("plain", keys(3)));
    store.openWorkingCopy({}, windows1250());
    const QString exm = test::caseDir() + "/plain.exm";
    ASSERT_TRUE(store.exportMacro("PLAIN", exm, windows1250()));
    // An export file has no leading count of macros, so it is 2 bytes shorter than a MACRO.DOT
    // with the same macro: 558 + 18 = 576.
    EXPECT_EQ(QFileInfo(exm).size(), 558 + 6 * 3);
    const QString withRecord = test::caseDir() + "/source.exm";
    ASSERT_TRUE(store.exportMacro("source", withRecord, windows1250()));

    const std::optional<MacroStore::MacroHeader> header =
        store.readMacroHeader(withRecord, windows1250());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->name, "source");
    EXPECT_EQ(header->description, "about source");
    // The new name is compared trimmed and without case, so it meets the existing source. The name
    // stored in the export file does not matter: the same file goes in twice below under two
    // names.
    EXPECT_FALSE(store.importMacro(withRecord, " SOURCE", "", windows1250()));
    EXPECT_EQ(lastMessage(), "Macro: SOURCE already exist! Choose another name.");
    EXPECT_EQ(prompts.messages.back().style, 64);
    ASSERT_TRUE(store.importMacro(withRecord, "copy one", "first copy", windows1250()));
    ASSERT_TRUE(store.importMacro(withRecord, "copy two", "second copy", windows1250()));
    ASSERT_TRUE(store.commitWorkingCopy());
    // Imports are added at the end, in the order they were made.
    EXPECT_EQ(names(), (QStringList{"source", "plain", "copy one", "copy two"}));
    EXPECT_EQ(store.loadMacro("copy one", windows1250()), macro);
    EXPECT_EQ(store.loadMacro("copy two", windows1250()), macro);
}

TEST_F(MacroStoreTest, BadExportFilesAreRefusedAndChangeNothing) {
    ASSERT_TRUE(save("kept"));
    const QByteArray before = dotBytes();
    QByteArray good = writeExportFile(makeMacroBlock("x", "", keys(2)), windows1250()).bytes;
    QByteArray claims5000 = good;
    // In an export file the number of actions sits at bytes 116 and 117, low byte first. 5000 is
    // 0x1388, so they become 0x88 and 0x13, above the limit of 3000.
    claims5000[116] = char(5000 & 0xFF);
    claims5000[117] = char(5000 >> 8);
    QByteArray unknownTag = good;
    unknownTag[118 + 12 + 2] = 5; // slot 1's first value
    struct Case {
        const char* file;
        QByteArray bytes;
        const char* reason;
    };
    // The good file has 558 + 12 = 570 bytes, so a cut at 300 falls inside the fixed part. In the
    // 8 MB file the action count would read 0x7878, or 30840, yet the length is what gets
    // reported, so that check has to come first.
    const Case cases[] = {
        {"claims5000.exm", claims5000, "\r\nA macro's number of actions is not 0 to 3000."},
        {"truncated.exm", good.left(300), "\r\nThe file ends in the middle of a macro."},
        {"tag.exm", unknownTag, "\r\nA command value has an unknown type."},
        {"longer.exm", good + "junk", "\r\nThe file goes on after its last macro."},
        {"big.exm", QByteArray(8 * 1024 * 1024, 'x'), "\r\nThe file goes on after its last macro."},
    };
    store.openWorkingCopy({}, windows1250());
    const QByteArray workingBefore = test::readFileBytes(store.workingCopyPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = test::writeCaseFile(c.file, c.bytes);
        // Cleared before both calls, so the message compared and the count of 1 belong to the call
        // just made.
        prompts.messages.clear();
        EXPECT_FALSE(store.readMacroHeader(path, windows1250()));
        EXPECT_EQ(lastMessage(), "Error opening " + path + c.reason);
        prompts.messages.clear();
        EXPECT_FALSE(store.importMacro(path, "new name", "", windows1250()));
        EXPECT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(test::readFileBytes(store.workingCopyPath()), workingBefore);
    }
    EXPECT_FALSE(store.readMacroHeader(test::caseDir() + "/missing.exm", windows1250()));
    EXPECT_EQ(lastMessage(),
              "Error opening " + test::caseDir() + "/missing.exm\r\nFile not Found.");
    EXPECT_FALSE(store.workingCopyFailed()) << "a refused file is no error of the working copy";
    ASSERT_TRUE(store.commitWorkingCopy());
    EXPECT_EQ(dotBytes(), before);
}

TEST_F(MacroStoreTest, AFailedWorkingCopyWriteIsNeverCommitted) {
    ASSERT_TRUE(save("one"));
    ASSERT_TRUE(save("two"));
    const QByteArray before = dotBytes();
    store.openWorkingCopy({}, windows1250());
    // Something in the way of MACRO.TMP: its rewrite fails.
    QFile::remove(store.workingCopyPath());
    // A folder of the same name can't be replaced by a file, which makes the store's next write of
    // MACRO.TMP fail.
    ASSERT_TRUE(QDir(test::caseDir()).mkdir("MACRO.TMP"));
    EXPECT_FALSE(store.deleteMacro("one", windows1250()));
    EXPECT_TRUE(lastMessage().startsWith("Error saving " + store.workingCopyPath()));
    EXPECT_TRUE(store.workingCopyFailed());
    ASSERT_TRUE(QDir(test::caseDir()).rmdir("MACRO.TMP"));
    EXPECT_TRUE(store.deleteMacro("two", windows1250())) << "later operations still work";
    // One failed write rules out the commit for good, even after a later delete worked. The copy
    // may no longer match what the user asked for, so MACRO.DOT stays as it was.
    EXPECT_FALSE(store.commitWorkingCopy());
    EXPECT_EQ(dotBytes(), before);
}

TEST_F(MacroStoreTest, AWorkingCopyChangedOnDiskIsNotCommitted) {
    ASSERT_TRUE(save("one"));
    const QByteArray before = dotBytes();
    store.openWorkingCopy({}, windows1250());
    ASSERT_TRUE(store.deleteMacro("one", windows1250()));
    test::writeCaseFile("MACRO.TMP", QByteArray("\x01\x00", 2)); // cut by someone else
    // The two bytes promise a macro that does not follow. The commit has to notice this on disk,
    // since the delete itself went well and reported no failure.
    EXPECT_FALSE(store.commitWorkingCopy());
    EXPECT_EQ(dotBytes(), before);
}

TEST_F(MacroStoreTest, DeletingTheFirstOfThreeAndBlankNames) {
    // A block with a blank name, as an older file may hold: not listed, dropped by a delete.
    const QList<MacroBlock> blocks = {
        makeMacroBlock("a", "", keys(1)), makeMacroBlock("", "", keys(1)),
        makeMacroBlock("b", "", keys(2)), makeMacroBlock("c", "", keys(3))};
    test::writeCaseFile("MACRO.DOT", writeMacroFile(blocks, windows1250()).bytes);
    EXPECT_EQ(names(), (QStringList{"a", "b", "c"}));
    store.openWorkingCopy({}, windows1250());
    ASSERT_TRUE(store.deleteMacro("a", windows1250()));
    ASSERT_TRUE(store.commitWorkingCopy());
    const MacroFileRead read = readMacroFile(dotBytes(), windows1250());
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.blocks.size(), 2);
    // The survivors are compared whole with the blocks written at the start. Their two and three
    // actions show that b and c are left, in their old order.
    EXPECT_EQ(read.blocks[0], blocks[2]);
    EXPECT_EQ(read.blocks[1], blocks[3]);
}

} // namespace
} // namespace zentrel
