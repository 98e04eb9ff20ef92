// The user tools' settings and menu captions.
#include "extensions/user_tools.h"

#include "base/text_catalogue.h"
#include "documents/path_helpers.h"
#include "extensions/command_line.h"
#include "settings/settings_store.h"

namespace zentrel {
namespace {

QString listValue(const SettingsStore& settings, const SettingList& list, int n) {
    return settings.getSetting(QLatin1String(list.section), SettingsStore::listKey(list, n));
}

void writeListValue(SettingsStore& settings, const SettingList& list, int n, const QString& value) {
    settings.saveSetting(QLatin1String(list.section), SettingsStore::listKey(list, n), value);
}

// The five lists that together hold one tool. The delete loop in writeUserTools walks this array,
// so a list that is written there but missing here would keep its old values after a tool is
// removed.
const SettingList* const toolLists[] = {&lists::UtilityCaptions, &lists::UtilityCommands,
                                        &lists::UtilityFolders, &lists::UtilityParameters,
                                        &lists::UtilityFlags};

// Tries the trimmed menu text, then the file name of the command's first word, then the
// catalogue's text for a new utility. value(0) gives an empty string when the command has no
// words, which leads to that last choice.
QString storedMenuText(const UserToolDefinition& tool, const LanguageStrings* strings) {
    const QString text = tool.menuText.trimmed();
    if (!text.isEmpty())
        return text;
    const QString program = splitCommandWords({CommandPiece{tool.command, false}}).words.value(0);
    const QString name = fileNamePart(program);
    return name.isEmpty() ? uiText(strings, text::NewUtility) : name;
}

} // namespace

QList<UserToolDefinition> readUserTools(const SettingsStore& settings) {
    QList<UserToolDefinition> tools;
    for (int n = 1; n <= MaxUserTools; ++n) {
        // A blank caption ends the list whatever the other four lists hold for that number:
        // captions at 1, 2 and 4 give two tools, and number 4 is not reached.
        const QString menuText = listValue(settings, lists::UtilityCaptions, n);
        if (menuText.trimmed().isEmpty())
            break;
        // The mask drops unknown bits, so a stored 7 is read as 3, which is both known flags.
        tools.append(UserToolDefinition{menuText, listValue(settings, lists::UtilityCommands, n),
                                        listValue(settings, lists::UtilityFolders, n),
                                        listValue(settings, lists::UtilityParameters, n),
                                        toInt16OrZero(listValue(settings, lists::UtilityFlags, n)) &
                                            toolflag::All});
    }
    return tools;
}

void writeUserTools(SettingsStore& settings, const QList<UserToolDefinition>& tools,
                    const LanguageStrings* strings) {
    SettingsStore::Batch batch(settings);
    // Tools past the twentieth are not stored. The keys count from 1 and the list from 0, hence n
    // - 1 below.
    const int count = int(std::min<qsizetype>(tools.size(), MaxUserTools));
    for (int n = 1; n <= count; ++n) {
        const UserToolDefinition& tool = tools.at(n - 1);
        writeListValue(settings, lists::UtilityCaptions, n, storedMenuText(tool, strings));
        writeListValue(settings, lists::UtilityCommands, n, tool.command);
        writeListValue(settings, lists::UtilityFolders, n, tool.initialFolder);
        writeListValue(settings, lists::UtilityParameters, n, tool.parameters);
        writeListValue(settings, lists::UtilityFlags, n,
                       QString::number(tool.flags & toolflag::All));
    }
    // With three tools left, numbers 4 to 20 are cleared from all five lists. Without this, an old
    // caption at 4 would directly follow the new ones and readUserTools would bring the deleted
    // tool back.
    for (int n = count + 1; n <= MaxUserTools; ++n)
        for (const SettingList* list : toolLists)
            settings.deleteSetting(QLatin1String(list->section), SettingsStore::listKey(*list, n));
}

UserToolMenu userToolMenu(const QList<UserToolDefinition>& tools) {
    UserToolMenu menu;
    for (const UserToolDefinition& tool : tools) {
        if (menu.captions.size() >= MaxUserTools)
            break;
        // The number comes from the captions already added. Since no tool is skipped, caption i
        // belongs to tool i of the list and shows i + 1.
        menu.captions.append(QLatin1Char('&') + QString::number(menu.captions.size() + 1) +
                             QLatin1Char(' ') + tool.menuText.trimmed());
    }
    menu.separatorShown = !menu.captions.isEmpty();
    return menu;
}

} // namespace zentrel
