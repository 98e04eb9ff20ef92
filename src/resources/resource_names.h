// The names the user gives libraries, entries and projects, checked before they go into a
// file's lines or become a file name. A name that fails is refused with its message; nothing
// is written.
#pragma once

#include <QString>

namespace zentrel {

class LanguageStrings;

enum class NameProblem {
    None,
    Blank,       // empty once outer spaces are removed
    ControlChar, // a line break, NUL or another control character would break the file
    Wildcard,    // "?" or "*" (refused in library names, as their dialog refuses typing them)
    Slash,       // "/" cannot be part of a file name
    LeadingDot,  // would make a hidden file, or "." and ".."
    TooLong,     // the file name would be longer than the file system allows
};

enum class NameUse {
    LineText,    // an entry name: only a line of the file holds it
    LibraryName, // a library's new name: its header holds it, the file keeps its name
    LibraryFile, // a new library: the name becomes the file name "<name>.zlb"
    ProjectFile, // a new or renamed project: the name may become "<name>.zpj"
};

// `name` is checked as given; callers remove outer spaces first. The length check counts the
// file name's ending (".zlb", ".zpj").
NameProblem nameProblem(const QString& name, NameUse use);

// The message for a refused name, with the name quoted.
QString nameProblemText(NameProblem problem, const QString& name, const LanguageStrings* strings);

// A text (root folder, file types) that goes on one line of a file: no control characters.
bool fitsOnOneLine(const QString& text);

} // namespace zentrel
