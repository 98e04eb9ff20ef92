// The parameter template of user tools and Quick Run: its tokens ($FileName, $FileDir, $File,
// $Dir, $AppPath, $Sel, $Clip, $Prompt(...)), found without regard to case, become values
// in one pass over the template; a value is never searched for tokens again (a selection
// holding "$Prompt(x)" asks nothing).
//   ParameterTemplate t = parseParameters(text);          // no side effects; t.promptLeftOpen
//   CommandPieces p = expandParameters(t, values, title, prompt, clipboard);
#pragma once

#include "extensions/command_line.h"

#include <QString>

#include <optional>

namespace zentrel {

class Clipboard;

// Asks the user for one value ("$Prompt(Name?)" shows "Name?").
class ParameterPrompt {
public:
    virtual ~ParameterPrompt() = default;
    // The answer; empty when the user cancelled.
    virtual QString askParameter(const QString& prompt, const QString& title) = 0;
};

struct ToolDocumentValues {
    QString filePath;     // empty for a document without a file
    QString selectedText; // as the text control holds it (CR LF)
};

// What the tokens stand for, gathered when the run begins.
struct ParameterValues {
    std::optional<ToolDocumentValues> document; // none: no document is open
    QString currentFolder;                      // $Dir
    QString programFolder;                      // $AppPath
};

struct ParameterToken {
    enum Kind { Text, FileName, FileDir, File, Dir, AppPath, Sel, Clip, Prompt };
    Kind kind = Text;
    QString text; // Text: the template's own text; Prompt: the prompt; else the token as typed
};

struct ParameterTemplate {
    QList<ParameterToken> tokens;
    bool promptLeftOpen = false; // a "$Prompt(" without a ")" after it: no tokens
};

// The template's tokens in order. "$FileName" and "$FileDir" are taken before "$File"; a
// prompt runs from after "$Prompt(" to the next ")".
ParameterTemplate parseParameters(const QString& text);

// The values in the template's places:
//   $FileName  the document's file name;  $FileDir  its folder;  $File  its path
//   $Dir       the current folder;        $AppPath  the tool's program folder
//   $Sel       the selection's first line
//   $Clip      nothing; the selection goes on the clipboard first (without a document the
//              token stays as it is)
//   $Prompt(p) the answer to the prompt p (itself with the tokens above in place)
// Without a document the document's values are empty. NUL characters, which no argument can
// carry, are left out of every value.
CommandPieces expandParameters(const ParameterTemplate& parameters, const ParameterValues& values,
                               const QString& promptTitle, ParameterPrompt* prompt,
                               Clipboard* clipboard);

// "/work/notes.txt" gives "/work", "/notes.txt" gives "/", "notes.txt" gives "".
QString folderOfPath(const QString& path);

} // namespace zentrel
