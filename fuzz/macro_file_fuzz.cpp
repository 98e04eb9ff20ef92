// libFuzzer harness for the macro-file and export-file readers: any bytes are either refused
// or read whole, and a file that is read writes back to exactly the same bytes.
//
// Built with the other harnesses by the fuzz build option, or by hand from the repository:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fPIC -Isrc \
//       $(pkg-config --cflags Qt6Core) fuzz/macro_file_fuzz.cpp src/macros/macro_file.cpp \
//       src/documents/code_page.cpp $(pkg-config --libs Qt6Core) -o build-fuzz/macro_file_fuzz
//   build-fuzz/macro_file_fuzz -max_total_time=60 fuzz/corpus/macro_file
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
