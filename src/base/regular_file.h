// Opening the files the program reads (documents, inserted files, settings, language files)
// so that only regular files are read: a pipe never blocks the open, and a device, pipe or
// socket is refused before a byte of it is read.
#pragma once

#include <QFile>

namespace zentrel {

// Opens `file` (by its file name) for reading. Returns 0, or the error number: that of the
// system's refusal, error::PermissionDenied for a folder (as the system reports it), or
// error::NotARegularFile for anything else that is not a regular file.
int openRegularFile(QFile& file, QIODevice::OpenMode extra = {});

} // namespace zentrel
