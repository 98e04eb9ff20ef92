// A tool's result put into the control: one edit of the stretch that differs, never splitting
// a CR LF or a surrogate pair, and the caret afterwards.
#include "documents/textbox/memory_text_box.h"
#include "editing/edit_commands.h"
#include "editing/tool_result.h"
#include "support/text_picture.h"

#include <gtest/gtest.h>

using namespace zentrel;
using zentrel::test::pictureOf;
using zentrel::test::setPicture;

namespace {

struct ChangeLog : RichTextBoxEvents {
    std::vector<TextChange> changes;
    void onChange(const TextChange& change) override { changes.push_back(change); }
};

} // namespace

TEST(ToolResult, OneEditOfTheStretchThatDiffers) {
    struct Row {
        const char* name;
        const char* picture; // before, with the selection
        ToolScope scope;
        const char* after;  // the tool's result for the whole text or the selection
        const char* result; // the picture afterwards
        qsizetype position; // of the one change
        const char* removed;
        const char* inserted;
    };
    using S = ToolScope;
    const Row rows[] = {
        {"whole text, caret kept", "ab|cdef", S::WholeText, "abXdef", "ab|Xdef", 2, "c", "X"},
        {"caret past the new end", "abcdef|", S::WholeText, "abc", "abc|", 3, "def", ""},
        {"a CR LF is never split", "x\r\n|y", S::WholeText, "x\ny", "x\ny|", 1, "\r\n", "\n"},
        {"nor a CR before an added LF", "a\r|b", S::WholeText, "a\r\nb", "a|\r\nb", 1, "\r",
         "\r\n"},
        {"the caret leaves a surrogate pair", "ab|c", S::WholeText, "a😀c", "a|😀c", 1, "b", "😀"},
        {"a surrogate pair is never split", "a|😀b", S::WholeText, "a😁b", "a|😁b", 1, "😀", "😁"},
        {"selection: caret after the result", "ke[cba]ep", S::Selection, "abc", "keabc|ep", 2,
         "cba", "abc"},
        {"selection: only the middle changes", "[x1y]z", S::Selection, "x2y", "x2y|z", 1, "1", "2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MemoryTextBox box;
        setPicture(box, QString::fromUtf8(r.picture));
        const QString before = r.scope == S::Selection ? box.selText() : box.text();
        ChangeLog log;
        box.setEventHandler(&log);
        EXPECT_TRUE(putToolResult(box, r.scope, before, QString::fromUtf8(r.after)));
        EXPECT_EQ(pictureOf(box).toStdString(), std::string(r.result));
        ASSERT_EQ(log.changes.size(), 1u);
        EXPECT_EQ(log.changes[0].position, r.position);
        EXPECT_EQ(log.changes[0].removed, QString::fromUtf8(r.removed));
        EXPECT_EQ(log.changes[0].inserted, QString::fromUtf8(r.inserted));
    }
}

TEST(ToolResult, AnUnchangedResultIsNoEdit) {
    MemoryTextBox box;
    setPicture(box, QStringLiteral("ab[cd]ef"));
    ChangeLog log;
    box.setEventHandler(&log);
    EXPECT_FALSE(
        putToolResult(box, ToolScope::Selection, QStringLiteral("cd"), QStringLiteral("cd")));
    EXPECT_EQ(pictureOf(box), QStringLiteral("abcd|ef"));
    EXPECT_FALSE(putToolResult(box, ToolScope::WholeText, box.text(), box.text()));
    EXPECT_TRUE(log.changes.empty());

    // Case changes go through it: one change of the letters that changed case.
    setPicture(box, QStringLiteral("ab[cDe]f"));
    log.changes.clear();
    changeCase(box, CaseChange::Upper);
    EXPECT_EQ(pictureOf(box), QStringLiteral("abCDE|f"));
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].removed, QStringLiteral("cDe"));
}
