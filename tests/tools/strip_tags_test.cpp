// Strip Tags: the tag rule, the one-pass stripping against the remove-and-search-again rule it
// replaces, the command's beep, record, Esc and single edit; View in browser's file.
#include "base/error_text.h"
#include "documents/textbox/memory_text_box.h"
#include "support/scripted_progress.h"
#include "support/test_env.h"
#include "text_check_prompts.h"
#include "tools/strip_tags.h"

#include <gtest/gtest.h>

#include <random>

using namespace zentrel;
using namespace zentrel::test;

namespace {

// The rule as written for the text: remove a tag, search again from where it began.
QString stripBySearchingAgain(QString t) {
    // Looks for each '<' in turn and decides by what comes next. In "x<y<z>w" the first '<' at 1
    // meets another at 3 before the '>' at 5, so the search goes on from 4 and <z> stays as well.
    qsizetype start = 0;
    for (;;) {
        const qsizetype p = t.indexOf('<', start);
        if (p < 0)
            return t;
        // Moving start before the check for a space matters: continue would otherwise find the
        // same '<' again without end.
        start = p + 1;
        if (start < t.size() && t.at(start) == ' ')
            continue;
        const qsizetype q = t.indexOf('<', p + 1);
        const qsizetype c = t.indexOf('>', p + 1);
        // With no '>' after this '<' there is none after a later one either, so the text is
        // finished.
        if (c < 0)
            return t;
        if (q < 0 || c < q) {
            t.remove(p, c - p + 1);
            // The text behind the tag has moved up to p, so the search resumes there; in "<a><b>c"
            // the next '<' is now exactly at p.
            start = p;
        } else {
            // The second '<' is passed over too and cannot open a tag itself, which is why "<<b>>"
            // is kept whole.
            start = q + 1;
        }
    }
}

// Counts the change events of a box, to show in how many edits a command did its work.
struct ChangeCounter : RichTextBoxEvents {
    int changes = 0;
    void onChange(const TextChange&) override { ++changes; }
};

} // namespace

TEST(StripTags, TheTagRule) {
    struct Row {
        const char* name;
        const char* before;
        const char* after;
    };
    const Row rows[] = {
        {"one_tag", "a<b>c", "ac"},
        {"nested_markup", "<p>Hello <b>world</b></p>", "Hello world"},
        {"space_after_the_opening", "a < b and c > d", "a < b and c > d"},
        {"second_opening_before_the_close", "x<y<z>w", "x<y<z>w"},
        {"opening_without_close", "a>b<c", "a>b<c"},
        {"empty_tag", "a<>b", "ab"},
        {"opening_at_the_end", "ab<", "ab<"},
        {"doubled_brackets", "<<b>>", "<<b>>"},
        {"after_a_spaced_opening", "< a<b>c", "< ac"},
        {"tag_across_lines", "a<x\r\ny>b", "ab"},
        {"tags_side_by_side", "<a><b>c<d>", "c"},
        {"unicode_kept", "č<i>ć</i>ž", "čćž"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString before = QString::fromUtf8(r.before);
        EXPECT_EQ(stripTags(before), QString::fromUtf8(r.after));
        // The reference rule is held to the same table, so the random comparison below rests on
        // something checked by hand.
        EXPECT_EQ(stripBySearchingAgain(before), QString::fromUtf8(r.after));
    }
}

TEST(StripTags, OnePassMatchesSearchingAgainOnRandomMarkup) {
    // A fixed seed repeats the same texts in each run with the same standard library, so a
    // mismatch can be reproduced.
    std::mt19937 rng(5077);
    // Both marks stand in twice, so four picks in seven are brackets and short texts are full of
    // nested, doubled and unclosed ones.
    const QString alphabet = QStringLiteral("<<>> ab");
    for (int round = 0; round < 20000; ++round) {
        QString text;
        const int length = std::uniform_int_distribution<int>(0, 24)(rng);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(std::uniform_int_distribution<int>(0, alphabet.size() - 1)(rng));
        ASSERT_EQ(stripTags(text), stripBySearchingAgain(text)) << text.toStdString();
    }
}

class StripTagsCommandTest : public ::testing::Test {
protected:
    PromptLog prompts;
    bool sound = true;
    bool recording = false;
    LastCommand last;
    int recorded = 0;
    MemoryTextBox box;
    ChangeCounter changes;
    // Builds a command on the fixture's prompts, recording flag and last command. Progress may be
    // null, and the command then works without Esc. The callback captures the fixture, so the
    // command must not outlive it.
    StripTagsCommand command(Progress* progress = nullptr) {
        StripTagsCommand c(CheckPrompts{prompts, sound, nullptr}, recording, last, progress);
        c.recordCommand = [this] { ++recorded; };
        return c;
    }
    void SetUp() override { box.setEventHandler(&changes); }
};

TEST_F(StripTagsCommandTest, StripsInOneEditAndRecordsKindNine) {
    box.setText("<p>Hello <b>world</b></p>");
    // The count starts after the text is in place, so it holds just the edits of the command.
    changes.changes = 0;
    recording = true;
    StripTagsCommand strip = command();
    EXPECT_TRUE(strip.fromMenu(box));
    EXPECT_EQ(box.text(), "Hello world");
    // Four tags go, but the box sees one change, and so one modification of the document.
    EXPECT_EQ(changes.changes, 1);
    EXPECT_EQ(last.record(), stripTagsRecord());
    EXPECT_EQ(last.record().kind, command_kind::StripTags);
    EXPECT_EQ(recorded, 1);
    EXPECT_TRUE(prompts.seen.isEmpty());
}

TEST_F(StripTagsCommandTest, WithoutBothMarksOnlyBeepsAndRecordsNothing) {
    recording = true;
    // The texts have just the closing mark, just the opening mark, and neither; each must beep
    // once.
    for (const char* text : {"a > b", "a < b", "plain"}) {
        SCOPED_TRACE(text);
        box.setText(text);
        changes.changes = 0;
        EXPECT_FALSE(command().strip(box));
        EXPECT_EQ(changes.changes, 0);
    }
    EXPECT_EQ(prompts.seen, (QStringList{"beep", "beep", "beep"}));
    EXPECT_EQ(recorded, 0);
}

TEST_F(StripTagsCommandTest, NoTagFoundEditsNothing) {
    // Both marks are there, so there is no beep, but a space follows the '<' and it opens no tag.
    box.setText("a < b and c > d");
    changes.changes = 0;
    EXPECT_FALSE(command().strip(box));
    EXPECT_EQ(changes.changes, 0) << "the document does not become modified";
    EXPECT_TRUE(prompts.seen.isEmpty());
}

TEST_F(StripTagsCommandTest, EscLeavesALargeTextUnchanged) {
    const QString text = QString("<b>x</b> ").repeated(40000);
    box.setText(text);
    changes.changes = 0;
    ScriptedProgress esc;
    // The first question about Esc is answered no and the second yes, hence two questions. The
    // text is whole afterwards because the box is not edited until the pass is through.
    esc.cancelAfter = 1;
    EXPECT_FALSE(command(&esc).strip(box));
    EXPECT_EQ(box.text(), text);
    EXPECT_EQ(changes.changes, 0);
    EXPECT_EQ(esc.asked, 2);
    EXPECT_FALSE(esc.watching) << "the watch on Esc ended";

    // Left at its defaults this progress does not cancel, so the same text is stripped to the end,
    // still in one edit.
    ScriptedProgress never;
    EXPECT_TRUE(command(&never).strip(box));
    EXPECT_EQ(box.text(), QString("x ").repeated(40000));
    EXPECT_FALSE(never.shown.empty());
    EXPECT_FALSE(never.watching);
    EXPECT_EQ(changes.changes, 1);
}

TEST_F(StripTagsCommandTest, RepeatPerformsTheRecord) {
    CommandPerformers performers;
    StripTagsCommand strip = command();
    // The box is fetched through the callback when a record is performed, so repeating works on
    // whatever box it returns then.
    strip.registerPerformers(performers, [this] { return &box; });
    box.setText("a<i>b</i>");
    EXPECT_TRUE(performers.perform(stripTagsRecord()));
    EXPECT_EQ(box.text(), "ab");
}

TEST(ViewInBrowser, ShownForHtmlCaptionsAndOpensTheSavedFile) {
    // The match ignores case and looks at the end of the caption; "xhtml" shows that no dot is
    // needed before it.
    for (const char* caption : {"index.html", "PAGE.HTM", "/home/u/a.Html", "xhtml"})
        EXPECT_TRUE(showsViewInBrowser(caption)) << caption;
    for (const char* caption : {"notes.txt", "Document:1", "a.html.bak", "page.htmx"})
        EXPECT_FALSE(showsViewInBrowser(caption)) << caption;

    // The space in the name checks that the path becomes a proper file URL and is not used as raw
    // text.
    const QString saved = writeCaseFile("site/page one.html", "<p>x</p>");
    const BrowserTarget target = browserTarget(saved);
    EXPECT_EQ(target.error, 0);
    EXPECT_EQ(target.url, QUrl::fromLocalFile(saved));
    EXPECT_TRUE(target.url.isLocalFile());

    // A file never saved, one that is gone and a folder all give the same error, so one message
    // serves the three.
    EXPECT_EQ(browserTarget(QString()).error, error::FileNotFound) << "never saved";
    EXPECT_EQ(browserTarget(caseDir() + "/gone.html").error, error::FileNotFound);
    EXPECT_EQ(browserTarget(caseDir() + "/site").error, error::FileNotFound) << "a folder";
    EXPECT_EQ(browserFailureMessage(error::FileNotFound, nullptr),
              "Can't complete this operation\r\nFile not Found.");
}
