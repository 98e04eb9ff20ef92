// Path and list helpers shared by every part of the program: file name and folder parts,
// fields of a delimited text, the file dialogs' filter list, the three-character extensions.
#pragma once

#include <QString>
#include <QStringList>

namespace zentrel {

// The text after the last "/" (the whole path when there is none).
QString fileNamePart(const QString& path);
// The text up to and including the last "/" (empty when there is none).
QString folderPart(const QString& path);

// The n-th field of `text` split at `delimiter`, counted from 1; empty fields count, and a
// field past the end is empty.
QString nthField(const QString& text, int n, const QString& delimiter);

// The backup and default save extensions are held as exactly three characters: a longer
// value is cut, a shorter one padded with blanks, an empty one replaced by `whenEmpty`.
QString heldExtension(const QString& value, const QString& whenEmpty);
inline QString heldBackupExtension(const QString& value) {
    return heldExtension(value, QStringLiteral("BAK"));
}
inline QString heldDefaultSaveExtension(const QString& value) {
    return heldExtension(value, QStringLiteral("TXT"));
}
// The extension as it goes into a file name or pattern: the padding blanks are dropped, as
// file names never end in blanks.
QString extensionForFileName(const QString& held);

// The file dialogs' filter text: the non-empty "description|pattern" entries joined with "|",
// with backups followed by the backup files' entry.
QString filterList(const QStringList& filters, bool withBackups, const QString& backupExtension);

// An absolute path without "." and ".." parts or doubled "/", relative paths taken from the
// current folder. Paths keep their case: two names that differ in case are two files.
QString cleanAbsolutePath(const QString& path);
// The path of the file itself: symbolic links resolved where the file exists, the clean absolute
// path where it does not. Two paths name one file exactly when these are equal.
QString filePathIdentity(const QString& path);
bool samePath(const QString& a, const QString& b);

} // namespace zentrel
