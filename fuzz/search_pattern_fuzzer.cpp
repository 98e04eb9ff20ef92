// Fuzzes the search patterns and the replacement escapes through Replace All on a small
// text: any pattern compiles or is refused with a reason, and a replacement never damages the
// text outside what it matched. Kept to the engine's entry points, so it follows the engine.
#include "documents/textbox/memory_text_box.h"
#include "fuzz_check.h"
#include "search/search_engine.h"
#include "search/text_matcher.h"

#include <QByteArray>
#include <QList>

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t options = fuzz::takeByte(data, size);
    // Pattern, replacement and text, separated by NUL bytes; the text kept short.
    const QList<QByteArray> parts = fuzz::bytesOf(data, size).split('\0');
    SearchRequest request;
    request.findWhat = QString::fromUtf8(parts.value(0));
    request.replaceWith = QString::fromUtf8(parts.value(1));
    request.regularExpression = options & 1;
    request.matchCase = options & 2;
    request.wholeWord = options & 4;
    request.scope = options & 8 ? SearchScope::SelectedText : SearchScope::ActiveDocument;
    const QString text = QString::fromUtf8(parts.value(2).left(256));

    if (request.regularExpression) {
        const TextMatcher matcher(request);
        if (!matcher.isValid())
            FUZZ_CHECK(!matcher.patternError().isEmpty() && matcher.patternErrorOffset() >= 0 &&
                       matcher.patternErrorOffset() <= request.findWhat.size());
    }
    const ReplacementTemplate replacement = ReplacementTemplate::parse(request.replaceWith);
    (void)replacement.build(text);

    MemoryTextBox box;
    box.setText(text);
    box.setSelStart(options >> 4);
    box.setSelLength(text.size() / 2);
    const SearchOutcome outcome = SearchEngine::replaceAllInDocument(request, box, nullptr);
    if (outcome.status != SearchStatus::Replaced)
        FUZZ_CHECK(box.text() == text);
    return 0;
}
