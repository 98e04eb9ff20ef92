// The tools run on an in-memory text control: one edit, the caret, format changes, Esc and
// refusals.
#include "documents/code_page.h"
#include "documents/textbox/memory_text_box.h"
#include "support/scripted_progress.h"
#include "support/test_env.h"
#include "tools/text_tools.h"

#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// These tests run the conversion and rewrap tools on a text control held in memory and check the
// text, the caret and the reported edits. Each box gets a recorder that stores its change events
// in order, so a test can prove that a tool made one edit, or none. The conversions share one
// builder for their settings. Outcomes are compared by status: Done, Unchanged, Cancelled or
// Failed.
struct ChangeLog : RichTextBoxEvents {
    std::vector<TextChange> changes;
    void onChange(const TextChange& change) override { changes.push_back(change); }
};

// Only the format varies between callers. The custom.cnv path lies in the folder of the running
// case, and no test here writes that file.
ConversionContext context(TextFileFormat format = {}) {
    return {
        windows1250(), codePage852(), test::caseDir() + QStringLiteral("/custom.cnv"), format, {}};
}

} // namespace

TEST(TextTools, ConversionIsOneEditOfWhatChanged) {
    // The č is at index 6 and the Ž at index 15, so the smallest span that covers both changes is
    // the ten characters from 6 to 15.
    MemoryTextBox box(QStringLiteral("start č middle Ž end"));
    box.setSelStart(3);
    ChangeLog log;
    box.setEventHandler(&log);
    const DocumentConversion c = convertDocument(box, {2, 15}, context(), nullptr);
    EXPECT_EQ(c.outcome.status, ToolStatus::Done);
    EXPECT_EQ(box.text(), QStringLiteral("start c middle Z end"));
    ASSERT_EQ(log.changes.size(), 1u);
    // The unchanged start and end must stay out of the edit. The text between the two letters is
    // part of it, because there is one edit and not one for each letter.
    EXPECT_EQ(log.changes[0].position, 6);
    EXPECT_EQ(log.changes[0].removed, QStringLiteral("č middle Ž"));
    EXPECT_EQ(box.selStart(), 3); // the caret stays where it was

    // The accents are already gone, so a second run finds nothing to change and must not report an
    // edit.
    EXPECT_EQ(convertDocument(box, {2, 15}, context(), nullptr).outcome.status,
              ToolStatus::Unchanged);
    EXPECT_EQ(log.changes.size(), 1u);
}

TEST(TextTools, TextToRtfWritesTheControlsFont) {
    MemoryTextBox box(QStringLiteral("line"));
    box.setFont({QStringLiteral("DejaVu Sans Mono"), 11, false, true});
    ASSERT_EQ(convertDocument(box, {512, 256}, context(), nullptr).outcome.status,
              ToolStatus::Done);
    EXPECT_TRUE(box.text().startsWith(QLatin1String("{\\rtf1")));
    EXPECT_TRUE(box.text().contains(QLatin1String("DejaVu Sans Mono;")));
    // RTF gives font sizes in half points, so size 11 becomes 22. Only the italic flag of the font
    // is set, hence \i and no bold control.
    EXPECT_TRUE(box.text().contains(QLatin1String("\\fs22\\i ")));
    ASSERT_EQ(convertDocument(box, {256, 512}, context(), nullptr).outcome.status,
              ToolStatus::Done);
    EXPECT_EQ(box.text(), QStringLiteral("line"));
}

TEST(TextTools, LineEndConversionGivesTheNewFormat) {
    MemoryTextBox box(QStringLiteral("a\r\nb"));
    ChangeLog log;
    box.setEventHandler(&log);
    const DocumentConversion c = convertDocument(box, {1024, 1025}, context(), nullptr);
    EXPECT_EQ(c.outcome.status, ToolStatus::Done);
    EXPECT_EQ(c.format.lineEnds, LineEnds::Unix);
    EXPECT_EQ(box.text(), QStringLiteral("a\r\nb"));
    EXPECT_TRUE(log.changes.empty()); // the control keeps CR LF; only the format changed
    // The returned format has to be passed on to the encoder, since the box text alone does not
    // show that the line ends were converted.
    EXPECT_EQ(encodeTextFile(box.utf8(), c.format, windows1250()).bytes, QByteArray("a\nb"));
}

TEST(TextTools, EscAndFailuresLeaveTheTextAndSelection) {
    QString big;
    for (int i = 0; i < 20000; ++i)
        big += QStringLiteral("čevapčići i ražnjići\r\n");
    MemoryTextBox box(big);
    box.setSelStart(10);
    box.setSelLength(4);
    ChangeLog log;
    box.setEventHandler(&log);
    test::ScriptedProgress progress;
    progress.cancelAfter = 0;
    EXPECT_EQ(convertDocument(box, {2, 3}, context(), &progress).outcome.status,
              ToolStatus::Cancelled);
    // The cancel setting is given again before the second tool uses the same progress object.
    progress.cancelAfter = 0;
    EXPECT_EQ(rewrapDocument(box, {20, true}, &progress).status, ToolStatus::Cancelled);

    // A width of zero is refused before anything is wrapped.
    const ToolOutcome width = rewrapDocument(box, {0, true}, nullptr);
    EXPECT_EQ(width.status, ToolStatus::Failed);
    EXPECT_EQ(toolFailureMessage(width.failure), QStringLiteral("Invalid value"));
    const DocumentConversion missing = convertDocument(box, {0, 1}, context(), nullptr);
    EXPECT_EQ(missing.outcome.status, ToolStatus::Failed);
    const DocumentConversion unknown = convertDocument(box, {1, 99}, context(), nullptr);
    EXPECT_EQ(unknown.outcome.failure.kind, ToolFailure::Kind::InvalidRecord);

    // Four refused or cancelled runs and one refused width share this check, so a partial edit by
    // one of them would show here.
    EXPECT_EQ(box.text(), big);
    EXPECT_EQ(box.selStart(), 10);
    EXPECT_EQ(box.selLength(), 4);
    EXPECT_TRUE(log.changes.empty());
}

TEST(TextTools, RewrapTheWholeText) {
    MemoryTextBox box(QStringLiteral("aaa bbb ccc ddd"));
    box.setSelStart(2);
    box.setSelLength(5);
    EXPECT_EQ(rewrapDocument(box, {10, true}, nullptr).status, ToolStatus::Done);
    // "aaa bbb" takes 7 columns and adding " ccc" would make 11, over the limit of 10, so the
    // space there becomes CR LF.
    EXPECT_EQ(box.text(), QStringLiteral("aaa bbb\r\nccc ddd"));
    EXPECT_EQ(box.selStart(), 2);
    // The caret keeps its start, but the selection of 5 characters is dropped after a rewrap that
    // changed the text.
    EXPECT_EQ(box.selLength(), 0);
}
