// Command lines made of the user's own text and of values put into it (file names, the
// selection, answers), read with the shell's quoting rules ('...', "...", backslash). A value
// is always one word, or one part of a word, whatever it holds: it is never read as quotes,
// separators or commands.
//   CommandWords w = splitCommandWords(pieces);   // a program started without the shell
//   ShellScript s = shellScript(pieces);          // $SHELL -c s.script name s.values...
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zentrel {

struct CommandPiece {
    QString text;
    bool isValue = false; // false: the user's own command text, read with the quoting rules
    friend bool operator==(const CommandPiece&, const CommandPiece&) = default;
};
using CommandPieces = QList<CommandPiece>;

// The pieces as one text, values as they are: what the user sees of the command.
QString commandText(const CommandPieces& pieces);

struct CommandWords {
    QStringList words;
    bool quoteLeftOpen = false; // a ' or " without its closing partner: no words
};

// The words of a command line run without the shell: unquoted blanks separate words; '...'
// keeps everything; "..." keeps everything but a backslash before $ ` " \ or a line break; a
// backslash elsewhere keeps the next character. A value joins the word it stands in (an empty
// value alone is an empty word); a backslash just before a value is a backslash.
CommandWords splitCommandWords(const CommandPieces& pieces);

// A command for `$SHELL -c`: the user's text as written, and each value as a reference to a
// positional parameter ("${1}", "${2}" ...) quoted for where it stands, the values themselves
// given to the shell as arguments after the script. So the shell reads no value as script,
// whatever it holds and however the text around it is quoted.
struct ShellScript {
    QString script;
    QStringList values; // $1, $2, ... in order
};
ShellScript shellScript(const CommandPieces& pieces);

// The text as one word of a command line: unchanged when it needs no quotes, otherwise in
// single quotes ("it's" becomes 'it'\''s'). For a program path put into a command box.
QString quotedWord(const QString& text);

} // namespace zentrel
