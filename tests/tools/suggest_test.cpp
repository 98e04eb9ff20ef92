// Word lists (golden files: word_list_formats/<case>/ holds "input", the bytes on disk, absent
// for a missing file; "expected", the words read, UTF-8, one per line; "output", the bytes
// written for the sorted list), Suggest's choice and Insert, and the Dictionary dialog.
#include "documents/code_page.h"
#include "documents/textbox/memory_text_box.h"
#include "support/test_env.h"
#include "support/text_picture.h"
#include "text_check_prompts.h"
#include "tools/suggest.h"
#include "tools/suggest_dictionary_editor.h"
#include "tools/suggest_word_list.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace zentrel;
using namespace zentrel::test;

namespace {

// The folder comes from the build as a string literal, which is why it can be joined to "/" in the
// source. An empty name gives the folder of all cases.
QString formats(const QString& name) {
    return QStringLiteral(ZENTREL_TEST_WORD_LIST_FORMATS_DIR "/") + name;
}

// Writes to files in this scope fail beyond `bytes` (also for root, unlike permissions).
class FileSizeLimit {
public:
    // The limit and the signal handler belong to the whole process, so keep the scope to the one
    // call that has to fail.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // A write beyond the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with an error that the code under test can report.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Lowers the soft limit alone. A lowered hard limit could not be raised again without
        // privileges, and the destructor would fail to restore it.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back before the handler, so no write can meet the low limit while the
        // signal is deadly again.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

} // namespace

TEST(WordListFormat, GoldenFiles) {
    const QStringList cases =
        QDir(formats("")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A wrong or empty folder would otherwise pass without checking a single case.
    ASSERT_GE(cases.size(), 6);
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString dir = formats(name);
        const WordListFile read = readWordListFile(dir + "/input", windows1250());
        // A missing file is reported by its own flag and not as an error, so error must be 0 in
        // both situations.
        EXPECT_EQ(read.missing, !QFileInfo::exists(dir + "/input"));
        EXPECT_EQ(read.error, 0);
        const QString expected = QString::fromUtf8(readFileBytes(dir + "/expected"));
        // join puts no line end after the last word, so one is added, except for an empty list,
        // whose expected file is empty.
        EXPECT_EQ(read.words.join('\n') + (read.words.isEmpty() ? "" : "\n"), expected);

        // Reading keeps the file's order, which "expected" shows; "output" holds the sorted list,
        // so the sort comes between the two comparisons.
        QStringList sorted = read.words;
        sortWordList(sorted);
        // The test doesn't create the case's own folder here; the write has to make it.
        const QString written = caseDir() + "/" + name + "/out.dic";
        ASSERT_TRUE(writeWordListFile(written, sorted, windows1250()).ok());
        EXPECT_EQ(readFileBytes(written), readFileBytes(dir + "/output"));
        EXPECT_EQ(readWordListFile(written, windows1250()).words, sorted) << "reads back";
    }
}

TEST(WordListFormat, AWordThePageCannotHoldIsRefusedAndNothingIsWritten) {
    const QString path = writeCaseFile("SUGGEST.DIC", "old\r\n");
    // Windows-1250 has no Cyrillic letters. "dobro" alone could be written, but one bad word
    // refuses the whole list, and the result names that word and its first character that doesn't
    // fit.
    const WordListSave save = writeWordListFile(path, {"dobro", "жук"}, windows1250());
    EXPECT_FALSE(save.ok());
    EXPECT_EQ(save.unheldWord, QString::fromUtf8("жук"));
    EXPECT_EQ(save.unheldCharacter, QString::fromUtf8("ж"));
    EXPECT_EQ(readFileBytes(path), "old\r\n");
    EXPECT_EQ(wordListSaveMessage(save, path, nullptr),
              QString::fromUtf8("The word holds a character that the ANSI code page cannot "
                                "hold: жук (ж)"));
    // One word per line is the format, so a word with a line break would read back as two, "two"
    // and "lines".
    EXPECT_FALSE(formatWordList({"two\r\nlines"}, windows1250()).ok());
}

// A past fault: the old list was deleted before the new one was known to be written.
TEST(WordListFormat, AFailedWriteLeavesTheOldFile) {
    const QString path = writeCaseFile("SUGGEST.DIC", "apple\r\nbanana\r\n");
    WordListSave save;
    {
        // Four bytes are fewer than "cherry" needs, so the write is sure to fail. The inner scope
        // lifts the limit before the checks, and save is declared outside it to outlive it.
        FileSizeLimit limit(4);
        save = writeWordListFile(path, {"cherry", "damson", "elderberry"}, windows1250());
    }
    EXPECT_NE(save.error, 0);
    EXPECT_EQ(readFileBytes(path), "apple\r\nbanana\r\n");
    EXPECT_EQ(QDir(caseDir()).entryList(QDir::Files), QStringList{"SUGGEST.DIC"})
        << "no temporary file left behind";
    EXPECT_TRUE(wordListSaveMessage(save, path, nullptr)
                    .startsWith("The word list could not be saved: " + path + "\r\n"));
}

TEST(WordListFormat, AFolderOfThatNameIsAnUnreadableList) {
    QDir().mkpath(caseDir() + "/SUGGEST.DIC");
    const WordListFile read = readWordListFile(caseDir() + "/SUGGEST.DIC", windows1250());
    // Missing and unreadable must stay apart: a missing list may be created, while one that exists
    // but can't be read must not be written over.
    EXPECT_FALSE(read.missing);
    EXPECT_NE(read.error, 0);
    EXPECT_TRUE(read.words.isEmpty());
}

TEST(SuggestChoice, LongestSharedBeginningThenListOrder) {
    const QStringList list = {"apple", "apply", "banana"};
    struct Row {
        const char* word;
        qsizetype chosen;
    };
    // The longest shared beginning wins and a tie goes to the earlier entry. "applyx" shares five
    // letters with "apply" but four with "apple", so 1 is chosen; "apz" shares "ap" with both, so
    // 0. Words that share nothing, the empty one included, get the first entry.
    const Row rows[] = {
        {"appl", 0},  // the first entry sharing four letters
        {"apz", 0},   // "ap" is the longest shared beginning
        {"Apple", 0}, // case counts: nothing shares "A", so the first entry
        {"apply", 1}, {"applyx", 1}, {"ban", 2}, {"bx", 2}, {"", 0}, {"zzz", 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(chooseSuggestion(list, r.word), r.chosen) << r.word;
    // Only an empty list gives -1, so the caller has to check for it before using the index.
    EXPECT_EQ(chooseSuggestion({}, "appl"), -1);
}

TEST(SuggestChoice, KeysChangeTheEntry) {
    EXPECT_EQ(transformSuggestion("apple", {false, true, false}), "APPLE");
    EXPECT_EQ(transformSuggestion("apple", {true, false, false}), "Apple");
    // The flags are Shift, Ctrl and one that makes small letters. Shift works on each word and
    // also lowers the letters after the first, so "APPLE pie" becomes "Apple Pie".
    EXPECT_EQ(transformSuggestion("APPLE pie", {true, false, false}), "Apple Pie");
    EXPECT_EQ(transformSuggestion("ApPle", {false, false, true}), "apple");
    EXPECT_EQ(transformSuggestion("ApPle", {}), "ApPle");
    EXPECT_EQ(transformSuggestion("apple", {true, true, true}), "Apple") << "Shift first";
}

class SuggestTest : public ::testing::Test {
protected:
    PromptLog prompts;
    bool sound = true;
    SuggestList list;
    // Members are initialized in the order of their declaration, so prompts, sound and list have
    // to stand above the command built from them.
    SuggestCommand suggest{CheckPrompts{prompts, sound, nullptr}, list};
    MemoryTextBox box;
    QString folder = caseDir();
    void writeList(const QByteArray& bytes) { writeCaseFile("SUGGEST.DIC", bytes); }
};

TEST_F(SuggestTest, InsertReplacesTheWordAtTheCaret) {
    writeList("banana\r\napply\r\napple\r\n");
    struct Row {
        const char* name;
        const char* before;
        SuggestKeys keys;
        const char* after;
    };
    // The spaces after a word belong to what is replaced: "ap|pl " becomes "apple " and the caret
    // lands before "pie". At the end of the text no space follows and none is added. The caret may
    // stand before, inside or right after the word.
    const Row rows[] = {
        {"plain", "I like ap|pl pie", {}, "I like apple |pie"},
        {"ctrl_capitals", "I like appl| pie", {false, true, false}, "I like APPLE |pie"},
        {"shift_initial", "I like |appl pie", {true, false, false}, "I like Apple |pie"},
        {"other_case_gets_the_first", "x Apple|", {}, "x apple|"},
        {"word_at_the_end", "apz|", {}, "apple|"},
        {"another_word_later", "ban|", {}, "banana|"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        setPicture(box, QString::fromUtf8(r.before));
        // The rows share one list, so the file is read for the first row and the later ones use
        // the words already loaded.
        const qsizetype chosen = suggest.open(box, folder, windows1250());
        ASSERT_GE(chosen, 0);
        EXPECT_TRUE(suggest.insert(box, chosen, r.keys));
        EXPECT_EQ(pictureOf(box), QString::fromUtf8(r.after));
    }
    EXPECT_EQ(list.entries(), (QStringList{"apple", "apply", "banana"})) << "sorted";
    EXPECT_TRUE(prompts.seen.isEmpty());
}

TEST_F(SuggestTest, OpeningSelectsTheWordAndFillsTheListOnce) {
    writeList("apple\r\n");
    setPicture(box, "x ap|pl y");
    EXPECT_EQ(suggest.open(box, folder, windows1250()), 0);
    EXPECT_EQ(pictureOf(box), "x [appl ]y");
    // A list that holds entries isn't read again, so the new file changes nothing in this fixture.
    writeList("zebra\r\n");
    suggest.open(box, folder, windows1250());
    EXPECT_EQ(list.entries(), QStringList{"apple"}) << "the list already holds its entries";
}

// A past fault: Insert with nothing to insert replaced the word with its trailing spaces.
TEST_F(SuggestTest, InsertWithAnEmptyListOnlyBeeps) {
    // The order matters: writeList creates the file, so the pass without one has to come first.
    for (bool fileThere : {false, true}) {
        SCOPED_TRACE(fileThere);
        prompts.seen.clear();
        if (fileThere)
            writeList("");
        setPicture(box, "I like appl| pie");
        const qsizetype chosen = suggest.open(box, folder, windows1250());
        // A missing file and an empty one look the same here: no entry to choose, hence -1, which
        // insert must refuse.
        EXPECT_EQ(chosen, -1);
        EXPECT_FALSE(suggest.insert(box, chosen, {}));
        // Compares the text alone, since opening may have left the word selected.
        EXPECT_EQ(box.text(), "I like appl pie");
        EXPECT_EQ(prompts.seen, QStringList{"beep"});
    }
}

class DictionaryEditorTest : public ::testing::Test {
protected:
    PromptLog prompts;
    bool sound = true;
    QString folder = caseDir();
    // Built from the members above, so it must stay last. Nothing is read yet: a test can still
    // write its word file before it opens a source.
    DictionaryEditor editor{CheckPrompts{prompts, sound, nullptr}, windows1250(), folder};
};

TEST_F(DictionaryEditorTest, AddKeepsTheOrderAndRefusesExactDuplicates) {
    SuggestList list;
    writeCaseFile("SUGGEST.DIC", "banana\r\napple\r\n");
    ASSERT_TRUE(editor.openSuggest(list));
    EXPECT_EQ(editor.words(), (QStringList{"apple", "banana"}));

    // The word is trimmed before it is added, and index tells where it landed: apple, apricot,
    // banana, so 1.
    EXPECT_EQ(editor.add("  apricot ").index, 1);
    EXPECT_EQ(editor.add("Apple").index, 0) << "another letter case is another word";
    // After trimming this equals an entry letter for letter, which is what counts as a duplicate
    // here; the style list, by contrast, ignores letter case.
    const DictionaryEditor::Added duplicate = editor.add(" apple");
    EXPECT_TRUE(duplicate.duplicate);
    EXPECT_EQ(prompts.seen, (QStringList{"beep", "Word already exist!|16"}));
    EXPECT_EQ(editor.add("   ").index, -1);
    EXPECT_EQ(editor.words(), (QStringList{"Apple", "apple", "apricot", "banana"}));

    prompts.seen.clear();
    EXPECT_EQ(editor.add(QString::fromUtf8("жук")).index, -1);
    EXPECT_EQ(prompts.seen.size(), 2) << "a word the page cannot hold is refused at once";

    editor.remove(3);
    // An index beyond the end is ignored, while 3 was "banana", which is missing from the file
    // below.
    editor.remove(99);
    ASSERT_TRUE(editor.ok());
    EXPECT_EQ(readFileBytes(folder + "/SUGGEST.DIC"), "Apple\r\napple\r\napricot\r\n");
    // The list handed to openSuggest takes over the edited words on Ok, so Suggest doesn't have to
    // read the file again.
    EXPECT_EQ(list.entries(), (QStringList{"Apple", "apple", "apricot"}));
}

TEST_F(DictionaryEditorTest, SpellingSourceCreatesCustomDic) {
    // Neither the folder nor the file exists yet; opening creates both, with no words in it.
    ASSERT_TRUE(editor.openSpelling());
    EXPECT_TRUE(QFileInfo(folder + "/spell/custom.dic").isFile());
    EXPECT_TRUE(editor.words().isEmpty());
    editor.add(QString::fromUtf8("čevapčići"));
    ASSERT_TRUE(editor.ok());
    // In Windows-1250 č is the byte E8 and ć is E6. The literal is split after the first byte
    // because a hex escape takes in every hex digit that follows, and the "e" of "evap" is one.
    EXPECT_EQ(readFileBytes(folder + "/spell/custom.dic"), "\xe8"
                                                           "evap\xe8i\xe6i\r\n");
}

TEST_F(DictionaryEditorTest, AnUnreadableListIsNeverWrittenOver) {
    QDir().mkpath(folder + "/SUGGEST.DIC");
    SuggestList list;
    // Opening has to fail here: going on with an empty list would let Ok write over something that
    // was never read.
    EXPECT_FALSE(editor.openSuggest(list));
    ASSERT_EQ(prompts.seen.size(), 2);
    EXPECT_TRUE(prompts.seen.at(1).startsWith("Can't open file: " + folder + "/SUGGEST.DIC"));
    EXPECT_TRUE(QFileInfo(folder + "/SUGGEST.DIC").isDir());
}

TEST_F(DictionaryEditorTest, AFailedOkKeepsTheDialogAndTheOldFile) {
    SuggestList list;
    writeCaseFile("SUGGEST.DIC", "apple\r\n");
    ASSERT_TRUE(editor.openSuggest(list));
    editor.add("banana");
    editor.add("cherry");
    // Starts as true, so the check below passes only if ok() really returned false.
    bool saved = true;
    {
        FileSizeLimit limit(4);
        saved = editor.ok();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFileBytes(folder + "/SUGGEST.DIC"), "apple\r\n");
    // The shared list changes only once the file is written, so Suggest and the file still agree
    // after the failure, while the editor keeps the new words for another try.
    EXPECT_EQ(list.entries(), QStringList{"apple"});
    EXPECT_EQ(editor.words(), (QStringList{"apple", "banana", "cherry"})) << "nothing lost";
    ASSERT_EQ(prompts.seen.size(), 2);
    EXPECT_TRUE(prompts.seen.at(1).startsWith("The word list could not be saved: "));
}
