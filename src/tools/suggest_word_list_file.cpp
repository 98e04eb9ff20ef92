// The word lists' files: reading, writing complete then renaming, and the save message.
#include "tools/suggest_word_list.h"

#include "base/error_text.h"
#include "base/text_catalogue.h"
#include "base/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace zentrel {

// Locates, reads and saves the word list files, and words the message for a failed save. Results
// come back as structs with error numbers rather than as messages, so the caller decides what to
// show. Saving converts every word before it touches the disk.
QString suggestListPath(const QString& programFolder) {
    return programFolder + QStringLiteral("/SUGGEST.DIC");
}

QString userDictionaryPath(const QString& programFolder) {
    return programFolder + QStringLiteral("/spell/custom.dic");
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
    // Cleared so that a number left by an earlier call is not taken for the cause of this failure.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        list.error = errorNumberFromFileError(file.error(), errno);
        return list;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading breaks off, so the error is checked before the
    // bytes are parsed; a shortened list could later be saved over the full one.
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
    // Returning here leaves the folder and the old file untouched when a word cannot be stored.
    if (!bytes.ok()) {
        save.unheldWord = bytes.unheldWord;
        save.unheldCharacter = bytes.unheldCharacter;
        return save;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    save.error = writeWholeFile(path, bytes.bytes);
    return save;
}

QString wordListSaveMessage(const WordListSave& save, const QString& path,
                            const LanguageStrings* strings) {
    // Tested first because save.error is still 0 when a word was refused.
    if (!save.unheldWord.isEmpty())
        return uiText(strings, text::WordNotHeld) + save.unheldWord + QStringLiteral(" (") +
               save.unheldCharacter + QLatin1Char(')');
    return uiText(strings, text::WordListNotSaved) + path + errorText(save.error, strings);
}

} // namespace zentrel
