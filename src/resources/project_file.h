// The project file "*.zpj" in the program folder's "system" folder: reader and writer side
// by side. Text in the ANSI code page, lines ended by CR LF, read and updated as an
// initialisation file (resources/ini_file.h):
//
//   ; Zentrel Editor Project File     line 1 \ the header: a file is listed as a project
//   ; Version 3                       line 2 / only when both lines are exactly these
//   ; <project name>                  line 3, the name from its 3rd character
//                                     line 4, empty
//   [Preferences]
//   Root=<root folder>                default empty
//   Filter=<patterns>                 ";"-separated, default "*.*"
//   IncludeSubfolders=1               "1" or "0"; missing means included
//   [Files]                           after a close with its documents: "1", "2", … the
//   1=<path>                          paths of the documents that were open
//
// A file is read whole and checked before it is used: one that holds NUL bytes or is larger
// than a project file can reasonably be is damaged, and is never rewritten.
#pragma once

#include "resources/ansi_lines.h"
#include "resources/ini_file.h"
#include "resources/resource_files.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace zentrel {

class CodePage;

inline constexpr qsizetype LargestProjectFile = qsizetype(4) << 20;
// Recorded documents reopened with a project.
inline constexpr int MaxRecordedDocuments = 200;

// What a project names: the fields of the New and Edit Project dialogs.
struct ProjectSettings {
    QString name;
    QString root;
    QString filter = QStringLiteral("*.*");
    bool includeSubfolders = true;
    friend bool operator==(const ProjectSettings&, const ProjectSettings&) = default;
};

struct ProjectFileRead {
    bool isProject = false; // lines 1 and 2 are the header
    FileDamage damage = FileDamage::None;
    int damageLine = 0;
    QString name;  // line 3 from its 3rd character
    IniFile lines; // the whole file; empty unless ok()
    bool ok() const { return isProject && damage == FileDamage::None; }
};

ProjectFileRead readProjectFile(QByteArrayView bytes, const CodePage& ansi);
AnsiLinesWrite writeProjectFile(const IniFile& file, const CodePage& ansi);

// The settings of a read project file: "Preferences"/Root, Filter and IncludeSubfolders with
// their defaults; the name from line 3.
ProjectSettings projectSettings(const ProjectFileRead& file);

// The lines of a new project file (and of one rewritten by Edit Project): the header, the
// name and the section "Preferences".
QStringList projectFileLines(const ProjectSettings& settings);

// The recorded documents: "Files"/"1" to "200", up to the first missing or empty key.
QStringList recordedDocuments(const IniFile& file);
// The section "Files" replaced by keys "1", "2", … holding the paths (none: no section).
void recordDocuments(IniFile& file, const QStringList& paths);

} // namespace zentrel
