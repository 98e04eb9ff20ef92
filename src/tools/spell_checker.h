// The spelling component over Hunspell: a main dictionary (a ".zdc" file, a Hunspell
// dictionary with its ".aff" beside it), the user dictionary "custom.dic" (one word per line,
// ANSI), the two options, lookup, suggestions, Ignore All and Add. One is made per run:
//   SpellChecker checker;
//   checker.openMainDictionary(folder + "/english.zdc");   // Missing: the run does not start
//   checker.openUserDictionary(userDictionaryPath(programFolder), ansi);
//   checker.setOptions(options);
//   if (!checker.isCorrect(word)) suggestions = checker.suggestions(word);
#pragma once

#include "tools/spell_words.h"
#include "tools/suggest_word_list.h"

#include <QSet>
#include <QStringConverter>
#include <QStringList>

#include <memory>

class Hunspell;

namespace zentrel {

class CodePage;

// A "custom.dic" larger than this is not opened, and no word can be added to it.
inline constexpr qint64 UserDictionaryLimit = 31999;

class SpellChecker {
public:
    SpellChecker();
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    enum class MainDictionary {
        Opened,
        Missing,    // no such file: words are looked up in the user dictionary alone
        Unreadable, // the file or its .aff cannot be read
    };
    MainDictionary openMainDictionary(const QString& zdcPath);
    bool hasMainDictionary() const { return hunspell_ != nullptr; }

    enum class UserDictionary {
        Opened,
        TooLarge,   // over the limit: not opened, Add is off
        Unreadable, // there but not readable: Add is off, so the file is never replaced
    };
    // Creates the folder and an empty file when the file is missing.
    UserDictionary openUserDictionary(const QString& path, const CodePage& ansi);
    // Reads the open user dictionary again (the user edited it during the run): its words
    // count from now on, and words taken out of it no longer do.
    UserDictionary reopenUserDictionary();
    bool canAdd() const { return canAdd_; }
    const QString& userDictionaryFile() const { return userPath_; }

    void setOptions(const SpellOptions& options) { options_ = options; }
    const SpellOptions& options() const { return options_; }

    // False for a misspelled word. Words the options skip, words ignored for the run and the
    // user's words count as correct.
    bool isCorrect(QStringView word) const;
    // The main dictionary's suggestions, best first; none without one.
    QStringList suggestions(QStringView word) const;
    void ignoreAll(const QString& word) { ignored_.insert(word); }
    // Adds the word to the user dictionary and rewrites "custom.dic" (complete, then renamed).
    // The word is accepted for the rest of the run even when the file could not be written.
    WordListSave addToUserDictionary(const QString& word);

    // Closes the dictionaries (the end of a run).
    void close();

private:
    bool toDictionary(QStringView word, std::string& out) const;
    void addToEngine(const QString& word);

    std::unique_ptr<Hunspell> hunspell_;
    mutable QStringEncoder encoder_;
    mutable QStringDecoder decoder_;
    SpellOptions options_;
    QSet<QString> ignored_;
    QSet<QString> userWords_;
    QStringList userFileWords_; // "custom.dic" as read, for rewriting it
    QString userPath_;
    const CodePage* ansi_ = nullptr;
    bool canAdd_ = false;
};

} // namespace zentrel
