// Fuzzes the settings file reader: any bytes are read or refused whole, and what is read is
// written back to a file that reads as the same settings.
#include "fuzz_check.h"
#include "settings/settings_store.h"

using namespace zentrel;

namespace {

bool sameSections(const QList<SettingsStore::Section>& a, const QList<SettingsStore::Section>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].entries.size() != b[i].entries.size())
            return false;
        for (qsizetype j = 0; j < a[i].entries.size(); ++j) {
            if (a[i].entries[j].key != b[i].entries[j].key ||
                a[i].entries[j].value != b[i].entries[j].value)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = SettingsStore::parse(fuzz::bytesOf(data, size));
    if (!parsed)
        return 0;
    const auto again = SettingsStore::parse(SettingsStore::serialize(*parsed));
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(sameSections(*parsed, *again));
    return 0;
}
