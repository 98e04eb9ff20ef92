// XTras: their strings read from the file without loading it (and bad files told apart), the
// active list and the menu it gives, a command run through the real test XTra with each kind
// of action, broken XTras reported, and the automation members through their C table.
#include "documents/document_fakes.h"
#include "documents/document_files.h"
#include "documents/document_windows.h"
#include "extensions/xtra_automation.h"
#include "extensions/xtra_menu.h"
#include "extensions/xtra_registry.h"
#include "extensions/xtra_run.h"
#include "search/results_list.h"
#include "support/test_env.h"
#include "xtras/probe_xtra.h"

#include <QDir>
#include <QFile>
#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::test;

namespace {

const QString TestXtras = QStringLiteral(ZENTREL_TEST_XTRA_DIR);
const QString SampleXtras = QStringLiteral(ZENTREL_SAMPLE_XTRA_DIR);
const QString Sep = QStringLiteral("\u02D9");

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A folder of the case with the named files, each a copy of `source` (or the given bytes).
QString xtraFolder(const QStringList& names, const QByteArray& bytes) {
    const QString folder = caseDir() + "/xtra";
    QDir().mkpath(folder);
    for (const QString& name : names)
        writeCaseFile("xtra/" + name, bytes);
    return folder;
}

TEST(XtraStrings, EntriesAreReadByIdAndBadEntriesSkipped) {
    QMap<int, QString> strings;
    const QByteArray block("ZXTRA1\0"
                           "1000=Name\0"
                           "2000=T\xC3\xADtle\0"
                           "noequals\0"
                           "x=1\0"
                           "=2\0"
                           "2001=a=b\0"
                           "2500=3",
                           sizeof("ZXTRA1\0"
                                  "1000=Name\0"
                                  "2000=T\xC3\xADtle\0"
                                  "noequals\0"
                                  "x=1\0"
                                  "=2\0"
                                  "2001=a=b\0"
                                  "2500=3") -
                               1);
    ASSERT_TRUE(parseXtraStrings(block, strings));
    EXPECT_EQ(strings.value(1000), "Name");
    EXPECT_EQ(strings.value(2000), QString::fromUtf8("T\xC3\xADtle"));
    EXPECT_EQ(strings.value(2001), "a=b");
    EXPECT_EQ(strings.value(2500), "3"); // the last entry needs no NUL
    EXPECT_EQ(strings.size(), 4);
    // Only 254 characters of a string count.
    QMap<int, QString> longOne;
    ASSERT_TRUE(
        parseXtraStrings(QByteArray("ZXTRA1\0", 7) + "3000=" + QByteArray(400, 'x'), longOne));
    EXPECT_EQ(longOne.value(3000).size(), 254);
    QMap<int, QString> none;
    EXPECT_FALSE(parseXtraStrings("ZXTRA2\0"
                                  "1000=x",
                                  none));
    EXPECT_FALSE(parseXtraStrings("", none));
}

TEST(XtraStrings, ReadFromTheFileWithoutLoadingIt) {
    const QString path = TestXtras + "/probe.xtr";
    const XtraInfo info = readXtraInfo(path);
    ASSERT_TRUE(info.error.isEmpty()) << info.error.toStdString();
    EXPECT_EQ(info.componentName, "Probe");
    EXPECT_EQ(info.className(), "Probe.clsMain");
    EXPECT_EQ(info.title, "&Probe");
    EXPECT_EQ(info.commandCount, 3);
    EXPECT_EQ(info.menuItemCount(), 3);
    EXPECT_EQ(info.commandCaption(3), "&Third");
    EXPECT_EQ(info.about, "The test XTra.");
    EXPECT_EQ(info.version, "0.1");
    EXPECT_EQ(info.fileName, "probe.xtr");
    // Reading the strings ran none of its code: the library is not loaded.
    EXPECT_EQ(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    // A file without a count has one command; a file with "0" too.
    const XtraInfo sample = readXtraInfo(SampleXtras + "/casetools.xtr");
    EXPECT_EQ(sample.title, "Case Tools");
    EXPECT_EQ(sample.menuItemCount(), 3);
    const XtraInfo noCount = readXtraInfo(TestXtras + "/nocreate.xtr");
    EXPECT_TRUE(noCount.error.isEmpty());
    EXPECT_EQ(noCount.menuItemCount(), 1);
    // Item 0 and at most 25 more.
    XtraInfo many = info;
    many.commandCount = 40;
    EXPECT_EQ(many.menuItemCount(), 26);
}

TEST(XtraStrings, DamagedAndForeignFilesAreToldNeverCrash) {
    const QByteArray good = fileBytes(TestXtras + "/probe.xtr");
    ASSERT_GT(good.size(), 1000);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray badOffsets = good;
    // The section table's offset pointed far past the end.
    const quint64 far = quint64(1) << 60;
    std::memcpy(badOffsets.data() + 0x28, &far, sizeof far);
    // The section names' index past the table.
    QByteArray badNames = good;
    const quint16 past = 0xFFFF;
    std::memcpy(badNames.data() + 0x3E, &past, sizeof past);
    const QByteArray noStrings =
        fileBytes(TestXtras + "/probe.xtr").replace("zentrel_xtra_strings", "zentrel_xtra_stringz");
    const std::vector<Case> cases = {
        {"text.xtr", "just some text\n"},   {"empty.xtr", {}},
        {"header-only.xtr", good.left(64)}, {"half.xtr", good.left(good.size() / 2)},
        {"offsets.xtr", badOffsets},        {"names.xtr", badNames},
        {"nostrings.xtr", noStrings},
    };
    for (const Case& c : cases) {
        const QString path = writeCaseFile(c.name, c.bytes);
        const XtraInfo info = readXtraInfo(path);
        EXPECT_FALSE(info.error.isEmpty()) << c.name;
        EXPECT_TRUE(info.title.isEmpty()) << c.name;
    }
    // Every cut of the file is read safely (the section table sits at its end).
    for (qsizetype size = 0; size < good.size(); size += 61)
        readXtraInfo(writeCaseFile("cut.xtr", good.left(size)));
    EXPECT_FALSE(readXtraInfo(caseDir() + "/missing.xtr").error.isEmpty());
}

TEST(XtraMenu, ActiveListAndTwelveActiveGiveTenSubmenus) {
    const QByteArray probe = fileBytes(TestXtras + "/probe.xtr");
    QStringList twelve;
    for (char c = 'l'; c >= 'a'; --c)
        twelve << QString(QChar(c)) + ".xtr";
    const QString folder = xtraFolder(twelve, probe);
    writeCaseFile("outside.xtr", probe);
    // Stored names in order; missing files and names outside the folder skipped.
    EXPECT_EQ(readActiveXtras("b.xtr/gone.xtr/a.xtr//../outside.xtr", folder),
              QStringList({"b.xtr", "a.xtr"}));
    EXPECT_EQ(readActiveXtras("", folder), QStringList());
    EXPECT_EQ(readActiveXtras(twelve.join('/'), folder).size(), 10); // reading stops at ten
    EXPECT_EQ(storedActiveXtras({"a.xtr", "b.xtr"}), "a.xtr/b.xtr");
    EXPECT_EQ(storedActiveXtras({}), "");
    // All twelve marked active: the first ten in alphabetical file order get a submenu.
    const QList<XtraInfo> menu = xtrasMenu(folder, twelve);
    ASSERT_EQ(menu.size(), 10);
    EXPECT_EQ(menu.front().fileName, "a.xtr");
    EXPECT_EQ(menu.back().fileName, "j.xtr");
    EXPECT_EQ(xtrasMenu(folder, {"c.xtr", "A.xtr"}).size(), 1); // compared exactly
    EXPECT_TRUE(xtrasMenu(caseDir() + "/nothing", twelve).isEmpty());
}

TEST(XtraRegistry, ClassesEnteredOnceAndBadLinesSkipped) {
    XtraInfo probe = readXtraInfo(TestXtras + "/probe.xtr");
    XtraInfo other = probe;
    other.componentName = "Other";
    other.fileName = "other.xtr";
    const QString path =
        writeCaseFile("xtras.registry", "junk line\n=x\nEmpty.clsMain=\nKept.clsMain=kept.xtr\n");
    XtraRegistry registry(path);
    EXPECT_FALSE(registry.isRegistered(probe));
    EXPECT_TRUE(registry.add(probe));
    EXPECT_TRUE(registry.add(other));
    EXPECT_TRUE(registry.add(probe)); // once
    EXPECT_TRUE(XtraRegistry(path).isRegistered(probe));
    EXPECT_EQ(readFileBytes(path),
              "Kept.clsMain=kept.xtr\nOther.clsMain=other.xtr\nProbe.clsMain=probe.xtr\n");
    // The class served by another file is not this file's registration.
    XtraInfo moved = probe;
    moved.fileName = "moved.xtr";
    EXPECT_FALSE(registry.isRegistered(moved));
    // No component name, or no place to write: told, nothing written.
    QString error;
    EXPECT_FALSE(registry.add(readXtraInfo(writeCaseFile("t.xtr", "text")), &error));
    EXPECT_FALSE(error.isEmpty());
    XtraRegistry nowhere(caseDir() + "/no/such/folder/xtras.registry");
    EXPECT_FALSE(nowhere.add(probe, &error));
    EXPECT_TRUE(error.contains("xtras.registry")) << error.toStdString();
}

// The program's documents with fake windows, the results list, and the runner over them,
// with the test XTra loaded by the test so its state stays between runs.
class XtraRunTest : public ::testing::Test {
protected:
    XtraRunTest()
        : host(session), files(session, host, prompts, options),
          windows(session, files, host, prompts, options, closeAll, macros),
          automation({session, host, windows, files, options, &results}),
          runner({session, host, windows, prompts, options, nullptr, automation}) {
        options.sound = true;
        library = dlopen(QFile::encodeName(TestXtras + "/probe.xtr").constData(), RTLD_NOW);
        EXPECT_NE(library, nullptr) << dlerror();
        probe = reinterpret_cast<ProbeStateFunction>(dlsym(library, "probeState"))();
        *probe = ProbeState{};
        info = readXtraInfo(TestXtras + "/probe.xtr");
    }
    ~XtraRunTest() override { dlclose(library); }

    int document(const QString& path, const QString& text, qsizetype start, qsizetype length) {
        const int slot = windows.newDocument();
        session.documents.record(slot).filePath = path;
        RichTextBox* box = host.textBox(slot);
        box->setText(text);
        box->setSelStart(start);
        box->setSelLength(length);
        return slot;
    }
    RichTextBox& box(int slot) { return *host.textBox(slot); }
    bool run(int command) { return runner.run(TestXtras, info, command); }

    DocumentSession session;
    FakeHost host;
    FakePrompts prompts;
    DocumentOptions options;
    DocumentFiles files;
    CloseAllFlags closeAll;
    MacroActivity macros;
    DocumentWindows windows;
    ResultsList results;
    XtraAutomation automation;
    XtraRunner runner;
    void* library = nullptr;
    ProbeState* probe = nullptr;
    XtraInfo info;
};

TEST_F(XtraRunTest, TheThirdItemGetsIndexTwoAndTheDocumentsValues) {
    const int slot = document("/notes/a.txt", "one\r\ntwo \u017E", 5, 3);
    session.documents.record(slot).modified = true;
    session.documents.record(slot).indentAmount = 4;
    session.documents.record(slot).indentChar = 32;
    session.documents.record(slot).format.lineEnds = LineEnds::Unix;
    probe->flags = -1;
    ASSERT_TRUE(run(2));
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(probe->commandIndex, 2);
    EXPECT_STREQ(probe->className, "Probe.clsMain");
    EXPECT_STREQ(probe->filePath, "/notes/a.txt");
    EXPECT_STREQ(probe->text, "one\r\ntwo \xC5\xBE");
    EXPECT_EQ(probe->selStart, 5);
    EXPECT_EQ(probe->selLength, 3);
    EXPECT_EQ(probe->modified, -1);
    EXPECT_EQ(probe->lineEnds, 1);
    EXPECT_EQ(probe->indentAmount, 4);
    EXPECT_EQ(probe->indentChar, 32);
    for (int r : probe->reserved)
        EXPECT_EQ(r, 0);
    EXPECT_EQ(probe->flagsIn, 0);
    EXPECT_EQ(probe->created, 1);
    EXPECT_EQ(probe->released, 1);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(XtraRunTest, ActionFlagsInTheirOrder) {
    const int first = document("", "alpha beta gamma", 6, 4);
    // 4 + 1: a new document holding the returned text, the first one untouched.
    probe->flags = 4 + 1;
    probe->returnText = "new \xC4\x8D text";
    ASSERT_TRUE(run(0));
    const int made = session.activeDocument;
    EXPECT_NE(made, first);
    EXPECT_EQ(box(made).text(), QString::fromUtf8("new \xC4\x8D text"));
    EXPECT_EQ(box(first).text(), "alpha beta gamma");
    EXPECT_EQ(probe->freed, 1); // the XTra's text went back to the XTra
    EXPECT_TRUE(host.log.contains(QStringLiteral("focus %1").arg(made)));

    // 2 + 8: the selection replaced, then the range the XTra gave back selected.
    host.focusWindow(first);
    session.activeDocument = first;
    probe->flags = 2 + 8;
    probe->returnText = "BETA!";
    probe->changeSelection = 1;
    probe->newSelStart = 6;
    probe->newSelLength = 5;
    ASSERT_TRUE(run(1));
    EXPECT_EQ(box(first).text(), "alpha BETA! gamma");
    EXPECT_EQ(box(first).selStart(), 6);
    EXPECT_EQ(box(first).selLength(), 5);
    EXPECT_TRUE(session.documents.record(first).modified);

    // A range past the end is kept inside the text.
    probe->flags = 8;
    probe->newSelStart = 3;
    probe->newSelLength = 1000;
    ASSERT_TRUE(run(0));
    EXPECT_EQ(box(first).selStart(), 3);
    EXPECT_EQ(box(first).selLength(), box(first).length() - 3);

    // -1: nothing, focus included, even with every other bit set.
    host.log.clear();
    probe->flags = -1;
    probe->changeSelection = 1;
    probe->newSelStart = 0;
    probe->newSelLength = 0;
    const int documents = session.documents.slotCount();
    ASSERT_TRUE(run(0));
    EXPECT_EQ(box(first).text(), "alpha BETA! gamma");
    EXPECT_EQ(box(first).selStart(), 3);
    EXPECT_EQ(session.documents.slotCount(), documents);
    EXPECT_TRUE(host.log.isEmpty()) << host.log.join("; ").toStdString();
}

TEST_F(XtraRunTest, WithNoDocumentTheArgumentsAreEmptyAndReplacingMakesOne) {
    probe->flags = 1;
    probe->returnText = "made";
    ASSERT_TRUE(run(0));
    EXPECT_STREQ(probe->filePath, "");
    EXPECT_STREQ(probe->text, "");
    EXPECT_EQ(probe->selStart, 0);
    EXPECT_EQ(probe->modified, 0);
    ASSERT_EQ(session.activeDocument, 1);
    EXPECT_EQ(box(1).text(), "made");
    // A NULL text replaces the selection with nothing.
    box(1).setSelStart(0);
    box(1).setSelLength(2);
    probe->flags = 2;
    probe->returnText = nullptr;
    ASSERT_TRUE(run(0));
    EXPECT_EQ(box(1).text(), "de");
}

TEST_F(XtraRunTest, BrokenXtrasAreReportedAndChangeNothing) {
    const int slot = document("", "kept", 0, 4);
    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {
        {"nocreate.xtr", "zentrelXtraCreate"},
        {"unresolved.xtr", "zentrelNoSuchFunction"},
    };
    for (const Case& c : cases) {
        prompts.messages.clear();
        const XtraInfo broken = readXtraInfo(TestXtras + "/" + c.file);
        EXPECT_FALSE(runner.run(TestXtras, broken, 0)) << c.file;
        ASSERT_EQ(prompts.messages.size(), 1u) << c.file;
        const QString text = prompts.messages.front().text;
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("\nCan't start XTra: ") + c.file))
            << text.toStdString();
        EXPECT_EQ(prompts.messages.front().style, style::Information);
    }
    EXPECT_EQ(prompts.beeps, 2);
    // Not an XTra at all, and a file that left the folder.
    prompts.messages.clear();
    const XtraInfo text = readXtraInfo(writeCaseFile("xtra/text.xtr", "text"));
    EXPECT_FALSE(runner.run(caseDir() + "/xtra", text, 0));
    XtraInfo gone = info;
    gone.fileName = "gone.xtr";
    EXPECT_FALSE(runner.run(TestXtras, gone, 0));
    XtraInfo outside = info;
    outside.fileName = "../test-xtra/probe.xtr";
    EXPECT_FALSE(runner.run(TestXtras, outside, 0));
    EXPECT_EQ(prompts.messages.size(), 3u);
    // The class name must be the component's: another one is not created.
    XtraInfo otherClass = info;
    otherClass.componentName = "Other";
    EXPECT_FALSE(runner.run(TestXtras, otherClass, 0));
    EXPECT_EQ(box(slot).text(), "kept");
    EXPECT_EQ(probe->calls, 0);
}

// The members called through the C table from inside the XTra's fMain.
TEST_F(XtraRunTest, AutomationMembersThroughTheirTable) {
    document("", "closed", 0, 0);
    document("", "unsaved", 0, 0);
    const QString path = writeCaseFile("a.txt", "file text");
    const int slot3 = document(path, "file text", 0, 0);
    session.documents.record(1).modified = false;
    ASSERT_TRUE(windows.close(1));
    host.focusWindow(2);
    session.activeDocument = 2;
    struct Seen {
        QString all, project;
        int activateClosed = 1, activateThird = 0;
        int init = 0, add = 0, addEmpty = 0;
        int selEnd = 0, selBad = 0;
    } seen;
    probe->user = &seen;
    probe->during = [](const ZentrelAutomation* a, void* user) {
        auto& s = *static_cast<Seen*>(user);
        char* all = a->fGetAllDocuments(a->context);
        s.all = QString::fromUtf8(all);
        a->freeText(all);
        char* project = a->fGetCurrentProject(a->context);
        s.project = QString::fromUtf8(project);
        a->freeText(project);
        s.activateClosed = a->fActivateDocument(a->context, 1);
        s.activateThird = a->fActivateDocument(a->context, 3);
        const QByteArray headers =
            QStringLiteral("File%1Line%1Text").arg(QString::fromUtf8(a->sep)).toUtf8();
        s.init = a->fInitializeResults(a->context, headers.constData());
        for (const char* row : {"first", "second", "third"})
            s.add += a->fResultsAddEntry(a->context, 0, row, -1, -1);
        s.addEmpty = a->fResultsAddEntry(a->context, 1, "", 5, 5);
        s.selEnd = a->fSetSelection(a->context, 9, 0);
        s.selBad = a->fSetSelection(a->context, 10, 0);
    };
    host.projectName = "Site";
    probe->flags = -1;
    ASSERT_TRUE(run(0));
    // Slot 1 closed, the unsaved document in 2, the file in 3.
    EXPECT_EQ(seen.all, "*" + Sep + "2" + Sep + path + Sep + "3" + Sep);
    EXPECT_EQ(seen.project, "Site");
    EXPECT_EQ(seen.activateClosed, 0);
    EXPECT_EQ(seen.activateThird, -1);
    EXPECT_EQ(session.activeDocument, slot3);
    EXPECT_EQ(seen.init, -1);
    EXPECT_EQ(results.columns(), QStringList({"File", "Line", "Text"}));
    EXPECT_EQ(seen.add, -3);
    EXPECT_EQ(seen.addEmpty, -1);
    ASSERT_EQ(results.count(), 3);
    EXPECT_EQ(results.rows().at(0).texts.front(), "third");
    EXPECT_EQ(results.rows().at(2).texts.front(), "first");
    EXPECT_EQ(seen.selEnd, -1);
    EXPECT_EQ(seen.selBad, 0);
    EXPECT_EQ(box(slot3).selStart(), 9);
    EXPECT_EQ(box(slot3).selLength(), 0);
}

TEST_F(XtraRunTest, AutomationMembersEdgeCases) {
    const int first = document("", "0123456789", 0, 0);
    const QString path = writeCaseFile("b.txt", "bee");
    const int second = document(path, "bee", 0, 0);
    // Headers beginning with SEP give no column; rows keep their positions in their key.
    EXPECT_TRUE(automation.initializeResults(Sep + "File"));
    EXPECT_TRUE(results.columns().isEmpty());
    EXPECT_TRUE(automation.initializeResults("File" + Sep + "Line"));
    EXPECT_TRUE(automation.resultsAddEntry(1, "a" + Sep + "1", -1, 7));
    EXPECT_TRUE(automation.resultsAddEntry(1, "b" + Sep + "2", 10, -1));
    EXPECT_TRUE(automation.resultsAddEntry(1, "c", 10, 3));
    EXPECT_EQ(results.rows().at(0).key, "f0");
    EXPECT_EQ(results.rows().at(1).key, QString("f1") + QChar(0) + "10");
    EXPECT_EQ(results.rows().at(2).key, QString("f2") + QChar(0) + "10" + QChar(0) + "3");
    EXPECT_EQ(results.rows().at(1).texts, QStringList({"b", "2"}));
    // A length past the end applies only the start.
    host.focusWindow(first);
    session.activeDocument = first;
    EXPECT_TRUE(automation.setSelection(4, 100));
    EXPECT_EQ(box(first).selStart(), 4);
    EXPECT_EQ(box(first).selLength(), 0);
    EXPECT_FALSE(automation.setSelection(-1, 0));
    // Text of the active document with lAct 1: changed, no focus moved.
    host.log.clear();
    EXPECT_TRUE(automation.setText(0, "new", false, true));
    EXPECT_EQ(box(first).text(), "new");
    EXPECT_TRUE(session.documents.record(first).modified);
    EXPECT_FALSE(host.log.join(";").contains("focus"));
    // Another document's text, given the focus; rich text read as its plain text.
    EXPECT_TRUE(automation.setText(second, "{\\rtf1 Hello\\par World}", true, true));
    EXPECT_EQ(box(second).text(), "Hello\r\nWorld");
    EXPECT_EQ(session.activeDocument, second);
    EXPECT_FALSE(automation.setText(9, "x", false, false));
    // A file already open: its document's number, no message.
    host.focusWindow(first);
    session.activeDocument = first;
    EXPECT_EQ(automation.openFile(path), second);
    EXPECT_TRUE(prompts.messages.empty());
    // A file that cannot be opened: told, the active document's number back.
    EXPECT_EQ(automation.openFile(caseDir() + "/none.txt"), first);
    EXPECT_EQ(prompts.messages.size(), 1u);
    const int made = automation.createNewFile();
    EXPECT_EQ(made, session.activeDocument);
    EXPECT_NE(made, first);
    EXPECT_FALSE(automation.activateDocument(0));
    EXPECT_FALSE(automation.activateDocument(99));
}

} // namespace
