// The clip libraries of a real program folder: listing, the fallback file name, inserting and
// copying entries with their hot spot, the six changes, names refused, and damaged libraries
// that are reported and never written over.
#include "documents/code_page.h"
#include "documents/document_fakes.h"
#include "documents/textbox/memory_text_box.h"
#include "base/clipboard.h"
#include "resources/clip_libraries.h"
#include "support/test_env.h"
#include "support/text_picture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace zentrel {
namespace {

// Runs ClipLibraries against a real program folder and checks both what the object reports and the
// bytes left on disk. A test writes .zlb files through the fixture, calls show() to list them,
// then selects, inserts, copies or changes entries by their position in the lists. Messages land
// in FakePrompts, whose `answer` also decides the delete questions, so it is set before the call
// that asks. Copied text goes to this in-memory clipboard, which keeps the last text set. Refused
// calls are followed by a comparison of file bytes or of the folder's file list, because returning
// false is not enough if the disk has changed.
class FakeClipboard : public Clipboard {
public:
    QString text() const override { return held; }
    void setText(const QString& text) override { held = text; }
    QString held;
};

// The Windows-1250 bytes of a text.
QByteArray windows1250Bytes(const QString& text) {
    QByteArray bytes;
    // Goes by UTF-16 code unit, one byte for each, so a surrogate pair would be handed over as two
    // separate halves. The libraries built with this helper hold ASCII text.
    for (const QChar c : text)
        bytes += char(windows1250().fromUnicode(c.unicode()));
    return bytes;
}

// Ends every line with CR LF, the last one included. A library that is cut off in the middle of a
// line therefore has to be written as raw bytes through write().
QByteArray crlfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += windows1250Bytes(line) + "\r\n";
    return bytes;
}

class ClipLibrariesTest : public ::testing::Test {
protected:
    QString folder() const { return test::caseDir() + "/program"; }
    QString path(const QString& file) const { return folder() + "/" + file; }
    QString write(const QString& file, const QByteArray& bytes) {
        return test::writeCaseFile("program/" + file, bytes);
    }
    QString library(const QString& file, const QStringList& lines) {
        return write(file, crlfLines(lines));
    }
    QByteArray bytes(const QString& file) const { return test::readFileBytes(path(file)); }
    // Hidden files are listed too, so a working file left behind under a dotted name would make a
    // comparison fail.
    QStringList files() const {
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // An index into this list is the position selectLibrary() takes.
    QStringList shownNames() const {
        QStringList names;
        for (int i = 0; i < libs.libraries().size(); ++i)
            names << libs.shownName(i);
        return names;
    }
    // Gives an empty text when nothing was reported, so a missing message shows as a failed
    // comparison instead of a back() on an empty container.
    QString lastMessage() const {
        return prompts.messages.empty() ? QString() : prompts.messages.back().text;
    }
    // Selects the library shown under `name`.
    void select(const QString& name) {
        // Shown names may repeat; the first match is taken.
        const int position = int(shownNames().indexOf(name));
        // An absent name gives -1 and stops here before it reaches selectLibrary(). ASSERT_GE
        // returns from this helper alone: the calling test is marked as failed but goes on with
        // the old selection.
        ASSERT_GE(position, 0) << name.toStdString();
        libs.selectLibrary(position, ansi);
    }

    // The folder is there even for tests that list it before writing a library.
    void SetUp() override { QDir().mkpath(folder()); }

    const CodePage& ansi = windows1250();
    test::FakePrompts prompts;
    bool sound = true;
    // Has to stay below `prompts` and `sound`: its initializer uses them, and members are built in
    // the order of their declaration.
    ClipLibraries libs{{folder(), prompts, sound}};
};

} // namespace

// b.zlb is written first, yet A.zlb leads the list. The other four files are left out for
// different reasons: c.zlb has no !LIBRARY= header, d.zlb is empty, e.txt has a header but another
// extension, and .hidden.zlb is a hidden file.
TEST_F(ClipLibrariesTest, ListsLibrariesInFileOrderAndLeavesOtherFilesOut) {
    library("b.zlb", {"!LIBRARY=Beta", "!TEXT=One", "1", "!"});
    library("A.zlb", {"!LIBRARY=Alpha", "!TEXT=First", "f", "!", "!TEXT=Second", "s", "!"});
    library("c.zlb", {"Just a text file"});
    write("d.zlb", "");
    library("e.txt", {"!LIBRARY=Not a zlb"});
    library(".hidden.zlb", {"!LIBRARY=Hidden"});
    libs.show(0, ansi);
    EXPECT_EQ(shownNames(), QStringList({"Alpha", "Beta"}));
    EXPECT_EQ(libs.selectedPosition(), 0);
    EXPECT_EQ(libs.entryNames(), QStringList({"First", "Second"}));
    libs.selectLibrary(1, ansi);
    EXPECT_EQ(libs.selectedPosition(), 1);
    EXPECT_EQ(libs.entryNames(), QStringList({"One"}));
    // A remembered position beyond the end selects nothing when the pane is shown; a reload
    // falls back to the first library.
    libs.show(7, ansi);
    EXPECT_EQ(libs.selectedPosition(), -1);
    EXPECT_TRUE(libs.entryNames().isEmpty());
    libs.reload(ansi);
    EXPECT_EQ(libs.selectedPosition(), 0);
    // Neither the files passed over nor position 7 in a list of two is worth a message to the
    // user.
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ClipLibrariesTest, WithoutLibrariesTheListSaysSoAndTheLastLibraryMayGo) {
    libs.show(0, ansi);
    EXPECT_FALSE(libs.hasLibraries());
    // The notice is one of the list's texts, so a caller must ask hasLibraries() before it treats
    // a row as an entry.
    EXPECT_EQ(libs.entryListTexts(), QStringList({"No Available Libraries"}));
    library("only.zlb", {"!LIBRARY=Only", "!TEXT=A", "a", "!"});
    // The file was written after the first listing; a second show() picks it up.
    libs.show(0, ansi);
    EXPECT_EQ(libs.entryListTexts(), QStringList({"A"}));
    prompts.answer = answer::Yes;
    // A library must keep at least one entry, but the folder need not keep a library: the list
    // goes back to its notice.
    ASSERT_TRUE(libs.deleteLibrary(ansi));
    EXPECT_EQ(lastMessage(), "Delete Library: Only");
    EXPECT_FALSE(QFile::exists(path("only.zlb")));
    EXPECT_EQ(libs.entryListTexts(), QStringList({"No Available Libraries"}));
}

// The trimmed name is tried as the file name first. Tags.zlb is taken, though by a library shown
// as "Mine", so the first new library goes to zentrel000.zlb and the second, with 000 now taken as
// well, to zentrel001.zlb. Shown names need not be unique, which is why the list ends in two
// "Tags".
TEST_F(ClipLibrariesTest, NewLibraryWhoseFileExistsTakesTheNumberedName) {
    library("Tags.zlb", {"!LIBRARY=Mine", "!TEXT=A", "a", "!"});
    const QByteArray before = bytes("Tags.zlb");
    libs.show(0, ansi);
    ASSERT_TRUE(libs.newLibrary("  Tags ", ansi));
    // Compared byte for byte with a stored library, so a change to what a new library contains
    // fails here.
    EXPECT_EQ(bytes("zentrel000.zlb"),
              test::readFileBytes(ZENTREL_TEST_FORMATS_DIR "/library_new_tags/library.zlb"));
    ASSERT_TRUE(libs.newLibrary("Tags", ansi));
    EXPECT_TRUE(QFile::exists(path("zentrel001.zlb")));
    EXPECT_EQ(bytes("Tags.zlb"), before);
    EXPECT_EQ(shownNames(), QStringList({"Mine", "Tags", "Tags"}));
    // A new name gets its own file.
    ASSERT_TRUE(libs.newLibrary("Code", ansi));
    EXPECT_TRUE(QFile::exists(path("Code.zlb")));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ClipLibrariesTest, LibraryNamesThatCannotBeFileNamesAreRefusedWithAMessage) {
    libs.show(0, ansi);
    // A null message marks the row where just the ending of the message is compared. The row with
    // the NUL is put together from parts because a plain literal would end at that character.
    const struct {
        QString name;
        const char* message;
    } rows[] = {
        {"a/b", "\"a/b\" can not hold \"/\"."},
        {"../up", "\"../up\" can not hold \"/\"."},
        {".hidden", "\".hidden\" can not begin with \".\"."},
        {"..", "\"..\" can not begin with \".\"."},
        {QString("nul") + QChar(0) + "x",
         "A name can not hold line breaks or other control characters."},
        {"two\r\nlines", "A name can not hold line breaks or other control characters."},
        {"what?", "\"what?\" can not hold \"?\" or \"*\"."},
        {"   ", "A name can not be blank."},
        {QString(300, 'x'), nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        // Cleared for each row so that the count of one below belongs to this name alone.
        prompts.messages.clear();
        EXPECT_FALSE(libs.newLibrary(row.name, ansi));
        ASSERT_EQ(prompts.messages.size(), 1u);
        if (row.message)
            EXPECT_EQ(prompts.messages.back().text.toStdString(), row.message);
        else
            EXPECT_TRUE(prompts.messages.back().text.endsWith("is too long for a file name."));
    }
    EXPECT_TRUE(files().isEmpty());
    // Joined to the program folder, "../up" would land in the case directory itself, so that is
    // searched as well.
    EXPECT_TRUE(QDir(test::caseDir()).entryList({"*.zlb"}, QDir::Files).isEmpty());
    // A name the ANSI code page cannot hold is refused too, not written as "?".
    prompts.messages.clear();
    EXPECT_FALSE(libs.newLibrary("Smile 😀", ansi));
    EXPECT_EQ(lastMessage(),
              "Can not save \"😀\": the ANSI code page Windows-1250 has no code for it.");
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(ClipLibrariesTest, HotSpotWrapsTheSelectionInUtf16Positions) {
    // Ten code units before the selection, one of them a surrogate pair.
    const QString before = "Čćž😀-ß-€x";
    // Eight single code units plus two for the emoji. Counting characters would give nine and put
    // every later position one too low.
    ASSERT_EQ(before.size(), 10);
    // In a picture, brackets mark the selection and a bar marks the caret. The first \^ of an
    // entry is the hot spot, where the selected text goes and stays selected; without a selection
    // the caret lands there. A second \^ is kept as plain text: <\^>\^ around "ab" gives <[ab]>\^.
    // An entry without a spot replaces the selection and leaves the caret behind it.
    const struct {
        QString picture;
        QString entry;
        QString result;
    } rows[] = {
        {before + "[đ] end", "(\\^)", before + "([đ]) end"},
        {before + "| end", "(\\^)", before + "(|) end"},
        {before + "[ab] end", "<\\^>\\^", before + "<[ab]>\\^ end"},
        {before + "[ab] end", "no spot", before + "no spot| end"},
        {before + "[x\r\ny] end", "«\\^»", before + "«[x\r\ny]» end"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picture.toStdString() + " + " + row.entry.toStdString());
        MemoryTextBox box;
        test::setPicture(box, row.picture);
        insertClipText(box, row.entry);
        EXPECT_EQ(test::pictureOf(box).toStdString(), row.result.toStdString());
    }
    // A clipboard text has no selection to wrap, so the first hot spot becomes "?" and later ones
    // stay as they are.
    EXPECT_EQ(clipTextForClipboard("(\\^)\\^"), "(?)\\^");
}

TEST_F(ClipLibrariesTest, InsertAndCopyReadTheEntryFromItsFile) {
    library("Tags.zlb",
            {"!LIBRARY=Tags", "!TEXT=Brackets", "(\\^)", "!", "!TEXT=Two", "a", "\\!b", "!"});
    libs.show(0, ansi);
    MemoryTextBox box;
    test::setPicture(box, "Čćž😀-ß-€x[đ] end");
    ASSERT_TRUE(libs.insertEntry(0, box, ansi));
    // The selected đ stood at position 10. The "(" inserted before it moves it to 11, and its
    // length of 1 is unchanged.
    EXPECT_EQ(box.selStart(), 11);
    EXPECT_EQ(box.selLength(), 1);
    EXPECT_EQ(test::pictureOf(box), "Čćž😀-ß-€x([đ]) end");
    FakeClipboard clipboard;
    ASSERT_TRUE(libs.copyEntry(0, clipboard, ansi));
    EXPECT_EQ(clipboard.held, "(?)");
    // Entry lines are joined by CR LF with none after the last. The file puts a backslash before a
    // text line that begins with "!", since a bare "!" closes an entry; reading takes it off
    // again.
    EXPECT_EQ(libs.entryText(1, ansi), "a\r\n!b");
    // The library has two entries, so position 5 is refused rather than read.
    EXPECT_FALSE(libs.insertEntry(5, box, ansi));
}

TEST_F(ClipLibrariesTest, EditingOneLibraryLeavesALibraryNamedTmplibIntact) {
    library("tmplib.zlb", {"!LIBRARY=tmplib", "!TEXT=Keep", "me", "!"});
    library("Tags.zlb", {"!LIBRARY=Tags", "!TEXT=Bold", "<b>\\^</b>", "!"});
    const QByteArray tmplib = bytes("tmplib.zlb");
    libs.show(0, ansi);
    select("Tags");
    ASSERT_TRUE(libs.editEntry(0, "Bold", "<strong>\\^</strong>", ansi));
    ASSERT_TRUE(libs.newEntry("Italic", "<i>\\^</i>", ansi));
    ASSERT_TRUE(libs.renameLibrary("HTML tags", ansi));
    // A working file with the fixed name tmplib.zlb would have replaced this library during any of
    // the three changes.
    EXPECT_EQ(bytes("tmplib.zlb"), tmplib);
    EXPECT_EQ(files(), QStringList({"Tags.zlb", "tmplib.zlb"})); // no working file left behind
    EXPECT_EQ(shownNames(), QStringList({"HTML tags", "tmplib"}));
    // The rename touches the header line and not the file name, the edit keeps the entry in its
    // place, and the new entry goes to the end.
    EXPECT_EQ(bytes("Tags.zlb"),
              crlfLines({"!LIBRARY=HTML tags", "!TEXT=Bold", "<strong>\\^</strong>", "!",
                         "!TEXT=Italic", "<i>\\^</i>", "!"}));
}

TEST_F(ClipLibrariesTest, EntryChangesFollowTheFileAndReloadTheList) {
    // Positions 0 and 2 share the name "Sig", and "stray" stands between two entries without
    // belonging to either.
    library("Mail.zlb", {"!LIBRARY=Mail", "!TEXT=Sig", "Ana", "!", "stray", "!TEXT=Bye", "Regards",
                         "!", "!TEXT=Sig", "Second", "!"});
    libs.show(0, ansi);
    EXPECT_EQ(libs.newEntryCaption(), "New Entry in Mail");
    EXPECT_EQ(libs.editEntryCaption(), "Edit Entry in Mail");
    // Editing rewrites both entries of the name; the stray line stays.
    ASSERT_TRUE(libs.editEntry(0, " Signature ", "Ana B.\r\n!ps", ansi));
    EXPECT_EQ(libs.entryNames(), QStringList({"Signature", "Bye", "Signature"}));
    // Position 0 was edited but position 2 is read, which shows that the edit goes by name. "!ps"
    // also has to survive the trip through the file, where a leading "!" has a meaning of its own.
    EXPECT_EQ(libs.entryText(2, ansi), "Ana B.\r\n!ps");
    EXPECT_TRUE(bytes("Mail.zlb").contains("\r\nstray\r\n"));
    // Deleting asks first; No changes nothing.
    prompts.answer = answer::No;
    const QByteArray before = bytes("Mail.zlb");
    EXPECT_FALSE(libs.deleteEntry(0, ansi));
    EXPECT_EQ(lastMessage(), "Delete entry: Signature");
    EXPECT_EQ(bytes("Mail.zlb"), before);
    prompts.answer = answer::Yes;
    ASSERT_TRUE(libs.deleteEntry(0, ansi));
    // Deleting goes by name too: both "Signature" entries are gone, and three entries have become
    // one.
    EXPECT_EQ(libs.entryNames(), QStringList({"Bye"}));
    // The last entry cannot go.
    prompts.messages.clear();
    // The answer is still Yes from the step before, so the refusal does not depend on what the
    // user replies.
    EXPECT_FALSE(libs.deleteEntry(0, ansi));
    EXPECT_EQ(lastMessage(), "Can't delete last entry!");
    EXPECT_EQ(prompts.messages.back().style, style::Exclamation);
    EXPECT_EQ(libs.entryNames(), QStringList({"Bye"}));
    // A blank or multi-line entry name is refused.
    EXPECT_FALSE(libs.newEntry("  ", "text", ansi));
    EXPECT_FALSE(libs.newEntry("a\nb", "text", ansi));
    EXPECT_EQ(libs.entryNames(), QStringList({"Bye"}));
    // Renaming keeps the file name.
    ASSERT_TRUE(libs.renameLibrary("Post", ansi));
    EXPECT_EQ(files(), QStringList({"Mail.zlb"}));
    EXPECT_EQ(shownNames(), QStringList({"Post"}));
}

TEST_F(ClipLibrariesTest, AnEntryTheCodePageCannotHoldChangesNothing) {
    library("Tags.zlb", {"!LIBRARY=Tags", "!TEXT=A", "a", "!"});
    const QByteArray before = bytes("Tags.zlb");
    libs.show(0, ansi);
    EXPECT_FALSE(libs.newEntry("Smile", "😀", ansi));
    EXPECT_EQ(lastMessage(),
              "Can not save \"😀\": the ANSI code page Windows-1250 has no code for it.");
    EXPECT_EQ(bytes("Tags.zlb"), before);
    // Another code page may hold it: Š is in both, and the file is written in the page given.
    ASSERT_TRUE(libs.newEntry("Š", "Š", codePage852()));
    // Š is E6 in code page 852 and 8A in Windows-1250, so these bytes tell which page was used for
    // the name and the text. The older lines are ASCII and read the same in both.
    EXPECT_TRUE(bytes("Tags.zlb").endsWith("!TEXT=\xe6\r\n\xe6\r\n!\r\n"));
}

TEST_F(ClipLibrariesTest, DamagedLibrariesAreReportedListedAndNeverWrittenOver) {
    library("Good.zlb", {"!LIBRARY=Good", "!TEXT=A", "a", "!"});
    write("Cut.zlb", "!LIBRARY=Cut\r\n!TEXT=Bold\r\n<b>\\^</b>\r\n!\r\n!TEXT=It");
    // The lengths 24 and 11 are given because the data holds NUL bytes, at which a plain C string
    // would end. They must be counted again if the bytes change.
    write("Junk.zlb", QByteArray("!LIBRARY=Junk\r\n\x00\x13\xff\x00\r\n!\r\n", 24));
    write("Noise.zlb", QByteArray("\x00\x01\x02garbage\xff", 11));
    const QByteArray cut = bytes("Cut.zlb"), junk = bytes("Junk.zlb"), noise = bytes("Noise.zlb");
    libs.show(0, ansi);
    // The garbage without a header is no library at all; the two damaged ones are listed.
    EXPECT_EQ(shownNames(), QStringList({"Cut (damaged)", "Good", "Junk (damaged)"}));
    // Listing marks both damaged files but reports neither; the report comes when one is selected.
    // Cut.zlb is first in file order, hence a single message.
    ASSERT_EQ(prompts.messages.size(), 1u); // the remembered position 0 was selected
    EXPECT_EQ(lastMessage(), "The clip library " + path("Cut.zlb") +
                                 " is damaged and was left as it is.\r\n"
                                 "The file ends in the middle of a line.");
    EXPECT_TRUE(libs.entryNames().isEmpty());
    EXPECT_FALSE(libs.newEntry("B", "b", ansi));
    EXPECT_FALSE(libs.renameLibrary("Mended", ansi));
    select("Junk (damaged)");
    EXPECT_TRUE(lastMessage().endsWith("File contains binary data."));
    EXPECT_FALSE(libs.newEntry("B", "b", ansi));
    EXPECT_FALSE(libs.editEntry(0, "B", "b", ansi));
    EXPECT_EQ(bytes("Cut.zlb"), cut);
    EXPECT_EQ(bytes("Junk.zlb"), junk);
    EXPECT_EQ(bytes("Noise.zlb"), noise);
    // The good one still works beside them.
    select("Good");
    EXPECT_TRUE(libs.newEntry("B", "b", ansi));
}

TEST_F(ClipLibrariesTest, ALibraryDamagedAfterListingIsNotWrittenOver) {
    library("Tags.zlb", {"!LIBRARY=Tags", "!TEXT=A", "a", "!"});
    libs.show(0, ansi);
    // The list in memory still shows entry "A" from the intact file, so the edit has to read and
    // check the file again before it writes.
    write("Tags.zlb", "!LIBRARY=Tags\r\n!TEXT=A\r\nhalf a li");
    const QByteArray damaged = bytes("Tags.zlb");
    EXPECT_FALSE(libs.editEntry(0, "A", "new", ansi));
    EXPECT_TRUE(lastMessage().contains("is damaged"));
    EXPECT_EQ(bytes("Tags.zlb"), damaged);
    // The failed edit also empties the entry list, so no entry stays on offer from a file that can
    // no longer be read.
    EXPECT_TRUE(libs.entryNames().isEmpty());
    // A file removed meanwhile is reported as unreadable, and nothing is created.
    QFile::remove(path("Tags.zlb"));
    EXPECT_FALSE(libs.renameLibrary("X", ansi));
    EXPECT_TRUE(lastMessage().endsWith("File not Found."));
    EXPECT_FALSE(QFile::exists(path("Tags.zlb")));
}

} // namespace zentrel
