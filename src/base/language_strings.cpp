// Loading language libraries and listing the installed ones.
#include "base/language_strings.h"

#include "base/language_file.h"
#include "base/text_catalogue.h"

#include <QDir>
#include <QFileInfo>

namespace zentrel {

// Loads language files into LanguageStrings, picks the one named in the settings and lists those
// installed. selectLanguage and languageList both look in languageFolder and accept a file only if
// isZentrelLibrary finds the marker text. fromFile hides why a file failed, so selectLanguage
// reads the file itself to be able to name an unreadable one, and unreadableLanguageText turns
// that into a message.
LanguageStrings LanguageStrings::fromFile(const QString& path) {
    LanguageStrings strings;
    const LanguageFile file = readLanguageFile(path);
    if (!file.ok)
        return strings;
    for (auto it = file.strings.cbegin(); it != file.strings.cend(); ++it)
        strings.set(it.key(), it.value());
    return strings;
}

// The marker is an ordinary entry of the file, so a well-formed file with another text there, even
// in other letter case, is turned down.
bool LanguageStrings::isZentrelLibrary() const {
    return text(MarkerId) == QLatin1String("Zentrel");
}

QString languageName(const QString& path) {
    return LanguageStrings::fromFile(path).languageName();
}

QString languageFolder(const QString& programFolder) {
    return programFolder + QStringLiteral("/system");
}

// There are three outcomes: path and strings set for a usable library, only unreadablePath set
// when the file exists but can't be read or parsed, and nothing set for an empty or unsuitable
// name, a missing file or one without the marker.
LanguageSelection selectLanguage(const QString& programFolder, const QString& settingValue) {
    LanguageSelection selection;
    const QString name = settingValue.trimmed();
    // Only a plain file name of the language folder: a path would reach outside it.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return selection;
    const QString path = languageFolder(programFolder) + QLatin1Char('/') + name;
    if (!QFileInfo::exists(path))
        return selection;
    const LanguageFile file = readLanguageFile(path);
    if (!file.ok) {
        selection.unreadablePath = path;
        return selection;
    }
    LanguageStrings strings;
    for (auto it = file.strings.cbegin(); it != file.strings.cend(); ++it)
        strings.set(it.key(), it.value());
    if (!strings.isZentrelLibrary())
        return selection;
    selection.path = path;
    selection.strings = std::move(strings);
    return selection;
}

bool helpHasHowToPages(const LanguageSelection& language) {
    if (!language.selected())
        return false;
    // Compared in lower case, so "Z98CRO.DLL" matches as well.
    const QString name = QFileInfo(language.path).fileName().toLower();
    return name == QLatin1String("z98cro") || name == QLatin1String("z98ser") ||
           name == QLatin1String("z98cro.dll") || name == QLatin1String("z98ser.dll");
}

QString unreadableLanguageText(const LanguageSelection& selection) {
    if (selection.unreadablePath.isEmpty())
        return {};
    // Always English: the library that would have given the words is the one that failed.
    return uiText(nullptr, text::LanguageUnreadableStart) + selection.unreadablePath +
           uiText(nullptr, text::LanguageUnreadableEnd);
}

std::vector<LanguageEntry> languageList(const QString& programFolder,
                                        const LanguageSelection& current) {
    std::vector<LanguageEntry> list;
    // The language in use comes first; an empty file name stands for English when no library is
    // selected.
    if (current.selected())
        list.push_back({current.strings.languageName(), QFileInfo(current.path).fileName()});
    else
        list.push_back({QStringLiteral("English"), QString()});
    const QDir folder(languageFolder(programFolder));
    const QStringList files = folder.entryList({QStringLiteral("z98*")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // Each matching file is read and parsed in full, so the time this takes grows with their
        // number.
        const LanguageStrings strings = LanguageStrings::fromFile(folder.filePath(file));
        if (strings.isZentrelLibrary())
            list.push_back({strings.languageName(), file});
    }
    return list;
}

} // namespace zentrel
