// Spell check: word splitting and options, the Hunspell component with a small dictionary and
// the user dictionary, the dictionary list and the seeded English dictionary, and whole runs
// driven as the Misspelled Word dialog drives them, with their one undo step.
#include "documents/code_page.h"
#include "documents/run_undo.h"
#include "documents/textbox/memory_text_box.h"
#include "documents/undo_recorder.h"
#include "support/scripted_progress.h"
#include "support/test_env.h"
#include "support/text_picture.h"
#include "text_check_prompts.h"
#include "tools/spell_check_run.h"
#include "tools/spell_checker.h"
#include "tools/spell_dictionaries.h"
#include "tools/spell_words.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::test;

namespace {

// The small dictionaries: test.zdc (UTF-8: the cat sat on mat dog you žaba) and latin2.zdc
// (ISO 8859-2: žaba riba).
void installDictionary(const QString& name, const QString& programFolder = caseDir()) {
    // QFile::copy does not create folders, so the spell folder must exist first. It also does not
    // overwrite, so a file already there under that name stays as it is.
    QDir().mkpath(spellFolder(programFolder));
    for (const QString& ext : {QStringLiteral(".zdc"), QStringLiteral(".aff")})
        QFile::copy(QStringLiteral(ZENTREL_TEST_SPELL_DIR "/") + name + ext,
                    spellFolder(programFolder) + "/" + name + ext);
}

// Collects the words by asking spellWordEnd for the end of the word at i and then stepping over
// one delimiter. For "don't" the first end is 3, which gives "don"; i becomes 4, and the rest
// gives "t".
QStringList wordsOf(const QString& text) {
    QStringList words;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype end = spellWordEnd(text, i);
        // Where i stands on a delimiter the end equals i and no word is added. This happens at the
        // second character of "\r\n", and i still moves on by one, so the loop cannot stall.
        if (end > i)
            words << text.mid(i, end - i);
        i = end + 1;
    }
    return words;
}

} // namespace

TEST(SpellWords, DelimitersSplitWords) {
    struct Row {
        const char* name;
        const char* text;
        const char* words;
    };
    const Row rows[] = {
        {"apostrophe", "don't", "don|t"},
        {"punctuation", "one,two.three!four?", "one|two|three|four"},
        {"brackets_and_quotes", "(a)[b]{c}\"d\"“e”", "a|b|c|d|e"},
        {"symbols", "a+b=c-d_e|f\\g/h*i&j^k%l$m#n@o~p`q<r>s;t:u",
         "a|b|c|d|e|f|g|h|i|j|k|l|"
         "m|n|o|p|q|r|s|t|u"},
        {"line_breaks_and_tabs", "one\r\ntwo\tthree", "one|two|three"},
        {"digits_belong_to_words", "abc123 4th", "abc123|4th"},
        {"letters_beyond_ascii", "čćžšđ ÄÖÜß", "čćžšđ|ÄÖÜß"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(wordsOf(QString::fromUtf8(r.text)).join('|'), QString::fromUtf8(r.words));
    }
    // The emoji takes two UTF-16 code units in a QString, yet the expected length is 1: the count
    // goes by character, not by code unit.
    EXPECT_EQ(spellWordLength(u"\U0001F600"), 1);
    EXPECT_EQ(spellWordLength(u"ab"), 2);
}

TEST(SpellWords, OptionsSkipCapitalsAndDigits) {
    EXPECT_TRUE(isWrittenInCapitals(u"NATO"));
    EXPECT_TRUE(isWrittenInCapitals(u"ŽABA"));
    // A digit does not spoil a word in capitals, but 123 below fails because it has no capital
    // letter at all.
    EXPECT_TRUE(isWrittenInCapitals(u"A4"));
    EXPECT_FALSE(isWrittenInCapitals(u"Nato"));
    EXPECT_FALSE(isWrittenInCapitals(u"123"));
    EXPECT_FALSE(isWrittenInCapitals(u"漢字")) << "letters without case are not capitals";
    EXPECT_TRUE(holdsDigits(u"abc1"));
    EXPECT_FALSE(holdsDigits(u"abc"));
    // The first flag skips words in capitals, the second words with digits.
    // OptionsCanChangeDuringTheRun tells them apart: with {false, true} TEH is asked about and
    // teh2 is not.
    const SpellOptions both{true, true};
    const SpellOptions none{false, false};
    EXPECT_TRUE(skippedByOptions(u"NATO", both));
    EXPECT_TRUE(skippedByOptions(u"teh2", both));
    EXPECT_FALSE(skippedByOptions(u"NATO", none));
    EXPECT_FALSE(skippedByOptions(u"teh2", none));
    EXPECT_FALSE(skippedByOptions(u"teh", both));
}

TEST(SpellChecker, LooksUpSuggestsAndAddsToTheUserDictionary) {
    installDictionary("test");
    SpellChecker checker;
    ASSERT_EQ(checker.openMainDictionary(spellFolder(caseDir()) + "/test.zdc"),
              SpellChecker::MainDictionary::Opened);
    // The user dictionary holds one word to a line, ended by CR LF, and is read through the code
    // page given to openUserDictionary.
    writeCaseFile("spell/custom.dic", "Zentrel\r\n");
    ASSERT_EQ(checker.openUserDictionary(caseDir() + "/spell/custom.dic", windows1250()),
              SpellChecker::UserDictionary::Opened);
    EXPECT_TRUE(checker.isCorrect(u"cat"));
    EXPECT_TRUE(checker.isCorrect(u"The")) << "a capital at the start of a sentence";
    EXPECT_TRUE(checker.isCorrect(u"žaba"));
    EXPECT_TRUE(checker.isCorrect(u"Zentrel"));
    EXPECT_FALSE(checker.isCorrect(u"teh"));
    EXPECT_TRUE(checker.suggestions(u"teh").contains("the"));
    // TEH is in neither dictionary. It passes because the default options skip it, and once they
    // are switched off below the same word fails.
    EXPECT_TRUE(checker.isCorrect(u"TEH")) << "IgnoreFullCaps is on by default";
    checker.setOptions({false, false});
    EXPECT_FALSE(checker.isCorrect(u"TEH"));
    EXPECT_FALSE(checker.isCorrect(u"teh2"));

    ASSERT_TRUE(checker.canAdd());
    // Adding does two things at once: the word is accepted from here on, and custom.dic is written
    // straight away, as the byte comparison shows.
    ASSERT_TRUE(checker.addToUserDictionary("teh").ok());
    EXPECT_TRUE(checker.isCorrect(u"teh"));
    // The order ignores case: by plain character codes the capital Z would come before the small t
    // and Zentrel would stand first.
    EXPECT_EQ(readFileBytes(caseDir() + "/spell/custom.dic"), "teh\r\nZentrel\r\n")
        << "rewritten in sorted order";
    // An ignored word is matched with its case, unlike a dictionary word, where "The" was accepted
    // for "the".
    checker.ignoreAll("qqq");
    EXPECT_TRUE(checker.isCorrect(u"qqq"));
    EXPECT_FALSE(checker.isCorrect(u"Qqq")) << "Ignore All is for that word exactly";

    // The file edited meanwhile (the Dictionary button of the options): read again, a new word
    // counts and one taken out no longer does.
    writeCaseFile("spell/custom.dic", "zzq\r\n");
    // Reopening replaces the words that came from the file but keeps those added or ignored
    // through this checker. The file now holds zzq alone, so Zentrel is unknown again while teh
    // and qqq still pass.
    ASSERT_EQ(checker.reopenUserDictionary(), SpellChecker::UserDictionary::Opened);
    EXPECT_TRUE(checker.isCorrect(u"zzq"));
    EXPECT_FALSE(checker.isCorrect(u"Zentrel"));
    EXPECT_TRUE(checker.isCorrect(u"teh")) << "a word added in this run stays accepted in it";
    EXPECT_TRUE(checker.isCorrect(u"qqq")) << "what the run ignores stays ignored";
}

TEST(SpellChecker, DictionaryInAnotherEncodingAndMissingOrBrokenFiles) {
    installDictionary("latin2");
    SpellChecker checker;
    // This dictionary is not in UTF-8, so a word must be converted to its encoding for the lookup
    // and the suggestions converted back to Unicode.
    ASSERT_EQ(checker.openMainDictionary(spellFolder(caseDir()) + "/latin2.zdc"),
              SpellChecker::MainDictionary::Opened);
    EXPECT_TRUE(checker.isCorrect(u"žaba"));
    EXPECT_FALSE(checker.isCorrect(u"žabe"));
    // Cyrillic letters have no place in ISO 8859-2. Such a word must count as unknown and not
    // match through a lossy conversion.
    EXPECT_FALSE(checker.isCorrect(u"жаба")) << "characters the encoding cannot hold";
    EXPECT_TRUE(checker.suggestions(u"žabe").contains(QString::fromUtf8("žaba")));

    // After a failed open the checker can still be asked: lookups answer false and the suggestion
    // list is empty.
    EXPECT_EQ(checker.openMainDictionary(caseDir() + "/gone.zdc"),
              SpellChecker::MainDictionary::Missing);
    EXPECT_FALSE(checker.isCorrect(u"cat")) << "no dictionary: every word is unknown";
    EXPECT_TRUE(checker.suggestions(u"cat").isEmpty());
    // A Hunspell word list starts with its word count. The file is there, so the result is
    // Unreadable and not Missing; what it lacks is the affix file.
    writeCaseFile("spell/lonely.zdc", "1\ncat\n");
    EXPECT_EQ(checker.openMainDictionary(caseDir() + "/spell/lonely.zdc"),
              SpellChecker::MainDictionary::Unreadable)
        << "no .aff beside it";
}

TEST(SpellChecker, UserDictionaryOverTheLimitIsNotOpened) {
    QByteArray big;
    // Each line adds six bytes, and the loop goes on while the size equals the limit, so the file
    // ends up just over it, by six bytes at most.
    while (big.size() <= UserDictionaryLimit)
        big += "word\r\n";
    const QString path = writeCaseFile("spell/custom.dic", big);
    SpellChecker checker;
    EXPECT_EQ(checker.openUserDictionary(path, windows1250()),
              SpellChecker::UserDictionary::TooLarge);
    EXPECT_FALSE(checker.canAdd());
    EXPECT_FALSE(checker.isCorrect(u"word"));
    // With no user dictionary open the word cannot be saved, but the call still makes the checker
    // accept it. The two checks below cover both halves: the file's bytes stay the same and the
    // word passes.
    checker.addToUserDictionary("other");
    EXPECT_EQ(readFileBytes(path), big) << "the file is left alone";
    EXPECT_TRUE(checker.isCorrect(u"other")) << "ignored for the rest of the run";

    // Neither the file nor its folders exist yet, so opening has to create the whole path. The
    // same checker is used again, so the earlier TooLarge result must not stick.
    const QString fresh = caseDir() + "/new/spell/custom.dic";
    EXPECT_EQ(checker.openUserDictionary(fresh, windows1250()),
              SpellChecker::UserDictionary::Opened);
    EXPECT_TRUE(QFileInfo(fresh).isFile()) << "a missing custom.dic is created empty";
}

TEST(SpellDictionaries, ListAndDisplayNames) {
    installDictionary("test");
    installDictionary("latin2");
    writeCaseFile("spell/custom.dic", "");
    writeCaseFile("spell/notes.txt", "");
    // The chosen dictionary heads the list and appears again in its sorted place, which is why
    // Test is expected twice. custom.dic and notes.txt are left out because they do not end in
    // .zdc.
    const QList<SpellDictionaryEntry> list =
        spellDictionaryList(spellFolder(caseDir()), "test.zdc");
    const QList<SpellDictionaryEntry> expected = {
        {"Test", "test.zdc"}, {"Latin2", "latin2.zdc"}, {"Test", "test.zdc"}};
    EXPECT_EQ(list, expected);
    // With nothing chosen the first place is still there as an empty entry, so the dictionaries
    // found in the folder start at index 1 either way.
    EXPECT_EQ(spellDictionaryList(spellFolder(caseDir()), "").first(),
              (SpellDictionaryEntry{"", ""}));
    // The ending is dropped, the first letter is made a capital and the rest small, so hr_HR
    // becomes Hr_hr.
    EXPECT_EQ(spellDictionaryDisplayName("hr_HR.zdc"), "Hr_hr");
    EXPECT_EQ(affixPathFor("/a/b/english.zdc"), "/a/b/english.aff");
    EXPECT_EQ(chosenDictionaryPath("/p", "english.zdc"), "/p/spell/english.zdc");
    // An empty choice gives an empty path, not the path of the spell folder, so "none chosen" can
    // be told from a file that is missing.
    EXPECT_EQ(chosenDictionaryPath("/p", ""), "");
}

TEST(SpellDictionaries, SeedingCopiesTheSystemDictionaryOnce) {
    // A folder of the case's own plays the system's Hunspell folder, so the result does not depend
    // on what the machine has installed. Seeding renames en_US.dic to english.zdc and takes the
    // affix file along.
    const QString system = caseDir() + "/system-hunspell";
    QDir().mkpath(system);
    QFile::copy(ZENTREL_TEST_SPELL_DIR "/test.zdc", system + "/en_US.dic");
    QFile::copy(ZENTREL_TEST_SPELL_DIR "/test.aff", system + "/en_US.aff");
    const QString folder = caseDir() + "/program/spell";
    // The result is the name of the dictionary just put in place, or an empty string when nothing
    // was copied, as the calls further down show.
    EXPECT_EQ(seedSpellFolder(folder, system), "english.zdc");
    EXPECT_EQ(readFileBytes(folder + "/english.zdc"), readFileBytes(system + "/en_US.dic"));
    EXPECT_EQ(readFileBytes(folder + "/english.aff"), readFileBytes(system + "/en_US.aff"));

    // The file gets other contents than the system's, so a second copy would show in the bytes.
    writeCaseFile("program/spell/english.zdc", "1\nmine\n");
    EXPECT_EQ(seedSpellFolder(folder, system), "") << "already there";
    EXPECT_EQ(readFileBytes(folder + "/english.zdc"), "1\nmine\n") << "never overwritten";
    // With no system dictionary to copy, seeding returns an empty name and leaves no english.zdc
    // behind.
    EXPECT_EQ(seedSpellFolder(caseDir() + "/other", caseDir() + "/none"), "");
    EXPECT_FALSE(QFileInfo::exists(caseDir() + "/other/english.zdc"));
}

// What a fresh machine gets: the set-up installs hunspell-en-us, start-up seeds from it.
TEST(SpellDictionaries, TheSeededEnglishDictionaryChecksEnglish) {
    const QString folder = spellFolder(caseDir());
    // Called without a source folder, seeding reads the system's own one, so this case needs
    // hunspell-en-us on the machine. ASSERT ends it here, since the lookups mean nothing without
    // the dictionary.
    ASSERT_EQ(seedSpellFolder(folder), "english.zdc")
        << "tools/setup.sh installs hunspell-en-us into " << SystemHunspellFolder;
    SpellChecker checker;
    ASSERT_EQ(checker.openMainDictionary(folder + "/english.zdc"),
              SpellChecker::MainDictionary::Opened);
    EXPECT_TRUE(checker.isCorrect(u"color"));
    EXPECT_TRUE(checker.isCorrect(u"editor"));
    EXPECT_FALSE(checker.isCorrect(u"teh"));
    EXPECT_TRUE(checker.suggestions(u"teh").contains("the"));
}

namespace {

// One document window whose control's changes reach the document events, as a window's do,
// with the run's undo over them.
struct Window : RichTextBoxEvents {
    explicit Window(DocumentSession& session, UndoRecorder& events)
        : session(session), events(events) {
        // The slot comes first because the document record, the active document and the undo
        // history are all reached through it.
        slot = session.documents.findFreeSlot();
        session.documents.record(slot).closed = false;
        session.activeDocument = slot;
        // The box is given a pointer to this window, so a Window has to stay where it was built
        // and must not be copied or moved.
        box.setEventHandler(this);
        events.history(slot).startEmptyHistory();
    }
    void onChange(const TextChange& change) override {
        // The recorder gets the selection as it stands at the time of the change together with the
        // change itself.
        events.changed(slot, change, {box.selStart(), box.selLength()});
    }
    // Puts in the text and selection drawn by the picture, where | is the caret and [ ] enclose a
    // selection. The history then takes this state as its base, so undo stops here and does not
    // empty the box; one window can be loaded several times in a case.
    void load(const QString& picture) {
        const TextLoadingScope loading(session);
        setPicture(box, picture);
        events.history(slot).replaceBase({box.selStart(), box.selLength()});
    }
    bool undo() {
        // Undo rewrites the box, and the box reports that to onChange like any edit. The loading
        // scope has to be held around the call, as in load, to set such changes apart from edits
        // by the user.
        const TextLoadingScope loading(session);
        return events.history(slot).undo(box);
    }
    bool redo() {
        const TextLoadingScope loading(session);
        return events.history(slot).redo(box);
    }
    // Both references must outlive the window; the fixture below sees to that by declaring the
    // window after them.
    DocumentSession& session;
    UndoRecorder& events;
    MemoryTextBox box;
    int slot = 0;
};

} // namespace

// Builds one window with its session, recorder and run undo. Members are constructed in the order
// they are declared and later ones hold references to earlier ones, so the order matters: the
// recorder needs the session and the tracking flag, and the run undo needs all of these and the
// window.
class SpellRunTest : public ::testing::Test {
protected:
    SpellRunTest() { installDictionary("test"); }
    PromptLog prompts;
    // With sound on, the prompt log gets a "beep" entry ahead of any message, and the expected
    // lists count on it.
    bool sound = true;
    DocumentSession session;
    // One flag shared by the recorder and the run undo. Cases check that it is false again after a
    // run, since otherwise later edits would go unrecorded.
    bool suppressChangeTracking = false;
    UndoRecorder events{session, suppressChangeTracking};
    Window window{session, events};
    // The run undo finds the text box by slot number; a slot other than the window's has no box
    // and gives null.
    DocumentRunUndo runUndo{session, events, suppressChangeTracking, [this](int slot) {
                                return slot == window.slot ? &window.box : nullptr;
                            }};
    // The setup names the dictionary by file name; the folder part comes from the program folder,
    // here the case's own. Cases change its fields before start.
    SpellCheckSetup setup{caseDir(), "test.zdc", {}, windows1250()};
    using State = SpellCheckRun::State;
    using End = SpellCheckRun::End;
};

TEST_F(SpellRunTest, ReplaceThenCompleteMessage) {
    window.load("|teh cat");
    SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
    // start goes on to the first word to ask about and selects it in the box. Each answer, such as
    // replace or ignore, moves on to the next one and returns the new state.
    ASSERT_EQ(run.start(setup, false), State::Misspelled);
    EXPECT_EQ(pictureOf(window.box), "[teh] cat");
    EXPECT_EQ(run.question().word, "teh");
    EXPECT_EQ(run.question().replaceWith, "the");
    EXPECT_TRUE(run.question().canAdd);
    EXPECT_EQ(run.replace("the"), State::Finished);
    EXPECT_EQ(run.end(), End::Complete);
    EXPECT_EQ(window.box.text(), "the cat");
    EXPECT_EQ(prompts.seen, (QStringList{"beep", "Spell Check complete.|48"}));
}

// A past fault: only the first replacement of a run was recorded for undo, so Redo, or Undo
// of a later edit, gave a text with that replacement alone.
TEST_F(SpellRunTest, ReplaceAllIsOneDialogAndOneUndoStep) {
    window.load("|teh a teh");
    // Counts the stops of the run. Replace All answers for the second teh as well, so the loop
    // body must be entered once.
    int dialogs = 0;
    {
        SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
        State s = run.start(setup, false);
        while (s == State::Misspelled) {
            ++dialogs;
            s = run.replaceAll(run.question().replaceWith);
        }
        EXPECT_EQ(run.end(), End::Complete);
    }
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(window.box.text(), "the a the");
    EXPECT_FALSE(suppressChangeTracking) << "change tracking is back on after the run";
    // A single undo takes back both replacements, and a single redo must bring both back, not just
    // the first.
    ASSERT_TRUE(window.undo());
    EXPECT_EQ(window.box.text(), "teh a teh");
    ASSERT_TRUE(window.redo());
    EXPECT_EQ(window.box.text(), "the a the");

    // The history now holds two steps, the run and the typed x. Two undos lead back to "teh a
    // teh", a third finds nothing and returns false, and two redos restore everything.
    window.box.setSelStart(window.box.length());
    window.box.setSelText("x"); // an edit after the run is a step of its own
    ASSERT_TRUE(window.undo());
    EXPECT_EQ(window.box.text(), "the a the");
    ASSERT_TRUE(window.undo());
    EXPECT_EQ(window.box.text(), "teh a teh");
    EXPECT_FALSE(window.undo());
    ASSERT_TRUE(window.redo());
    ASSERT_TRUE(window.redo());
    EXPECT_EQ(window.box.text(), "the a thex");
}

TEST_F(SpellRunTest, ReplacementsOfAnotherLengthResumeRightAfterThem) {
    window.load("|teh dgo teh qq");
    SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
    ASSERT_EQ(run.start(setup, false), State::Misspelled);
    // "thee" is one longer than "teh", so dgo moves from position 4 to 5 and the run must shift
    // with it. It must also go on behind the new word: "thee" is not in the small dictionary and
    // would be asked about if it were read again.
    ASSERT_EQ(run.replaceAll("thee"), State::Misspelled);
    EXPECT_EQ(pictureOf(window.box), "thee [dgo] teh qq");
    // This replacement is shorter: dgo becomes d, the later teh moves to 7 and turns into thee,
    // and qq is found at 12.
    ASSERT_EQ(run.replace("d"), State::Misspelled) << "the later teh is replaced unasked";
    EXPECT_EQ(pictureOf(window.box), "thee d thee [qq]");
    EXPECT_EQ(run.ignore(), State::Finished);
    EXPECT_EQ(window.box.text(), "thee d thee qq");
    ASSERT_TRUE(window.undo());
    EXPECT_EQ(window.box.text(), "teh dgo teh qq") << "the whole run is one step";
}

TEST_F(SpellRunTest, OneCharacterWordsApostrophesAndTheCaret) {
    window.load("|a b c");
    {
        SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
        EXPECT_EQ(run.start(setup, false), State::Finished) << "words of one letter are skipped";
        EXPECT_EQ(run.end(), End::Complete);
    }
    window.load("|don't");
    {
        SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
        ASSERT_EQ(run.start(setup, false), State::Misspelled);
        // The apostrophe ends the word, so "don" is asked about. The "t" left after it is one
        // letter and is skipped, so ignore finishes the run.
        EXPECT_EQ(pictureOf(window.box), "[don]'t");
        EXPECT_EQ(run.ignore(), State::Finished);
    }
    window.load("teh cat |teh");
    {
        SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
        // True starts at the caret, so the first teh is passed over without a question.
        ASSERT_EQ(run.start(setup, true), State::Misspelled);
        EXPECT_EQ(pictureOf(window.box), "teh cat [teh]") << "from the caret on";
        run.close();
        EXPECT_EQ(run.end(), End::Closed);
    }
}

TEST_F(SpellRunTest, IgnoreAllAndAdd) {
    window.load("|teh dgo teh dgo");
    SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
    ASSERT_EQ(run.start(setup, false), State::Misspelled);
    // Ignore All covers the third word too, so the run stops at dgo, and after Add there is
    // nothing left to ask.
    ASSERT_EQ(run.ignoreAll(), State::Misspelled);
    EXPECT_EQ(run.question().word, "dgo");
    EXPECT_EQ(run.add(), State::Finished) << "both later words are now known";
    // No custom.dic was there before; the run created it and Add wrote the word at once, not at
    // the end of the run.
    EXPECT_EQ(readFileBytes(caseDir() + "/spell/custom.dic"), "dgo\r\n");
    EXPECT_EQ(window.box.text(), "teh dgo teh dgo");

    SpellCheckRun again(window.box, {prompts, sound, nullptr}, &runUndo);
    // A new run reads the user dictionary again but starts with an empty ignore list. With false
    // it begins at the start of the text, wherever the last run left the selection, so both tehs
    // are found.
    ASSERT_EQ(again.start(setup, false), State::Misspelled);
    EXPECT_EQ(again.question().word, "teh") << "Ignore All lasts one run";
    EXPECT_EQ(again.ignore(), State::Misspelled);
    EXPECT_EQ(again.question().word, "teh") << "dgo is in the user dictionary now";
}

TEST_F(SpellRunTest, OptionsCanChangeDuringTheRun) {
    window.load("|TEH teh2 TEH teh2");
    setup.options = {true, true};
    {
        SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
        EXPECT_EQ(run.start(setup, false), State::Finished);
    }
    setup.options = {false, true};
    SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
    ASSERT_EQ(run.start(setup, false), State::Misspelled);
    EXPECT_EQ(run.question().word, "TEH");
    // New options count from the next word on. Plain ignore passes over this one TEH, and teh2,
    // skipped until now, is looked up and asked about.
    run.setOptions({false, false});
    ASSERT_EQ(run.ignore(), State::Misspelled);
    EXPECT_EQ(run.question().word, "teh2");
}

TEST_F(SpellRunTest, EscCloseAndAnEmptyTextEndSilently) {
    // About 200,000 characters lie between the two misspelled words, enough for the run to ask
    // about Esc on the way. The teh at the end shows whether it really stopped.
    window.load("|teh " + QString("cat ").repeated(50000) + "teh");
    {
        ScriptedProgress esc;
        // cancelAfter is the number of times Esc is asked about before the answer is yes, so 0
        // cancels at the first question and asked ends at 1.
        esc.cancelAfter = 0;
        SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo, &esc);
        ASSERT_EQ(run.start(setup, false), State::Misspelled);
        EXPECT_FALSE(esc.watching) << "no watch on Esc while the dialog is up";
        EXPECT_EQ(run.ignore(), State::Finished);
        EXPECT_EQ(run.end(), End::Cancelled);
        EXPECT_EQ(esc.asked, 1);
        EXPECT_FALSE(esc.watching);
    }
    {
        SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
        ASSERT_EQ(run.start(setup, false), State::Misspelled);
        run.close();
        EXPECT_EQ(run.end(), End::Closed);
        // A late answer after Close must not start the search again, though a misspelled word
        // still lies ahead.
        EXPECT_EQ(run.ignore(), State::Finished) << "nothing goes on after Close";
    }
    EXPECT_TRUE(prompts.seen.isEmpty());

    // An empty text has an end state of its own: it beeps, but no message follows, not even the
    // one for a completed check.
    window.load("|");
    SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
    EXPECT_EQ(run.start(setup, false), State::Finished);
    EXPECT_EQ(run.end(), End::EmptyText);
    EXPECT_EQ(prompts.seen, QStringList{"beep"});
}

// Without its main dictionary every word would have been asked about as misspelled; the run
// now does not start, says which dictionary it lacks, and leaves the text as it was.
TEST_F(SpellRunTest, WithoutItsDictionaryTheRunSaysSoAndChangesNothing) {
    window.load("|cat dog");
    const struct {
        const char* chosen;
        QString message;
    } cases[] = {
        {"", "Spell Check not completed.\r\nNo spelling dictionary is chosen. Put a Hunspell "
             "dictionary (a .zdc file with its .aff file beside it) into " +
                 caseDir() + "/spell|16"},
        {"gone.zdc", "Spell Check not completed.\r\nThe spelling dictionary is not there: " +
                         caseDir() + "/spell/gone.zdc|16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // The log is shared by both cases, so it is emptied first, or the second would also see
        // the first one's entries.
        prompts.seen.clear();
        setup.dictionaryFile = c.chosen;
        SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
        EXPECT_EQ(run.start(setup, false), State::Finished);
        EXPECT_EQ(run.end(), End::Failed);
        EXPECT_EQ(prompts.seen, (QStringList{"beep", c.message}));
        // The picture compares the caret as well as the text: a run that cannot start must not
        // move the selection either.
        EXPECT_EQ(pictureOf(window.box), "|cat dog");
        EXPECT_FALSE(suppressChangeTracking);
    }
}

TEST_F(SpellRunTest, AnUnreadableDictionaryIsReported) {
    writeCaseFile("spell/broken.zdc", "1\ncat\n");
    setup.dictionaryFile = "broken.zdc";
    window.load("|cat");
    SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
    EXPECT_EQ(run.start(setup, false), State::Finished);
    EXPECT_EQ(run.end(), End::Failed);
    // ASSERT, because at(1) below must not be reached with fewer than two entries. The first is
    // the beep, the second the message.
    ASSERT_EQ(prompts.seen.size(), 2);
    EXPECT_EQ(prompts.seen.at(1),
              "Spell Check not completed.\r\nThe dictionary or its affix file (.aff beside it) "
              "can not be read: " +
                  caseDir() + "/spell/broken.zdc|16");
}

TEST_F(SpellRunTest, AddIsOffWhenTheUserDictionaryIsTooLarge) {
    QByteArray big;
    while (big.size() <= UserDictionaryLimit)
        big += "word\r\n";
    writeCaseFile("spell/custom.dic", big);
    window.load("|dgo dgo");
    // A user dictionary over the limit does not stop the run; it just takes Add away.
    SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
    ASSERT_EQ(run.start(setup, false), State::Misspelled);
    EXPECT_FALSE(run.question().canAdd);
    // Calling add anyway accepts the word for this run, so the second dgo is passed over and the
    // run finishes, while the file keeps its bytes.
    EXPECT_EQ(run.add(), State::Finished) << "as Ignore All";
    EXPECT_EQ(readFileBytes(caseDir() + "/spell/custom.dic"), big);
}

TEST_F(SpellRunTest, WordsAcrossTheReadingWindowAndManyAutomaticReplacements) {
    // "teh" standing across the first window's end, a long unknown word spanning two windows,
    // and enough later occurrences that Replace All works through several windows.
    QString text = QString("cat ").repeated(SpellTextWindow / 4 - 1) + "ca teh ";
    // With a window size divisible by four, the cats fill all but four characters and "ca " takes
    // three, so teh starts on the window's last character and ends two past it. These two checks
    // stop the case if another window size moves it off the edge.
    ASSERT_LT(text.indexOf("teh"), SpellTextWindow);
    ASSERT_GT(text.indexOf("teh") + 3, SpellTextWindow);
    const QString longWord = QString("x").repeated(3 * SpellTextWindow);
    text += longWord + " " + QString("teh cat ").repeated(40000);
    window.load("|" + text);
    SpellCheckRun run(window.box, {prompts, sound, nullptr}, &runUndo);
    ASSERT_EQ(run.start(setup, false), State::Misspelled);
    // "ca" is there to shift teh onto the edge, but it is unknown itself and has to be ignored
    // first.
    ASSERT_EQ(run.question().word, "ca");
    ASSERT_EQ(run.ignore(), State::Misspelled);
    EXPECT_EQ(run.question().word, "teh");
    EXPECT_EQ(window.box.selStart(), text.indexOf("teh"));
    ASSERT_EQ(run.replaceAll("thee"), State::Misspelled);
    // The word must arrive whole: three windows long, it would come out shorter if it were cut at
    // a window's edge.
    EXPECT_EQ(run.question().word.size(), longWord.size());
    // Ignoring the long word lets the run go through the 40000 tehs behind it, all replaced
    // without a question.
    EXPECT_EQ(run.ignore(), State::Finished);
    // A plain text replace can serve as the expected result because "teh" occurs in this text just
    // as a whole word.
    QString expected = text;
    expected.replace("teh", "thee");
    EXPECT_EQ(window.box.text(), expected);
    ASSERT_TRUE(window.undo());
    EXPECT_EQ(window.box.text(), text);
}
