// Reading the program's options from the settings store, and the shutdown writes.
#include "app/program_options.h"

#include "documents/code_page.h"
#include "settings/settings_store.h"

namespace zentrel {

// Copies stored settings into plain option structs and, at shutdown, writes part of them back.
// Each reader fills a fresh struct by value, so a later change in the store shows only after the
// reader is called again. readDocumentOptions and readExtensionLists share readFileFilters, and so
// agree on the fallback filters; code pages go through codePageSetting. The main window's position
// travels as text between formatMainWindowPosition and parseMainWindowPosition.
// writeShutdownSettings reads nothing from the running program itself: the caller must have filled
// the ShutdownState.
GeneralOptions readGeneralOptions(const SettingsStore& s) {
    GeneralOptions o;
    o.instance = s.get(keys::GeneralInstance);
    o.whenModified = s.get(keys::GeneralWhenModified);
    o.followDir = s.get(keys::GeneralFollowDir);
    o.sound = s.get(keys::GeneralSound);
    o.openMaximized = s.get(keys::GeneralOpenMaximized);
    o.recordFindReplace = s.get(keys::GeneralRecordFindReplace);
    o.multipleOpen = s.get(keys::GeneralMultipleOpen);
    o.language = s.get(keys::GeneralLanguage).trimmed();
    o.startIn = s.get(keys::GeneralStartIn);
    o.openPath = s.get(keys::GeneralOpenPath).trimmed();
    // Reduced to 0 or 1 because writeShutdownSettings tests for exactly 1: a stored 2 or -1
    // becomes 1 here and still gets the window position saved.
    o.mainWin = s.get(keys::GeneralMainWin) != 0 ? 1 : 0;
    o.startUp = s.get(keys::GeneralStartUp);
    return o;
}

ViewOptions readViewOptions(const SettingsStore& s) {
    ViewOptions o;
    o.toolbar = s.get(keys::ViewToolbar);
    o.toolbarButtons = s.get(keys::ViewToolbarButtons);
    o.statusBar = s.get(keys::ViewStatusBar);
    // Needs o.statusBar from the line before; read any earlier, it would see the struct's initial
    // true and the position could stay on without a status bar.
    o.showPosition = s.get(keys::ViewShowPosition) && o.statusBar;
    o.fullPathInTitleBar = s.get(keys::ViewFullPathInTitleBar);
    o.minimizeAfterLastClose = s.get(keys::ViewMinimizeAfterLastClose);
    o.numRecentFiles = s.get(keys::ViewNumRecentFiles);
    o.macroStopRedraw = s.get(keys::ViewMacroStopRedraw);
    o.centerDialogs = s.get(keys::ViewCenterDialogs);
    o.documentTabs = s.get(keys::ViewDocumentTabs);
    o.documentTabsStyle = s.get(keys::ViewDocumentTabsStyle);
    // Any nonzero number counts as shown; the shutdown writes this setting, the selector's and the
    // pasteboard's back as "0" or "1".
    o.libraries = s.get(keys::ViewLibraries) != 0;
    o.librariesAlign = s.get(keys::ViewLibrariesAlign);
    o.librariesWidth = s.get(keys::ViewLibrariesWidth);
    o.selector = s.get(keys::ViewSelector) != 0;
    o.pasteboard = s.get(keys::ViewPasteboard) != 0;
    return o;
}

// Reads the lists whatever recordFindReplace says; that option takes effect in
// writeShutdownSettings, which decides what is there for the next start.
SearchHistories readSearchHistories(const SettingsStore& s) {
    SearchHistories h;
    h.replaceWhat = s.readList(lists::ReplaceWhatHistory);
    h.replaceWith = s.readList(lists::ReplaceWithHistory);
    h.find = s.readList(lists::FindHistory);
    h.findInFilesWhat = s.readList(lists::FindInFilesWhat);
    h.findInFilesFolder = s.readList(lists::FindInFilesFolder);
    return h;
}

EditOptions readEditOptions(const SettingsStore& s) {
    // The values are matched to the fields by position. Both are plain ints, so swapping the
    // fields in the struct would swap the settings without a compile error.
    return EditOptions{s.get(keys::EditOleDragAndDrop), s.get(keys::EditSmartCutPaste)};
}

AutoCorrectOptions readAutoCorrectOptions(const SettingsStore& s) {
    AutoCorrectOptions o;
    o.autoText = s.get(keys::AutoCorrectAutoText);
    if (o.autoText != 0) {
        // "text | replacement": the text ends two characters before the bar, the replacement
        // starts two characters after it.
        for (const QString& pair : s.readList(lists::AutoCorrectPairs)) {
            // The first bar divides the entry, so further bars belong to the replacement.
            const qsizetype bar = pair.indexOf(QLatin1Char('|'));
            // Skips an entry without a bar (-1) or with the bar in front (0). At 0 the call
            // left(-1) would return the whole entry as the text to replace.
            if (bar < 1)
                continue;
            // For "teh | the" the bar is at 4: left(3) gives "teh" and mid(6) gives "the", which
            // drops the space on either side of the bar.
            o.replacements.append({pair.left(bar - 1), pair.mid(bar + 2)});
        }
    }
    o.twoInitialCaps = s.get(keys::AutoCorrectTwoInitialCaps);
    o.accidentalCapsLock = s.get(keys::AutoCorrectAccidentalCapsLock);
    o.capitalizeSentence = s.get(keys::AutoCorrectCapitalizeSentence);
    o.initialCapsExceptions = s.readList(lists::AutoCorrectInitialCapsExceptions);
    o.fullStopExceptions = s.readList(lists::AutoCorrectFullStopExceptions);
    return o;
}

StyleOptions readStyleOptions(const SettingsStore& s) {
    return StyleOptions{s.get(keys::StylesApplyFor), s.readList(lists::Styles)};
}

// One stored entry in any slot from first to last is enough to use the stored list as it is; the
// defaults are not merged into it.
QStringList readFileFilters(const SettingsStore& s) {
    // A store without any filter (a fresh start) offers text files and every file.
    for (int n = lists::Filters.first; n <= lists::Filters.last; ++n)
        if (s.contains(QLatin1String(lists::Filters.section),
                       SettingsStore::listKey(lists::Filters, n)))
            return s.readList(lists::Filters);
    return defaultFileFilters();
}

DocumentOptions readDocumentOptions(const SettingsStore& s, const QString& programFolder,
                                    const QString& fixedFont) {
    DocumentOptions o;
    NewDocumentDefaults& d = o.newDocument;
    d.font.name = s.get(keys::DocumentDefaultFont).trimmed();
    // The name is trimmed first, so one made of blanks also falls back to fixedFont.
    if (d.font.name.isEmpty())
        d.font.name = fixedFont;
    d.font.size = s.get(keys::DocumentSize);
    // Zero and negative sizes are replaced by 12; a positive size is taken without an upper limit.
    if (d.font.size <= 0)
        d.font.size = 12;
    d.font.bold = s.get(keys::DocumentBold) != 0;
    d.font.italic = s.get(keys::DocumentItalic) != 0;
    d.wrapLines = s.get(keys::DocumentNewInWrapMode) != 0;
    d.autoIndent = s.get(keys::DocumentAutoIndent) != 0;
    d.indentAmount = s.get(keys::DocumentAmmount);
    d.indentChar = s.get(keys::DocumentChar);
    d.tabSize = s.get(keys::DocumentTabSize);
    // The same key feeds EditOptions::oleDragAndDrop, so both structs have to be read again after
    // it changes.
    d.dragAndDrop = s.get(keys::EditOleDragAndDrop) != 0;
    o.backup.backupOnSave = s.get(keys::SaveBackupOnSave) != 0;
    // Only 1 selects the backup folder; every other number means a backup told apart by its
    // extension.
    o.backup.place =
        s.get(keys::SaveBackupOption) == 1 ? BackupPlace::InFolder : BackupPlace::WithExtension;
    o.backup.extension = s.get(keys::SaveBackupExt);
    o.backup.folder = s.get(keys::SaveBackupFolder).trimmed();
    if (o.backup.folder.isEmpty())
        o.backup.folder = programFolder;
    o.clearUndoOnSave = s.get(keys::SaveClearUndo) != 0;
    o.defaultSaveExtension = s.get(keys::SaveDefaultSaveExtension);
    o.fullPathInTitleBar = s.get(keys::ViewFullPathInTitleBar) != 0;
    o.sound = s.get(keys::GeneralSound);
    o.multipleOpen = s.get(keys::GeneralMultipleOpen) != 0;
    o.filters = readFileFilters(s);
    o.ansiCodePage = codePageSetting(s, keys::GeneralAnsiCodePage);
    o.oemCodePage = codePageSetting(s, keys::GeneralOemCodePage);
    return o;
}

// An empty name skips the lookup, and an unknown one makes it return null; both end at the key's
// default. That last lookup is not checked, so key.defaultValue must name a page codePageNamed
// knows.
const CodePage* codePageSetting(const SettingsStore& s, const Setting<SettingForm::Text>& key) {
    const QString name = s.get(key).trimmed();
    if (const CodePage* page = name.isEmpty() ? nullptr : codePageNamed(name))
        return page;
    return codePageNamed(QString::fromUtf8(key.defaultValue));
}

ExtensionLists readExtensionLists(const SettingsStore& s) {
    ExtensionLists l;
    l.macros = s.readList(lists::Macros);
    l.favoritesShowFullPath = s.get(keys::FavoritesShowFullPath);
    l.favorites = s.readList(lists::Favorites);
    const QStringList captions = s.readList(lists::UtilityCaptions);
    // The captions decide how many tools there are. n is the number in the stored key while the
    // list counts from 0, so tool 1 joins captions.at(0) with the command, folder, parameters and
    // flags stored under number 1.
    for (int n = 1; n <= captions.size(); ++n) {
        auto value = [&](const SettingList& list) {
            return s.getSetting(QLatin1String(list.section), SettingsStore::listKey(list, n));
        };
        // Matched to UserTool's fields by position: caption, command, folder and parameters are
        // all strings, so their order here must follow the struct.
        l.userTools.append(UserTool{captions.at(n - 1), value(lists::UtilityCommands),
                                    value(lists::UtilityFolders), value(lists::UtilityParameters),
                                    toInt16OrZero(value(lists::UtilityFlags))});
    }
    l.userHelp = readUserHelp(s);
    // Empty parts are dropped, so "A/ B//" gives "A" and "B".
    const QStringList xtras = s.get(keys::XtrasEnabled).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& name : xtras)
        l.enabledXtras.append(name.trimmed());
    // Reads slot by slot and appends even an empty text, so index 0 is always slot first and a
    // key's index never shifts.
    for (int n = lists::FunctionKeys.first; n <= lists::FunctionKeys.last; ++n) {
        QString text = s.getSetting(QLatin1String(lists::FunctionKeys.section),
                                    SettingsStore::listKey(lists::FunctionKeys, n))
                           .trimmed();
        // trimmed() does not take a NUL for white space, so one at the end is removed separately.
        if (text.endsWith(QChar(0)))
            text.chop(1);
        l.functionKeys.append(text);
    }
    l.filters = readFileFilters(s);
    l.quickRun = s.readList(lists::QuickRun);
    return l;
}

std::optional<QRect> parseMainWindowPosition(const QString& text) {
    // Empty parts are kept and counted: "1,,2,3" passes the test for four parts and fails at the
    // number conversion instead.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const double v = parts.at(i).trimmed().toDouble(&ok);
        if (!ok || v < -1e7 || v > 1e7)
            return std::nullopt;
        values[i] = static_cast<int>(v);
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

// Writes the width and height, not the right and bottom edges, as parseMainWindowPosition expects:
// "100,200,9000,6000" read and formatted again gives the same text.
QString formatMainWindowPosition(const QRect& twips) {
    return QStringLiteral("%1,%2,%3,%4")
        .arg(twips.left())
        .arg(twips.top())
        .arg(twips.width())
        .arg(twips.height());
}

void writeShutdownSettings(SettingsStore& store, const ShutdownState& st) {
    // Made before the first write and alive until the function returns, so that all the writes
    // below fall into one batch.
    SettingsStore::Batch batch(store);
    // The folder keeps its case: on Linux an upper-cased path names another folder.
    if (st.general.startIn == 1)
        store.write(keys::GeneralOpenPath, st.currentFolder);
    store.writeList(lists::Macros, st.macroMenuNames);
    if (st.general.recordFindReplace != 0) {
        store.writeList(lists::ReplaceWhatHistory, st.histories.replaceWhat);
        store.writeList(lists::ReplaceWithHistory, st.histories.replaceWith);
        store.writeList(lists::FindHistory, st.histories.find);
        store.writeList(lists::FindInFilesWhat, st.histories.findInFilesWhat);
        store.writeList(lists::FindInFilesFolder, st.histories.findInFilesFolder);
    } else {
        // With recording off these three lists are written empty, while the two Find In Files
        // lists stay as they are in the store.
        store.writeList(lists::ReplaceWhatHistory, {});
        store.writeList(lists::ReplaceWithHistory, {});
        store.writeList(lists::FindHistory, {});
    }
    store.writeList(lists::QuickRun, st.quickRun);
    store.write(keys::StylesApplyFor, st.stylesApplyFor);
    auto zeroOne = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    store.write(keys::ViewSelector, zeroOne(st.selectorShown));
    store.write(keys::ViewPasteboard, zeroOne(st.pasteboardShown));
    store.write(keys::ViewLibraries, zeroOne(st.librariesShown));
    store.write(keys::GeneralAppPath, st.programFolder);
    store.write(keys::GeneralAppVer, QString::fromLatin1(ProgramVersion));
    // The optional is tested before it is dereferenced. When it is empty, as for a window not in
    // its normal state, the position stored earlier stays in place.
    if (st.general.mainWin == 1 && st.normalWindowTwips)
        store.write(keys::GeneralMainWinPos, formatMainWindowPosition(*st.normalWindowTwips));
}

} // namespace zentrel
