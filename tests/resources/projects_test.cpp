// Projects on real folders with the real document windows: listing, the filtered file list,
// opening and closing with the recorded documents and the close prompts, a cancelled switch,
// a missing root folder, and the New, Edit and Delete Project operations.
#include "documents/code_page.h"
#include "documents/document_fakes.h"
#include "resources/documents_for_resources.h"
#include "resources/projects.h"
#include "support/test_env.h"

#include <QDir>
#include <gtest/gtest.h>

#include <deque>

namespace zentrel {
namespace {

using test::ScriptedPrompts;

// Each test gets its own case folder and a full set of document objects over fakes. Members are
// built in declaration order and several take references to earlier ones, so a new member has to
// stand after everything it is given. Nothing is listed at the start: a test writes its project
// files, calls listProjects, and only then opens by name or position.
class ProjectsTest : public ::testing::Test {
protected:
    // The callback reads projects.current() each time the signal fires, so a document opened
    // before any project has an empty project name and one opened afterwards carries the
    // project's. The membership checks through projectOf depend on this.
    void SetUp() override {
        QDir().mkpath(systemFolder());
        // New windows belong to the open project, as the program's window host does it.
        subscription = projects.currentChanged.subscribe(
            [this] { host.projectName = projects.current().name; });
    }

    // Static because the initialiser of projects calls it while the fixture is still being built,
    // before SetUp has made the folder.
    static QString systemFolder() { return test::caseDir() + "/program/system"; }
    // With no argument the result has no trailing slash, so it equals the root text stored in a
    // project file and returned by current().root.
    static QString work(const QString& relative = {}) {
        return test::caseDir() + "/work" + (relative.isEmpty() ? "" : "/" + relative);
    }
    // Returns the full path, which the tests compare as text with the paths of document records
    // and of [Files] entries.
    static QString file(const QString& relative, const QByteArray& bytes = "text\r\n") {
        return test::writeCaseFile("work/" + relative, bytes);
    }
    // A project file written as the program writes it, plus extra lines.
    QString project(const QString& fileName, const ProjectSettings& settings,
                    const QStringList& extra = {}) {
        // The extra lines follow the settings block, so a test can add a [Files] section. They are
        // encoded with the same code page that the tests later pass for listing and opening.
        QStringList lines = projectFileLines(settings) + extra;
        const QByteArray bytes = writeAnsiLines(lines, ansi).bytes;
        return test::writeCaseFile("program/system/" + fileName, bytes);
    }
    QString projectPath(const QString& fileName) const { return systemFolder() + "/" + fileName; }
    // Keeps the order of the list, so a comparison with it checks the sorting as well as the
    // filter. A position in it is the one openFileAt, insertFileAt and filePathAt take.
    QStringList fileNames() const {
        QStringList names;
        for (const FileRow& row : projects.files())
            names << row.name;
        return names;
    }
    // Positions here are those of currentPosition and openProjectAt.
    QStringList shownNames() const {
        QStringList names;
        for (int i = 0; i < projects.projects().size(); ++i)
            names << projects.shownName(i);
        return names;
    }
    // Slots count from 1 and a closed document can leave its record behind, so closed ones are
    // skipped. Paths come in slot order, which is why a document opened before the project stands
    // first in the expected lists.
    QStringList openPaths() const {
        QStringList paths;
        for (int slot = 1; slot <= session.documents.slotCount(); ++slot)
            if (!session.documents.record(slot).closed)
                paths << session.documents.record(slot).filePath;
        return paths;
    }
    // Slot 0 means that no open document has the path. The special text keeps that case apart from
    // an open document that belongs to no project, whose name is empty.
    QString projectOf(const QString& path) const {
        const int slot = session.documents.findOpenPath(path);
        return slot ? session.documents.record(slot).projectName : QString("(not open)");
    }
    int slotOf(const QString& path) const { return session.documents.findOpenPath(path); }
    QString lastMessage() const {
        return dialogs.messages.empty() ? QString() : dialogs.messages.back().text;
    }
    bool open(const QString& name) { return projects.openProject(name, ansi); }

    // One code page serves for writing, listing, opening and closing, so differences in bytes come
    // from the operation under test and not from the encoding.
    const CodePage& ansi = windows1250();
    DocumentSession session;
    test::FakeHost host{session};
    ScriptedPrompts dialogs;
    DocumentOptions options;
    CloseAllFlags flags;
    MacroActivity macros;
    DocumentFiles files{session, host, dialogs, options};
    DocumentWindows windows{session, files, host, dialogs, options, flags, macros};
    DocumentsForResources documents{session, files, windows, host, dialogs, flags, macros, options};
    bool sound = true;
    Projects projects{{systemFolder(), dialogs, documents, sound}};
    // Declared last and so destroyed first, while projects and host, which its callback uses,
    // still exist.
    Subscription subscription;
};

} // namespace

TEST_F(ProjectsTest, TheFilterListsEveryKindItNamesAndStarDotStarListsNamesWithoutADot) {
    // The names cover a match in other case, a name without a dot, a hidden file that would match
    // *.txt, and a matching file one folder down.
    for (const char* name :
         {"a.txt", "b.ini", "c.md", "README", ".hidden.txt", "UPPER.TXT", "sub/d.txt"})
        file(QString("site/") + name);
    project("Site.zpj", {"Site", work("site"), "*.txt;*.ini", true});
    project("All.zpj", {"All", work("site"), "*.*", true});
    projects.listProjects(ansi);
    EXPECT_EQ(shownNames(), QStringList({"All", "Site"}));
    ASSERT_TRUE(open("Site"));
    // UPPER.TXT matches although the pattern is in lower case, and it sorts last because the order
    // ignores case; by character code it would come first. The hidden file and sub/d.txt are left
    // out although both end in .txt.
    EXPECT_EQ(fileNames(), QStringList({"a.txt", "b.ini", "UPPER.TXT"}));
    // This switches away from Site while none of its documents is open, so no close question may
    // appear; the empty message list at the end proves it.
    ASSERT_TRUE(open("All"));
    EXPECT_EQ(fileNames(), QStringList({"a.txt", "b.ini", "c.md", "README", "UPPER.TXT"}));
    EXPECT_EQ(projects.current().name, "All");
    EXPECT_EQ(projects.currentPosition(), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ProjectsTest, SizesAreWholeKilobytesWithSmallFilesShownAsOne) {
    file("sizes/empty.txt", "");
    // Sizes are divided by 1024 and rounded down, with 1 as the least: 1023 gives 0 and is shown
    // as 1KB, 2047 gives 1, and 2048 is the first to give 2.
    file("sizes/k1023.txt", QByteArray(1023, 'x'));
    file("sizes/k2047.txt", QByteArray(2047, 'x'));
    file("sizes/k2048.txt", QByteArray(2048, 'x'));
    project("Sizes.zpj", {"Sizes", work("sizes"), "*.txt", false});
    projects.listProjects(ansi);
    ASSERT_TRUE(open("Sizes"));
    QStringList sizes;
    for (const FileRow& row : projects.files())
        sizes << row.name + " " + fileSizeText(row.size);
    EXPECT_EQ(sizes,
              QStringList({"empty.txt 1KB", "k1023.txt 1KB", "k2047.txt 1KB", "k2048.txt 2KB"}));
    // 5243880 bytes divided by 1024 is 5120.97, shown as 5120KB: the fraction is dropped and large
    // files do not change to a bigger unit.
    EXPECT_EQ(fileSizeText(5 * 1024 * 1024 + 1000), "5120KB");
}

TEST_F(ProjectsTest, OpeningReopensTheRecordedDocumentsAsMembers) {
    const QString one = file("book/one.txt"), two = file("book/two.txt");
    const QString missing = work("book/missing.txt");
    // The recorded list holds a file that does not exist, an empty entry and a repeat of the first
    // file. Opening has to go on past each of them, since two.txt comes after the missing one.
    project("Book.zpj", {"Book", work("book"), "*.txt", true},
            {"", "[Files]", "1=" + one, "2=" + missing, "3=" + two, "4=", "5=" + one});
    const QString outsider = file("outside.txt");
    // Opened before any project, so it takes slot 1 and has no project name; opening Book must not
    // claim it.
    ASSERT_TRUE(files.openFile(outsider));
    projects.listProjects(ansi);
    ASSERT_TRUE(open("Book"));
    EXPECT_EQ(openPaths(), QStringList({outsider, one, two}));
    EXPECT_EQ(projectOf(one), "Book");
    EXPECT_EQ(projectOf(two), "Book");
    EXPECT_EQ(projectOf(outsider), "");
    // Only the missing file is reported. The empty entry and the repeated path are passed over
    // without a message, unlike a second open from the file list below.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(lastMessage().startsWith("Can't open file: " + missing));
    // A file opened from the list is a member; one already open is reported, not opened again.
    dialogs.messages.clear();
    // Position 0 is one.txt, as the list is sorted by name.
    EXPECT_FALSE(projects.openFileAt(0));
    EXPECT_EQ(lastMessage(), "File " + one + " already open.");
}

TEST_F(ProjectsTest, ClosingRecordsTheMembersClosesThemAndTheNextOpenBringsThemBack) {
    const QString one = file("book/one.txt"), two = file("book/two.txt");
    const QString outsider = file("outside.txt");
    ASSERT_TRUE(files.openFile(outsider));
    project("Book.zpj", {"Book", work("book"), "*.txt", true});
    projects.listProjects(ansi);
    ASSERT_TRUE(open("Book"));
    projects.openAllInFolder();
    ASSERT_EQ(openPaths(), QStringList({outsider, one, two}));
    // Scripted answers are used up in the order the prompts appear. One is enough here: the
    // documents are unchanged, so no save question follows the close question.
    dialogs.script = {answer::Yes};
    EXPECT_EQ(projects.closeProject(true, ansi), CloseOutcome::Closed);
    EXPECT_EQ(dialogs.messages.back().text, "Close all current project files?");
    EXPECT_EQ(openPaths(), QStringList({outsider}));
    EXPECT_FALSE(projects.current().isOpen());
    EXPECT_TRUE(projects.files().isEmpty());
    EXPECT_TRUE(projects.tree().isEmpty());
    // The whole file is compared, so this also checks that the settings lines survive. Members are
    // numbered from 1 in the order they were opened, and the outsider is not recorded.
    EXPECT_EQ(test::readFileBytes(projectPath("Book.zpj")),
              writeAnsiLines(projectFileLines({"Book", work("book"), "*.txt", true}) +
                                 QStringList({"", "[Files]", "1=" + one, "2=" + two}),
                             ansi)
                  .bytes);
    ASSERT_TRUE(open("Book"));
    EXPECT_EQ(openPaths(), QStringList({outsider, one, two}));
}

TEST_F(ProjectsTest, AnsweringNoKeepsTheDocumentsOpenWithoutMembership) {
    const QString one = file("book/one.txt");
    project("Book.zpj", {"Book", work("book"), "*.txt", true}, {"", "[Files]", "1=" + one});
    projects.listProjects(ansi);
    ASSERT_TRUE(open("Book"));
    // Answering No still closes the project. The documents lose their project name but stay open,
    // so the result is Closed and not a cancel.
    dialogs.script = {answer::No};
    EXPECT_EQ(projects.closeProject(true, ansi), CloseOutcome::Closed);
    EXPECT_EQ(openPaths(), QStringList({one}));
    EXPECT_EQ(projectOf(one), "");
    ASSERT_TRUE(open("Book")); // no question: nothing of it is open
    // Opening succeeds even though its only recorded document could not be opened a second time.
    EXPECT_EQ(openPaths(), QStringList({one}));
    EXPECT_EQ(projectOf(one), ""); // already open: reported, not marked again
}

TEST_F(ProjectsTest, ACancelledSaveWhileSwitchingKeepsTheOldProjectOpenAndSelected) {
    const QString plain = file("a/plain.txt"), edited = file("a/edited.txt");
    file("b/other.txt");
    project("A.zpj", {"A", work("a"), "*.txt", true});
    project("B.zpj", {"B", work("b"), "*.txt", true});
    projects.listProjects(ansi);
    ASSERT_TRUE(open("A"));
    // The list is edited.txt, plain.txt, so position 1 is opened first and gets the lower slot.
    // That makes plain.txt close before the prompt for edited.txt, which the partly finished close
    // below needs.
    ASSERT_TRUE(projects.openFileAt(1)); // plain.txt closes without a prompt
    ASSERT_TRUE(projects.openFileAt(0));
    host.box(slotOf(edited))->setText("changed"); // its close asks to save
    // Taken before any close, so the last check can show that the first cancelled switch really
    // wrote to the file.
    const QByteArray before = test::readFileBytes(projectPath("A.zpj"));
    int currentChanges = 0;
    const Subscription counting = projects.currentChanged.subscribe([&] { ++currentChanges; });

    // Yes answers the question about closing the project's files and Cancel the save question for
    // edited.txt. plain.txt asks nothing, which is why exactly two messages are expected.
    dialogs.script = {answer::Yes, answer::Cancel};
    EXPECT_FALSE(open("B"));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(
        dialogs.messages.back().text.endsWith(" has changed. Do you want to save the changes?"));
    EXPECT_EQ(projects.current().name, "A");
    EXPECT_EQ(shownNames().at(projects.currentPosition()), "A");
    // The current project ends up the same, but a selector may already show B, so at least one
    // notification is required. How many come is left open.
    EXPECT_GE(currentChanges, 1); // the selector is told to show A again
    EXPECT_EQ(fileNames(), QStringList({"edited.txt", "plain.txt"}));
    EXPECT_EQ(openPaths(), QStringList({edited}));
    EXPECT_EQ(projectOf(edited), "A");
    // The flag has to be cleared on the cancelled path too, not just after a complete close.
    EXPECT_FALSE(flags.closeAllInProgress);
    // The document closed before the cancel is recorded, as closing it asked.
    EXPECT_EQ(
        recordedDocuments(readProjectFile(test::readFileBytes(projectPath("A.zpj")), ansi).lines),
        QStringList({plain}));
    // A cancel before anything closed leaves the project file as it was.
    const QByteArray recorded = test::readFileBytes(projectPath("A.zpj"));
    // On this second try plain.txt is already closed and edited.txt is the first to ask, so
    // nothing closes before the cancel. Rewriting the list now would lose the record of plain.txt.
    dialogs.script = {answer::Yes, answer::Cancel};
    EXPECT_FALSE(open("B"));
    EXPECT_EQ(test::readFileBytes(projectPath("A.zpj")), recorded);
    EXPECT_NE(recorded, before);
}

TEST_F(ProjectsTest, AMissingRootAnsweredNoLeavesTheProjectFileUntouched) {
    // The recorded entry is there to be lost: if a refused open rewrote the file, the [Files]
    // section would show it in the byte comparison.
    const QString path = project("Gone.zpj", {"Gone", work("nowhere"), "*.txt", true},
                                 {"", "[Files]", "1=/somewhere/one.txt"});
    const QByteArray before = test::readFileBytes(path);
    projects.listProjects(ansi);
    dialogs.script = {answer::No};
    EXPECT_FALSE(open("Gone"));
    EXPECT_EQ(lastMessage(), "Root folder does not exist!\r\nDelete project?");
    EXPECT_EQ(dialogs.messages.back().style, style::Question + style::YesNo);
    EXPECT_EQ(test::readFileBytes(path), before);
    EXPECT_FALSE(projects.current().isOpen());
    EXPECT_EQ(shownNames(), QStringList({"Gone"}));
    // The project is still listed after the No, so the same question can be asked again. Opening
    // returns false for Yes as well, because the project is then gone, and the list drops it
    // without another listProjects.
    dialogs.script = {answer::Yes};
    EXPECT_FALSE(open("Gone"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(shownNames().isEmpty());
}

TEST_F(ProjectsTest, TheTreeFollowsIncludeSubfoldersAndFoldersShowTheirFiles) {
    file("tree/top.txt");
    file("tree/sub/inner.txt");
    file("tree/.git/config.txt");
    project("Flat.zpj", {"Flat", work("tree"), "*.txt", false});
    // Written by hand because projectFileLines always puts in an IncludeSubfolders line, and this
    // case needs a file without that key.
    test::writeCaseFile(
        "program/system/Deep.zpj",
        writeAnsiLines({"; Zentrel Editor Project File", "; Version 3", "; Deep", "",
                        "[Preferences]", "Root=" + work("tree"), "Filter=*.txt"},
                       ansi)
            .bytes);
    projects.listProjects(ansi);
    ASSERT_TRUE(open("Flat"));
    EXPECT_EQ(projects.tree().node(0).text, "Flat");
    EXPECT_FALSE(projects.tree().mayHaveChildren(0));
    ASSERT_TRUE(open("Deep")); // no IncludeSubfolders key: subfolders are shown
    FolderTree& tree = projects.tree();
    // Children are read on request, so this has to come before childNamed looks for the subfolder.
    // Node 0 is the project's root folder.
    EXPECT_EQ(tree.loadChildren(0), 1); // ".git" is hidden
    const int sub = tree.childNamed(0, "sub");
    ASSERT_GE(sub, 0);
    int changes = 0;
    // Subscribed after the project was opened, so only the changes made by showFolder are counted.
    const Subscription counting = projects.filesChanged.subscribe([&] { ++changes; });
    projects.showFolder(tree.node(sub).path);
    EXPECT_EQ(fileNames(), QStringList({"inner.txt"}));
    // The path with a trailing slash names the same folder and has to be recognised as such, or
    // the count would become 2.
    projects.showFolder(tree.node(sub).path + "/");
    EXPECT_EQ(changes, 1); // the folder already shown is not read again
    // Made after the folder was read. Showing the same folder again would not find it, so
    // refreshFiles is the call that reads the disk once more.
    file("tree/sub/new.txt");
    projects.refreshFiles();
    EXPECT_EQ(fileNames(), QStringList({"inner.txt", "new.txt"}));
    EXPECT_EQ(projects.filePathAt(1), work("tree/sub/new.txt"));
}

TEST_F(ProjectsTest, NewProjectRefusesTakenNamesAndNeverReplacesAFile) {
    project("Book.zpj", {"Book", work("book"), "*.txt", true});
    // The shown name comes from inside the file and may differ from the file name. Here Old.zpj is
    // shown as Renamed, which leaves the name Old free while the file name is taken.
    const QString renamed = project("Old.zpj", {"Renamed", work("old"), "*.txt", true});
    const QByteArray renamedBytes = test::readFileBytes(renamed);
    projects.listProjects(ansi);
    EXPECT_EQ(projects.newProject({" Book ", work("x"), "*.txt", true}, ansi),
              DialogOutcome::KeepDialog);
    EXPECT_EQ(lastMessage(), "Project with name Book already exist.");
    EXPECT_EQ(dialogs.messages.back().style, style::Critical);
    // The file name of a renamed project stays its own.
    EXPECT_EQ(projects.newProject({"Old", work("x") + " ", " *.c ", false}, ansi),
              DialogOutcome::Done);
    EXPECT_EQ(test::readFileBytes(renamed), renamedBytes);
    // Old.zpj exists, so the new file gets a number while the project inside is still called Old.
    // The spaces around the location and the filter are trimmed before writing, and the root
    // folder need not exist.
    EXPECT_EQ(test::readFileBytes(projectPath("Old (2).zpj")),
              writeAnsiLines(projectFileLines({"Old", work("x"), "*.c", false}), ansi).bytes);
    EXPECT_EQ(shownNames(), QStringList({"Book", "Old", "Renamed"}));
    EXPECT_FALSE(projects.current().isOpen()); // listed, not opened
    // Names that cannot be file names, and texts that would break the file, are refused.
    const QStringList before = QDir(systemFolder()).entryList(QDir::Files);
    EXPECT_EQ(projects.newProject({"a/b", work("x"), "*.txt", true}, ansi),
              DialogOutcome::KeepDialog);
    EXPECT_EQ(lastMessage(), "\"a/b\" can not hold \"/\".");
    EXPECT_EQ(projects.newProject({".p", work("x"), "*.txt", true}, ansi),
              DialogOutcome::KeepDialog);
    EXPECT_EQ(projects.newProject({"P", work("x") + "\n[Files]", "*.txt", true}, ansi),
              DialogOutcome::KeepDialog);
    // Without this check the text after the line break would become a section header of its own in
    // the project file.
    EXPECT_EQ(lastMessage(), "The location and the file types can not hold line breaks or other "
                             "control characters.");
    EXPECT_EQ(projects.newProject({"P", "/home/ана", "*.txt", true}, ansi),
              DialogOutcome::KeepDialog);
    // The message names the first character that the code page cannot hold, here the Cyrillic
    // letter after /home/.
    EXPECT_TRUE(lastMessage().startsWith("Can not save \"а\""));
    EXPECT_EQ(QDir(systemFolder()).entryList(QDir::Files), before);
}

TEST_F(ProjectsTest, EditingClosesRewritesAndReopensUnderTheNewName) {
    const QString one = file("book/one.txt");
    const QString path = project("Book.zpj", {"Book", work("book"), "*.txt", true});
    project("Other.zpj", {"Other", work("book"), "*.txt", true});
    projects.listProjects(ansi);
    ASSERT_TRUE(open("Book"));
    ASSERT_TRUE(projects.openFileAt(0));
    EXPECT_EQ(projects.currentSettings(), (ProjectSettings{"Book", work("book"), "*.txt", true}));
    // A name another project has is refused and nothing closes.
    EXPECT_EQ(projects.editProject({"Other", work("book"), "*.txt", true}, ansi),
              DialogOutcome::KeepDialog);
    // The name is checked before anything is closed, so a refused edit costs the user no open
    // document.
    EXPECT_EQ(openPaths(), QStringList({one}));
    // A cancelled close changes nothing.
    host.box(slotOf(one))->setText("changed");
    const QByteArray before = test::readFileBytes(path);
    // The close question gets Yes and the save question Cancel. The file is rewritten only after
    // every document has closed, so its bytes must still be the old ones.
    dialogs.script = {answer::Yes, answer::Cancel};
    EXPECT_EQ(projects.editProject({"Novel", work("book"), "*.*", false}, ansi),
              DialogOutcome::Abandoned);
    EXPECT_EQ(test::readFileBytes(path), before);
    EXPECT_EQ(projects.current().name, "Book");
    // Done: the file keeps its name, the documents come back as members of "Novel".
    dialogs.script = {answer::Yes, answer::No}; // close them, without saving
    // The text is still changed from the cancelled try, so there is again a save question, and No
    // discards the change.
    EXPECT_EQ(projects.editProject({"Novel", work("book"), "*.*", false}, ansi),
              DialogOutcome::Done);
    EXPECT_EQ(projects.current().name, "Novel");
    // Renaming changes the name inside the file only: Novel stays in Book.zpj.
    EXPECT_EQ(projects.current().projectFile, path);
    EXPECT_EQ(shownNames(), QStringList({"Novel", "Other"}));
    EXPECT_EQ(openPaths(), QStringList({one}));
    // The new name on the document shows that it was closed and opened again after the rename, not
    // merely left open.
    EXPECT_EQ(projectOf(one), "Novel");
    const ProjectFileRead read = readProjectFile(test::readFileBytes(path), ansi);
    EXPECT_EQ(projectSettings(read), (ProjectSettings{"Novel", work("book"), "*.*", false}));
    // Closing records the open documents in the same file that the edit then rewrites, so the
    // settings change has to keep the [Files] section.
    EXPECT_EQ(recordedDocuments(read.lines), QStringList({one}));
    // These look a project up by its shown name and read its file. Book gives an empty text
    // although Book.zpj is still there, because that file now holds Novel.
    EXPECT_EQ(projects.projectRoot("Novel", ansi), work("book"));
    EXPECT_EQ(projects.projectFilter("Novel", ansi), "*.*");
    EXPECT_EQ(projects.projectRoot("Book", ansi), "");
}

TEST_F(ProjectsTest, DeletingAsksClosesTheProjectAndRemovesItsFile) {
    const QString one = file("book/one.txt");
    const QString path = project("Book.zpj", {"Book", work("book"), "*.txt", true});
    projects.listProjects(ansi);
    ASSERT_TRUE(open("Book"));
    ASSERT_TRUE(projects.openFileAt(0));
    dialogs.script = {answer::No};
    EXPECT_FALSE(projects.deleteProject(ansi));
    EXPECT_EQ(lastMessage(), "Delete project Book?");
    EXPECT_TRUE(QFile::exists(path));
    // The first Yes confirms the deletion and the second closes the open documents of the project;
    // one.txt is unchanged, so nothing asks to save.
    dialogs.script = {answer::Yes, answer::Yes};
    EXPECT_TRUE(projects.deleteProject(ansi));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(projects.current().isOpen());
    EXPECT_TRUE(openPaths().isEmpty());
    EXPECT_TRUE(shownNames().isEmpty());
}

TEST_F(ProjectsTest, DamagedAndForeignProjectFilesAreNeverOpenedOrWrittenOver) {
    file("site/a.txt");
    // This file also calls itself Site, but with Version 2, so it is not a project file here. Its
    // name sorts before Site.zpj, so a lookup that took the first file with the right name would
    // find it and return /elsewhere as the root.
    test::writeCaseFile("program/system/0foreign.zpj",
                        "; Zentrel Editor Project File\r\n; Version 2\r\n; Site\r\n\r\n"
                        "[Preferences]\r\nRoot=/elsewhere\r\n");
    // The header lines are whole, so the name can still be shown with the damage mark. The zero
    // bytes are added as a QByteArray because a plain string literal would end at the first of
    // them.
    const QString broken = test::writeCaseFile(
        "program/system/Broken.zpj",
        "; Zentrel Editor Project File\r\n; Version 3\r\n; Broken\r\nRoot=" + QByteArray(2, '\0') +
            "\r\n");
    project("Site.zpj", {"Site", work("site"), "*.txt", true});
    const QByteArray brokenBytes = test::readFileBytes(broken);
    projects.listProjects(ansi);
    EXPECT_EQ(shownNames(), QStringList({"Broken (damaged)", "Site"}));
    EXPECT_FALSE(projects.openProjectAt(0, ansi));
    EXPECT_EQ(lastMessage(),
              "The project file " + broken +
                  " is damaged and was left as it is.\r\nFile contains binary data.");
    EXPECT_EQ(test::readFileBytes(broken), brokenBytes);
    // The lookup by name takes only real project files.
    ASSERT_TRUE(projects.openProjectAt(1, ansi));
    // The root tells the two files named Site apart: the foreign one has /elsewhere.
    EXPECT_EQ(projects.current().root, work("site"));
    EXPECT_EQ(projects.current().projectFile, projectPath("Site.zpj"));
}

TEST_F(ProjectsTest, WhileAMacroRecordsProjectsStayAsTheyAre) {
    // No line end, so the text after the insert below is easy to work out.
    const QString one = file("book/one.txt", "inserted");
    project("Book.zpj", {"Book", work("book"), "*.txt", true});
    project("Other.zpj", {"Other", work("book"), "*.txt", true});
    projects.listProjects(ansi);
    ASSERT_TRUE(open("Book"));
    ASSERT_TRUE(projects.openFileAt(0));
    macros.recording = true;
    // Refused is apart from a cancel by the user: the recording stops the close itself.
    EXPECT_EQ(projects.closeProject(true, ansi), CloseOutcome::Refused);
    EXPECT_FALSE(open("Other"));
    EXPECT_EQ(lastMessage(), "You're currently recording a macro.");
    EXPECT_EQ(projects.current().name, "Book");
    EXPECT_FALSE(projects.insertFileAt(0));
    EXPECT_EQ(host.box(slotOf(one))->text(), "inserted"); // unchanged
    macros.recording = false;
    // Insert replaces the active document's selection with the file's text.
    MemoryTextBox* box = host.box(slotOf(one));
    // Selects the first two characters, "in". Replacing them with the file's text gives "inserted"
    // followed by the remaining "serted". Inserting works although the file is open, which
    // openFileAt would refuse.
    box->setSelStart(0);
    box->setSelLength(2);
    ASSERT_TRUE(projects.insertFileAt(0));
    EXPECT_EQ(box->text(), "insertedserted");
}

TEST(ProjectDialogs, FileTypeChoicesAreTheFilterPatternsInLowerCase) {
    // The filter text alternates descriptions and patterns. The empty pattern after Nothing is
    // skipped, and a field with several patterns stays one choice.
    EXPECT_EQ(projectFileTypeChoices("Ascii Text (*.txt)|*.TXT|Nothing||Web|*.html;*.HTM|All|*.*"),
              QStringList({"*.txt", "*.html;*.htm", "*.*"}));
    // Twenty types make 40 fields, and the patterns are the even ones. Reading stops at field 32,
    // so 32 / 2 = 16 choices are left.
    QString many;
    for (int n = 1; n <= 20; ++n)
        many += QStringLiteral("Type %1|*.t%1|").arg(n);
    EXPECT_EQ(projectFileTypeChoices(many).size(), 16); // fields 2 to 32
}

TEST_F(ProjectsTest, InsertingWithNoDocumentOpenMakesOne) {
    file("book/one.txt", "from the file");
    project("Book.zpj", {"Book", work("book"), "*.txt", true});
    projects.listProjects(ansi);
    ASSERT_TRUE(open("Book"));
    // The case depends on there being no active document to insert into, so this is checked first.
    ASSERT_FALSE(session.documents.anyDocumentOpen());
    ASSERT_TRUE(projects.insertFileAt(0));
    ASSERT_EQ(session.activeDocument, 1);
    EXPECT_EQ(host.box(1)->text(), "from the file");
    // The new document belongs to the open project, just as one opened from the list does.
    EXPECT_EQ(session.documents.record(1).projectName, "Book");
}

} // namespace zentrel
