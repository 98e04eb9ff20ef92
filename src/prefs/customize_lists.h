// The Customize dialog's working copies that live in core: the two toolbar lists with their
// editing (Add, Remove, Move, Reset) and the function-key texts. Nothing is stored until
// the dialog's Ok writes them.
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

// The longest menu text the tab takes.
inline constexpr int MenuTextLimit = 32;

} // namespace zentrel
