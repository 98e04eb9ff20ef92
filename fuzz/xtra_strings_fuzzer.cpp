// Fuzzes the reading of an XTra file's strings without loading it: any bytes give a section or
// a reason, and the strings found are at most 254 characters each.
#include "extensions/xtra_info.h"
#include "fuzz_check.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    QString error;
    const QByteArray section = elfSection(bytes, "zentrel_xtra_strings", error);
    FUZZ_CHECK(section.isEmpty() || error.isEmpty());
    FUZZ_CHECK(section.size() <= bytes.size());
    // The bytes as a strings block themselves, and the section found.
    for (const QByteArray& block : {bytes, section}) {
        QMap<int, QString> strings;
        if (!parseXtraStrings(block, strings))
            FUZZ_CHECK(strings.isEmpty());
        for (const QString& text : std::as_const(strings))
            FUZZ_CHECK(text.size() <= 254);
    }
    return 0;
}
