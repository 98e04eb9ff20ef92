// The spelling dictionaries in the program folder's "spell" folder: the list the Preferences
// dialog shows, the path of the chosen one, and the English dictionary a fresh program folder
// gets from the system's Hunspell dictionaries.
//   QList<SpellDictionaryEntry> list = spellDictionaryList(spellFolder(programFolder), chosen);
//   start-up: if (!seedSpellFolder(spellFolder(programFolder)).isEmpty() && chosen.isEmpty())
//                 chosen = SeededSpellDictionary; // written to Spell/Language
#pragma once

#include <QList>
#include <QString>

namespace zentrel {

QString spellFolder(const QString& programFolder); // folder + "/spell"
// A ".zdc" dictionary's Hunspell affix file: the same name with ".aff".
QString affixPathFor(const QString& zdcPath);
// The chosen dictionary's path, or empty when none is chosen.
QString chosenDictionaryPath(const QString& programFolder, const QString& chosenFileName);

struct SpellDictionaryEntry {
    QString displayName; // the file name without extension, with initial capitals
    QString fileName;
    friend bool operator==(const SpellDictionaryEntry&, const SpellDictionaryEntry&) = default;
};
QString spellDictionaryDisplayName(const QString& fileName);
// Entry 0 is the chosen dictionary (Spell/Language, "" for none); then every ".zdc" file of
// the folder, by name.
QList<SpellDictionaryEntry> spellDictionaryList(const QString& folder,
                                                const QString& chosenFileName);

// The file name of the English dictionary a fresh program folder gets.
inline constexpr const char* SeededSpellDictionary = "english.zdc";
// The system's Hunspell dictionaries (the hunspell-en-us package puts en_US there).
inline constexpr const char* SystemHunspellFolder = "/usr/share/hunspell";
// Copies the system's en_US.dic and en_US.aff into `folder` as english.zdc and english.aff
// when english.zdc is not there yet; a user's own files are never overwritten. Returns the
// file name when it was copied now, else empty (already there, or no system dictionary).
QString seedSpellFolder(const QString& folder,
                        const QString& systemFolder = QLatin1String(SystemHunspellFolder));

} // namespace zentrel
