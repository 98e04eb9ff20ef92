// Loading and saving the Preferences pages, with the rules that turn the boxes into values.
#include "prefs/preference_pages.h"

#include "base/file_dialog_filter.h"
#include "base/leading_number.h"
#include "settings/settings_store.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace zentrel {
namespace {

// The stored text of a key, its default when absent.
QString storedText(const SettingsStore& s, const SettingKey& key) {
    // Presence is asked for first, so a key stored with an empty text stays empty and does not
    // turn into its default.
    const QString section = QLatin1String(key.section);
    const QString name = QLatin1String(key.key);
    if (s.contains(section, name))
        return s.getSetting(section, name);
    // A key may have no default at all; that null pointer reads as an empty text.
    return key.defaultValue ? QString::fromUtf8(key.defaultValue) : QString();
}

// Writes only a changed text, so listeners hear real changes and Ok without edits writes
// nothing.
void put(SettingsStore& s, const SettingKey& key, const QString& value) {
    // A value equal to the default of an absent key is not written either, so such a key stays
    // absent.
    if (storedText(s, key) != value)
        s.write(key, value);
}
void put(SettingsStore& s, const SettingKey& key, int value) {
    // "1" and "-1" both mean on for a flag; keep the stored one when the meaning is the same.
    const QString stored = storedText(s, key);
    bool numeric = false;
    const int old = stored.trimmed().toInt(&numeric);
    // A flag stored as "-1" survives a save of 1, and any number survives a save of the same value
    // in another spelling, such as "07" for 7. A stored text that is not a number falls through
    // and is replaced.
    if (numeric && (old == value || (key.form == SettingForm::Flag && value == 1 && old != 0)))
        return;
    put(s, key, QString::number(value));
}
void putFlag(SettingsStore& s, const SettingKey& key, bool on) {
    // Flags are always offered as 1 or 0; the integer overload decides whether another stored "on"
    // value may stay.
    put(s, key, on ? 1 : 0);
}

// The page's `instance` flag is not written here; savePreferencePages stores it separately.
void saveGeneral(SettingsStore& s, const GeneralPage& p) {
    putFlag(s, keys::GeneralSound, p.sound);
    putFlag(s, keys::GeneralOpenMaximized, p.openMaximized);
    putFlag(s, keys::GeneralRecordFindReplace, p.recordFindReplace);
    putFlag(s, keys::GeneralMultipleOpen, p.multipleOpen);
    put(s, keys::GeneralLanguage, p.language);
    put(s, keys::GeneralWhenModified, std::clamp(p.whenModified, 0, 2));
    putFlag(s, keys::GeneralFollowDir, p.followDir);
}

void saveSave(SettingsStore& s, const SavePage& p) {
    // One number holds both the check box and the minutes: 0 means off, and loadPreferencePages
    // reads it back that way.
    put(s, keys::SaveAutoSave, autoSaveMinutes(p));
    putFlag(s, keys::SaveBackupOnSave, p.backupOnSave);
    putFlag(s, keys::SaveClearUndo, p.clearUndo);
    put(s, keys::SaveBackupExt, threeCharacters(p.backupExt, "BAK"));
    put(s, keys::SaveDefaultSaveExtension, threeCharacters(p.defaultSaveExtension, "TXT"));
    // A folder of blanks is stored as empty, while any other is stored as typed; loading trims it.
    put(s, keys::SaveBackupFolder, p.backupFolder.trimmed().isEmpty() ? QString() : p.backupFolder);
    put(s, keys::SaveBackupOption, p.backupOption == 0 ? 0 : 1);
}

void saveStartup(SettingsStore& s, const StartupPage& p) {
    // The clamps match those in loadPreferencePages, so an index outside the choices is neither
    // stored nor shown.
    put(s, keys::GeneralStartUp, std::clamp(p.startUp, 0, 2));
    put(s, keys::GeneralStartIn, std::clamp(p.startIn, 0, 2));
    put(s, keys::GeneralMainWin, std::clamp(p.mainWin, 0, 1));
    put(s, keys::GeneralOpenPath, p.openPath.trimmed());
}

void saveFilters(SettingsStore& s, const QStringList& filters) {
    const SettingList& list = lists::Filters;
    const QString section = QLatin1String(list.section);
    bool anyStored = false;
    // One stored slot is enough to treat the whole list as the user's own.
    for (int n = list.first; n <= list.last; ++n)
        anyStored = anyStored || s.contains(section, SettingsStore::listKey(list, n));
    // A store without filters offers the dialogs' own; those unchanged need no keys.
    if (!anyStored && filters == defaultFileFilters())
        return;
    for (int n = list.first; n <= list.last; ++n) {
        const QString key = SettingsStore::listKey(list, n);
        const int i = n - list.first;
        // Filters fill the slots from the first one without gaps, and slots past the end are
        // deleted. Going from five filters to three rewrites only the slots that differ and
        // removes the fourth and fifth. Filters beyond the last slot are not stored.
        if (i < filters.size()) {
            if (!s.contains(section, key) || s.getSetting(section, key) != filters.at(i))
                s.saveSetting(section, key, filters.at(i));
        } else if (s.contains(section, key)) {
            s.deleteSetting(section, key);
        }
    }
}

void saveView(SettingsStore& s, const ViewPage& p) {
    putFlag(s, keys::ViewToolbar, p.toolbar);
    putFlag(s, keys::ViewToolbarButtons, p.regularButtons);
    putFlag(s, keys::ViewStatusBar, p.statusBar);
    // The position display belongs to the status bar, so it is stored as off whenever the bar is
    // off, whatever its own box says.
    putFlag(s, keys::ViewShowPosition, p.statusBar && p.showPosition);
    putFlag(s, keys::ViewFullPathInTitleBar, p.fullPathInTitleBar);
    putFlag(s, keys::ViewDocumentTabs, p.documentTabs);
    putFlag(s, keys::ViewMinimizeAfterLastClose, p.minimizeAfterLastClose);
    putFlag(s, keys::ViewMacroStopRedraw, p.macroStopRedraw);
    putFlag(s, keys::FavoritesShowFullPath, p.favoritesFullPath);
    put(s, keys::ViewCenterDialogs, p.centerDialogs == 0 ? 0 : 1);
    put(s, keys::ViewNumRecentFiles, recentFileCount(p.numRecentFiles));
}

void saveDocument(SettingsStore& s, const DocumentPage& p) {
    put(s, keys::DocumentDefaultFont, p.fontName);
    put(s, keys::DocumentSize, p.fontSize);
    putFlag(s, keys::DocumentBold, p.bold);
    putFlag(s, keys::DocumentItalic, p.italic);
    putFlag(s, keys::DocumentNewInWrapMode, p.wrap);
    // The box text is rounded to a whole number and held to 0 to 99: "2,5" is stored as 3.
    put(s, keys::DocumentAmmount, std::clamp(int(std::lround(boxNumber(p.indentAmount))), 0, 99));
    putFlag(s, keys::DocumentAutoIndent, p.autoIndent);
    // The setting holds a character code: 32 is the space and 9 the tab. Loading checks for 32
    // alone, so any other stored code shows as not indenting with spaces.
    put(s, keys::DocumentChar, p.indentWithSpaces ? 32 : 9);
    put(s, keys::DocumentTabSize, tabSizeValue(p.tabSize));
}

} // namespace

// Accepts a decimal comma as well as a point by turning every comma into a point, so "2,5" is read
// as "2.5". A result that is not finite becomes 0, which spares the callers a check before they
// round or clamp.
double boxNumber(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = leadingNumber(t);
    return std::isfinite(v) ? v : 0;
}

QString settingNumber(double value) {
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 comes out as "0.3". The 'g'
    // format also leaves off trailing zeros.
    return QString::number(value, 'g', 15);
}

int autoSaveMinutes(const SavePage& page) {
    const double v = boxNumber(page.autoSaveMinutes);
    // The lower limit is tested before rounding, so 0.9 turns saving off although it would round
    // to 1, whereas 1.5 gives 2 and 150 gives 99. An unticked box gives 0 whatever the minutes
    // say.
    if (!page.autoSave || std::floor(v) < 1)
        return 0;
    return int(std::min(99.0, std::round(v)));
}

// The result is always three characters long: "html" becomes "htm", "c" is padded with two blanks,
// and a blank text takes the replacement. Outer blanks in a text that is not blank are kept and
// count towards the three.
QString threeCharacters(QString text, const char* whenEmpty) {
    if (text.trimmed().isEmpty())
        text = QLatin1String(whenEmpty);
    return text.left(3).leftJustified(3, QLatin1Char(' '));
}

int recentFileCount(const QString& text) {
    // Rounding comes first, then the limits: "3,5" gives 4, "12" gives 9 and a negative number
    // gives 0.
    return int(std::clamp(std::round(boxNumber(text)), 0.0, 9.0));
}

int tabSizeValue(const QString& text) {
    const double v = boxNumber(text);
    // Out-of-range sizes fall back to 6 instead of the nearest limit. The test comes before
    // rounding, so 24.4 gives 6 while 23.6 gives 24; 0 and 0.4 are in range and are raised to 1.
    if (v < 0 || v > 24)
        return 6;
    return std::max(1, int(std::round(v)));
}

QString startInProblem(const StartupPage& page) {
    // The path matters only for choice 2; with the other choices a bad path is no reason to
    // complain. An empty result means there is no problem.
    if (page.startIn != 2)
        return {};
    const QString path = page.openPath.trimmed();
    // The empty path needs its own test to be refused explicitly; otherwise the path must name an
    // existing directory, so a file is refused too.
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return QStringLiteral("Invalid Start In path");
    return {};
}

bool canAddFilter(const QStringList& filters, const QString& pattern, const QString& description) {
    return !pattern.trimmed().isEmpty() && !description.trimmed().isEmpty() &&
           filters.size() < MaxFilters;
}

// The description comes first although the pattern is the first argument of canAddFilter: "Text
// files" and "*.txt" give "Text files|*.txt".
QString filterEntry(const QString& description, const QString& pattern) {
    return description.trimmed() + QLatin1Char('|') + pattern.trimmed();
}

// Fills the pages from the store without writing to it. Numbers the user edits in a box become
// texts here, and the save functions turn them back through boxNumber.
PreferencePages loadPreferencePages(const SettingsStore& s) {
    PreferencePages p;
    GeneralPage& g = p.general;
    g.recordFindReplace = s.get(keys::GeneralRecordFindReplace) != 0;
    g.instance = s.get(keys::GeneralInstance) != 0;
    g.openMaximized = s.get(keys::GeneralOpenMaximized);
    g.sound = s.get(keys::GeneralSound);
    g.multipleOpen = s.get(keys::GeneralMultipleOpen) != 0;
    g.followDir = s.get(keys::GeneralFollowDir) != 0;
    g.whenModified = std::clamp(s.get(keys::GeneralWhenModified), 0, 2);
    g.language = s.get(keys::GeneralLanguage).trimmed();

    SavePage& v = p.save;
    const int autoSave = s.get(keys::SaveAutoSave);
    v.autoSave = autoSave != 0;
    // With automatic saving off, the minutes box is left empty instead of showing 0.
    v.autoSaveMinutes = autoSave != 0 ? QString::number(autoSave) : QString();
    v.clearUndo = s.get(keys::SaveClearUndo) != 0;
    v.backupOnSave = s.get(keys::SaveBackupOnSave) != 0;
    v.backupOption = s.get(keys::SaveBackupOption) == 0 ? 0 : 1;
    v.backupExt = s.get(keys::SaveBackupExt);
    v.defaultSaveExtension = s.get(keys::SaveDefaultSaveExtension);
    v.backupFolder = s.get(keys::SaveBackupFolder).trimmed();

    StartupPage& st = p.startup;
    st.startUp = std::clamp(s.get(keys::GeneralStartUp), 0, 2);
    st.mainWin = std::clamp(s.get(keys::GeneralMainWin), 0, 1);
    st.startIn = std::clamp(s.get(keys::GeneralStartIn), 0, 2);
    st.openPath = s.get(keys::GeneralOpenPath);

    p.edit.dragAndDrop = s.get(keys::EditOleDragAndDrop) != 0;
    p.edit.smartCutPaste = s.get(keys::EditSmartCutPaste) != 0;

    // Empty slots are skipped, so the filters after a gap move up, and the next save writes them
    // to the slots without it.
    for (const QString& f : s.readList(lists::Filters))
        if (!f.isEmpty() && p.filters.size() < lists::Filters.last)
            p.filters << f;
    // The built-in filters stand in for an empty list. saveFilters recognises them by comparison
    // and leaves the store without keys.
    if (p.filters.isEmpty())
        p.filters = defaultFileFilters();

    ViewPage& w = p.view;
    w.toolbar = s.get(keys::ViewToolbar);
    w.regularButtons = s.get(keys::ViewToolbarButtons);
    w.statusBar = s.get(keys::ViewStatusBar);
    w.showPosition = s.get(keys::ViewShowPosition);
    w.documentTabs = s.get(keys::ViewDocumentTabs);
    w.fullPathInTitleBar = s.get(keys::ViewFullPathInTitleBar) != 0;
    w.minimizeAfterLastClose = s.get(keys::ViewMinimizeAfterLastClose) != 0;
    w.favoritesFullPath = s.get(keys::FavoritesShowFullPath);
    w.numRecentFiles = QString::number(std::clamp(s.get(keys::ViewNumRecentFiles), 0, 9));
    w.macroStopRedraw = s.get(keys::ViewMacroStopRedraw) != 0;
    w.centerDialogs = s.get(keys::ViewCenterDialogs) == 0 ? 0 : 1;

    DocumentPage& d = p.document;
    d.wrap = s.get(keys::DocumentNewInWrapMode) != 0;
    d.fontName = s.get(keys::DocumentDefaultFont).trimmed();
    // Trimming does not remove a NUL character, so a trailing one is cut off separately to leave a
    // usable font name.
    if (d.fontName.endsWith(QChar(0)))
        d.fontName.chop(1);
    d.fontSize = s.get(keys::DocumentSize);
    d.bold = s.get(keys::DocumentBold) != 0;
    d.italic = s.get(keys::DocumentItalic) != 0;
    d.autoIndent = s.get(keys::DocumentAutoIndent) != 0;
    d.indentAmount = QString::number(s.get(keys::DocumentAmmount));
    d.indentWithSpaces = s.get(keys::DocumentChar) == 32;
    d.tabSize = QString::number(s.get(keys::DocumentTabSize));

    // `loaded` records what the store held when the pages were read, and saveAssociations uses it
    // to know what to take back. Its extensions are in lower case, the form in which
    // saveAssociations registers them.
    for (Association a : readAssociations(s)) {
        a.extension = a.extension.toLower();
        p.associations.loaded << a;
    }
    // The editable list is a second copy that keeps the stored case; edits to it must not touch
    // `loaded`.
    p.associations.entries = readAssociations(s);
    return p;
}

// The associations are left out because they also change the desktop and can fail;
// saveAssociations handles them.
void savePreferencePages(SettingsStore& settings, const PreferencePages& pages) {
    SettingsStore::Batch batch(settings);
    saveDocument(settings, pages.document);
    saveSave(settings, pages.save);
    saveGeneral(settings, pages.general);
    saveStartup(settings, pages.startup);
    putFlag(settings, keys::GeneralInstance, pages.general.instance);
    saveFilters(settings, pages.filters);
    putFlag(settings, keys::EditOleDragAndDrop, pages.edit.dragAndDrop);
    putFlag(settings, keys::EditSmartCutPaste, pages.edit.smartCutPaste);
    saveView(settings, pages.view);
}

QString saveAssociations(SettingsStore& settings, FileAssociations& desktop,
                         const AssociationsPage& page) {
    if (!page.changed)
        return {};
    SettingsStore::Batch batch(settings);
    QString problem;
    // Only the first failure is kept for the caller. Later steps still run, so one extension that
    // fails does not hold up the others.
    auto note = [&problem](const QString& failed) {
        if (problem.isEmpty())
            problem = failed;
    };
    const SettingList& list = lists::Associations;
    const QString section = QLatin1String(list.section);
    // Everything loaded is withdrawn before anything is registered. In the other order, an
    // extension present in both lists would be registered and then taken away again.
    for (int i = 0; i < page.loaded.size(); ++i) {
        settings.deleteSetting(section, SettingsStore::listKey(list, list.first + i));
        // An entry that was never a plain extension has nothing of ours on the desktop.
        if (isValidExtension(page.loaded.at(i).extension))
            note(desktop.unassociate(page.loaded.at(i).extension));
    }
    // Entries are numbered afresh from the first slot. If three were loaded and two remain, slots
    // one and two are written again and the third stays deleted.
    for (int i = 0; i < page.entries.size(); ++i) {
        const Association& a = page.entries.at(i);
        const QString extension = a.extension.toLower();
        settings.saveSetting(section, SettingsStore::listKey(list, list.first + i),
                             extension + u',' + a.description);
        note(desktop.associate(extension, a.description));
    }
    return problem;
}

} // namespace zentrel
