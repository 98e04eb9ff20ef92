// One file of Find in Files: read whole, decoded as an open decodes it (UTF-8, BOM, UTF-16,
// else the ANSI code page; NUL bytes one character per byte), and searched in memory for its
// first match. One object per worker thread:
//
//   FileTextSearch search(u"hello"_s, false, windows1250());
//   FileMatch match;
//   if (const int error = search.searchFile(native, stop, match)) ...
#pragma once

#include "search/text_matcher.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <memory>
#include <string>

namespace zentrel {

class CodePage;

struct FileMatch {
    bool found = false;
    qint64 filePosition = 0; // bytes from the file's start
    // Where the match lies in the document the file opens as (UTF-16 units, CR LF counting
    // two, line breaks as the open converts them), and how long it is there.
    qint64 textPosition = 0;
    qint64 textLength = 0;
};

class FileTextSearch {
public:
    // A search for plain text, its case counting or not (every letter folds).
    FileTextSearch(const QString& findWhat, bool matchCase, const CodePage& ansi);
    ~FileTextSearch();
    FileTextSearch(const FileTextSearch&) = delete;
    FileTextSearch& operator=(const FileTextSearch&) = delete;

    // Returned by searchFile when `stop` was set while the file was read.
    static constexpr int Stopped = -1;

    // Reads the regular file and searches it: 0, Stopped, or the error number of what went
    // wrong (the open, the read, a file the editor could not hold, no memory for it, or
    // the matcher giving up: failure() then says why).
    int searchFile(const QByteArray& native, const std::atomic<bool>& stop, FileMatch& match);
    // The search of a file's bytes.
    int searchBytes(QByteArrayView bytes, FileMatch& match);
    QString failure() const { return failure_; }

private:
    int readFile(const QByteArray& native, const std::atomic<bool>& stop, qsizetype& size);
    bool rawBytesCannotMatch(QByteArrayView bytes) const;
    int searchText(QByteArrayView text, qsizetype skip, FileMatch& match);

    TextMatcher matcher_;
    const CodePage& ansi_;
    QByteArray asciiNeedle_; // set when the plain bytes decide a miss (see rawBytesCannotMatch)
    std::unique_ptr<char[]> buffer_;
    qsizetype capacity_ = 0;
    std::string decoded_;
    QString failure_;
};

} // namespace zentrel
