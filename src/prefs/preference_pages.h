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

struct SpellingPage {
    bool ignoreFullCaps = true;
    bool ignorePartialNumbers = true;
};

struct PrintingPage {
    std::array<QString, 4> margins; // left, right, top, bottom: the boxes' texts
    bool lineNumbers = false;
    bool wrapLines = true;
    bool headerLine = false;
    bool footerLine = false;
    std::array<QString, 3> header; // left, center, right
    std::array<QString, 3> footer;
    QString headerFont; // "name, size"; empty: the header is printed in the text font
};

struct PreferencePages {
    GeneralPage general;
    SavePage save;
    StartupPage startup;
    EditPage edit;
    QStringList filters; // "description|pattern", at most 15
    ViewPage view;
    DocumentPage document;
    SpellingPage spelling;
    PrintingPage printing;
};

PreferencePages loadPreferencePages(const SettingsStore& settings);
// Writes every page (in one batch, so the file is saved once).
void savePreferencePages(SettingsStore& settings, const PreferencePages& pages);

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
double marginValue(const QString& text);                      // (0, 3]; else 1

// The Start In check of Ok: empty when the chosen start folder is fine, else the message
// (always English, as it has no text id). "This folder" needs an existing folder.
QString startInProblem(const StartupPage& page);

// The File Filters page: at most 15 entries "description|pattern" (the capacity of the keys).
inline constexpr int MaxFilters = 15;
bool canAddFilter(const QStringList& filters, const QString& pattern, const QString& description);
QString filterEntry(const QString& description, const QString& pattern);

} // namespace zentrel
