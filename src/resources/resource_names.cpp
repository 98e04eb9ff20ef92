// Checks of user-given names.
#include "resources/resource_names.h"

#include "base/text_catalogue.h"

#include <QFile>

namespace zentrel {
namespace {

// The longest file name of the usual Linux file systems, in bytes.
constexpr qsizetype LongestFileName = 255;

} // namespace

// Looks at UTF-16 units one by one and stops at the first that would break a line: a tab (0x09) or
// U+2028 fails, while a space or an empty text passes.
bool fitsOnOneLine(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    return true;
}

NameProblem nameProblem(const QString& name, NameUse use) {
    if (name.trimmed().isEmpty())
        return NameProblem::Blank;
    if (!fitsOnOneLine(name))
        return NameProblem::ControlChar;
    if (use == NameUse::LineText)
        return NameProblem::None;
    // Project names skip this check, so "a*b" can pass for a project but is refused for a new
    // library. The uses that never name a file return early, before the slash, dot and length
    // checks.
    if (use != NameUse::ProjectFile &&
        (name.contains(QLatin1Char('?')) || name.contains(QLatin1Char('*'))))
        return NameProblem::Wildcard;
    if (use == NameUse::LibraryName)
        return NameProblem::None;
    if (name.contains(QLatin1Char('/')))
        return NameProblem::Slash;
    if (name.startsWith(QLatin1Char('.')))
        return NameProblem::LeadingDot;
    const QString extension =
        use == NameUse::LibraryFile ? QStringLiteral(".zlb") : QStringLiteral(".zpj");
    // Counts encoded bytes, not characters. The ending takes 4 of the 255, leaving 251 for the
    // name: where file names are UTF-8, 125 letters "é" make 254 bytes and pass, 126 make 256 and
    // fail.
    if (QFile::encodeName(name + extension).size() > LongestFileName)
        return NameProblem::TooLong;
    return NameProblem::None;
}

QString nameProblemText(NameProblem problem, const QString& name, const LanguageStrings* strings) {
    const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
    switch (problem) {
    case NameProblem::None:
        return {};
    case NameProblem::Blank:
        return uiText(strings, text::NameBlank);
    case NameProblem::ControlChar:
        return uiText(strings, text::NameControlChar);
    case NameProblem::Wildcard:
        return quoted + uiText(strings, text::NameWildcard);
    case NameProblem::Slash:
        return quoted + uiText(strings, text::NameSlash);
    case NameProblem::LeadingDot:
        return quoted + uiText(strings, text::NameLeadingDot);
    case NameProblem::TooLong:
        return quoted + uiText(strings, text::NameTooLong);
    }
    // The switch has no default, so a compiler can warn when a new problem lacks a case.
    return {};
}

} // namespace zentrel
