// libFuzzer harness for the macro-file and export-file readers: any bytes are either refused
// or read whole, and a file that is read writes back to exactly the same bytes.
//
// Built with the others by tools/fuzz.sh (a clang tree with -DZENTREL_FUZZ=ON).
// The seed corpus holds a macro file with two blocks and records, and export files.
#include "documents/code_page.h"
#include "macros/macro_file.h"

#include <cstddef>
#include <cstdint>

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const CodePage* page : {&windows1250(), &codePage852()}) {
        const MacroFileRead file = readMacroFile(bytes, *page);
        if (file.ok() && size > 0) {
            const MacroFileWrite back = writeMacroFile(file.blocks, *page);
            if (!back.ok() || back.bytes != bytes)
                __builtin_trap();
        }
        if (!file.ok() && !file.blocks.isEmpty())
            __builtin_trap();
        const MacroFileRead exported = readExportFile(bytes, *page);
        if (exported.ok()) {
            const MacroFileWrite back = writeExportFile(exported.blocks.first(), *page);
            if (exported.blocks.size() != 1 || !back.ok() || back.bytes != bytes)
                __builtin_trap();
        }
    }
    return 0;
}
