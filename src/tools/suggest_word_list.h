// The word lists "SUGGEST.DIC" (Suggest) and "spell/custom.dic" (the user's spelling
// dictionary): ANSI text through the code page, one word per line, each line ended by CR LF,
// written in sorted order. Reader and writer side by side:
//   WordListFile list = readWordListFile(suggestListPath(folder), ansi); // missing: empty
//   WordListSave saved = writeWordListFile(path, words, ansi);           // complete, then renamed
// Both lists are shown sorted alphabetically without regard to case (sortWordList).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace zentrel {

class CodePage;
class LanguageStrings;

QString suggestListPath(const QString& programFolder);    // folder + "/SUGGEST.DIC"
QString userDictionaryPath(const QString& programFolder); // folder + "/spell/custom.dic"

// The words of a word list's bytes in file order. Lines may end in CR LF, LF or CR (a file
// edited elsewhere); empty lines hold no word and are left out.
QStringList parseWordList(QByteArrayView bytes, const CodePage& ansi);

// The bytes of a word list: every word in the order given, each followed by CR LF.
struct WordListBytes {
    QByteArray bytes;
    QString unheldWord;      // the first word with a character the page cannot hold
    QString unheldCharacter; // that character; the bytes are empty then
    bool ok() const { return unheldWord.isEmpty(); }
};
WordListBytes formatWordList(const QStringList& words, const CodePage& ansi);

struct WordListFile {
    QStringList words;    // file order
    bool missing = false; // there was no file: an empty list
    int error = 0;        // error number when the file is there but could not be read
};
WordListFile readWordListFile(const QString& path, const CodePage& ansi);

struct WordListSave {
    int error = 0;      // error number of a failed write (the old file is untouched)
    QString unheldWord; // nothing was written: a word the ANSI code page cannot hold
    QString unheldCharacter;
    bool ok() const { return error == 0 && unheldWord.isEmpty(); }
};
// Writes the words completely to a new file beside `path` and renames it over the old one,
// creating the folder when it is missing; a failure leaves the old file as it was.
WordListSave writeWordListFile(const QString& path, const QStringList& words, const CodePage& ansi);
// The message for a failed save of `path`.
QString wordListSaveMessage(const WordListSave& save, const QString& path,
                            const LanguageStrings* strings);

// Alphabetical order without regard to case; words that differ only in case keep a fixed order
// (capitals first).
bool wordListLess(const QString& a, const QString& b);
void sortWordList(QStringList& words);
// Where `word` goes in a sorted list (after its equals).
qsizetype wordListInsertPosition(const QStringList& sorted, const QString& word);

} // namespace zentrel
