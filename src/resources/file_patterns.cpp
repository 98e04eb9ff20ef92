// File-type patterns.
#include "resources/file_patterns.h"

namespace zentrel {
namespace {

// Splits a filter text into patterns and tests file names against them, ignoring case.
// matchesFilePatterns stops at the first pattern that fits; each test is a wildcard match,
// followed by a second try for names without a dot.
bool sameLetter(QChar a, QChar b) {
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// Wildcard match with backtracking to the last "*": linear in practice, never exponential.
bool wildcardMatch(QStringView name, QStringView pattern) {
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            // Remembers the last star and first lets it stand for no characters.
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == QLatin1Char('?') || sameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            // On a mismatch the last star takes one more character and matching resumes after it.
            // For "a.txt.txt" and "*.txt" the first ".txt" uses up the pattern too early, so the
            // star grows until it covers "a.txt".
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end match nothing, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

} // namespace

QStringList splitFilePatterns(const QString& filter) {
    QStringList patterns;
    for (const QString& part : filter.split(QLatin1Char(';'))) {
        const QString pattern = part.trimmed();
        // " *.txt ; ;*.ini" gives "*.txt" and "*.ini".
        if (!pattern.isEmpty())
            patterns.append(pattern);
    }
    return patterns;
}

bool matchesFilePattern(const QString& name, const QString& pattern) {
    if (wildcardMatch(name, pattern))
        return true;
    // For "README" and "*.*" the plain match fails for want of a dot; without its last two
    // characters the pattern is "*", which fits.
    return pattern.endsWith(QLatin1String(".*")) && !name.contains(QLatin1Char('.')) &&
           wildcardMatch(name, QStringView(pattern).chopped(2));
}

bool matchesFilePatterns(const QString& name, const QStringList& patterns) {
    for (const QString& pattern : patterns)
        if (matchesFilePattern(name, pattern))
            return true;
    return false;
}

} // namespace zentrel
