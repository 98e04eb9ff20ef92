// The toolbar's stored button lists.
#include "app/toolbar_config.h"

#include "commands/command_registry.h"
#include "settings/settings_store.h"

#include <QHash>

namespace zentrel {

// Translates between the toolbar's stored text and a list of entries, and holds the texts used
// when nothing is stored. loadToolbarButtons fetches the text, writes the defaults first if it is
// blank, and passes it to parseToolbarList; knownToolbarEntries can then drop names the command
// registry lacks, and formatToolbarList turns entries back into text. Button names link all of
// this, including the separate tag table, so their spelling must match everywhere.
const char* const DefaultToolbarButtons =
    "sep1,;New,1;Open,2;Save,3;Print,4;Print Preview,5;sep2,;Spell Check,24;sep3,;Cut,6;Copy,7;"
    "Paste,8;Delete,9;sep4,;Undo,10;Redo,11;sep5,;Uppercase,12;Capitalize,13;Lowercase,14;sep6,;"
    "Find,15;Replace,16;Go To,17;sep7,;Start Recording,18;Stop Recording,19;Pause/Continue "
    "Recording,20;Run Current Macro,21;Macro Dialog,22;sep8,;Preferences,23;sep9,;";

// Shares no button name with the default buttons above. A button moved between the two defaults
// has to leave one as it enters the other.
const char* const DefaultToolbarAvailable =
    "sep,;Save All,35;Save As,36;Close,28;Close All,29;Find In Files,43;Repeat,32;Increase "
    "Indent,26;Decrease Indent,27;Format,44;Wrap Long Lines,25;Sort,37;Convert,38;Compute,30;Ascii "
    "code,42;Rewrap Text,46;Suggest,47;Customize,31;Quick Run,45;XTra Manager,41;Resource "
    "Tab,33;Selector,39;Pasteboard,40;Results,34;Strip Tags,48;";

std::vector<ToolbarEntry> parseToolbarList(const QString& list) {
    static const QStringList checkButtons = {"Wrap Long Lines", "Resource Tab", "Results",
                                             "Pasteboard", "Selector"};
    std::vector<ToolbarEntry> entries;
    int separators = 0;
    for (const QString& item : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The last comma divides the item, so a name may contain commas: "A,B,5" is name "A,B"
        // with image 5.
        const qsizetype comma = item.lastIndexOf(QLatin1Char(','));
        if (comma <= 0)
            continue;
        ToolbarEntry e;
        e.name = item.left(comma).trimmed();
        if (e.name.isEmpty())
            continue;
        // A case-sensitive prefix test: a button whose name began with "sep" would be taken for a
        // separator.
        e.separator = e.name.startsWith(QLatin1String("sep"));
        if (e.separator) {
            // Numbered by position, not by the stored name: "sep,;New,1;sep7,;" gives the keys
            // "sep1", "New" and "sep2", so keys stay distinct even if stored separator names
            // repeat.
            e.key = QStringLiteral("sep") + QString::number(++separators);
        } else {
            e.key = e.name;
            // Text that is not a number gives image 0; the entry is kept.
            e.image = item.mid(comma + 1).trimmed().toInt();
            e.check = checkButtons.contains(e.name);
        }
        entries.push_back(e);
    }
    return entries;
}

QString formatToolbarList(const std::vector<ToolbarEntry>& entries) {
    QString out;
    // Writes the stored name rather than the key, and no number for a separator, so "sep7,;New,1;"
    // comes back unchanged after parsing.
    for (const ToolbarEntry& e : entries)
        out += e.name + QLatin1Char(',') + (e.separator ? QString() : QString::number(e.image)) +
               QLatin1Char(';');
    return out;
}

std::vector<ToolbarEntry> knownToolbarEntries(const std::vector<ToolbarEntry>& entries,
                                              const CommandRegistry& commands) {
    std::vector<ToolbarEntry> known;
    for (const ToolbarEntry& e : entries)
        if (e.separator || commands.findToolbar(e.key))
            known.push_back(e);
    return known;
}

std::vector<ToolbarEntry> loadToolbarButtons(SettingsStore& store) {
    QString buttons = store.get(keys::ToolbarButtons);
    // Only blank text counts as nothing stored; ";" is not blank and gives an empty toolbar. The
    // available list is overwritten as well, so that the two lists match.
    if (buttons.trimmed().isEmpty()) {
        SettingsStore::Batch batch(store);
        buttons = QString::fromLatin1(DefaultToolbarButtons);
        store.write(keys::ToolbarButtons, buttons);
        store.write(keys::ToolbarAvailable, QString::fromLatin1(DefaultToolbarAvailable));
    }
    return parseToolbarList(buttons);
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const QHash<QString, int>& toolbarButtonTags() {
    static const QHash<QString, int> tags = {
        {"New", 2},
        {"Open", 3},
        {"Save", 4},
        {"Print", 5},
        {"Print Preview", 6},
        {"Spell Check", 51},
        {"Cut", 8},
        {"Copy", 9},
        {"Paste", 10},
        {"Delete", 11},
        {"Undo", 13},
        {"Increase Indent", 52},
        {"Decrease Indent", 53},
        {"Wrap Long Lines", 54},
        {"Resource Tab", 69},
        {"Sort", 71},
        {"Redo", 14},
        {"Uppercase", 16},
        {"Capitalize", 17},
        {"Lowercase", 18},
        {"Find", 20},
        {"Replace", 21},
        {"Go To", 22},
        {"Start Recording", 24},
        {"Stop Recording", 25},
        {"Pause/Continue Recording", 26},
        {"Run Current Macro", 27},
        {"Macro Dialog", 28},
        {"Preferences", 30},
        {"Find In Files", 74},
        {"Compare", 75},
        {"Suggest", 72},
        {"Close", 55},
        {"Close All", 56},
        {"Save As", 57},
        {"Save All", 58},
        {"Compute", 59},
        {"Convert", 60},
        {"Strip Tags", 61},
        {"Rewrap Text", 62},
        {"Customize", 63},
        {"Format", 64},
        {"Pasteboard", 65},
        {"Selector", 66},
        {"Quick Run", 67},
        {"Repeat", 68},
        {"Results", 70},
        {"XTra Manager", 73},
    };
    return tags;
}

// The name must match exactly, including case; separators have no row and get 0.
int toolbarButtonTag(const QString& name) {
    return toolbarButtonTags().value(name, 0);
}

} // namespace zentrel
