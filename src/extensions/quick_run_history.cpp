// The Quick Run history.
#include "extensions/quick_run_history.h"

#include "settings/settings_store.h"

namespace zentrel {

// Keeps a short command list in memory: read fills it from the settings, add puts new commands in
// front, and write stores it again.
QuickRunHistory::QuickRunHistory(const QStringList& entries) {
    for (const QString& entry : entries) {
        if (entries_.size() >= MaxEntries)
            break;
        if (!entry.isEmpty())
            entries_.append(entry);
    }
}

QuickRunHistory QuickRunHistory::read(const SettingsStore& settings) {
    return QuickRunHistory(settings.readList(lists::QuickRun));
}

void QuickRunHistory::write(SettingsStore& settings) const {
    settings.writeList(lists::QuickRun, entries_);
}

void QuickRunHistory::add(const QString& command) {
    const QString text = command.trimmed();
    // The comparison is case-sensitive, so "Make" and "make" are two entries.
    if (text.isEmpty() || entries_.contains(text))
        return;
    entries_.prepend(text);
    while (entries_.size() > MaxEntries)
        entries_.removeLast();
}

} // namespace zentrel
