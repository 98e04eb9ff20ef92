// libFuzzer harness for the custom conversions file (custom.cnv): any bytes are read or marked
// damaged without a crash, and deleting a conversion that was read leaves a file in which that
// conversion is gone and every other one reads as before.
//
// Built with the others by tools/fuzz.sh (a clang tree with -DZENTREL_FUZZ=ON).
#include "documents/code_page.h"
#include "tools/custom_conversions.h"

#include <cstddef>
#include <cstdint>

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const CodePage& ansi = windows1250();
    const CustomConversionFile file = parseCustomConversions(bytes, ansi);
    if (file.error != 0 || file.damagedLine != 0 || file.conversions.isEmpty())
        return 0;
    const QString name = file.conversions.front().name;
    for (const CustomConversion& c : file.conversions)
        if (&c != &file.conversions.front() && c.name.compare(name, Qt::CaseInsensitive) == 0)
            return 0; // a name twice: which one goes is the file's own business
    const CustomConversionFile after =
        parseCustomConversions(withConversionDeleted(bytes, name, ansi), ansi);
    if (after.conversions.size() != file.conversions.size() - 1)
        __builtin_trap();
    for (qsizetype i = 0; i < after.conversions.size(); ++i)
        if (after.conversions[i].name != file.conversions[i + 1].name ||
            after.conversions[i].pairs.size() != file.conversions[i + 1].pairs.size())
            __builtin_trap();
    return 0;
}
