// Opening, saving and reloading documents on real files in the case's folder.
#include "documents/document_files.h"

#include "documents/document_fakes.h"
#include "support/test_env.h"

#include "documents/qt_printers.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <ostream>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace zentrel {
namespace {

using test::readFileBytes;
using test::writeCaseFile;

// Runs DocumentFiles against real files, with the windows and the user's answers replaced by
// fakes. A test sets the options or the next answer, calls the operation, and then looks at the
// disk, the record, the control's text, the host's log and the messages. The options are held by
// reference, so a change applies to the next call.
class DocumentFilesTest : public ::testing::Test {
protected:
    // The start-up state: the untouched empty "Document:1".
    void startWithBlankDocument() {
        // The same steps as for a new document: a slot, its window, then the defaults. The flag is
        // what allows the next open to take this document's place, and the log is cleared so that
        // tests see the lines of their own calls.
        const int slot = session.documents.findFreeSlot();
        host.createWindow(slot);
        files.initDocument(slot);
        session.blankStartDocument = true;
        host.log.clear();
    }
    int open(const QString& path) {
        // 0 stands for a failed open, as real slots start at 1.
        return files.openFile(path) ? session.documents.findOpenPath(path) : 0;
    }
    DocumentRecord& record(int slot) { return session.documents.record(slot); }
    // Replaces the whole text. It goes through the control's change event, so the record becomes
    // modified outside a load and the text counts as the user's.
    void edit(int slot, const QByteArray& utf8) { host.box(slot)->setUtf8(utf8); }
    QStringList folderEntries(const QString& folder) {
        // Hidden files are listed as well, so that temporary names beginning with a dot can't go
        // unnoticed. Subfolders are left out, and the order is by name.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }
    QString lastMessage() { return prompts.messages.empty() ? "" : prompts.messages.back().text; }

    DocumentSession session;
    test::FakeHost host{session};
    test::FakePrompts prompts;
    DocumentOptions options;
    DocumentFiles files{session, host, prompts, options};
};

TEST_F(DocumentFilesTest, UntouchedStartDocumentIsReplacedThenTheNextFileGetsSlotTwo) {
    startWithBlankDocument();
    const QString a = writeCaseFile("a.txt", "alpha\n");
    const QString b = writeCaseFile("b.txt", "beta\n");

    // The file takes over slot 1 and its window instead of getting a second one, and the
    // selector's first entry is replaced rather than added to.
    EXPECT_EQ(open(a), 1);
    EXPECT_EQ(host.windows.size(), 1u);
    EXPECT_EQ(host.box(1)->utf8(), "alpha\r\n");
    EXPECT_EQ(host.caption(1), "a.txt");
    EXPECT_FALSE(session.blankStartDocument);
    EXPECT_TRUE(host.log.contains("selector 1 a.txt replaces"));
    EXPECT_TRUE(host.log.contains("state Activate"));

    EXPECT_EQ(open(b), 2);
    EXPECT_EQ(host.windows.size(), 2u);
    EXPECT_EQ(session.activeDocument, 2);
}

TEST_F(DocumentFilesTest, StartDocumentIsKeptOnceItHasAFileOrWasChanged) {
    for (const bool hasFile : {true, false}) {
        SCOPED_TRACE(hasFile ? "has_file_path" : "modified");
        // Every pass needs its own session, host and files object, because a start document can be
        // replaced just once and the slots must begin at 1 again. The prompts and options are
        // shared.
        DocumentSession fresh;
        test::FakeHost freshHost{fresh};
        DocumentFiles freshFiles{fresh, freshHost, prompts, options};
        fresh.documents.findFreeSlot();
        freshHost.createWindow(1);
        freshFiles.initDocument(1);
        fresh.blankStartDocument = true;
        // The flag is still set in both passes. A file path in the record or changed text is each
        // enough by itself to keep the start document, so the opened file goes to slot 2.
        if (hasFile)
            fresh.documents.record(1).filePath = writeCaseFile("saved.txt", "");
        else
            freshHost.box(1)->setUtf8("typed");
        ASSERT_TRUE(freshFiles.openFile(writeCaseFile("next.txt", "x")));
        EXPECT_EQ(freshHost.windows.size(), 2u);
        EXPECT_EQ(fresh.documents.findOpenPath(test::caseDir() + "/next.txt"), 2);
    }
}

TEST_F(DocumentFilesTest, LoadingIsNotAnEditAndTheFlagIsClearedAfterwards) {
    const QString path = writeCaseFile("notes.txt", "one\rtwo\r");
    const int slot = open(path);
    ASSERT_EQ(slot, 1);
    // FakeWindowEvents sorts changes by textLoading at the moment they arrive: the load has to set
    // the flag before it fills the control and clear it afterwards, or the loaded text would be
    // counted as typing.
    EXPECT_GT(host.events(slot)->loadingChanges, 0);
    EXPECT_EQ(host.events(slot)->userChanges, 0);
    EXPECT_FALSE(session.textLoading);
    EXPECT_FALSE(record(slot).modified);
    // The loaded text is the undo history's base: nothing before it to go back to.
    EXPECT_FALSE(session.documents.history(slot).undo(*host.box(slot)));
    EXPECT_EQ(host.box(slot)->utf8(), "one\r\ntwo\r\n");
    EXPECT_EQ(record(slot).filePath, path);
    // The control shows CR LF whatever the file had; the format remembers that the file used
    // single CR, which a save needs in order to write it back.
    EXPECT_EQ(record(slot).format.lineEnds, LineEnds::Mac);
    EXPECT_TRUE(
        QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4}$").match(record(slot).fileDate).hasMatch());
    EXPECT_TRUE(
        QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(record(slot).fileTime).hasMatch());
    EXPECT_TRUE(host.log.contains("state FileOpen"));
    EXPECT_TRUE(host.log.contains("recent " + path));
}

TEST_F(DocumentFilesTest, AlreadyOpenFileIsReportedAndNotOpenedTwice) {
    options.sound = true;
    const QString path = writeCaseFile("a.txt", "a");
    open(path);
    files.openFiles(path, true);
    EXPECT_EQ(host.windows.size(), 1u);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(lastMessage(), "File " + path + " already open.");
    EXPECT_EQ(prompts.messages.back().style, 16);
    EXPECT_EQ(prompts.beeps, 1);

    // The same call without reporting: neither a message nor a second window.
    files.openFiles(path, false);
    EXPECT_EQ(host.windows.size(), 1u);
    EXPECT_EQ(prompts.messages.size(), 1u) << "without report the open file is skipped quietly";
}

TEST_F(DocumentFilesTest, NamesDifferingInCaseAreTwoDocuments) {
    const QString upper = writeCaseFile("Notes.txt", "upper");
    const QString lower = writeCaseFile("notes.txt", "lower");
    // Paths are compared with case, as the file system does, so the second name is neither taken
    // for the first nor reported as open.
    EXPECT_EQ(open(upper), 1);
    EXPECT_EQ(open(lower), 2);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DocumentFilesTest, MultipleSelectionOpensLastFirstAndSkipsTheOpenOne) {
    const QString a = writeCaseFile("a.txt", "a");
    const QString b = writeCaseFile("b.txt", "b");
    const QString c = writeCaseFile("c.txt", "c");
    open(b);
    prompts.openAnswer = {a, b, c};
    options.filters = {"Text (*.txt)|*.txt"};
    // An empty name brings up the Open dialog, whose answer is the selection set above. The filter
    // it receives is the configured one with an entry for backup files added.
    files.openFiles("", true);
    EXPECT_EQ(prompts.lastOpen.filter, "Text (*.txt)|*.txt|Backup files (*.BAK)|*.BAK");
    EXPECT_TRUE(prompts.lastOpen.multiple);
    // Taken from the end: c.txt gets slot 2, b.txt already sits in slot 1 and is reported, and
    // a.txt gets slot 3.
    EXPECT_EQ(session.documents.findOpenPath(c), 2);
    EXPECT_EQ(session.documents.findOpenPath(a), 3);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(lastMessage(), "File " + b + " already open.");

    // The same selection handed over as one text: folder, then names, NUL-separated.
    const QString x = writeCaseFile("x.txt", "x");
    const QString y = writeCaseFile("y.txt", "y");
    // The text is split at the NUL characters: its first part is the folder and the others are
    // names in it. The order is again from the end, so y.txt comes before x.txt.
    files.openFiles(test::caseDir() + QChar(0) + "x.txt" + QChar(0) + "y.txt", true);
    EXPECT_EQ(session.documents.findOpenPath(y), 4);
    EXPECT_EQ(session.documents.findOpenPath(x), 5);
}

TEST_F(DocumentFilesTest, MissingFileIsReportedAndGetsNoWindow) {
    const QString path = test::caseDir() + "/missing.txt";
    EXPECT_FALSE(files.openFile(path));
    EXPECT_TRUE(host.windows.empty());
    EXPECT_EQ(lastMessage(), "Can't open file: " + path + "\r\nFile not Found.");
    EXPECT_EQ(prompts.messages.back().style, 64);
}

TEST_F(DocumentFilesTest, FolderIsNotOpenedAsAFile) {
    // A folder can be found on the disk but not read as text; it is refused before a window is
    // made, with one message.
    EXPECT_FALSE(files.openFile(test::caseDir()));
    EXPECT_TRUE(host.windows.empty());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(lastMessage(), "Can't open file: " + test::caseDir() + "\r\nPermission denied.");
}

// Makes a FIFO, and a thread that opens its writing end after a while: an open that waits
// for a writer is then released rather than hanging the test, and is seen to have taken long.
class FifoWithLateWriter {
public:
    explicit FifoWithLateWriter(const QString& path) : path_(path) {
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
        // Started in the constructor's body, when path_ and done_ already exist, since the thread
        // reads both.
        writer_ = std::thread([this] {
            // Waits up to 200 times 10 ms, about two seconds, and ends early once done_ is set.
            for (int i = 0; i < 200 && !done_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // O_NONBLOCK keeps this thread from hanging: without a reader the open fails at once.
            // If the program is stuck opening the pipe for reading, this open succeeds and lets it
            // go on.
            const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~FifoWithLateWriter() {
        // Cuts the wait short. The join has to come before the members go, because the thread uses
        // them, and destroying a thread that was not joined ends the program.
        done_ = true;
        writer_.join();
    }

private:
    QString path_;
    std::atomic<bool> done_{false};
    std::thread writer_;
};

// Pipes, devices and sockets are refused at once, before a byte is read and before a window
// is made: a pipe without a writer never blocks the program, /dev/zero is never read.
TEST_F(DocumentFilesTest, OnlyRegularFilesAreOpened) {
    const QString fifo = test::caseDir() + "/pipe";
    const FifoWithLateWriter writer(fifo);
    const QString socket = test::caseDir() + "/socket";
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed first and filled to one byte less than its size, so the path stays terminated by a
    // NUL even if it had to be cut.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(socket).constData(),
                 sizeof(address.sun_path) - 1);
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // A link with a harmless name, to show that what it leads to decides and not the name or the
    // link itself.
    const QString linkToZero = test::caseDir() + "/zero.txt";
    QFile::link("/dev/zero", linkToZero);
    for (const QString& path : {fifo, QString("/dev/zero"), linkToZero, socket}) {
        SCOPED_TRACE(path.toStdString());
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(files.openFile(path));
        // The late writer would free a blocked open after about two seconds, so an open that waits
        // for it fails this limit of one second.
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_TRUE(host.windows.empty());
        EXPECT_EQ(lastMessage(), "Can't open file: " + path +
                                     "\r\nNot a regular file: devices, pipes and sockets are not "
                                     "read.");
    }
    ::close(listening);
}

// A load that runs out of memory ends nothing: the new window goes, the other documents keep
// their unsaved text, and error 7 is reported with what it means.
TEST_F(DocumentFilesTest, OpenThatRunsOutOfMemoryLeavesTheOtherDocuments) {
    const int kept = open(writeCaseFile("kept.txt", "kept\n"));
    edit(kept, "unsaved");
    // Applies to windows made from here on; the document opened above keeps its ordinary control
    // and its text.
    host.loadsRunOutOfMemory = true;
    const QString path = writeCaseFile("big.txt", "big\n");
    EXPECT_FALSE(files.openFile(path));
    EXPECT_EQ(host.windows.size(), 1u);
    EXPECT_EQ(session.documents.findOpenPath(path), 0);
    EXPECT_EQ(host.box(kept)->utf8(), "unsaved");
    EXPECT_TRUE(record(kept).modified);
    // The load ended with an exception, yet the loading flag must be cleared, or later typing
    // would be taken for loading.
    EXPECT_FALSE(session.textLoading);
    EXPECT_EQ(lastMessage(), "Error opening " + path + "\r\nThere is not enough memory for this.");
    EXPECT_EQ(prompts.messages.back().style, 16);

    // A reload that runs out of memory keeps the text it had.
    host.loadsRunOutOfMemory = false;
    const int reloaded = open(writeCaseFile("again.txt", "first\n"));
    edit(reloaded, "edited");
    // Swaps the control under the open document. loadUtf8() of this one throws, but setUtf8()
    // works as usual, so the text can be put back before the reload is tried.
    host.windows[reloaded].box = std::make_unique<test::OutOfMemoryTextBox>();
    host.box(reloaded)->setUtf8("edited");
    EXPECT_FALSE(files.reloadDocument(reloaded));
    EXPECT_EQ(host.box(reloaded)->utf8(), "edited");
    EXPECT_TRUE(lastMessage().endsWith("\r\nThere is not enough memory for this."));
}

// A file whose text the control could never hold is refused before a byte is read.
TEST_F(DocumentFilesTest, FileLargerThanTheControlTakesIsRefusedBeforeReading) {
    const QString path = test::caseDir() + "/huge.txt";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 6 GiB. The cast comes before the shift because 6 << 30 does not fit into an int.
        ASSERT_TRUE(file.resize(qint64(6) << 30)); // sparse: no disk is used
    }
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(files.openFile(path));
    // Together with the missing window, the short time shows that the refusal rests on the size
    // and not on an attempt to read the file.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(host.windows.empty());
    EXPECT_EQ(lastMessage(), "Error opening " + path + "\r\nThere is not enough memory for this.");
}

// An open plans the file in one pass and loads it in a second; the window is made in
// between. A file changed then is read again whole, so the text and its format agree.
TEST_F(DocumentFilesTest, FileChangedBetweenTheTwoPassesIsReadAgainWhole) {
    const QString path = writeCaseFile("a.txt", "one\ntwo\n");
    // Eight bytes before and eight after, so the size can't give the change away; what differs is
    // the line ends and the missing last one.
    host.whileCreatingWindow = [&] { writeCaseFile("a.txt", "one\r\ntwo"); }; // same size
    const int slot = open(path);
    ASSERT_EQ(slot, 1);
    EXPECT_EQ(host.box(slot)->utf8(), "one\r\ntwo");
    // The line ends come from the second reading. Had the plan from the first pass been kept, the
    // record would say LF for a text that now has CR LF, and the next save would write the wrong
    // ones.
    EXPECT_EQ(record(slot).format, (TextFileFormat{FileEncoding::Utf8, LineEnds::Dos}));
    EXPECT_FALSE(record(slot).modified);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DocumentFilesTest, FileGoneBeforeItsSecondPassIsReportedAndGetsNoWindow) {
    const QString path = writeCaseFile("a.txt", "one\ntwo\n");
    // The file is changed and then replaced by a folder of the same name, so that the second
    // reading meets something it can't read at all.
    host.whileCreatingWindow = [&] {
        writeCaseFile("a.txt", "changed\n");
        QFile::remove(path);
        QDir().mkdir(path);
    };
    EXPECT_FALSE(files.openFile(path));
    EXPECT_TRUE(host.windows.empty());
    // The window had already been made when the load failed, so both it and the slot must be given
    // back, and the loading flag cleared.
    EXPECT_TRUE(record(1).closed);
    EXPECT_FALSE(session.textLoading);
    EXPECT_EQ(lastMessage(), "Error opening " + path + "\r\nPermission denied.");
}

TEST_F(DocumentFilesTest, WindowThatCannotBeShownFreesItsSlot) {
    // createWindow() now returns null. The slot was taken before that call, so the open has to
    // free it again, and it adds no message of its own.
    host.refuseWindows = true;
    host.activeWindow = 0;
    EXPECT_FALSE(files.openFile(writeCaseFile("a.txt", "a")));
    EXPECT_TRUE(record(1).closed);
    EXPECT_EQ(session.activeDocument, 0);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DocumentFilesTest, FileWithNulBytesOpensAsCharactersAndSavesBackExactly) {
    // The length is given because the text holds NUL bytes: without it the array would end after
    // "MZ".
    const QByteArray bytes("MZ\0\x01\x8A\r\n\0", 8);
    const QString path = writeCaseFile("tool.bin", bytes);
    const int slot = open(path);
    ASSERT_EQ(slot, 1);
    EXPECT_TRUE(record(slot).format.readAsBytes);
    // A file with NUL bytes is read byte by byte, one character for one byte. Eight characters
    // make nine bytes in UTF-8, as 0x8A becomes Š, and saving turns each character back into its
    // byte.
    EXPECT_EQ(host.box(slot)->utf8().size(), 9) << "eight characters, Š taking two bytes";
    options.backup.backupOnSave = false;
    ASSERT_TRUE(files.saveDocument(path, slot));
    EXPECT_EQ(readFileBytes(path), bytes);
}

// The file is read in chunks of TextFileChunkBytes; a pair whose last byte is 0x0D ending on
// the first chunk's border once made the file open as single bytes.
TEST_F(DocumentFilesTest, Utf16BigEndianPairOnTheReadBorderOpensAsUtf16AndSavesAsItWas) {
    QByteArray bytes("\xFE\xFF");
    while (bytes.size() < TextFileChunkBytes - 4)
        bytes.append("\0a\0\n", 4);
    // The mark of two bytes plus groups of four overshoots the wanted length by two. Cutting those
    // off removes one whole "\n" unit, so the text still ends on a complete character.
    bytes.truncate(TextFileChunkBytes - 4);
    // The surrogate pair D83D DC0D fills the last four bytes of the first chunk, which therefore
    // ends in 0x0D, the low half of a unit and no carriage return. The "z" opens the next chunk.
    bytes.append("\xD8\x3D\xDC\x0D\0z", 6); // U+1F40D across bytes 8 MiB - 4 .. 8 MiB
    const QString path = writeCaseFile("snake.txt", bytes);
    const int slot = open(path);
    ASSERT_NE(slot, 0);
    EXPECT_EQ(record(slot).format.encoding, FileEncoding::Utf16BeWithBom);
    EXPECT_FALSE(record(slot).format.readAsBytes);
    EXPECT_TRUE(host.box(slot)->utf8().endsWith("\xF0\x9F\x90\x8Dz"));
    options.backup.backupOnSave = false;
    ASSERT_TRUE(files.saveDocument(path, slot));
    // Compared with == inside EXPECT_TRUE, so that a difference does not print two texts of 8 MiB.
    EXPECT_TRUE(readFileBytes(path) == bytes);
}

// --- Saving and backups ---

TEST_F(DocumentFilesTest, BackupsKeepThePreviousVersionAndNeverTheDocumentItself) {
    struct Row {
        const char* name;
        const char* file;
        BackupPlace place;
        const char* folder;  // backup folder inside the row's folder ("." = the row's own)
        const char* backup;  // expected backup, relative to the row's folder; "" = none
        QStringList entries; // everything left in the row's folder
    };
    // The extension is replaced from the first dot on, so archive.tar.gz gives archive.BAK. A name
    // without a dot, a file that is its own backup, and a backup folder that is the file's own
    // folder give no backup, since the copy would have no name of its own.
    const Row rows[] = {
        {"report_txt",
         "report.txt",
         BackupPlace::WithExtension,
         "",
         "report.BAK",
         {"report.BAK", "report.txt"}},
        {"archive_tar_gz",
         "archive.tar.gz",
         BackupPlace::WithExtension,
         "",
         "archive.BAK",
         {"archive.BAK", "archive.tar.gz"}},
        {"no_dot_no_backup", "Makefile", BackupPlace::WithExtension, "", "", {"Makefile"}},
        {"named_like_its_backup", "x.BAK", BackupPlace::WithExtension, "", "", {"x.BAK"}},
        {"into_folder",
         "report.txt",
         BackupPlace::InFolder,
         "old",
         "old/report.txt",
         {"report.txt"}},
        {"folder_is_its_own", "report.txt", BackupPlace::InFolder, ".", "", {"report.txt"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString dir = test::caseDir() + "/" + row.name;
        const QString path = writeCaseFile(QString(row.name) + "/" + row.file, "old\n");
        // Made for all rows to keep them alike. It does not show up in entries, which lists files
        // and not folders.
        QDir(dir).mkpath("old");
        options.backup.place = row.place;
        options.backup.folder = dir + "/" + row.folder;
        const int slot = open(path);
        ASSERT_NE(slot, 0);
        edit(slot, "new\r\n");
        ASSERT_TRUE(files.saveDocument(path, slot));
        // The edit used CR LF, but the file was loaded with LF and is written that way.
        EXPECT_EQ(readFileBytes(path), "new\n");
        if (*row.backup) {
            EXPECT_EQ(readFileBytes(dir + "/" + row.backup), "old\n");
        }
        EXPECT_EQ(folderEntries(dir), row.entries);
        EXPECT_FALSE(record(slot).modified);
    }
    // Checked after all rows: where no backup is possible, the save goes ahead without telling the
    // user.
    EXPECT_TRUE(prompts.messages.empty()) << lastMessage().toStdString();
}

TEST_F(DocumentFilesTest, SaveKeepsPermissionsAndRefreshesTheRecord) {
    options.fullPathInTitleBar = true;
    options.clearUndoOnSave = true;
    const QString path = writeCaseFile("report.txt", "old\n");
    // Mode 0640, unlike what a newly made file would usually get, so a save that replaced the file
    // without copying the mode would show.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup);
    const int slot = open(path);
    edit(slot, "new\r\n");
    // Entered by hand, because the fake window's change handler marks and counts changes but does
    // not write them to the undo history. Without it canUndo() would be false from the start and
    // prove nothing.
    session.documents.history(slot).recordChange(TextChange{0, {}, QStringLiteral("new")}, {3, 0},
                                                 false);
    host.log.clear();
    ASSERT_TRUE(files.saveDocument(path, slot));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The title shows the whole path because of the option set above; with the default it is the
    // name alone.
    EXPECT_EQ(host.caption(slot), path);
    // ClearUndo: the saved text is the history's base.
    EXPECT_FALSE(session.documents.history(slot).canUndo());
    EXPECT_TRUE(host.log.contains("state SelChange"));
    EXPECT_TRUE(host.log.contains("recent " + path));
    const QDateTime modified = QFileInfo(path).lastModified();
    EXPECT_EQ(record(slot).fileTime, modified.toString("HH:mm:ss"));
}

// What a save must keep of a file: who owns it, its mode and attributes, and its inode when
// it has other names.
struct FileFacts {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    ino_t inode = 0;
    nlink_t links = 0;
    std::map<std::string, std::string> attributes;
    // Compares every field, attributes included, so a test can check all that a save must keep
    // with one comparison of before and after.
    friend bool operator==(const FileFacts&, const FileFacts&) = default;
};

// GoogleTest finds this by its name and uses it when a comparison fails. The mode is printed in
// octal, and attributes by size, since their values may be binary.
void PrintTo(const FileFacts& f, std::ostream* os) {
    *os << "{owner " << f.owner << ", group " << f.group << ", mode " << std::oct << f.mode
        << std::dec << ", inode " << f.inode << ", links " << f.links << ", attributes";
    for (const auto& [name, value] : f.attributes)
        *os << " " << name << "(" << value.size() << " bytes)";
    *os << "}";
}

FileFacts factsOf(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    FileFacts facts;
    struct stat st {};
    // A file that can't be examined gives facts that are all zero instead of ending the test here.
    if (::stat(name.constData(), &st) != 0)
        return facts;
    // The mask 07777 keeps the setuid, setgid and sticky bits besides the permissions, and drops
    // the file type.
    facts = {st.st_uid, st.st_gid, st.st_mode & 07777, st.st_ino, st.st_nlink, {}};
    char list[4096];
    const ssize_t size = ::listxattr(name.constData(), list, sizeof list);
    // The list is a row of names, each ended by a NUL: after "user.origin" with its 11 letters the
    // next begins at 12. A failed call gives -1, and then the loop does not run.
    for (ssize_t at = 0; at < size; at += ssize_t(std::strlen(list + at)) + 1) {
        char value[4096];
        const ssize_t n = ::getxattr(name.constData(), list + at, value, sizeof value);
        // A failed read returns -1, which as a size would be enormous; it is stored as an empty
        // value instead.
        facts.attributes[list + at] = std::string(value, size_t(std::max<ssize_t>(n, 0)));
    }
    return facts;
}

// An access list in the system's stored form: owner rw, user `uid` r, owning group r, mask
// r, others nothing.
QByteArray accessListGivingReadTo(uid_t uid) {
    QByteArray acl;
    // Lowest byte first whatever the machine's order, so 2 becomes 02 00 00 00.
    auto add32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            acl.append(char(v >> (8 * i)));
    };
    // Eight bytes: two of tag, two of permissions and four of id, lowest byte first. With the
    // version in front, the five entries below make 44 bytes.
    auto entry = [&](quint16 tag, quint16 perm, quint32 id) {
        acl.append(char(tag & 0xFF)).append(char(tag >> 8));
        acl.append(char(perm & 0xFF)).append(char(perm >> 8));
        add32(id);
    };
    add32(2); // version
    // Entries that name no particular user carry 0xFFFFFFFF in place of an id; the one for the
    // named user holds uid.
    entry(0x01, 6, 0xFFFFFFFF);
    entry(0x02, 4, uid);
    entry(0x04, 4, 0xFFFFFFFF);
    entry(0x10, 4, 0xFFFFFFFF);
    entry(0x20, 0, 0xFFFFFFFF);
    return acl;
}

// Saved by root, a file keeps the owner, group, mode (setuid and setgid bits too), extended
// attributes and access list it had, and a file with a second name stays that one file.
TEST_F(DocumentFilesTest, SaveKeepsOwnerModeAttributesAndLinks) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file another user's ownership needs root";
    struct Row {
        const char* name;
        mode_t mode;
        bool secondName;
        bool accessList;
    };
    const Row rows[] = {
        {"another_users_file", 0640, false, false},
        {"setuid_and_setgid", 06755, false, false},
        {"access_list", 0640, false, true},
        {"hard_link", 0644, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = writeCaseFile(QString(row.name) + "/report.txt", "old\n");
        const QByteArray name = QFile::encodeName(path);
        // The owner is changed before the mode because Linux clears the setuid and setgid bits of
        // an executable file on chown, even for root. The other way round, the second row would
        // lose its 06755.
        ASSERT_EQ(::chown(name.constData(), test::OtherUser, test::OtherGroup), 0);
        ASSERT_EQ(::chmod(name.constData(), row.mode), 0);
        ASSERT_EQ(::setxattr(name.constData(), "user.origin", "scanner", 7, 0), 0);
        if (row.accessList) {
            const QByteArray acl = accessListGivingReadTo(4242);
            ASSERT_EQ(::setxattr(name.constData(), "system.posix_acl_access", acl.constData(),
                                 size_t(acl.size()), 0),
                      0);
        }
        const QString other = test::caseDir() + "/" + row.name + "/other name.txt";
        if (row.secondName) {
            ASSERT_EQ(::link(name.constData(), QFile::encodeName(other).constData()), 0);
        }
        // Taken after all preparations, since a hard link raises the link count and the access
        // list is an attribute too.
        const FileFacts before = factsOf(path);
        const int slot = open(path);
        ASSERT_NE(slot, 0);
        edit(slot, "new\r\n");
        ASSERT_TRUE(files.saveDocument(path, slot)) << lastMessage().toStdString();
        EXPECT_EQ(readFileBytes(path), "new\n");
        FileFacts after = factsOf(path);
        if (!row.secondName) {
            // A file with a single name is written anew beside the old one and renamed over it, so
            // its inode must differ. The old number is then copied in so that the comparison below
            // covers everything else.
            EXPECT_NE(after.inode, before.inode) << "replaced by a rename";
            after.inode = before.inode;
        } else {
            // With a second name a rename would split the two, so the file is written in place:
            // the other name shows the new text, and inode and link count must stay equal in the
            // comparison below.
            EXPECT_EQ(readFileBytes(other), "new\n");
        }
        EXPECT_EQ(after, before);
        EXPECT_EQ(readFileBytes(test::caseDir() + "/" + row.name + "/report.BAK"), "old\n");
        // Closes the document by hand, so that the next row starts without windows or taken slots.
        host.windows.clear();
        session.documents.freeSlot(slot);
    }
    EXPECT_TRUE(prompts.messages.empty()) << lastMessage().toStdString();
}

// A group member may write another user's file but not give a new file that user's
// ownership: the file is then written in place, and stays its owner's.
TEST_F(DocumentFilesTest, GroupMembersSaveLeavesTheFileItsOwners) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set up two users sharing a group";
    // The saver belongs to the file's group but is not its owner: it may write the file through
    // mode 0664, yet may not hand a new file to this owner.
    constexpr uid_t owner = 4343;
    constexpr gid_t shared = 4242;
    const QString folder = test::caseDir() + "/shared";
    const QString path = writeCaseFile("shared/report.txt", "old\n");
    test::openCaseDirToOthers();
    // The saver has to create the backup in this folder, so others may write to it.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), owner, shared), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0664), 0);
    const FileFacts before = factsOf(path);
    const int slot = open(path);
    ASSERT_NE(slot, 0);
    edit(slot, "new\r\n");
    // Opening and editing were done as root; the save alone runs as the other user. An outcome of
    // 0 means that the function returned true, so both the save and the absence of messages are
    // covered.
    const int outcome = test::runAsUser(test::OtherUser, test::OtherGroup, {shared}, [&] {
        const bool saved = files.saveDocument(path, slot);
        if (!saved)
            std::fprintf(stderr, "%s\n", qPrintable(lastMessage()));
        return saved && prompts.messages.empty();
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(readFileBytes(path), "new\n");
    // The inode is part of the facts, so equality shows that the file was written in place and not
    // replaced.
    EXPECT_EQ(factsOf(path), before);
    EXPECT_EQ(readFileBytes(folder + "/report.BAK"), "old\n");
    // The backup is a new file made by the saver. It can take over the mode but not the owner.
    EXPECT_EQ(factsOf(folder + "/report.BAK").owner, test::OtherUser) << "the saver's copy";
    EXPECT_EQ(factsOf(folder + "/report.BAK").mode, 0664u);
}

// Written in place, a write that fails half-way puts the previous text back and says which
// way the save went.
TEST_F(DocumentFilesTest, FailedWriteInPlaceLeavesTheFileAsItWas) {
    const QString path = writeCaseFile("report.txt", "old\n");
    const QString other = test::caseDir() + "/other name.txt";
    // The second name is what makes the save write in place instead of by rename.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    options.backup.backupOnSave = false;
    const int slot = open(path);
    edit(slot, QByteArray(20000, 'x'));
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that the save can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Lowering the soft limit alone keeps it possible to raise it again afterwards. The old text
    // of 4 bytes fits under 1000, so it can be put back, while the new one of 20000 does not.
    limited.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool savedOk = files.saveDocument(path, slot);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and signal handling belong to the whole process, so both are restored before the first
    // expectation.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(savedOk);
    EXPECT_EQ(readFileBytes(path), "old\n");
    // Still two names for one file: the failure did not turn the save into a replacement.
    EXPECT_EQ(factsOf(path).links, 2u);
    EXPECT_TRUE(record(slot).modified);
    EXPECT_TRUE(lastMessage().startsWith("Error saving " + path + "\r\n"));
    EXPECT_TRUE(lastMessage().endsWith("\r\nTo keep its owner, permissions and links the file "
                                       "was to be written in place; that failed, and the file "
                                       "is as it was."))
        << lastMessage().toStdString();
}

TEST_F(DocumentFilesTest, SaveThroughASymbolicLinkWritesItsTarget) {
    const QString target = writeCaseFile("real/report.txt", "old\n");
    const QString link = test::caseDir() + "/report.txt";
    ASSERT_TRUE(QFile::link(target, link));
    const int slot = open(link);
    edit(slot, "new\r\n");
    ASSERT_TRUE(files.saveDocument(link, slot)) << lastMessage().toStdString();
    // A rename onto the link's own path would have put a plain file in its place and left the
    // target with the old text.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFileBytes(target), "new\n");
    // The backup lies beside the link, in the folder of the path that was opened, and not in the
    // target's folder.
    EXPECT_EQ(readFileBytes(test::caseDir() + "/report.BAK"), "old\n")
        << "the backup holds the previous text, not a link to the new one";
}

// A write that stops half-way (here: the process may not write more than 1000 bytes per
// file, a limit that binds root too) must leave the old file, the backup and the record as
// they were.
TEST_F(DocumentFilesTest, FailedWriteLeavesTheOldFileAndTheRecordAsTheyWere) {
    const QString path = writeCaseFile("report.txt", "old\n");
    const int slot = open(path);
    edit(slot, QByteArray(20000, 'x'));
    // Remembered because a failed save must not refresh the record with the time of a file it did
    // not write.
    const QString fileTime = record(slot).fileTime;

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // This file has one name, so the new text goes to a temporary file, and that is where the
    // limit stops it; the original is not touched before the rename.
    limited.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool saved_ok = files.saveDocument(path, slot);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(readFileBytes(path), "old\n");
    EXPECT_EQ(folderEntries(test::caseDir()), QStringList{"report.txt"})
        << "no backup and no temporary file left behind";
    EXPECT_TRUE(record(slot).modified);
    EXPECT_EQ(record(slot).fileTime, fileTime);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(lastMessage().startsWith("Error saving " + path + "\r\n"));
    EXPECT_EQ(prompts.messages.back().style, 16);
}

TEST_F(DocumentFilesTest, SaveIntoReadOnlyFolderIsReported) {
    const QString path = writeCaseFile("ro/report.txt", "old\n");
    const int slot = open(path);
    edit(slot, "new\r\n");
    const QString folder = test::caseDir() + "/ro";
    // The folder can be read and entered but not written to, so neither a temporary file nor a
    // backup can be made in it.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
    // Folder permissions do not stop root: then the save runs in a child process that has
    // given up root for the unprivileged "nobody".
    auto saveFails = [&] {
        // One condition for both ways of running the test: the save fails, the old text is there,
        // the message names the path, and the document still counts as modified.
        return !files.saveDocument(path, slot) && readFileBytes(path) == "old\n" &&
               lastMessage().startsWith("Error saving " + path) && record(slot).modified;
    };
    if (::geteuid() == 0) {
        // The unprivileged user must be able to reach and read the file; otherwise the save would
        // fail for a reason this test is not about.
        QFile::setPermissions(test::caseDir(), QFile::permissions(test::caseDir()) |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadOther);
        // Root can't be taken back once given up, so it is given up in a child, which has its own
        // copy of the document. What the save does to the record there does not reach this
        // process.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first: after setuid the process no longer has the right to change it.
            const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
            ::_exit(!dropped ? 2 : saveFails() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save did not fail cleanly; 2: no nobody";
        EXPECT_EQ(readFileBytes(path), "old\n");
    } else {
        EXPECT_TRUE(saveFails());
    }
    // Gives the write permission back so that the folder's contents can be removed afterwards.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A save that stops part-way (here at the file-size limit, as on a full disk) fails and
// leaves the old file.
TEST_F(DocumentFilesTest, AWriteCutShortLeavesTheOldFile) {
    const QString path = writeCaseFile("limit/report.txt", "the old text\n");
    const int slot = open(path);
    edit(slot, "a new text that is longer than the limit\r\n");
    // The limit is 8 bytes and the new text is longer, so the write is cut short. The function
    // returns true when the save failed, which the helper reports as 0.
    EXPECT_EQ(test::runWithFileSizeLimit(8, [&] { return !files.saveDocument(path, slot); }), 0)
        << "a cut-short save was taken for a finished one";
    EXPECT_EQ(readFileBytes(path), "the old text\n");
}

TEST_F(DocumentFilesTest, SaveUnderAFileInsteadOfAFolderIsReported) {
    const int slot = open(writeCaseFile("a.txt", "a"));
    // "plain" is a file, so a path through it can't exist. The message speaks of the path, not of
    // a missing file.
    const QString path = writeCaseFile("plain", "not a folder") + "/new.txt";
    EXPECT_FALSE(files.saveDocument(path, slot));
    EXPECT_EQ(lastMessage(), "Error saving " + path + "\r\nPath not Found.");
    // Saving under a new name takes that name into the record only once the save has succeeded.
    EXPECT_EQ(record(slot).filePath, test::caseDir() + "/a.txt");
}

TEST_F(DocumentFilesTest, SavingOntoAFileAnotherDocumentHoldsIsRefused) {
    options.backup.backupOnSave = false;
    const QString a = writeCaseFile("a.txt", "a\n");
    const QString b = writeCaseFile("b.txt", "b\n");
    ASSERT_TRUE(QFile::link(a, test::caseDir() + "/link.txt"));
    const int slotA = open(a);
    const int slotB = open(b);
    edit(slotB, "changed\r\n");
    record(slotB).modified = true;
    // The second target is another name for the same file, so comparing paths as text would let it
    // through and overwrite the first document's file.
    for (const QString& target : {a, test::caseDir() + "/link.txt"}) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_FALSE(files.saveDocument(target, slotB));
        // The message names the path that was asked for, even if the file is open under another
        // one.
        EXPECT_EQ(lastMessage(), "File " + target + " already open.");
        EXPECT_EQ(readFileBytes(a), "a\n");
        EXPECT_EQ(record(slotB).filePath, b);
        EXPECT_TRUE(record(slotB).modified);
    }
    // Its own file, under any of its names, it saves.
    EXPECT_TRUE(files.saveDocument(b, slotB));
    edit(slotA, "again\r\n");
    // The file behind the link is the one this document itself holds, so it is no conflict.
    EXPECT_TRUE(files.saveDocument(test::caseDir() + "/link.txt", slotA));
}

TEST_F(DocumentFilesTest, AMissingBackupFolderIsMadeForTheOwnerAlone) {
    options.backup.place = BackupPlace::InFolder;
    // Two levels are missing, and both have to be made.
    options.backup.folder = test::caseDir() + "/no such folder/below";
    const QString path = writeCaseFile("report.txt", "old\n");
    const int slot = open(path);
    edit(slot, "new\r\n");
    ASSERT_TRUE(files.saveDocument(path, slot)) << lastMessage().toStdString();
    EXPECT_EQ(readFileBytes(path), "new\n");
    EXPECT_EQ(readFileBytes(options.backup.folder + "/report.txt"), "old\n");
    // Checks both levels for read, write and enter by the owner and nothing for others. Qt also
    // reports what the current user may do, in bits of its own; those are masked out because they
    // repeat the owner's here.
    for (const QString& made : {test::caseDir() + "/no such folder", options.backup.folder})
        EXPECT_EQ(QFileInfo(made).permissions() &
                      ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
            << made.toStdString();
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DocumentFilesTest, ABackupFolderThatCannotBeMadeCostsTheBackupNotTheSave) {
    options.backup.place = BackupPlace::InFolder;
    // The parent is a file, so making the folder fails for root as well, whom permissions would
    // not stop.
    options.backup.folder = writeCaseFile("plain", "a file, not a folder") + "/backups";
    const QString path = writeCaseFile("report.txt", "old\n");
    const int slot = open(path);
    edit(slot, "new\r\n");
    // True in spite of the message: the document is saved and no longer modified, and the message
    // tells the user that the previous version was not kept.
    EXPECT_TRUE(files.saveDocument(path, slot));
    EXPECT_EQ(readFileBytes(path), "new\n");
    EXPECT_EQ(folderEntries(test::caseDir()), QStringList({"plain", "report.txt"}));
    EXPECT_EQ(lastMessage(), "Saved without a backup copy: can't make the backup folder " +
                                 options.backup.folder + "\r\nPath not Found.");
    EXPECT_FALSE(record(slot).modified);
}

TEST_F(DocumentFilesTest, BackupOnAnotherFileSystemIsCopied) {
    QTemporaryDir other(QStringLiteral("/dev/shm/zentrel-backup-XXXXXX"));
    struct stat here {};
    struct stat there {};
    // Different device numbers mean different file systems. Neither a hard link nor a rename works
    // from one to the other, so a real copy has to be made, which is what this test needs.
    if (!other.isValid() || ::stat(QFile::encodeName(test::caseDir()).constData(), &here) != 0 ||
        ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 ||
        here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    options.backup.place = BackupPlace::InFolder;
    options.backup.folder = other.path();
    const QString path = writeCaseFile("report.txt", "old\n");
    const QDateTime oldTime = QFileInfo(path).lastModified();
    const int slot = open(path);
    edit(slot, "new\r\n");
    ASSERT_TRUE(files.saveDocument(path, slot)) << lastMessage().toStdString();
    EXPECT_EQ(readFileBytes(path), "new\n");
    EXPECT_EQ(readFileBytes(other.path() + "/report.txt"), "old\n");
    // A copy would naturally carry the present time, so the old one has to be set on it.
    EXPECT_EQ(QFileInfo(other.path() + "/report.txt").lastModified(), oldTime);
    EXPECT_EQ(folderEntries(other.path()), QStringList{"report.txt"});
}

// The copy of a private file is private from the moment it exists: its mode is seen the
// instant the folder reports the new file.
TEST_F(DocumentFilesTest, BackupCopyOfAPrivateFileIsNeverReadableByOthers) {
    QTemporaryDir other(QStringLiteral("/dev/shm/zentrel-backup-XXXXXX"));
    struct stat here {};
    struct stat there {};
    if (!other.isValid() || ::stat(QFile::encodeName(test::caseDir()).constData(), &here) != 0 ||
        ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 ||
        here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    options.backup.place = BackupPlace::InFolder;
    options.backup.folder = other.path();
    // 16 MiB, so that copying takes a while and the new file can be looked at before it is
    // complete.
    const QString path = writeCaseFile("diary.txt", QByteArray(16 << 20, 'd'));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const int slot = open(path);
    edit(slot, "new\r\n");

    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Set up before the save, as a file created earlier than the watch would not be reported.
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(other.path()).constData(), IN_CREATE),
              0);
    // Stays -1 if no new file could be examined, which then fails the comparison with 0600.
    std::atomic<int> firstMode{-1};
    std::thread watcher([&] {
        alignas(inotify_event) char buffer[4096];
        // Waits until the folder reports its first new entry.
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        if (n <= 0)
            return;
        const auto* event = reinterpret_cast<const inotify_event*>(buffer);
        struct stat st {};
        // The name comes from the event, because the copy may begin under a temporary name and be
        // renamed later.
        const QByteArray created = QFile::encodeName(other.path()) + "/" + event->name;
        if (::stat(created.constData(), &st) == 0)
            firstMode = int(st.st_mode & 0777);
    });
    ASSERT_TRUE(files.saveDocument(path, slot)) << lastMessage().toStdString();
    // Joined before firstMode is read and the watch is closed, since the thread uses both.
    watcher.join();
    ::close(watch);
    // Setting the mode after the copy would be too late: until then others could open the file.
    EXPECT_EQ(firstMode, 0600);
    EXPECT_EQ(factsOf(other.path() + "/diary.txt").mode, 0600u);
    EXPECT_EQ(QFileInfo(other.path() + "/diary.txt").size(), 16 << 20);
}

// A save killed between linking the previous version under its temporary name and renaming
// it into place leaves that name behind; the next save to the same backup recognises it by
// the dead process's id and removes it. A live process's is left alone.
TEST_F(DocumentFilesTest, BackupLeftByAKilledSaveIsRemovedByTheNextSave) {
    // The second name holds what a wildcard pattern would read as a character class.
    for (const QString& base : {QString("report"), QString("draft[2]")}) {
        SCOPED_TRACE(base.toStdString());
        const QString dir = test::caseDir() + "/" + base;
        const QString path = writeCaseFile(base + "/" + base + ".txt", "old\n");
        // The beginning of the temporary backup names. After it come the process id, a dash and a
        // further part, for example ".report.BAK.zentrel-1234-5eed".
        const QString work = "." + base + ".BAK.zentrel-";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves a link named with its own process id and then kills itself, so no
        // clean-up code can run, just as in a save that was killed.
        if (child == 0) {
            const QByteArray left =
                QFile::encodeName(dir + "/" + work) + QByteArray::number(::getpid()) + "-5eed";
            ::link(QFile::encodeName(path).constData(), left.constData());
            ::raise(SIGKILL);
        }
        int status = 0;
        // The child has to be waited for: until then its id still exists in the process table and
        // would look like a running process.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Three more names: one without a process id, which is to be removed as well, one that
        // belongs to the running process 1, and one for another file's backup. The last two must
        // stay.
        writeCaseFile(base + "/" + work + "1a2b3c", "from an older version");
        writeCaseFile(base + "/" + work + "1-77", "a save in progress (process 1 runs)");
        writeCaseFile(base + "/.other.BAK.zentrel-1a2b3c", "another file's");
        // The document, the child's link and the three files just written.
        ASSERT_EQ(folderEntries(dir).size(), 5);

        const int slot = open(path);
        edit(slot, "new\r\n");
        ASSERT_TRUE(files.saveDocument(path, slot)) << lastMessage().toStdString();
        // Two of the five are gone, the child's link and the name without a process id, and the
        // new backup has come in addition.
        QStringList kept{work + "1-77", ".other.BAK.zentrel-1a2b3c", base + ".BAK", base + ".txt"};
        kept.sort();
        EXPECT_EQ(folderEntries(dir), kept);
        EXPECT_EQ(readFileBytes(dir + "/" + base + ".BAK"), "old\n");
    }
}

TEST_F(DocumentFilesTest, CharactersTheEncodingCannotHoldAreOfferedUtf8) {
    options.backup.backupOnSave = false;
    // 0x8A is Š in Windows-1250 but not valid UTF-8 at this place, so the file opens as Ansi.
    const QString path = writeCaseFile("cz.txt", "\x8Akoda\n");
    const int slot = open(path);
    ASSERT_EQ(record(slot).format.encoding, FileEncoding::Ansi);
    // Š exists in Windows-1250 but Ω does not, so the text can no longer be written in the file's
    // encoding without loss.
    edit(slot, QString::fromUtf8("Škoda Ω\r\n").toUtf8());

    // No ends the save before anything is written: the file, the encoding in the record and the
    // modified mark stay as they were.
    prompts.answer = answer::No;
    EXPECT_FALSE(files.saveDocument(path, slot));
    EXPECT_EQ(readFileBytes(path), "\x8Akoda\n");
    EXPECT_EQ(record(slot).format.encoding, FileEncoding::Ansi);
    EXPECT_TRUE(record(slot).modified);
    EXPECT_TRUE(lastMessage().contains("Windows-1250"));

    prompts.answer = answer::Yes;
    EXPECT_TRUE(files.saveDocument(path, slot));
    EXPECT_EQ(readFileBytes(path), QString::fromUtf8("Škoda Ω\n").toUtf8());
    // The record changes together with the file, so later saves use UTF-8 without asking again.
    EXPECT_EQ(record(slot).format.encoding, FileEncoding::Utf8);
}

TEST_F(DocumentFilesTest, SaveAsDialogGetsTheFilterAndDefaultExtension) {
    options.filters = {"Text (*.txt)|*.txt", "All Files|*.*"};
    // The trailing space is there to be removed: the dialog gets "md".
    options.defaultSaveExtension = "md ";
    prompts.saveAnswer = "";
    EXPECT_EQ(files.askSaveName("Report.TXT", ""), "");
    // The configured filters are joined with a bar. Unlike the Open dialog, this one gets no entry
    // for backup files.
    EXPECT_EQ(prompts.lastSave.filter, "Text (*.txt)|*.txt|All Files|*.*");
    EXPECT_EQ(prompts.lastSave.defaultExtension, "md");
    EXPECT_EQ(prompts.lastSave.initialName, "Report.TXT");
    prompts.saveAnswer = "/d/chosen.md";
    EXPECT_EQ(files.askSaveName("x", ""), "/d/chosen.md");
}

// --- Reload, the selected name, new documents ---

TEST_F(DocumentFilesTest, ReloadReadsTheFileAgain) {
    const QString path = writeCaseFile("a.txt", "one\n");
    const int slot = open(path);
    edit(slot, "edited");
    writeCaseFile("a.txt", "two\n");
    host.log.clear();
    EXPECT_TRUE(files.reloadDocument(slot));
    EXPECT_EQ(host.box(slot)->utf8(), "two\r\n");
    EXPECT_FALSE(record(slot).modified);
    EXPECT_FALSE(session.textLoading);
    EXPECT_FALSE(session.documents.history(slot).canUndo());
    // A reload adds nothing to the recent files or the selector and makes no window; one update of
    // the interface state is all the host hears.
    EXPECT_EQ(host.log, QStringList{"state SelChange"});
}

TEST_F(DocumentFilesTest, ReloadKeepsTheCaretAndTheViewAsFarAsTheNewTextGoes) {
    const QString path = writeCaseFile("a.txt", "1\n2\n3\n4\n5\n");
    const int slot = open(path);
    // The reference stays good across the reloads below, which fill the same control again instead
    // of making a new one.
    MemoryTextBox& box = *host.box(slot);
    // Each line takes three characters, a digit with CR and LF, so position 6 is the start of line
    // "3" and a length of 3 selects that whole line.
    box.setSelStart(6);
    box.setSelLength(3);
    box.lineScroll(2);
    writeCaseFile("a.txt", "1\n2\n3\n4\n5\n6\n");
    ASSERT_TRUE(files.reloadDocument(slot));
    EXPECT_EQ(box.selStart(), 6);
    EXPECT_EQ(box.selLength(), 3);
    EXPECT_EQ(box.firstVisibleLine(), 2);
    // The new text has three characters. The caret at 6 moves back to its end at 3, where nothing
    // is left to select.
    writeCaseFile("a.txt", "1\n");
    ASSERT_TRUE(files.reloadDocument(slot));
    EXPECT_EQ(box.selStart(), 3) << "the end of the shorter text";
    EXPECT_EQ(box.selLength(), 0);
}

TEST_F(DocumentFilesTest, TheRecordKeepsTheFileAsItWasLoadedAndSaved) {
    const QString path = writeCaseFile("state.txt", "abc\n");
    const int slot = open(path);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The size is that of the file on the disk, with one byte for the line end, and not of the
    // control's text, where the same line end takes two.
    EXPECT_EQ(record(slot).fileState.size, 4);
    EXPECT_EQ(record(slot).fileState.inode, quint64(st.st_ino));
    // Seconds times 1000000000 plus the rest: the full precision is kept, which the date and time
    // texts do not have.
    EXPECT_EQ(record(slot).fileState.modifiedNs,
              qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
    edit(slot, "abcdef");
    ASSERT_TRUE(files.saveDocument(path, slot));
    EXPECT_EQ(record(slot).fileState, readFileState(path));
    EXPECT_EQ(record(slot).fileState.size, 6);
    EXPECT_EQ(record(slot).fileDate, QFileInfo(path).lastModified().toString("dd.MM.yyyy"));
}

TEST_F(DocumentFilesTest, FailedReloadChangesNothingAndIsReported) {
    const QString path = writeCaseFile("a.txt", "one\n");
    const int slot = open(path);
    edit(slot, "edited");
    // A made-up time that the file does not have, so that a record refreshed by the failed reload
    // would be noticed.
    record(slot).fileTime = "01:02:03";
    QFile::remove(path);
    host.log.clear();
    EXPECT_FALSE(files.reloadDocument(slot));
    EXPECT_EQ(host.box(slot)->utf8(), "edited");
    EXPECT_TRUE(record(slot).modified);
    EXPECT_EQ(record(slot).fileTime, "01:02:03");
    // No update reached the host, and the text and the modified mark are still the user's.
    EXPECT_TRUE(host.log.isEmpty()) << "the undo base stays";
    EXPECT_FALSE(session.textLoading);
    EXPECT_EQ(lastMessage(), "Error opening " + path + "\r\nFile not Found.");
}

TEST_F(DocumentFilesTest, SelectedNameOpensOrBringsForwardItsFile) {
    const QString target = writeCaseFile("sub/target.txt", "t");
    const int slot = open(writeCaseFile("list.txt", "x"));
    // The current folder belongs to the whole process, so it is remembered here and set back after
    // the call.
    const QString previousFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(test::caseDir()));

    host.box(slot)->setText("sub/target.txt");
    host.box(slot)->setSelStart(0);
    // "sub/target.txt" has 14 characters, so the whole name is selected.
    host.box(slot)->setSelLength(14);
    files.openSelectedName();
    QDir::setCurrent(previousFolder);
    // Found under its full path: the relative name was made absolute before the file was opened.
    EXPECT_EQ(session.documents.findOpenPath(target), 2);

    // Opening the target made it the active document. The name is taken from the active document's
    // selection, so the list has to be made active again.
    session.activeDocument = slot;
    // The selection now has a word before the path. The path is still recognised, and since the
    // file is open already its window is brought forward instead of a second one being made.
    host.box(slot)->setText("see " + target);
    host.box(slot)->setSelStart(0);
    host.box(slot)->setSelLength(host.box(slot)->length());
    host.log.clear();
    files.openSelectedName();
    EXPECT_EQ(host.log, QStringList{"focus 2"});
    EXPECT_EQ(host.windows.size(), 2u);
}

TEST_F(DocumentFilesTest, NewDocumentGetsTheDefaults) {
    options.newDocument.font = {"Mono", 10, true, false};
    options.newDocument.tabSize = 4;
    options.newDocument.dragAndDrop = false;
    options.newDocument.indentChar = 32;
    options.newDocument.indentAmount = 4;
    options.newDocument.wrapLines = false;
    host.projectName = "site";
    const int slot = session.documents.findFreeSlot();
    host.createWindow(slot);
    files.initDocument(slot);
    EXPECT_EQ(host.box(slot)->font().name, "Mono");
    // The fake host counts 10 pixels for each character, whatever the font, so a tab size of 4
    // gives 40.
    EXPECT_EQ(host.box(slot)->tabStopPixels(), 40) << "four letters W of 10 pixels";
    EXPECT_FALSE(host.box(slot)->dragEnabled());
    EXPECT_EQ(record(slot).indentChar, 32);
    EXPECT_EQ(record(slot).indentAmount, 4);
    EXPECT_FALSE(record(slot).wrapLines);
    EXPECT_EQ(record(slot).projectName, "site");
    EXPECT_EQ(session.activeDocument, slot);
    EXPECT_FALSE(session.textLoading);
    // The line comes from createWindow() above. initDocument() itself leaves the selector, the
    // recent files and the interface state alone.
    EXPECT_EQ(host.log, QStringList{"create 1"});
    // The count includes the starting text, so 1 means that there is nothing to undo yet.
    EXPECT_EQ(session.documents.history(slot).undoCount(), 1) << "an empty history of its own";
}

} // namespace
} // namespace zentrel
