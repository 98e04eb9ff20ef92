// The settings the start-up routine reads into the running program, grouped by the part of the
// program that uses them, and the shutdown routine's writes.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include "base/file_dialog_filter.h"
#include "documents/document_files.h"
#include "prefs/customize_lists.h"
#include "printing/print_options.h"
#include "search/search_histories.h"
#include "settings/setting_keys.h"

#include <optional>

namespace zentrel {

class SettingsStore;

struct GeneralOptions {
    int instance = 0;
    int whenModified = 0;
    int followDir = 0;
    bool sound = false;
    bool openMaximized = false;
    int recordFindReplace = 1;
    int multipleOpen = 1;
    QString language;
    int startIn = 0;
    QString openPath;
    int mainWin = 0;
    int startUp = 0;
};

struct ViewOptions {
    bool toolbar = true;
    bool toolbarButtons = true; // raised buttons; flat when off
    bool statusBar = true;
    bool showPosition = true; // forced off while the status bar is hidden
    int fullPathInTitleBar = 0;
    int minimizeAfterLastClose = 0;
    int numRecentFiles = 4;
    int macroStopRedraw = 0;
    int centerDialogs = 0;
    bool documentTabs = false;
    int documentTabsStyle = 0;
    bool libraries = false;
    int librariesAlign = 4;
    double librariesWidth = 0;
    bool selector = false;
    bool pasteboard = false;
};

struct EditOptions {
    int oleDragAndDrop = 1;
    int smartCutPaste = 1;
};

struct AutoCorrectOptions {
    int autoText = 0;
    QList<std::pair<QString, QString>> replacements; // read only while autoText is on
    int twoInitialCaps = 0;
    int accidentalCapsLock = 0;
    int capitalizeSentence = 0;
    QStringList initialCapsExceptions;
    QStringList fullStopExceptions;
};

struct StyleOptions {
    int applyFor = 0;
    QStringList definitions; // "Style"+n entries as stored
};

struct UserTool {
    QString caption, command, initialFolder, parameters;
    int flags = 0;
};

// Values of the menus and panes that later parts build; read now so they are in place.
struct ExtensionLists {
    QStringList macros; // saved macros on the Macros menu, in menu order
    bool favoritesShowFullPath = false;
    QStringList favorites;
    QList<UserTool> userTools;
    QList<UserHelpEntry> userHelp;
    QStringList enabledXtras; // names as stored; the folder check is the XTras part's
    QStringList functionKeys; // F4..F12, empty entries kept in place
    QStringList filters;      // "description|pattern"
    QStringList quickRun;
};

GeneralOptions readGeneralOptions(const SettingsStore& store);
ViewOptions readViewOptions(const SettingsStore& store);
SearchHistories readSearchHistories(const SettingsStore& store);
EditOptions readEditOptions(const SettingsStore& store);
AutoCorrectOptions readAutoCorrectOptions(const SettingsStore& store);
StyleOptions readStyleOptions(const SettingsStore& store);
ExtensionLists readExtensionLists(const SettingsStore& store);
// The Open and Save As dialogs' filter list: the stored one, or on a fresh start text files
// and every file.
QStringList readFileFilters(const SettingsStore& store);
// The options the document operations read, from the settings as they are now; the backup
// folder defaults to the program folder, the font to the desktop's fixed-width one.
DocumentOptions readDocumentOptions(const SettingsStore& store, const QString& programFolder,
                                    const QString& fixedFont);
// The code page a setting names; the key's default for an empty or unknown name.
const CodePage* codePageSetting(const SettingsStore& store, const Setting<SettingForm::Text>& key);

// `MainWinPos`: left, top, width, height in twips; nullopt when absent or malformed.
std::optional<QRect> parseMainWindowPosition(const QString& text);
QString formatMainWindowPosition(const QRect& twips);

// What the shutdown routine writes; the caller gathers it from the running program.
struct ShutdownState {
    GeneralOptions general;
    QString currentFolder;
    QStringList macroMenuNames;
    SearchHistories histories;
    QStringList quickRun;
    int stylesApplyFor = 0;
    bool selectorShown = false;
    bool pasteboardShown = false;
    bool librariesShown = false; // (View/LibsNum is the resources pane's to write)
    QString programFolder;
    std::optional<QRect> normalWindowTwips; // set only while the window is in its normal state
};

inline constexpr const char* ProgramVersion = "3.0.200";

// The shutdown writes, in their order; nothing when a document window is still open (the
// caller checks that). Temporary files are the caller's.
void writeShutdownSettings(SettingsStore& store, const ShutdownState& state);

} // namespace zentrel
