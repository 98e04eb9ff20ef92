// The clip library and project file formats: golden files read as described and written back,
// the line changes of the library operations, the escapes, and the project file's
// initialisation-file updates.
#include "documents/code_page.h"
#include "resources/clip_library_file.h"
#include "resources/file_patterns.h"
#include "resources/project_file.h"
#include "support/test_env.h"

#include <QDir>
#include <gtest/gtest.h>

namespace zentrel {
namespace {

// The folder comes from a macro that the build has to define as a string literal.
QString formatsDir() {
    return QStringLiteral(ZENTREL_TEST_FORMATS_DIR);
}

// Keeps a value on one line of the description. Backslashes are doubled first; done later, that
// step would also double those put in for line ends and quotes. A text of a, CR, LF, b becomes
// "a\r\nb" with visible escapes.
QString quoted(const QString& s) {
    QString out = s;
    out.replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n").replace("\"", "\\\"");
    return '"' + out + '"';
}

// There is no default label, so a compiler can warn when a new kind of damage is added without a
// text here.
QString damageName(FileDamage damage) {
    switch (damage) {
    case FileDamage::BinaryData:
        return "binary data";
    case FileDamage::Truncated:
        return "truncated";
    case FileDamage::TooLarge:
        return "too large";
    case FileDamage::None:
        break;
    }
    return "none";
}

QString damaged(FileDamage damage, int line) {
    return "damaged: " + damageName(damage) + QStringLiteral(" at line %1\n").arg(line);
}

// The original is compared byte for byte with what was written from the lines read. A refused
// write means that a character did not fit the code page. The last text is used for every
// difference.
QString writesBack(const QByteArray& original, const AnsiLinesWrite& written) {
    if (!written.ok())
        return "writes back: refused\n";
    return written.bytes == original ? "writes back: the same bytes\n"
                                     : "writes back: with CR LF line ends\n";
}

// Builds the text that the expected file of a case has to equal. The checks go from outside in: a
// foreign file has no name to show, and a damaged library shows its name and the damage but no
// entries.
QString describeLibrary(const QByteArray& bytes) {
    const ClipLibraryRead read = readClipLibrary(bytes, windows1250());
    if (!read.isLibrary)
        return "not a library\n";
    QString out = "library " + quoted(read.name) + "\n";
    if (!read.ok())
        return out + damaged(read.damage, read.damageLine);
    for (const QString& name : clipEntryNames(read.lines))
        out += "entry " + quoted(name) + ": " + quoted(clipEntryText(read.lines, name)) + "\n";
    return out + writesBack(bytes, writeClipLibrary(read.lines, windows1250()));
}

// Follows the same steps as describeLibrary. The settings come through projectSettings, so a key
// the file leaves out appears with the value the program would use.
QString describeProject(const QByteArray& bytes) {
    const ProjectFileRead read = readProjectFile(bytes, windows1250());
    if (!read.isProject)
        return "not a project\n";
    QString out = "project " + quoted(read.name) + "\n";
    if (!read.ok())
        return out + damaged(read.damage, read.damageLine);
    const ProjectSettings settings = projectSettings(read);
    out += "root " + quoted(settings.root) + "\n";
    out += "filter " + quoted(settings.filter) + "\n";
    out += QString("subfolders ") + (settings.includeSubfolders ? "yes" : "no") + "\n";
    for (const QString& path : recordedDocuments(read.lines))
        out += "recorded " + quoted(path) + "\n";
    return out + writesBack(bytes, writeProjectFile(read.lines, windows1250()));
}

// Drops the damage report, so it suits only bytes that the test itself has just written.
QStringList libraryLines(const QByteArray& bytes) {
    return readClipLibrary(bytes, windows1250()).lines;
}

// A refused write gives empty bytes here; tests that expect a refusal look at the whole result
// instead.
QByteArray bytesOf(const QStringList& lines) {
    return writeClipLibrary(lines, windows1250()).bytes;
}

} // namespace

TEST(ResourceFormats, GoldenFilesReadAsDescribed) {
    const QStringList cases = QDir(formatsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A wrong or empty folder gives an empty list, and the loop below would then pass without
    // checking anything.
    ASSERT_GE(cases.size(), 20);
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString dir = formatsDir() + '/' + name;
        // The file present in the folder decides which reader is tested. A case holds library.zlb
        // or else project.zpj, next to its expected text.
        const bool library = QFile::exists(dir + "/library.zlb");
        const QByteArray bytes =
            test::readFileBytes(dir + (library ? "/library.zlb" : "/project.zpj"));
        const QString expected = QString::fromUtf8(test::readFileBytes(dir + "/expected"));
        const QString seen = library ? describeLibrary(bytes) : describeProject(bytes);
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(seen.toStdString(), expected.toStdString());
    }
}

TEST(ResourceFormats, NewFilesAreTheGoldenOnes) {
    EXPECT_EQ(bytesOf(newClipLibraryLines("Tags")),
              test::readFileBytes(formatsDir() + "/library_new_tags/library.zlb"));
    const ProjectSettings web{"Web site", "/home/ana/web", "*.html;*.css", true};
    EXPECT_EQ(writeAnsiLines(projectFileLines(web), windows1250()).bytes,
              test::readFileBytes(formatsDir() + "/project_new/project.zpj"));
}

TEST(ResourceFormats, EntryTextWithBangLinesIsEscapedAndReadsBackAsEntered) {
    // Holds the lines the format could mistake for its own: one beginning with "!", one that looks
    // like an entry header, an empty one, and a last line equal to the terminator.
    const QString text = "first\r\n!second\r\n!TEXT=not a header\r\n\r\n!";
    const QStringList lines = withClipEntryAppended(newClipLibraryLines("L"), "Bangs", text);
    // The first four lines belong to the new library and its "Empty Entry". Each text line
    // beginning with "!" gets a backslash, so the only bare "!" after the header is the terminator
    // at the end.
    EXPECT_EQ(lines.mid(4), QStringList({"!TEXT=Bangs", "first", "\\!second",
                                         "\\!TEXT=not a header", "", "\\!", "!"}));
    // Goes through bytes and back, so the escapes are tested as they are stored and not just in
    // memory.
    const QStringList reread = libraryLines(bytesOf(lines));
    EXPECT_EQ(clipEntryNames(reread), QStringList({"Empty Entry", "Bangs"}));
    EXPECT_EQ(clipEntryText(reread, "Bangs"), text);
    // A text line that itself begins with "\!" is stored as it is and loses its backslash:
    // the format has no escape for it.
    const QStringList backslash = withClipEntryAppended(lines, "Slash", "\\!x");
    EXPECT_EQ(clipEntryText(libraryLines(bytesOf(backslash)), "Slash"), "!x");
    // Lone line feeds and carriage returns of a dialog's text become lines too.
    const QStringList lf = withClipEntryAppended(lines, "LF", "a\nb\rc");
    EXPECT_EQ(clipEntryText(libraryLines(bytesOf(lf)), "LF"), "a\r\nb\r\nc");
}

TEST(ResourceFormats, LineChangesKeepEverythingElse) {
    // Sig occurs twice and "stray" lies outside every entry, so a change that stops at the first
    // match or rebuilds the list from its entries would show.
    const QStringList lines = {"!LIBRARY=Mail", "!TEXT=Sig", "Ana",     "!",
                               "stray",         "!TEXT=Bye", "Regards", "!",
                               "!TEXT=Sig",     "Second",    "!"};
    EXPECT_EQ(withClipLibraryName(lines, "Post").mid(0, 2),
              QStringList({"!LIBRARY=Post", "!TEXT=Sig"}));
    // The name is on the first line, and no other line may change.
    EXPECT_EQ(withClipLibraryName(lines, "Post").mid(1), lines.mid(1));
    // Editing rewrites every entry of the name in its place; stray lines stay.
    EXPECT_EQ(withClipEntryReplaced(lines, "Sig", "Signature", "A.\r\n!B."),
              QStringList({"!LIBRARY=Mail", "!TEXT=Signature", "A.", "\\!B.", "!", "stray",
                           "!TEXT=Bye", "Regards", "!", "!TEXT=Signature", "A.", "\\!B.", "!"}));
    // Both Sig entries go with their header and terminator, three lines each, which leaves 5 of
    // the 11 lines.
    EXPECT_EQ(withoutClipEntry(lines, "Sig"),
              QStringList({"!LIBRARY=Mail", "stray", "!TEXT=Bye", "Regards", "!"}));
    // Removing a name that is not there is no error and changes nothing.
    EXPECT_EQ(withoutClipEntry(lines, "Nobody"), lines);
}

TEST(ResourceFormats, AnEntryWithoutTerminatorDoesNotSwallowTheNextHeader) {
    // A hand-made file may leave out a terminator: the next entry's header ends the text and
    // survives an edit or a delete of the entry before it.
    const QStringList lines = {"!LIBRARY=Hand", "!TEXT=A", "a", "!TEXT=B", "b", "!"};
    EXPECT_EQ(clipEntryText(lines, "A"), "a");
    // The rewritten entry gets the terminator that the old one lacked, and the header of B stays
    // where it was.
    EXPECT_EQ(withClipEntryReplaced(lines, "A", "A", "new"),
              QStringList({"!LIBRARY=Hand", "!TEXT=A", "new", "!", "!TEXT=B", "b", "!"}));
    EXPECT_EQ(withoutClipEntry(lines, "A"), QStringList({"!LIBRARY=Hand", "!TEXT=B", "b", "!"}));
    // At the end of the file the entry ends there, when read and when rewritten.
    const QStringList open = {"!LIBRARY=Hand", "!TEXT=A", "a1", "a2"};
    EXPECT_EQ(withClipEntryReplaced(open, "A", "A", "x"),
              QStringList({"!LIBRARY=Hand", "!TEXT=A", "x", "!"}));
}

TEST(ResourceFormats, CharactersTheCodePageCannotHoldAreRefusedNotReplaced) {
    const AnsiLinesWrite written = writeClipLibrary(
        withClipEntryAppended(newClipLibraryLines("L"), "Smile", "ok 😀"), windows1250());
    EXPECT_FALSE(written.ok());
    // The reported character is a whole code point. In a QString it takes two units, so the writer
    // has to join them before it reports the character.
    EXPECT_EQ(written.unheld, U'😀');
    // No partial output is given, so a caller cannot save half a library by mistake.
    EXPECT_TRUE(written.bytes.isEmpty());
    // The other page holds what this one does not.
    EXPECT_TRUE(writeClipLibrary({"!LIBRARY=Škola"}, codePage852()).ok());
    // In code page 852 the first letter is the byte E6. The escape in the literal ends there
    // because k is not a hexadecimal digit.
    EXPECT_EQ(writeClipLibrary({"!LIBRARY=Škola"}, codePage852()).bytes,
              QByteArray("!LIBRARY=\xe6kola\r\n"));
}

TEST(ResourceFormats, ProjectFilesAreUpdatedAsInitialisationFiles) {
    IniFile file(projectFileLines({"Book", "/b", "*.txt", false}));
    // The key is found in any case but keeps its spelling from the file, so the line reads
    // Root=/c.
    file.setValue("preferences", "ROOT", "/c"); // names in any case find the key
    file.setValue("Preferences", "Extra", "1");
    recordDocuments(file, {"/c/one.txt", "/c/two.txt"});
    // The new key goes after the last one of its section, and a blank line is put before the new
    // [Files] section.
    EXPECT_EQ(file.lines().mid(4),
              QStringList({"[Preferences]", "Root=/c", "Filter=*.txt", "IncludeSubfolders=0",
                           "Extra=1", "", "[Files]", "1=/c/one.txt", "2=/c/two.txt"}));
    // Recording again replaces the list; recording nothing removes the section and adds no
    // second blank line the next time.
    recordDocuments(file, {"/c/three.txt"});
    EXPECT_EQ(recordedDocuments(file), QStringList({"/c/three.txt"}));
    recordDocuments(file, {});
    EXPECT_FALSE(file.hasSection("files"));
    recordDocuments(file, {"/c/four.txt"});
    EXPECT_EQ(file.lines().mid(9), QStringList({"", "[Files]", "1=/c/four.txt"}));
    // Comment lines are kept through changes.
    IniFile commented(QStringList({"; one", "[A]", "; two", "k=v", "; three"}));
    // The section and the key are matched in any case again. The new key n follows the last key,
    // not the last line, so the closing comment stays at the end.
    commented.setValue("a", "K", "w");
    commented.setValue("A", "n", "x");
    EXPECT_EQ(commented.lines(), QStringList({"; one", "[A]", "; two", "k=w", "n=x", "; three"}));
}

TEST(ResourceFormats, ProjectReadsAtMostTwoHundredDocuments) {
    IniFile file(projectFileLines({"Many", "/m", "*.*", true}));
    QStringList paths;
    // One more than the limit, so the last path is the one to fall away.
    for (int n = 1; n <= 201; ++n)
        paths << QStringLiteral("/m/%1.txt").arg(n);
    recordDocuments(file, paths);
    const QStringList reopened = recordedDocuments(file);
    ASSERT_EQ(reopened.size(), 200);
    // The first 200 are kept in order; the surplus is cut from the end.
    EXPECT_EQ(reopened.last(), "/m/200.txt");
}

TEST(ResourceFormats, IncludeSubfoldersIsAnyNonZeroNumber) {
    // The value is read as the number at its start: 2abc counts as 2, yes has none and counts as
    // 0. Fractions matter, since .5 is not zero and would be lost if it were read as an integer.
    const struct {
        const char* value;
        bool included;
    } rows[] = {{"1", true},    {"-1", true},   {"0", false},   {" 0 ", false}, {"", false},
                {"yes", false}, {"2abc", true}, {"0.0", false}, {".5", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        // Built by hand without a file header, so only the reading of this one key is tested.
        ProjectFileRead read;
        read.isProject = true;
        read.lines = IniFile({"[Preferences]", QString("IncludeSubfolders=") + row.value});
        EXPECT_EQ(projectSettings(read).includeSubfolders, row.included);
    }
}

TEST(ResourceFormats, FilePatternsMatchAsTheFileTypesDo) {
    // "*.*" also takes names without a dot, and a*.* takes abc, but *.txt still needs its dot.
    // Square brackets stand for themselves. Spaces around a pattern and an empty last pattern are
    // ignored, while an empty filter matches nothing. Case is ignored beyond ASCII letters too, as
    // the last row shows.
    const struct {
        const char* filter;
        const char* name;
        bool matches;
    } rows[] = {
        {"*.txt;*.ini", "notes.txt", true},
        {"*.txt;*.ini", "setup.ini", true},
        {"*.txt;*.ini", "a.md", false},
        {"*.txt", "SHOUT.TXT", true},
        {"*.*", "README", true},
        {"*.*", "a.b.c", true},
        {"a*.*", "abc", true},
        {"a*.*", "bcd", false},
        {"*.txt", "txt", false},
        {"?.c", "a.c", true},
        {"?.c", "ab.c", false},
        {" *.txt ; ", "x.txt", true},
        {"", "anything", false},
        {"[ab].txt", "[ab].txt", true},
        {"*č*", "ŠČ.txt", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.filter) + " / " + row.name);
        // The rows hold UTF-8 text, so both sides are converted explicitly; the accented row
        // depends on it.
        EXPECT_EQ(matchesFilePatterns(QString::fromUtf8(row.name),
                                      splitFilePatterns(QString::fromUtf8(row.filter))),
                  row.matches);
    }
}

} // namespace zentrel
