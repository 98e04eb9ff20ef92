// The spelling dictionaries of the "spell" folder.
#include "tools/spell_dictionaries.h"

#include "editing/case_mapping.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zentrel {

QString spellFolder(const QString& programFolder) {
    return programFolder + QStringLiteral("/spell");
}

// Only the last extension is replaced: "spell/en.v2.zdc" gives "spell/en.v2.aff". A relative path
// stays relative.
QString affixPathFor(const QString& zdcPath) {
    const QFileInfo info(zdcPath);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".aff");
}

QString chosenDictionaryPath(const QString& programFolder, const QString& chosenFileName) {
    // Without this test an empty name would give the folder's own path with a slash, which exists,
    // instead of the empty path that openMainDictionary reports as Missing.
    if (chosenFileName.isEmpty())
        return {};
    return spellFolder(programFolder) + QLatin1Char('/') + chosenFileName;
}

QString spellDictionaryDisplayName(const QString& fileName) {
    return toProperCase(QFileInfo(fileName).completeBaseName());
}

QList<SpellDictionaryEntry> spellDictionaryList(const QString& folder,
                                                const QString& chosenFileName) {
    // Entry 0 is there even when nothing is chosen or the chosen file is gone. A chosen file that
    // is in the folder appears a second time at its sorted place, so row i above 0 is files[i -
    // 1].
    QList<SpellDictionaryEntry> list{{spellDictionaryDisplayName(chosenFileName), chosenFileName}};
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.zdc")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        list.append({spellDictionaryDisplayName(file), file});
    return list;
}

QString seedSpellFolder(const QString& folder, const QString& systemFolder) {
    const QString dictionary = folder + QLatin1Char('/') + QLatin1String(SeededSpellDictionary);
    const QString affix = affixPathFor(dictionary);
    const QString systemDictionary = systemFolder + QStringLiteral("/en_US.dic");
    const QString systemAffix = systemFolder + QStringLiteral("/en_US.aff");
    // Checked before mkpath, so no folder is made when there is nothing to copy.
    if (QFileInfo::exists(dictionary) || !QFileInfo(systemDictionary).isFile() ||
        !QFileInfo(systemAffix).isFile())
        return {};
    QDir().mkpath(folder);
    // The affix file first: a dictionary without one is unusable, so it is copied last and
    // only then counts as there.
    if (!QFileInfo::exists(affix) && !QFile::copy(systemAffix, affix))
        return {};
    // If this copy fails, the affix file stays behind; the next call finds english.zdc still
    // absent, keeps that affix file and tries again.
    if (!QFile::copy(systemDictionary, dictionary))
        return {};
    return QLatin1String(SeededSpellDictionary);
}

} // namespace zentrel
