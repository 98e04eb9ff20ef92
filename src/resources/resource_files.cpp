// File handling of the resources pane.
#include "resources/resource_files.h"

#include "base/error_text.h"
#include "base/text_catalogue.h"
#include "base/whole_file.h"
#include "documents/code_page.h"
#include "resources/folder_listing.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace zentrel {

// Reads, creates and removes whole files for the resources pane, and builds the texts that report
// damage. Functions that can fail return an error number instead of showing a message: 0 is
// success, and the number comes from QFile's error together with errno. That is why errno is
// cleared before the calls, so that a value left by earlier work can't be reported. Text is
// returned to the caller for display.
StoredFile readStoredFile(const QString& path, qsizetype largest, qsizetype headBytes) {
    StoredFile stored;
    QFile file(path);
    errno = 0;
    if (!QFileInfo(path).isFile()) {
        // A folder or another thing that isn't a normal file gets the EISDIR number; only a name
        // that leads nowhere counts as not found.
        stored.error = QFileInfo::exists(path) ? errorNumberFromErrno(EISDIR) : error::FileNotFound;
        return stored;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        stored.error = errorNumberFromFileError(file.error(), errno);
        return stored;
    }
    if (file.size() > largest) {
        stored.tooLarge = true;
        stored.bytes = file.read(headBytes);
        return stored;
    }
    // Read to the end rather than trusting the size: the file may grow meanwhile.
    stored.bytes = file.read(largest + 1);
    if (file.error() != QFileDevice::NoError) {
        stored.error = errorNumberFromFileError(file.error(), errno);
        // Bytes read before the failure are dropped, so an error never comes with partial content.
        stored.bytes.clear();
    } else if (stored.bytes.size() > largest) {
        // One byte more than the limit was asked for: with a limit of 1000, getting 1001 bytes
        // shows that the file grew after the size check.
        stored.tooLarge = true;
        stored.bytes.truncate(headBytes);
    }
    return stored;
}

bool pathTaken(const QString& path) {
    const QFileInfo info(path);
    // exists() follows a link to its target and is false for a dangling one, so the link itself is
    // tested too.
    return info.exists() || info.isSymLink();
}

int replaceFileContent(const QString& path, const QByteArray& bytes) {
    const int number = writeWholeFile(path, bytes);
    return number;
}

int writeNewFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    errno = 0;
    // NewOnly makes the open fail when the name exists, so the remove() below can only hit a file
    // created by this call.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return errorNumberFromFileError(file.error(), errno);
    errno = 0;
    // QFile buffers writes, so a full disk may show only at flush() or close(); success needs both
    // to pass.
    if (file.write(bytes) == bytes.size() && file.flush()) {
        file.close();
        if (file.error() == QFileDevice::NoError)
            return 0;
    }
    // Taken before close() and remove(), which could change errno.
    const int number = errorNumberFromFileError(file.error(), errno);
    file.close();
    QFile::remove(path);
    // A failure without a number of its own still has to differ from 0, which means success.
    return number ? number : error::BadCall;
}

int removeFile(const QString& path) {
    QFile file(path);
    errno = 0;
    if (file.remove())
        return 0;
    const int number = errorNumberFromFileError(file.error(), errno);
    return number ? number : error::BadCall;
}

QStringList filesMatching(const QString& folder, const QStringList& patterns) {
    QStringList names;
    for (const FileRow& row : listFolderFiles(folder, patterns))
        names.append(row.name);
    return names;
}

QString damageText(FileDamage damage, const LanguageStrings* strings) {
    const QString crlf = QStringLiteral("\r\n");
    switch (damage) {
    case FileDamage::BinaryData:
        return errorText(error::BinaryData, strings);
    case FileDamage::Truncated:
        return crlf + uiText(strings, text::FileTruncated);
    case FileDamage::TooLarge:
        return crlf + uiText(strings, text::FileTooLarge);
    case FileDamage::None:
        break;
    }
    return {};
}

QString unheldCharacterText(char32_t character, const CodePage& ansi,
                            const LanguageStrings* strings) {
    // fromUcs4 turns a character above U+FFFF into a surrogate pair, so U+1F600 is shown whole.
    return uiText(strings, text::UnheldSaveStart) + QString::fromUcs4(&character, 1) +
           uiText(strings, text::UnheldCharacterMiddle) + ansi.name() +
           uiText(strings, text::UnheldSaveEnd);
}

} // namespace zentrel
