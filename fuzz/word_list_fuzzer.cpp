// libFuzzer harness for the word-list reader (SUGGEST.DIC, custom.dic): any bytes read to
// words without line breaks or empty entries, and those words, sorted, write back to bytes that
// read to the same words.
//
// Built with the others by tools/fuzz.sh (a clang tree with -DZENTREL_FUZZ=ON).
// The seed corpus holds lists with CR LF, LF and CR line ends, blank lines and ANSI letters.
#include "documents/code_page.h"
#include "tools/suggest_word_list.h"

#include <cstddef>
#include <cstdint>

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const CodePage* page : {&windows1250(), &codePage852()}) {
        QStringList words = parseWordList(bytes, *page);
        for (const QString& word : words)
            if (word.isEmpty() || word.contains(QLatin1Char('\r')) ||
                word.contains(QLatin1Char('\n')))
                __builtin_trap();
        sortWordList(words);
        const WordListBytes written = formatWordList(words, *page);
        if (!written.ok() || parseWordList(written.bytes, *page) != words)
            __builtin_trap();
        if (wordListInsertPosition(words, QStringLiteral("m")) > words.size())
            __builtin_trap();
    }
    return 0;
}
