// Fuzzes the key-string syntax: any text is taken as key strokes or refused whole, with a
// reason, and never gives key codes outside the virtual-key range.
#include "fuzz_check.h"
#include "base/key_string.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ParsedKeyString parsed = parseKeyString(QString::fromUtf8(fuzz::bytesOf(data, size)));
    if (!parsed.ok()) {
        FUZZ_CHECK(parsed.strokes.isEmpty());
        return 0;
    }
    for (const KeyStroke& stroke : parsed.strokes) {
        FUZZ_CHECK(stroke.virtualKey >= 0 && stroke.virtualKey <= 0xFF);
        FUZZ_CHECK(stroke.character <= 0x10FFFF);
    }
    return 0;
}
