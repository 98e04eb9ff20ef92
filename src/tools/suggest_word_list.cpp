// Reading and writing the word lists, and their order.
#include "tools/suggest_word_list.h"

#include "app/error_text.h"
#include "app/text_catalogue.h"
#include "documents/code_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>

namespace zentrel {

QString suggestListPath(const QString& programFolder) {
    return programFolder + QStringLiteral("/SUGGEST.DIC");
}

QString userDictionaryPath(const QString& programFolder) {
    return programFolder + QStringLiteral("/spell/custom.dic");
}

QStringList parseWordList(QByteArrayView bytes, const CodePage& ansi) {
    QStringList words;
    QString word;
    auto endLine = [&] {
        if (!word.isEmpty())
            words.append(word);
        word.clear();
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r') {
            endLine();
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (byte == '\n') {
            endLine();
        } else {
            word.append(QChar(ansi.toUnicode(byte)));
        }
    }
    endLine();
    return words;
}

WordListBytes formatWordList(const QStringList& words, const CodePage& ansi) {
    WordListBytes out;
    for (const QString& word : words) {
        for (qsizetype i = 0; i < word.size(); ++i) {
            const QChar c = word.at(i);
            const int byte = c.isSurrogate() ? -1 : ansi.fromUnicode(c.unicode());
            // A line break inside a word would split it into two words when it is read back.
            if (byte < 0 || byte == '\r' || byte == '\n') {
                const qsizetype units = c.isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
                return {{}, word, word.mid(i, units)};
            }
            out.bytes.append(char(byte));
        }
        out.bytes.append("\r\n");
    }
    return out;
}

WordListFile readWordListFile(const QString& path, const CodePage& ansi) {
    WordListFile list;
    const QFileInfo info(path);
    if (!info.exists()) {
        list.missing = true;
        return list;
    }
    // Only a regular file is read: a folder or a pipe of that name is an unreadable list.
    if (!info.isFile()) {
        list.error = error::PermissionDenied;
        return list;
    }
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        list.error = errorNumberFromFileError(file.error(), errno);
        return list;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        list.error = errorNumberFromFileError(file.error(), errno);
        return list;
    }
    list.words = parseWordList(bytes, ansi);
    return list;
}

WordListSave writeWordListFile(const QString& path, const QStringList& words,
                               const CodePage& ansi) {
    WordListSave save;
    const WordListBytes bytes = formatWordList(words, ansi);
    if (!bytes.ok()) {
        save.unheldWord = bytes.unheldWord;
        save.unheldCharacter = bytes.unheldCharacter;
        return save;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    errno = 0;
    // Unbuffered: a buffered write that fails only when the buffer is flushed at commit goes
    // unnoticed by QSaveFile, which would then rename a cut-off file over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes.bytes) != bytes.bytes.size() || !file.commit()) {
        save.error = errorNumberFromFileError(file.error(), errno);
        if (save.error == 0)
            save.error = error::PermissionDenied;
        file.cancelWriting();
    }
    return save;
}

QString wordListSaveMessage(const WordListSave& save, const QString& path,
                            const LanguageStrings* strings) {
    if (!save.unheldWord.isEmpty())
        return uiText(strings, text::WordNotHeld) + save.unheldWord + QStringLiteral(" (") +
               save.unheldCharacter + QLatin1Char(')');
    return uiText(strings, text::WordListNotSaved) + path + errorText(save.error, strings);
}

bool wordListLess(const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

void sortWordList(QStringList& words) {
    std::stable_sort(words.begin(), words.end(), wordListLess);
}

qsizetype wordListInsertPosition(const QStringList& sorted, const QString& word) {
    return std::upper_bound(sorted.begin(), sorted.end(), word, wordListLess) - sorted.begin();
}

} // namespace zentrel
