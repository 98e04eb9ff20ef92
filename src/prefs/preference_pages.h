// The Preferences pages as plain values: each page is loaded from the settings store, edited
// by its dialog page and written back by its save rule. A save writes a key only when its text
// changes, so Ok without edits leaves the file and the running program as they were, and the
// keyChanged listeners hear exactly the values the user changed.
//
//   PreferencePages pages = loadPreferencePages(settings);
//   pages.view.toolbar = false;
//   if (QString problem = startInProblem(pages.startup); problem.isEmpty())
//       savePreferencePages(settings, pages);
#pragma once

#include "documents/file_associations.h"

#include <QString>
#include <QStringList>

#include <array>

namespace zentrel {

class SettingsStore;

struct GeneralPage {
    bool recordFindReplace = true;
    bool instance = false;
    bool openMaximized = false;
    bool sound = false;
    bool multipleOpen = true;
    bool followDir = false;
    int whenModified = 0; // Prompt, Reload, Ignore
    QString language;     // the library's file name, empty for English
};

struct SavePage {
    bool clearUndo = false;
    bool autoSave = false;
    QString autoSaveMinutes; // the box's text
    bool backupOnSave = true;
    int backupOption = 0; // 0 with extension, 1 in folder
    QString backupExt;
    QString backupFolder;
    QString defaultSaveExtension;
};

struct StartupPage {
    int startUp = 0; // empty window, Open dialog, last file
    int mainWin = 0; // maximized, as last time
    int startIn = 0; // program folder, last folder, this folder
    QString openPath;
};

struct EditPage {
    bool dragAndDrop = true;
    bool smartCutPaste = true;
};

struct ViewPage {
    bool toolbar = true;
    bool regularButtons = true;
    bool statusBar = true;
    bool showPosition = true;
    bool documentTabs = false;
    bool fullPathInTitleBar = false;
    bool minimizeAfterLastClose = false;
    bool favoritesFullPath = false;
    QString numRecentFiles; // the box's text
    bool macroStopRedraw = false;
    int centerDialogs = 0; // 0 the screen, 1 the main window
};

struct DocumentPage {
    bool wrap = true;
    QString fontName;
    int fontSize = 12;
    bool bold = false;
    bool italic = false;
    bool autoIndent = false;
    QString indentAmount; // the box's text
    bool indentWithSpaces = false;
    QString tabSize; // the box's text
};

// The Associations page: the entries read at load (their extensions are unassociated when the
// list is saved) and the list as edited; saved only when Add or Remove changed it.
struct AssociationsPage {
    QList<Association> loaded; // lower case
    QList<Association> entries;
    bool changed = false;
};

struct PreferencePages {
    GeneralPage general;
    SavePage save;
    StartupPage startup;
    EditPage edit;
    QStringList filters; // "description|pattern", at most 15
    ViewPage view;
    AssociationsPage associations;
    DocumentPage document;
};

// The Spelling and Printing pages load and save themselves (their widgets are shared with the
// spell check and Print Setup); these are the other pages.
PreferencePages loadPreferencePages(const SettingsStore& settings);
// Writes every page but Associations (in one batch, so the file is saved once).
void savePreferencePages(SettingsStore& settings, const PreferencePages& pages);
// Writes the Associations list when it changed: the loaded entries' keys deleted and their
// extensions unassociated, then each entry written as `Associations`/n "extension,description"
// and associated. The settings are written whatever the desktop says; the first desktop
// failure is returned (empty when none), for the caller to tell once.
QString saveAssociations(SettingsStore& settings, FileAssociations& desktop,
                         const AssociationsPage& page);

// The number a box holds, by the leading-number rule; a decimal comma reads as a point, so a
// value written under a locale with a decimal comma reads back whole.
double boxNumber(const QString& text);
// A number as the settings hold it: decimal point, no needless digits.
QString settingNumber(double value);

// The values the save rules make of the boxes.
int autoSaveMinutes(const SavePage& page);                    // 0: auto-save off
QString threeCharacters(QString text, const char* whenEmpty); // cut or padded to three
int recentFileCount(const QString& text);                     // 0..9
int tabSizeValue(const QString& text);                        // 1..24; out of range gives 6

// The Start In check of Ok: empty when the chosen start folder is fine, else the message
// (always English, as it has no text id). "This folder" needs an existing folder.
QString startInProblem(const StartupPage& page);

// The File Filters page: at most 15 entries "description|pattern" (the capacity of the keys).
inline constexpr int MaxFilters = 15;
bool canAddFilter(const QStringList& filters, const QString& pattern, const QString& description);
QString filterEntry(const QString& description, const QString& pattern);

} // namespace zentrel
