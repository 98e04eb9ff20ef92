// The saved macros on the Macros menu: the entries' captions, the name each entry plays, and
// the list's place in the settings store (section "Macro", keys "1" to "20").
#pragma once

#include <QString>
#include <QStringList>

namespace zentrel {

class LanguageStrings;
class SettingsStore;

// The settings hold twenty entries, so the menu holds no more (Customize's "&Add >" stops
// there): more would be lost at the next start.
inline constexpr int MaxMenuMacros = 20;

struct MacroMenu {
    bool separatorShown = false; // entry 0, shown when the list is not empty
    QStringList captions;        // entry n: "&" + n + " " + name
};

// RebuildMacroMenu: the entries for the names in order (at most MaxMenuMacros).
MacroMenu rebuildMacroMenu(const QStringList& names);
// The name an entry plays: its caption after the number and the space that follows it, for
// one-digit and two-digit numbers alike ("&12 weekly" gives "weekly").
QString macroNameFromCaption(const QString& caption);

// LoadMacroMenu: keys "1" to "20" in order; each non-empty value, without surrounding spaces,
// is the next entry, numbered without gaps.
QStringList loadMacroMenu(const SettingsStore& settings);
// SaveMacroMenu: key n gets entry n's name, the keys after the last entry up to "20" get "".
void saveMacroMenu(SettingsStore& settings, const QStringList& names);

// The Run Multiple list: the saved names in file order, then "<Current Macro>" when the
// current macro has actions.
QStringList runMultipleChoices(const QStringList& savedNames, bool currentMacroHasActions,
                               const LanguageStrings* strings = nullptr);

} // namespace zentrel
