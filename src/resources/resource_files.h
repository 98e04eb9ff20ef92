// File handling shared by the three tabs of the resources pane: reading a stored file whole
// within a size limit, replacing a file's content in one rename, creating a file without
// replacing one, the matching files of a folder, and the texts that report damaged files.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zentrel {

class CodePage;
class LanguageStrings;

// Why a stored file the program reads is refused.
enum class FileDamage {
    None,
    BinaryData, // holds NUL bytes
    Truncated,  // ends in the middle of a line
    TooLarge,   // over the size its kind of file can have
};

struct StoredFile {
    QByteArray bytes;      // the whole file, or its first bytes when tooLarge
    int error = 0;         // error number when it could not be read (53 when missing)
    bool tooLarge = false; // longer than the limit: only `headBytes` bytes were read
};

StoredFile readStoredFile(const QString& path, qsizetype largest, qsizetype headBytes);

// A file or a symbolic link (even a dangling one) holds the name.
bool pathTaken(const QString& path);

// Writes the new content completely beside the file and renames it over the file (the old
// content stays whole until then; permissions are kept). 0 or the error number.
int replaceFileContent(const QString& path, const QByteArray& bytes);
// Creates a file that must not exist yet; a failed write removes what was made.
// 0 or the error number.
int writeNewFile(const QString& path, const QByteArray& bytes);
// 0 or the error number.
int removeFile(const QString& path);

// The names of the folder's normal files (hidden files left out) whose names match one of
// the patterns (see resources/file_patterns.h), sorted without regard to case.
QStringList filesMatching(const QString& folder, const QStringList& patterns);

// CR LF + why the file is refused.
QString damageText(FileDamage damage, const LanguageStrings* strings);
// "Can not save "c": the ANSI code page <name> has no code for it."
QString unheldCharacterText(char32_t character, const CodePage& ansi,
                            const LanguageStrings* strings);

} // namespace zentrel
