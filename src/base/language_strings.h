// The numbered interface strings of the selected language library, the start-up check that
// accepts a library, and the list of installed languages.
#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace zentrel {

class LanguageStrings {
public:
    // A library's strings are cut to this many characters, as the libraries always were.
    static constexpr int MaxLength = 255;
    static constexpr int NameId = 32764;   // the language's display name
    static constexpr int MarkerId = 32765; // "Zentrel" in every library of this program

    // The strings of a language file; empty when the file cannot be read or is malformed.
    static LanguageStrings fromFile(const QString& path);

    void set(int id, const QString& text) { strings_.insert(id, text.left(MaxLength)); }
    bool isEmpty() const { return strings_.isEmpty(); }
    bool contains(int id) const { return strings_.contains(id); }
    // The library's own text for id; empty when it has none.
    QString text(int id) const { return strings_.value(id); }
    // The text for id, or the English literal when the library has none or an empty one.
    QString text(int id, const QString& english) const {
        const QString found = strings_.value(id);
        return found.isEmpty() ? english : found;
    }
    // True for a library of this program: its marker string is exactly "Zentrel".
    bool isZentrelLibrary() const;
    QString languageName() const { return text(NameId); }

private:
    QHash<int, QString> strings_;
};

// LanguageName(path): the display name of the library at path, empty when it has none.
QString languageName(const QString& path);

// The folder of the language libraries: program folder + "/system".
QString languageFolder(const QString& programFolder);

// The language chosen at start-up from General/Language. An empty path means English: no
// library set, the named file missing, unreadable, malformed, or not one of ours.
struct LanguageSelection {
    QString path;
    LanguageStrings strings;
    // The named library is there but could not be read (cut off, too large, not a regular
    // file, unreadable): its path, for the one message that says so. Empty otherwise; a
    // readable library of another program is ignored without a word.
    QString unreadablePath;
    bool selected() const { return !path.isEmpty(); }
    // What callers pass on: the library, or nullptr for English.
    const LanguageStrings* library() const { return selected() ? &strings : nullptr; }
};
LanguageSelection selectLanguage(const QString& programFolder, const QString& settingValue);
// "The language library <path> could not be read; the interface is in English." for a
// selection whose library could not be read, else empty.
QString unreadableLanguageText(const LanguageSelection& selection);

// The help with the How to pages is written for the Croatian and Serbian libraries; with any
// other interface, English included, the Help menu leaves those pages out.
bool helpHasHowToPages(const LanguageSelection& language);

struct LanguageEntry {
    QString name;     // display name
    QString fileName; // as stored in General/Language; empty for the built-in English
};
// Entry 0 is the current language (or "English"), then one entry per library "z98*" found in
// the language folder, by file name. Files that are not libraries of ours are left out.
std::vector<LanguageEntry> languageList(const QString& programFolder,
                                        const LanguageSelection& current);

} // namespace zentrel
