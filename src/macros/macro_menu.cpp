// The saved macros on the Macros menu and in the Run Multiple list.
#include "macros/macro_menu.h"

#include "base/text_catalogue.h"
#include "settings/settings_store.h"

namespace zentrel {

// Turns the saved names into numbered menu captions and back, and moves the same list in and out
// of the settings. Each number comes from the count of captions so far, so "weekly" in twelfth
// place becomes "&12 weekly", and macroNameFromCaption strips that prefix again. Names beyond
// MaxMenuMacros are cut both here and on saving.
MacroMenu rebuildMacroMenu(const QStringList& names) {
    MacroMenu menu;
    for (const QString& name : names) {
        if (menu.captions.size() >= MaxMenuMacros)
            break;
        menu.captions.append(QLatin1Char('&') + QString::number(menu.captions.size() + 1) +
                             QLatin1Char(' ') + name);
    }
    menu.separatorShown = !menu.captions.isEmpty();
    return menu;
}

QString macroNameFromCaption(const QString& caption) {
    qsizetype i = caption.startsWith(QLatin1Char('&')) ? 1 : 0;
    while (i < caption.size() && caption.at(i).isDigit())
        ++i;
    // Just one space is skipped, so a name that itself starts with digits survives: "&3 2024
    // report" gives "2024 report".
    if (i < caption.size() && caption.at(i) == QLatin1Char(' '))
        ++i;
    return caption.mid(i);
}

QStringList loadMacroMenu(const SettingsStore& settings) {
    return settings.readList(lists::Macros);
}

void saveMacroMenu(SettingsStore& settings, const QStringList& names) {
    settings.writeList(lists::Macros, names.mid(0, MaxMenuMacros));
}

QStringList runMultipleChoices(const QStringList& savedNames, bool currentMacroHasActions,
                               const LanguageStrings* strings) {
    QStringList choices = savedNames;
    if (currentMacroHasActions)
        choices.append(uiText(strings, text::CurrentMacroEntry));
    return choices;
}

} // namespace zentrel
