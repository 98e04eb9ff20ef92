// The engine's cases on the in-memory control.
#include "documents/textbox/memory_text_box.h"
#include "search_engine_cases.h"

namespace zentrel::test {
INSTANTIATE_TYPED_TEST_SUITE_P(Memory, SearchEngineCases, ::testing::Types<MemoryTextBox>);
} // namespace zentrel::test

namespace zentrel::test {

// Text with a stray surrogate (only the in-memory control can hold one) is searched as UTF-8,
// where the stray unit is a "?" as in the real control, and still replaced.
TEST(ReplaceAllStraySurrogate, StillReplaced) {
    MemoryTextBox box;
    const QString text = QStringLiteral("ab") + QChar(0xD800) + QStringLiteral("ab");
    box.setText(text);
    box.setSelStart(0);
    const SearchOutcome outcome =
        SearchEngine::replaceAllInDocument(regexRequest("b", "X"), box, nullptr);
    EXPECT_EQ(outcome.count, 2);
    EXPECT_EQ(box.text(), QStringLiteral("aX?aX"));
}

} // namespace zentrel::test
