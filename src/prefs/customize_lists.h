// The Customize dialog's working copies that live in core: the two toolbar lists with their
// editing (Add, Remove, Move, Reset), the function-key texts, the user tools, the user's help
// files and the favorites. Nothing is stored until the dialog's Ok writes them.
//
//   ToolbarLists lists;
//   lists.fill(settings.get(keys::ToolbarButtons), settings.get(keys::ToolbarAvailable));
//   int row = lists.add(availableRow, selectedToolbarRow);
//   if (lists.changed) { settings.write(keys::ToolbarButtons, lists.buttonsText()); ... }
#pragma once

#include "extensions/user_tools.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zentrel {

class SettingsStore;

struct ToolbarLine {
    QString key;  // the button's name; "sep" + n for a separator on the toolbar
    QString text; // " name", " Separator", or " » Separator" for the available separator
    int image = 0;
    bool separator = false;
};

class ToolbarLists {
public:
    // The lists Reset restores.
    static const char* const ResetButtons;
    static const char* const ResetAvailable;

    // Both lists from their stored texts ("name,image;..."); the available list starts with
    // the one separator line that always stays there.
    void fill(const QString& buttons, const QString& available);
    void reset();

    // Puts the available line after toolbar line `after` (-1: at the end); an ordinary
    // button leaves the available list, the separator stays and makes a new one. Returns the
    // new line's toolbar row.
    int add(int availableRow, int after);
    // Takes toolbar line `row` off; an ordinary button goes back to the end of the available
    // list, a separator disappears.
    void remove(int row);
    // Swaps toolbar line `row` with its neighbour (delta -1 or +1); returns the line's row.
    int move(int row, int delta);

    QString buttonsText() const;
    QString availableText() const;

    std::vector<ToolbarLine> toolbar;
    std::vector<ToolbarLine> available;
    bool changed = false;

private:
    ToolbarLine separatorLine();
    int separatorCounter_ = 0;
};

// The nine texts of F4 to F12 as Customize edits them, and their save (outer spaces removed).
inline constexpr int FunctionKeyCount = 9;
inline constexpr int FunctionKeyTextLimit = 500;
QStringList loadFunctionKeyTexts(const SettingsStore& settings);
void saveFunctionKeyTexts(SettingsStore& settings, const QStringList& texts);

// The longest menu text the tabs take.
inline constexpr int MenuTextLimit = 32;

// The rows of a Customize list (the Utilities and User Help tabs): each line of the list is
// its own entry, so two entries with the same menu text stay two.
template <typename Entry> void removeRow(QList<Entry>& rows, int row) {
    if (row >= 0 && row < rows.size())
        rows.removeAt(row);
}
template <typename Entry> int moveRow(QList<Entry>& rows, int row, int delta) {
    const int to = row + delta;
    if (row < 0 || row >= rows.size() || to < 0 || to >= rows.size())
        return row;
    rows.swapItemsAt(row, to);
    return to;
}
// A chosen file's menu text: its name up to the first "." (the whole name when nothing comes
// before the dot), at most MenuTextLimit characters.
QString menuTextOfFile(const QString& path);

// The Utilities tab's working copy: the tools in list order, each line of the list its own
// tool (two tools with the same menu text stay two).
struct UtilityList {
    QList<UserToolDefinition> tools;

    // A tool for a chosen program: its menu text the file name up to the first ".", its command
    // the path. An empty path (the file dialog cancelled) gives "New utility" and "Command".
    int addTool(const QString& programPath, const QString& newUtilityText);
    void removeTool(int row);
    int moveTool(int row, int delta); // the tool's new row
    bool full() const { return tools.size() >= MaxUserTools; }
};

// The Favorites tab's paths: at most 25, none twice (compared without regard to case).
inline constexpr int MaxFavorites = 25;
void addFavorites(QStringList& favorites, const QStringList& chosen);

// The user's help files of the Help menu's User Help submenu, stored as "UserHelp"/1..10 with
// the value "menu text,path".
struct UserHelpEntry {
    QString caption, path;
    bool operator==(const UserHelpEntry&) const = default;
};
inline constexpr int MaxUserHelp = 10;
// The entries as stored, in order; a value without a menu text before its comma is not one.
QList<UserHelpEntry> readUserHelp(const SettingsStore& settings);
// Keys 1..n get the entries and the keys above n up to 10 go. The menu text holds no comma
// (it would end the text early when read back) and is never empty (the entry would be lost):
// an empty one becomes the file's name.
void writeUserHelp(SettingsStore& settings, const QList<UserHelpEntry>& entries);
// What a menu text box keeps of a typed text: no comma, outer spaces removed.
QString userHelpMenuText(const QString& typed);

// The User Help tab's working copy, addressed by row like the Utilities tab's.
struct UserHelpList {
    QList<UserHelpEntry> entries;

    // An entry for a chosen file (the path kept as chosen): -1 when the list is full or no file
    // was chosen.
    int addEntry(const QString& path);
    void removeEntry(int row) { removeRow(entries, row); }
    int moveEntry(int row, int delta) { return moveRow(entries, row, delta); }
    bool full() const { return entries.size() >= MaxUserHelp; }
};

} // namespace zentrel
