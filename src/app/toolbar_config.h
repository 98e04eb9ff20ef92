// The toolbar's stored button lists: format, defaults, button tags and check buttons.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace zentrel {

class CommandRegistry;

class SettingsStore;

struct ToolbarEntry {
    QString name;  // as stored; for a separator the stored name ("sep…")
    QString key;   // the button's key: its name, or "sep" + k for the k-th separator
    int image = 0; // image number, 0 for separators
    bool separator = false;
    bool check =
        false; // stays pressed: Wrap Long Lines, Resource Tab, Results, Pasteboard, Selector
};

extern const char* const DefaultToolbarButtons;
extern const char* const DefaultToolbarAvailable;

// Entries "name,image;" in order. Malformed entries (no comma, empty name) are skipped.
std::vector<ToolbarEntry> parseToolbarList(const QString& list);
QString formatToolbarList(const std::vector<ToolbarEntry>& entries);

// The entries that become buttons: separators and names the command table knows, in order.
// An unknown name would be a button that does nothing, so it is left out.
std::vector<ToolbarEntry> knownToolbarEntries(const std::vector<ToolbarEntry>& entries,
                                              const CommandRegistry& commands);

// The stored Buttons list; when empty, the defaults of both lists are written first.
std::vector<ToolbarEntry> loadToolbarButtons(SettingsStore& store);

// The button's language tag (tooltip id 20000 + tag), or 0 when it has none.
int toolbarButtonTag(const QString& name);
// Every tagged button name with its tag.
const QHash<QString, int>& toolbarButtonTags();

} // namespace zentrel
