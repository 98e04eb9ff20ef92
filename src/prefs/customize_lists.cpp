// The Customize dialog's lists: the toolbar's, the function-key texts, the user tools, the user
// help entries and the favorites.
#include "prefs/customize_lists.h"

#include "settings/settings_store.h"

#include <QFileInfo>

#include <utility>

namespace zentrel {

// Each entry is "name,image;" and a separator has no image number. The digits after "sep" only
// keep the keys apart: fill numbers the separators anew from 1.
const char* const ToolbarLists::ResetButtons =
    "sep1,;New,1;Open,2;Save,3;Print,4;Print Preview,5;sep2,;Spell Check,24;sep3,;Cut,6;Copy,7;"
    "Paste,8;Delete,9;sep4,;Undo,10;Redo,11;sep5,;Uppercase,12;Capitalize,13;Lowercase,14;sep6,;"
    "Find,15;Replace,16;Go To,17;sep7,;Start Recording,18;Stop Recording,19;Pause/Continue "
    "Recording,20;Run Current Macro,21;Macro Dialog,22;sep8,;Preferences,23;";
// The leading "sep," matches what availableText writes. fill skips it, because it puts its own
// separator line at the top of the list.
const char* const ToolbarLists::ResetAvailable =
    "sep,;Save All,35;Save As,36;Close,28;Close All,29;Find In Files,43;Repeat,32;Increase "
    "Indent,26;Decrease Indent,27;Format,44;Wrap Long Lines,25;Sort,37;Convert,38;Compute,30;Ascii "
    "code,42;Compare,49;Rewrap Text,46;Suggest,47;Customize,31;Quick Run,45;XTra Manager,41;"
    "Resource Tab,33;Selector,39;Pasteboard,40;Results,34;Strip Tags,48;";

namespace {

// The bare key belongs to the available list's separator; toolbar separators add a number to it,
// as in "sep3".
const QString AvailableSeparatorKey = QStringLiteral("sep");

struct Field {
    QString name;
    int image = 0;
};

// Splits a stored list into names and image numbers. "New,1;sep1,;Foo;,5;" gives New with 1, sep1
// with 0 and Foo with 0, while ",5" is dropped for having no name. An image text that is not a
// number also becomes 0.
std::vector<Field> fields(const QString& list) {
    std::vector<Field> out;
    for (const QString& field : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype comma = field.indexOf(QLatin1Char(','));
        const QString name = (comma < 0 ? field : field.left(comma)).trimmed();
        if (name.isEmpty())
            continue;
        out.push_back({name, comma < 0 ? 0 : field.mid(comma + 1).trimmed().toInt()});
    }
    return out;
}

// The test is on the prefix alone, in either case, so no ordinary button may have a name that
// begins with "sep".
bool isSeparatorName(const QString& name) {
    return name.startsWith(QLatin1String("sep"), Qt::CaseInsensitive);
}

// The leading blank is for display only; the key stays the bare name, which is what gets stored
// and compared.
ToolbarLine buttonLine(const Field& f) {
    return ToolbarLine{f.name, QLatin1Char(' ') + f.name, f.image, false};
}

// The inverse of fields: a separator and a button come out as "sep1,;New,1;". Only key and image
// are stored, and the display text is rebuilt on loading.
QString listText(const std::vector<ToolbarLine>& lines) {
    QString text;
    for (const ToolbarLine& line : lines)
        text += line.key + QLatin1Char(',') +
                (line.separator ? QString() : QString::number(line.image)) + QLatin1Char(';');
    return text;
}

} // namespace

// Counting up before use gives each toolbar separator its own key. A removed separator's number is
// not used again until fill restarts the count.
ToolbarLine ToolbarLists::separatorLine() {
    ++separatorCounter_;
    return ToolbarLine{AvailableSeparatorKey + QString::number(separatorCounter_),
                       QStringLiteral(" Separator"), 0, true};
}

void ToolbarLists::fill(const QString& buttons, const QString& available) {
    // Every toolbar line is made anew, so the separators' numbering starts again.
    toolbar.clear();
    separatorCounter_ = 0;
    this->available.clear();
    // The permanent separator is row 0. It is built here and not by separatorLine, so it uses up
    // no number.
    this->available.push_back(
        {AvailableSeparatorKey, QStringLiteral(" \u00bb Separator"), 0, true});
    // The toolbar has to be complete before the available list is built, since that list is
    // filtered against it.
    for (const Field& f : fields(buttons))
        toolbar.push_back(isSeparatorName(f.name) ? separatorLine() : buttonLine(f));
    for (const Field& f : fields(available)) {
        if (isSeparatorName(f.name))
            continue;
        // A button already on the toolbar is not offered twice.
        bool onToolbar = false;
        // Keys are compared with case, so a stored name must match exactly to count as already on
        // the toolbar.
        for (const ToolbarLine& line : toolbar)
            onToolbar = onToolbar || line.key == f.name;
        if (!onToolbar)
            this->available.push_back(buttonLine(f));
    }
}

// The lists count as changed even if they already held the defaults; fill alone leaves the flag as
// it was.
void ToolbarLists::reset() {
    fill(QLatin1String(ResetButtons), QLatin1String(ResetAvailable));
    changed = true;
}

// Returns -1 and changes nothing for a row outside the available list.
int ToolbarLists::add(int availableRow, int after) {
    if (availableRow < 0 || availableRow >= int(available.size()))
        return -1;
    // With three toolbar lines, `after` 0 inserts at row 1, while -1, 2 or anything larger inserts
    // at row 3, the end.
    const int at = after < 0 || after >= int(toolbar.size()) ? int(toolbar.size()) : after + 1;
    if (available[size_t(availableRow)].separator) {
        toolbar.insert(toolbar.begin() + at, separatorLine());
    } else {
        // The line is copied to the toolbar before it is erased; after the erase the same index
        // would name the next button.
        toolbar.insert(toolbar.begin() + at, available[size_t(availableRow)]);
        available.erase(available.begin() + availableRow);
    }
    changed = true;
    return at;
}

void ToolbarLists::remove(int row) {
    if (row < 0 || row >= int(toolbar.size()))
        return;
    // The line is moved out first because the erase destroys its slot, and a button still has to
    // go to the available list.
    ToolbarLine line = std::move(toolbar[size_t(row)]);
    toolbar.erase(toolbar.begin() + row);
    if (!line.separator)
        available.push_back(std::move(line));
    changed = true;
}

// A move past either end returns the old row and leaves `changed` alone, so the caller can select
// the returned row in either case. The two lines are exchanged, not shifted, which equals a move
// only for a delta of -1 or +1.
int ToolbarLists::move(int row, int delta) {
    const int to = row + delta;
    if (row < 0 || row >= int(toolbar.size()) || to < 0 || to >= int(toolbar.size()))
        return row;
    std::swap(toolbar[size_t(row)], toolbar[size_t(to)]);
    changed = true;
    return to;
}

QString ToolbarLists::buttonsText() const {
    return listText(toolbar);
}

QString ToolbarLists::availableText() const {
    return listText(available);
}

// The result has FunctionKeyCount texts in key order, so a text's index plus list.first is its key
// number.
QStringList loadFunctionKeyTexts(const SettingsStore& settings) {
    QStringList out;
    const SettingList& list = lists::FunctionKeys;
    for (int n = list.first; n < list.first + FunctionKeyCount; ++n) {
        QString value =
            settings.getSetting(QLatin1String(list.section), SettingsStore::listKey(list, n));
        // One trailing NUL character is dropped before the length limit is applied, so it never
        // appears in the edit box.
        if (value.endsWith(QChar(0)))
            value.chop(1);
        out << value.left(FunctionKeyTextLimit);
    }
    return out;
}

void saveFunctionKeyTexts(SettingsStore& settings, const QStringList& texts) {
    const SettingList& list = lists::FunctionKeys;
    const QString section = QLatin1String(list.section);
    for (int i = 0; i < FunctionKeyCount; ++i) {
        const QString key = SettingsStore::listKey(list, list.first + i);
        // A list that is too short reads as empty texts for the rest. Trimming comes before the
        // cut, so outer blanks do not use up the limit.
        const QString value = texts.value(i).trimmed().left(FunctionKeyTextLimit);
        // Unchanged texts are not written again. The second test stores a non-empty text whose key
        // is absent, even if reading that key gives the same text.
        if (settings.getSetting(section, key) != value ||
            (!value.isEmpty() && !settings.contains(section, key)))
            settings.saveSetting(section, key, value);
    }
}

// "/opt/foo.tar.gz" gives "foo", because the first dot counts and not the last.
QString menuTextOfFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    QString text = name.left(dot < 0 ? name.size() : dot);
    if (text.trimmed().isEmpty()) // ".profile": no name before the dot
        text = name;
    return text.left(MenuTextLimit);
}

// Returns the new tool's row, always the last, or -1 with the list unchanged when it is full.
int UtilityList::addTool(const QString& programPath, const QString& newUtilityText) {
    if (full())
        return -1;
    UserToolDefinition tool;
    if (programPath.trimmed().isEmpty()) {
        tool.menuText = newUtilityText;
        tool.command = QStringLiteral("Command");
    } else {
        tool.menuText = menuTextOfFile(programPath);
        // Linux paths are case-sensitive: the path is kept as chosen.
        tool.command = programPath;
    }
    tools.append(tool);
    return int(tools.size()) - 1;
}

void UtilityList::removeTool(int row) {
    removeRow(tools, row);
}

int UtilityList::moveTool(int row, int delta) {
    return moveRow(tools, row, delta);
}

QList<UserHelpEntry> readUserHelp(const SettingsStore& settings) {
    QList<UserHelpEntry> entries;
    for (const QString& value : settings.readList(lists::UserHelp)) {
        // Only the first comma separates, so a path may hold commas: "Guide,/a,b.txt" gives
        // "Guide" and "/a,b.txt". Position 0 means an empty menu text and -1 no comma at all; both
        // are skipped.
        const qsizetype comma = value.indexOf(QLatin1Char(','));
        if (comma > 0)
            entries.append(UserHelpEntry{value.left(comma), value.mid(comma + 1)});
    }
    return entries;
}

QString userHelpMenuText(const QString& typed) {
    // remove works in place, hence the copy. Trimming comes last because taking out a comma can
    // expose a blank: ", Guide" becomes "Guide".
    return QString(typed).remove(QLatin1Char(',')).trimmed();
}

void writeUserHelp(SettingsStore& settings, const QList<UserHelpEntry>& entries) {
    const SettingList& list = lists::UserHelp;
    const QString section = QLatin1String(list.section);
    SettingsStore::Batch batch(settings);
    // The loop runs over the key slots rather than the entries, so slots left over from a longer
    // list are cleared and entries beyond the last slot are not written.
    for (int n = list.first; n <= list.last; ++n) {
        const qsizetype index = n - list.first;
        const QString key = SettingsStore::listKey(list, n);
        if (index >= entries.size()) {
            if (settings.contains(section, key))
                settings.deleteSetting(section, key);
            continue;
        }
        const UserHelpEntry& entry = entries.at(index);
        QString caption = userHelpMenuText(entry.caption);
        // The fallbacks run in order: the typed text, the file's menu text, then a fixed word.
        // Each file text is stripped of commas too, since a comma would split the stored value in
        // the wrong place.
        if (caption.isEmpty())
            caption = userHelpMenuText(menuTextOfFile(entry.path));
        if (caption.isEmpty()) // a file named "," alone
            caption = QStringLiteral("Help");
        const QString value = caption + QLatin1Char(',') + entry.path;
        if (settings.getSetting(section, key) != value || !settings.contains(section, key))
            settings.saveSetting(section, key, value);
    }
}

// The caption can come out empty for a file name made of commas; writeUserHelp supplies one when
// the list is stored.
int UserHelpList::addEntry(const QString& path) {
    if (full() || path.trimmed().isEmpty())
        return -1;
    // Linux paths are case-sensitive: the path is kept as chosen.
    entries.append(UserHelpEntry{userHelpMenuText(menuTextOfFile(path)), path});
    return int(entries.size()) - 1;
}

void addFavorites(QStringList& favorites, const QStringList& chosen) {
    for (const QString& path : chosen) {
        const QString p = path.trimmed();
        // Both checks look at the growing list, so repeats within `chosen` are caught as well:
        // "/a/X" followed by "/a/x" adds only the first. Once the list is full, the remaining
        // paths are passed over.
        if (p.isEmpty() || favorites.size() >= MaxFavorites ||
            favorites.contains(p, Qt::CaseInsensitive))
            continue;
        favorites << p; // Linux paths are case-sensitive: kept as chosen
    }
}

} // namespace zentrel
