// The engine's cases on the in-memory control.
#include "documents/textbox/memory_text_box.h"
#include "search_engine_cases.h"

namespace zentrel::test {
INSTANTIATE_TYPED_TEST_SUITE_P(Memory, SearchEngineCases, ::testing::Types<MemoryTextBox>);
} // namespace zentrel::test
