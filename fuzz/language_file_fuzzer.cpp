// Fuzzes the language file reader: any bytes are read or refused whole, and a file that is
// read writes back as one holding the same strings.
#include "base/language_file.h"
#include "base/language_strings.h"
#include "fuzz_check.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LanguageFile file = parseLanguageFile(fuzz::bytesOf(data, size));
    FUZZ_CHECK(file.ok == file.error.isEmpty());
    if (!file.ok) {
        FUZZ_CHECK(file.strings.isEmpty());
        return 0;
    }
    const LanguageFile again = parseLanguageFile(formatLanguageFile(file.strings));
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.strings == file.strings);
    // The strings as the program holds them: cut to their greatest length, never longer.
    LanguageStrings strings;
    for (auto it = file.strings.cbegin(); it != file.strings.cend(); ++it)
        strings.set(it.key(), it.value());
    for (auto it = file.strings.cbegin(); it != file.strings.cend(); ++it)
        FUZZ_CHECK(strings.text(it.key()).size() <= LanguageStrings::MaxLength);
    return 0;
}
