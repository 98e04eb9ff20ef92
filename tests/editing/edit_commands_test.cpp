// Editing commands on a document's text, written as pictures: "ab[cd]ef", "ab|cd".
#include "base/clipboard.h"
#include "base/error_text.h"
#include "base/progress.h"
#include "documents/code_page.h"
#include "documents/textbox/memory_text_box.h"
#include "editing/case_mapping.h"
#include "editing/document_keys.h"
#include "editing/edit_commands.h"
#include "support/scripted_progress.h"

#include "base/virtual_keys.h"
#include "support/test_env.h"
#include "support/text_picture.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <stdexcept>

#include <sys/stat.h>

using namespace zentrel;
using zentrel::test::pictureOf;
using zentrel::test::setPicture;

namespace {

// Keeps the clipboard as one QString in memory. Tests write text_ directly to seed a paste and
// read it back after a cut, so results don't depend on the desktop's clipboard or on what another
// test left there.
class FakeClipboard : public Clipboard {
public:
    QString text() const override { return text_; }
    void setText(const QString& t) override { text_ = t; }
    QString text_;
};

// Shared by the cut and the paste table. The paste loop reads clipboard as the text to insert; the
// cut loop reads clipboardAfter as the text it expects. The column a loop does not read is left
// "".
struct Row {
    const char* name;
    const char* before;
    const char* clipboard;
    bool smart;
    const char* after;
    const char* clipboardAfter;
};

} // namespace

TEST(EditCommands, SmartCut) {
    // A smart cut takes the space after the word along with it: "foo [bar] baz" leaves "foo |baz"
    // with one space and puts "bar " on the clipboard. At the start or end of the text the cut
    // does not grow, so "[foo] bar" keeps its space and the clipboard gets just "foo".
    const Row rows[] = {
        {"space_after_goes_too", "foo [bar] baz", "", true, "foo |baz", "bar "},
        {"smart_off_keeps_both_spaces", "foo [bar] baz", "", false, "foo | baz", "bar"},
        {"at_start_never_grows", "[foo] bar", "", true, "| bar", "foo"},
        {"at_end_nothing_after", "foo [bar]", "", true, "foo |", "bar"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MemoryTextBox box;
        FakeClipboard clip;
        setPicture(box, r.before);
        // The callback appends instead of assigning, so the comparison below also fails if the
        // text is handed over twice ("bar bar ") or not at all. It must receive the same text as
        // the clipboard, including the space a smart cut adds.
        QString pasteboard;
        EXPECT_TRUE(cutSelection(box, clip, r.smart, [&](const QString& t) { pasteboard += t; }));
        EXPECT_EQ(pictureOf(box), r.after);
        EXPECT_EQ(clip.text_, r.clipboardAfter);
        EXPECT_EQ(pasteboard, r.clipboardAfter);
    }
    // With a bare caret there is nothing to cut or copy, and both commands report that with false.
    // The call also shows that the callback may be left out.
    MemoryTextBox box;
    FakeClipboard clip;
    setPicture(box, "ab|c");
    EXPECT_FALSE(cutSelection(box, clip, true));
    EXPECT_FALSE(copySelection(box, clip));
}

TEST(EditCommands, SmartPaste) {
    // Blanks are added around a single word, and just on a side that lacks one: "foo|baz" with
    // "bar" becomes "foo bar |baz", the caret after the added blank. The start of the text needs
    // no blank before the word, but its end still gets one after it. For a replaced selection the
    // neighbours that count are those outside it: "a [xx] b" has a space on both sides, so nothing
    // is added.
    const Row rows[] = {
        {"between_words_gets_both_spaces", "foo|baz", "bar", true, "foo bar |baz", ""},
        {"only_missing_space_added", "foo |baz", "bar", true, "foo bar |baz", ""},
        {"two_words_unchanged", "foo|baz", "two words", true, "footwo words|baz", ""},
        {"smart_off_unchanged", "foo|baz", "bar", false, "foobar|baz", ""},
        {"at_end_space_after", "foo |", "bar", true, "foo bar |", ""},
        {"at_start_no_space_before", "|foo", "bar", true, "bar |foo", ""},
        {"line_feed_is_not_a_space", "a\r\n|b", "w", true, "a\r\n w |b", ""},
        {"replaces_selection", "a [xx] b", "w", true, "a w| b", ""},
        // Lines are more than one word: pasted at a line's start they get no blanks.
        {"lines_unchanged", "x\r\n|y", "one\r\ntwo\r\n", true, "x\r\none\r\ntwo\r\n|y", ""},
        {"word_with_its_line_break_unchanged", "a|b", "word\r\n", true, "aword\r\n|b", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MemoryTextBox box;
        FakeClipboard clip;
        clip.text_ = r.clipboard;
        setPicture(box, r.before);
        EXPECT_TRUE(pasteText(box, clip, r.smart));
        EXPECT_EQ(pictureOf(box), r.after);
    }
    // An empty clipboard makes pasteText return false, the counterpart of the true expected for
    // the rows above.
    MemoryTextBox box;
    FakeClipboard empty;
    EXPECT_FALSE(pasteText(box, empty, true));
}

// The desktop's clipboard holds LF line ends; the control holds CR LF.
TEST(EditCommands, ClipboardLineBreaks) {
    // One source text with its expected form in both directions, so a row covers the conversion to
    // the clipboard and the one from it.
    struct Break {
        const char* name;
        const char* text;
        const char* lf;
        const char* crlf;
    };
    // A CR directly followed by LF is one break; another CR or LF is a break of its own. "\r\r\n"
    // is therefore a lone CR and a pair, two breaks and not three, while "\n\r" is no pair and
    // also gives two.
    const Break rows[] = {
        {"crlf", "a\r\nb\r\n", "a\nb\n", "a\r\nb\r\n"},
        {"lf", "a\nb\n", "a\nb\n", "a\r\nb\r\n"},
        {"lone_cr", "a\rb", "a\nb", "a\r\nb"},
        {"mixed", "a\r\nb\nc\rd", "a\nb\nc\nd", "a\r\nb\r\nc\r\nd"},
        {"cr_before_crlf", "\r\r\n", "\n\n", "\r\n\r\n"},
        {"lf_before_cr", "\n\r", "\n\n", "\r\n\r\n"},
        {"no_break", "plain", "plain", "plain"},
        {"empty", "", "", ""},
    };
    for (const Break& r : rows) {
        SCOPED_TRACE(r.name);
        // Both functions start from the raw text, not from each other's result. The "lf" and
        // "crlf" rows thus also show that text already in the wanted form passes through
        // unchanged, with no CR doubled.
        EXPECT_EQ(withLfLineBreaks(QString::fromUtf8(r.text)), QString::fromUtf8(r.lf));
        EXPECT_EQ(withCrLfLineBreaks(QString::fromUtf8(r.text)), QString::fromUtf8(r.crlf));
    }
}

TEST(EditCommands, CopyAppendSeparator) {
    MemoryTextBox box;
    FakeClipboard clip;
    // The clipboard object carries over between the two calls. The first append puts a CR LF
    // between "one" and "two"; the second selection begins with its own CR LF, so adding another
    // would leave an empty line before "three".
    clip.text_ = "one";
    setPicture(box, "[two]");
    copyAppend(box, clip);
    EXPECT_EQ(clip.text_, "one\r\ntwo");
    setPicture(box, "x[\r\nthree]");
    copyAppend(box, clip);
    EXPECT_EQ(clip.text_, "one\r\ntwo\r\nthree");
}

TEST(EditCommands, SelectionCommands) {
    // The command is a plain function pointer. Functions taking just the box are named directly;
    // wordAt needs more arguments, so it is wrapped in lambdas without captures, which are the
    // kind that convert to such a pointer.
    struct SelRow {
        const char* name;
        const char* before;
        void (*command)(RichTextBox&);
        const char* after;
    };
    // A word takes the space after it into the selection, but not a tab or a line break. A
    // paragraph includes its own break, even a lone CR. Swapping exchanges the letters on either
    // side of the caret and leaves the caret in place; it does nothing when one side is the edge
    // of the text or a line break, since that would move a letter between lines or tear a break
    // apart.
    const SelRow rows[] = {
        {"word_takes_trailing_space", "x al|pha beta", [](RichTextBox& b) { wordAt(b, 0, true); },
         "x [alpha ]beta"},
        {"word_before_line_end", "x al|pha\r\n", [](RichTextBox& b) { wordAt(b, 0, true); },
         "x [alpha]\r\n"},
        {"word_between_tabs", "x\tal|pha\t", [](RichTextBox& b) { wordAt(b, 0, true); },
         "x\t[alpha]\t"},
        {"word_after_lone_lf", "ab\ncd|", [](RichTextBox& b) { wordAt(b, 0, true); }, "ab\n[cd]"},
        {"word_before_lone_cr", "a|b\rcd", [](RichTextBox& b) { wordAt(b, 0, true); }, "[ab]\rcd"},
        {"para_takes_its_crlf", "fi|rst\r\nsecond", selectParagraph, "[first\r\n]second"},
        {"last_para_to_end", "first\r\nsec|ond", selectParagraph, "first\r\n[second]"},
        {"para_with_lone_cr", "one\rtw|o\rthree", selectParagraph, "one\r[two\r]three"},
        {"select_all", "ab|c", selectAllText, "[abc]"},
        {"swap_between", "a|b", swapLetters, "b|a"},
        {"swap_at_end_nothing", "ab|", swapLetters, "ab|"},
        {"swap_at_start_nothing", "|ab", swapLetters, "|ab"},
        {"swap_before_line_end_nothing", "a|\r\nb", swapLetters, "a|\r\nb"},
        {"swap_after_lone_lf_nothing", "ab\n|cd", swapLetters, "ab\n|cd"},
        {"swap_before_lone_lf_nothing", "ab|\ncd", swapLetters, "ab|\ncd"},
        {"show_caret_keeps_selection", "a[bc]d", showCaret, "a[bc]d"},
    };
    for (const SelRow& r : rows) {
        SCOPED_TRACE(r.name);
        MemoryTextBox box;
        setPicture(box, r.before);
        r.command(box);
        EXPECT_EQ(pictureOf(box), r.after);
    }
}

TEST(CaseMapping, CharacterByCharacterWithUnicodeCase) {
    // invertCase also accepts a progress display, so its type does not match the pointer and the
    // rows wrap it in a lambda. The other conversions take the text alone and are passed as they
    // are.
    struct CaseRow {
        const char* name;
        QString (*convert)(const QString&);
        const char* in;
        const char* out;
    };
    // The literals of the last row are split before "b" and "B" because these are hex digits:
    // written in one piece, the escape before them would swallow the letter.
    const CaseRow rows[] = {
        {"invert_ascii", [](const QString& t) { return invertCase(t); }, "aBc", "AbC"},
        {"invert_croatian", [](const QString& t) { return invertCase(t); }, "Šš Čč Ćć Đđ Žž",
         "šŠ čČ ćĆ đĐ žŽ"},
        {"invert_greek_cyrillic", [](const QString& t) { return invertCase(t); }, "Ωω Жж", "ωΩ жЖ"},
        {"upper_keeps_sharp_s_length", toUpperCase, "straße čć", "STRAßE ČĆ"},
        {"lower", toLowerCase, "ŠUMA ΣΟΦΙΑ", "šuma σοφια"},
        {"proper", toProperCase, "hello WORLD\tčudo\r\nžaba", "Hello World\tČudo\r\nŽaba"},
        {"non_bmp_kept_in_place", toUpperCase,
         "a\xF0\x90\x90\xA8"
         "b",
         "A\xF0\x90\x90\x80"
         "B"},
    };
    for (const CaseRow& r : rows) {
        SCOPED_TRACE(r.name);
        const QString in = QString::fromUtf8(r.in);
        const QString out = r.convert(in);
        EXPECT_EQ(out, QString::fromUtf8(r.out));
        // Conversion must keep the length. A full Unicode upper case would write the sharp s as
        // two letters and make the 9 units of "straße čć" into 10. A character outside the BMP
        // takes two QString units before and after.
        EXPECT_EQ(out.size(), in.size());
    }
}

TEST(CaseMapping, InvertCaseProgressAndCancel) {
    // One progress object serves the three runs below, so what it records adds up: cleared is 2
    // after two runs, which means that the short run cleared the display too although it had shown
    // no figure.
    test::ScriptedProgress progress;
    // Too short to show a figure, and still the watch on Esc ends (it froze the program).
    invertCase(QString(8096, 'a'), &progress);
    EXPECT_TRUE(progress.shown.empty());
    EXPECT_FALSE(progress.watching);
    // At 10000 characters the run is long enough to report at least one figure, unlike the 8096
    // above.
    invertCase(QString(10000, 'a'), &progress);
    EXPECT_FALSE(progress.shown.empty());
    EXPECT_FALSE(progress.watching);
    EXPECT_EQ(progress.cleared, 2);

    // The cancelled case goes through a text box. The text is lower case throughout, so a finished
    // inversion would give 10000 capitals; finding the original shows that no partly converted
    // text was written. The selection still covers the text, and changeCase returns true even for
    // a cancelled run.
    MemoryTextBox box;
    const QString original(10000, 'a');
    box.setText(original);
    box.setSelStart(0);
    box.setSelLength(box.length());
    progress.cancelAfter = 3;
    EXPECT_TRUE(changeCase(box, CaseChange::Invert, &progress));
    EXPECT_EQ(box.text(), original);
    EXPECT_EQ(box.selLength(), original.size());
    EXPECT_FALSE(progress.watching);
}

TEST(ProgressWatch, EndsOnEveryWayOutOfItsScope) {
    test::ScriptedProgress progress;
    {
        // The guard starts the watch when constructed and ends it when destroyed. The surrounding
        // block exists to set that moment, before the check that follows it.
        const ProgressWatch watch(&progress);
        EXPECT_TRUE(progress.watching);
        EXPECT_EQ(watch.progress(), &progress);
    }
    EXPECT_FALSE(progress.watching);
    // The early return leaves the lambda while the guard is alive and without any call to end the
    // watch, so the destructor alone has to do it.
    auto returnsEarly = [&](bool early) {
        const ProgressWatch watch(&progress);
        if (early)
            return 1;
        progress.show(50);
        return 2;
    };
    EXPECT_EQ(returnsEarly(true), 1);
    EXPECT_FALSE(progress.watching);
    try {
        // Unwinding destroys the guard before the handler's body runs, so the check inside the
        // catch block already sees the watch ended.
        const ProgressWatch watch(&progress);
        throw std::runtime_error("out of memory");
    } catch (const std::runtime_error&) {
        EXPECT_FALSE(progress.watching);
    }
    const ProgressWatch none(nullptr); // a command run without a progress display
    EXPECT_EQ(none.progress(), nullptr);
}

TEST(DocumentKeys, TabOverLinesRunsTheIndentCommandsAndOtherwiseTypes) {
    // command is the menu command expected for the key. An empty string means that the key is no
    // command and is left for other handling.
    struct KeyRow {
        const char* name;
        const char* picture;
        bool shift, ctrl;
        const char* command;
    };
    // What decides is whether the selection contains a line break. In "a[bc]d\r\ne" the break lies
    // outside the selection, so Tab stays an ordinary character; Shift only chooses between the
    // two commands, and Ctrl rules both out even over two lines.
    const KeyRow rows[] = {
        {"tab_over_two_lines", "a[b\r\nc]d", false, false, "mnuIncIndent"},
        {"shift_tab_over_two_lines", "a[b\r\nc]d", true, false, "mnuDecIndent"},
        {"tab_in_one_line_types", "a[bc]d\r\ne", false, false, ""},
        {"tab_at_the_caret_types", "ab|\r\ncd", false, false, ""},
        {"ctrl_tab_is_the_windows", "a[b\r\nc]d", false, true, ""},
    };
    for (const KeyRow& row : rows) {
        MemoryTextBox text;
        setPicture(text, QString::fromUtf8(row.picture));
        KeyEventArgs key;
        key.keyCode = vk::Tab;
        key.shift = row.shift;
        key.ctrl = row.ctrl;
        EXPECT_EQ(documentKeyCommand(key, text), QLatin1String(row.command)) << row.name;
    }
    // The same two-line selection that makes Tab a command, this time with a letter, so the empty
    // result can only come from the key.
    MemoryTextBox text;
    setPicture(text, "a[b\r\nc]d");
    KeyEventArgs letter;
    letter.keyCode = vk::KeyA;
    EXPECT_EQ(documentKeyCommand(letter, text), QString());
}

// Insert File reads only regular files: a pipe without a writer and /dev/zero are refused at
// once and the text stays as it was.
TEST(EditCommands, InsertFileRefusesWhatIsNotARegularFile) {
    const QString fifo = zentrel::test::caseDir() + "/pipe";
    // An ASSERT, because without the pipe the loop would try a path that does not exist and say
    // nothing about pipes. mkfifo fails when the name is already taken, so the test's directory
    // must not hold an earlier "pipe".
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        MemoryTextBox box;
        setPicture(box, "ab|cd");
        QElapsedTimer clock;
        clock.start();
        // The kind of file has to be settled before a blocking open or a read to the end: opening
        // a pipe for reading waits for a writer, and /dev/zero has no end. Without that the test
        // would hang on this call and never reach the time check below.
        EXPECT_EQ(insertFileText(box, path, windows1250()), error::NotARegularFile);
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(pictureOf(box), "ab|cd");
    }
}
