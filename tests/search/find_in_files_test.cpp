// Find in Files on real folder trees: what is listed and in which order, the positions of a
// match in the file and in the document the file opens as (every encoding and line-end kind
// an open knows), matches that the old 8192-byte blocks missed, symbolic-link loops, files
// and folders that cannot be read, Stop, and the results list's keys as XTras fill it.
#include "base/error_text.h"
#include "documents/code_page.h"
#include "documents/text_file.h"
#include "search/find_in_files.h"
#include "search/find_in_files_listing.h"
#include "search/results_list.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zentrel {
namespace {

QString work(const QString& relative = {}) {
    return test::caseDir() + "/work" + (relative.isEmpty() ? "" : "/" + relative);
}

QString file(const QString& relative, const QByteArray& bytes) {
    return test::writeCaseFile("work/" + relative, bytes);
}

FindInFilesRequest request(const QString& text, bool matchCase = false, bool subfolders = true,
                           const QStringList& patterns = {"*.*"}) {
    FindInFilesRequest r;
    r.folder = work();
    r.patterns = patterns;
    r.subfolders = subfolders;
    r.findWhat = text;
    r.matchCase = matchCase;
    return r;
}

// The list as a user reads it: each row's texts joined by "|", paths below the work folder.
QStringList shown(const ResultsList& results) {
    QStringList rows;
    for (const ResultRow& row : results.rows()) {
        QStringList texts = row.texts;
        texts[0].replace(work() + "/", QString());
        rows << texts.join('|');
    }
    return rows;
}

QStringList listed(const FindInFilesRequest& r, int threads = 0) {
    ResultsList results;
    FindInFilesListing listing(results, nullptr);
    listing.start(r, windows1250(), threads);
    listing.finish();
    return shown(results);
}

// What a double-click selects: the key's range in the text an open makes of the file.
QString selectedByKey(const ResultsList& results, int row) {
    const std::optional<ResultTarget> target = results.target(row);
    if (!target)
        return "<no target>";
    const DecodedText decoded = decodeTextFile(test::readFileBytes(target->path), windows1250());
    QByteArray utf8 = decoded.utf8;
    if (decoded.error == error::BinaryData)
        utf8 = decodeBytesAsCharacters(test::readFileBytes(target->path), windows1250()).utf8;
    return QString::fromUtf8(utf8).mid(target->start, target->length);
}

TEST(FindInFiles, ListsEachFileWithItsFirstMatchThenTheTotal) {
    file("a.txt", "xx hello");
    file("sub/c.txt", "HELLO");
    file("b.txt", "nothing here");
    EXPECT_EQ(listed(request("hello")),
              QStringList({"a.txt|4", "sub/c.txt|1", "Total matches: 2"}));
    // Case counting: only a.txt; subfolders off: the folder's own files alone.
    EXPECT_EQ(listed(request("hello", true)), QStringList({"a.txt|4", "Total matches: 1"}));
    EXPECT_EQ(listed(request("HELLO", false, false)), QStringList({"a.txt|4", "Total matches: 1"}));
    // Two matches in one file: one row, at the first.
    file("d.txt", "hello and hello");
    EXPECT_EQ(listed(request("hello")),
              QStringList({"a.txt|4", "d.txt|1", "sub/c.txt|1", "Total matches: 3"}));
}

// The old search looked at each 8192-byte block on its own and held positions in 16 bits.
TEST(FindInFiles, MatchesAcrossTheOldBlockBordersAndFarIntoAFile) {
    struct Case {
        const char* name;
        qsizetype before; // bytes before the match
        QString position; // as listed: 1-based
    };
    const Case cases[] = {
        {"the 8190th byte, over the first border", 8189, "8190"},
        {"just before the border", 8187, "8188"},
        {"past 16 bits", 40000, "40001"},
        {"over a 16 MB piece of the read", 16 * 1024 * 1024 - 2, "16777215"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(work()).removeRecursively();
        file("long.txt", QByteArray(c.before, 'x') + "hello" + QByteArray(100, 'y'));
        ResultsList results;
        FindInFilesListing listing(results, nullptr);
        listing.start(request("HeLLo"), windows1250());
        listing.finish();
        EXPECT_EQ(shown(results), QStringList({"long.txt|" + c.position, "Total matches: 1"}));
        EXPECT_EQ(results.target(0)->start, c.before);
        EXPECT_EQ(results.target(0)->length, 5);
    }
}

// The key selects exactly the match in the document the file opens as, whatever the file's
// encoding and line ends; "Position" counts the file's bytes.
TEST(FindInFiles, PositionsInTheFileAndInTheOpenedDocument) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString find;
        QString position;
        qint64 start;
    };
    const QByteArray utf16le("\xFF\xFE"
                             "a\0\n\0\x0D\x01"
                             "a\0j\0",
                             12); // "a\nčaj"
    const Case cases[] = {
        {"UTF-8, LF breaks become CR LF", "\xC3\xA9\nx\nhello", "hello", "6", 6},
        {"UTF-8 with its mark", "\xEF\xBB\xBFhi hello", "HELLO", "7", 3},
        {"CR LF kept", "one\r\ntwo hello", "hello", "10", 9},
        {"Mac CR breaks", "a\rb\rhello", "hello", "5", 6},
        {"mixed breaks kept as read", "a\r\nb\nhello", "hello", "6", 5},
        {"beyond the BMP", "\xF0\x9F\x98\x80 hello", "hello", "6", 3},
        {"Windows-1250 letters",
         "x \xE8"
         "aj",
         "ČAJ", "3", 2},
        {"UTF-16 with its mark", utf16le, "čaj", "7", 3},
        {"NUL bytes: one character per byte", QByteArray("ab\0cd hello", 11), "hello", "7", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(work()).removeRecursively();
        file("t.txt", c.bytes);
        ResultsList results;
        FindInFilesListing listing(results, nullptr);
        listing.start(request(c.find), windows1250());
        listing.finish();
        ASSERT_EQ(shown(results), QStringList({"t.txt|" + c.position, "Total matches: 1"}));
        EXPECT_EQ(results.target(0)->start, c.start);
        EXPECT_EQ(selectedByKey(results, 0).toLower(), c.find.toLower());
    }
}

TEST(FindInFiles, CaseOffFoldsEveryLetterAndCaseOnKeepsThem) {
    file("1.txt", "a WORD here");
    file("2.txt", "\xC4\x8C"
                  "AJ"); // "ČAJ" in UTF-8
    file("3.txt", "Word");
    EXPECT_EQ(listed(request("word")), QStringList({"1.txt|3", "3.txt|1", "Total matches: 2"}));
    EXPECT_EQ(listed(request("Word", true)), QStringList({"3.txt|1", "Total matches: 1"}));
    EXPECT_EQ(listed(request("čaj")), QStringList({"2.txt|1", "Total matches: 1"}));
    EXPECT_EQ(listed(request("čaj", true)), QStringList({"Total matches: 0"}));
}

TEST(FindInFiles, WalksFilesInNameOrderThenEachSubfolderWithThePatterns) {
    for (const char* name : {"b.txt", "A.txt", "c.md", "c.log", "README", ".hidden.txt", "z/1.txt",
                             "Y/2.txt", "Y/deep/3.txt", "x/.git/4.txt", "a/5.TXT"})
        file(name, "found");
    EXPECT_EQ(listed(request("found", false, true, {"*.txt", "*.md"})),
              QStringList({"A.txt|1", "b.txt|1", "c.md|1", "a/5.TXT|1", "Y/2.txt|1",
                           "Y/deep/3.txt|1", "z/1.txt|1", "Total matches: 7"}));
    // "*.*" also takes names without a dot; locate mode (no text) lists them without reading.
    EXPECT_EQ(listed(request("", false, false)),
              QStringList({"A.txt", "b.txt", "c.log", "c.md", "README", "Total matches: 5"}));
}

TEST(FindInFiles, FollowsLinksToFoldersButNeverIntoALoop) {
    file("top.txt", "found");
    file("sub/inner.txt", "found");
    ASSERT_EQ(::symlink("..", QFile::encodeName(work("sub/up")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(work("sub")).constData(),
                        QFile::encodeName(work("again")).constData()),
              0);
    QDir().mkpath(test::caseDir() + "/elsewhere");
    test::writeCaseFile("elsewhere/out.txt", "found");
    ASSERT_EQ(::symlink(QFile::encodeName(test::caseDir() + "/elsewhere").constData(),
                        QFile::encodeName(work("linked")).constData()),
              0);
    // "again" is the folder "sub" a second time, "sub/up" the start again: each file once.
    EXPECT_EQ(listed(request("found")), QStringList({"top.txt|1", "again/inner.txt|1",
                                                     "linked/out.txt|1", "Total matches: 3"}));
}

TEST(FindInFiles, FilesAndFoldersThatCannotBeReadAreNamedInTheirPlace) {
    file("a.txt", "found");
    file("b.txt", "found");
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(work("broken.txt")).constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(work("pipe.txt")).constData(), 0644), 0);
    EXPECT_EQ(listed(request("found")),
              QStringList({"a.txt|1", "b.txt|1", "broken.txt|Not read: File not Found.",
                           "pipe.txt|Not read: Not a regular file: devices, pipes and sockets "
                           "are not read.",
                           "Total matches: 2, not read: 2"}));

    // Without permission: seen as another user when the tests run as root.
    QDir(work()).removeRecursively();
    file("a.txt", "found");
    file("closed.txt", "found");
    file("shut/x.txt", "found");
    file("z.txt", "found");
    ::chmod(QFile::encodeName(work("closed.txt")).constData(), 0);
    ::chmod(QFile::encodeName(work("shut")).constData(), 0);
    const QStringList expected = {"a.txt|1", "closed.txt|Not read: Permission denied.", "z.txt|1",
                                  "shut|Not read: Permission denied.",
                                  "Total matches: 2, not read: 2"};
    if (::geteuid() != 0) {
        EXPECT_EQ(listed(request("found")), expected);
        return;
    }
    test::openCaseDirToOthers();
    ::chmod(QFile::encodeName(work()).constData(), 0755);
    EXPECT_EQ(test::runAsUser(test::OtherUser, test::OtherGroup, {},
                              [&] {
                                  const QStringList got = listed(request("found"));
                                  if (got != expected)
                                      std::fprintf(stderr, "%s\n", qPrintable(got.join('\n')));
                                  return got == expected;
                              }),
              0);
}

TEST(FindInFiles, AFolderThatDoesNotExistIsNamed) {
    FindInFilesRequest r = request("x");
    r.folder = work("missing");
    const std::vector<FoundEntry> found = findInFiles(r, windows1250());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, FoundEntry::Kind::NotRead);
    EXPECT_TRUE(found[0].folder);
    EXPECT_EQ(found[0].error, error::FileNotFound);
}

// Whenever Stop comes, what was listed is the first part of what the whole search lists, in
// order, and the total line counts it and says it stopped.
TEST(FindInFiles, StopListsTheFirstPartOfTheWholeSearch) {
    for (int folder = 0; folder < 40; ++folder)
        for (int f = 0; f < 25; ++f)
            file(QString("f%1/n%2.txt").arg(folder, 2, 10, QChar('0')).arg(f, 2, 10, QChar('0')),
                 QByteArray(f * 100, 'x') + (f % 3 ? "hello" : "none"));
    const QStringList whole = listed(request("hello"));
    ASSERT_EQ(whole.size(), 40 * 16 + 1);
    for (const int after : {0, 5, 200}) {
        SCOPED_TRACE(after);
        ResultsList results;
        FindInFilesListing listing(results, nullptr);
        listing.start(request("hello"), windows1250(), 2);
        while (listing.poll() && results.count() < after) {
        }
        listing.stop();
        listing.finish();
        const QStringList got = shown(results);
        ASSERT_FALSE(got.isEmpty());
        const QStringList rows = got.mid(0, got.size() - 1);
        EXPECT_EQ(rows, whole.mid(0, rows.size()));
        // A Stop that comes after the last file but before the walk ended may still say so.
        const QString total = QString("Total matches: %1").arg(rows.size());
        if (rows.size() < whole.size() - 1)
            EXPECT_EQ(got.last(), total + " (stopped)");
        else
            EXPECT_TRUE(got.last() == total || got.last() == total + " (stopped)")
                << got.last().toStdString();
    }
}

TEST(FindInFiles, ManyWorkersListWhatOneWorkerLists) {
    for (int i = 0; i < 300; ++i)
        file(QString("d%1/f%2.txt").arg(i % 7).arg(i), QByteArray(i * 37, 'a') + "needle");
    const QStringList one = listed(request("NEEDLE"), 1);
    EXPECT_EQ(one.size(), 301);
    EXPECT_EQ(listed(request("NEEDLE"), 8), one);
}

// The results list as the automation interface fills it.
TEST(ResultsListTest, XTrasColumnsRowsAndKeys) {
    ResultsList results;
    int shows = 0;
    Subscription shown = results.showWanted.subscribe([&] { ++shows; });
    EXPECT_TRUE(results.initialize({"File", "Line", "Text", "", "After"}));
    EXPECT_EQ(results.columns(), QStringList({"File", "Line", "Text"}));
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(results.initialize({"", "File"}));
    EXPECT_TRUE(results.columns().isEmpty());

    results.initialize({"File", "Line"});
    EXPECT_TRUE(results.addEntry(false, {"/a", "1"}, -1, 7));
    EXPECT_TRUE(results.addEntry(false, {"/b", "2"}, 10, -1));
    EXPECT_TRUE(results.addEntry(false, {"/c", "3"}, 10, 4));
    EXPECT_TRUE(results.addEntry(true, {QString()}, 1, 1)) << "an empty caption adds nothing";
    ASSERT_EQ(results.count(), 3);
    EXPECT_EQ(results.rows()[0].texts, QStringList({"/c", "3"})) << "each at the top";
    EXPECT_EQ(results.rows()[0].key, QString("f2") + QChar(0) + "10" + QChar(0) + "4");
    EXPECT_EQ(results.rows()[1].key, QString("f1") + QChar(0) + "10");
    EXPECT_EQ(results.rows()[2].key, QString("f0"));
    EXPECT_EQ(results.target(0)->start, 10);
    EXPECT_EQ(results.target(0)->length, 4);
    EXPECT_EQ(results.target(1)->length, -1);
    EXPECT_EQ(results.target(2)->start, -1);
    // After a fourth row the next key is "f4"; a row already holding it refuses the new one.
    ASSERT_TRUE(results.append({{{"/d"}, ResultImage::File, resultKey(4), {}}}));
    EXPECT_FALSE(results.addEntry(true, {"/e"}, -1, -1));
    EXPECT_EQ(results.count(), 4);
    results.clear();
    EXPECT_EQ(results.count(), 0);
    EXPECT_TRUE(results.columns().isEmpty());
}

TEST(ResultsListTest, OnlyFileRowsHaveATarget) {
    file("a.txt", "xx hello");
    ResultsList results;
    FindInFilesListing listing(results, nullptr);
    listing.start(request("hello"), windows1250());
    listing.finish();
    ASSERT_EQ(results.count(), 2);
    EXPECT_EQ(results.target(0)->path, work("a.txt"));
    EXPECT_FALSE(results.target(1)) << "the total line";
    EXPECT_EQ(results.rows()[1].key, QString("found1"));
    EXPECT_EQ(results.columns(), QStringList({"File", "Position"}));
    listing.start(request(""), windows1250());
    listing.finish();
    EXPECT_EQ(results.columns(), QStringList({"File"})) << "locate mode";
    EXPECT_EQ(results.target(0)->start, -1);
}

} // namespace
} // namespace zentrel
