// Find in Files: the files of a folder tree that hold a text, each with its first match, or,
// with an empty text, every file whose name matches the patterns (locate mode). The walk runs
// on a thread of its own and the files are read and searched by a few workers at once; what
// they find is handed on in the walk's order (folder_walk.h).
//
//   FindInFilesRun run({.folder = "/home/me/notes", .patterns = {"*.txt"}, .subfolders = true,
//                       .findWhat = "hello"}, ansi);
//   run.start();
//   ... run.take() now and then (the entries found since the last call), run.stop() for Stop;
//   ... run.finished() once every file is done; take() the rest.
//
// Stop is taken before the next folder and the next file; the files being read then are
// finished, and what is handed on is always the first part of what a whole search gives.
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

namespace zentrel {

class CodePage;

struct FindInFilesRequest {
    QString folder;       // where the walk starts (absolute)
    QStringList patterns; // resources/file_patterns.h
    bool subfolders = false;
    QString findWhat; // plain text; empty: locate mode
    bool matchCase = false;
    bool locateMode() const { return findWhat.isEmpty(); }
};

struct FoundEntry {
    enum class Kind {
        Match,   // a file holding the text: the positions of its first match
        Located, // locate mode: a file whose name matches
        NotRead, // a file or folder that could not be read: `error`, `failure`
    };
    Kind kind = Kind::Match;
    QString path;
    qint64 filePosition = -1; // Match: 0-based byte offset in the file
    qint64 textPosition = -1; // Match: in the document the file opens as (UTF-16 units)
    qint64 textLength = 0;
    int error = 0;   // NotRead: error number (base/error_text.h)
    QString failure; // NotRead: the matcher's own words, when it gave up
    bool folder = false;
};

class FindInFilesRun {
public:
    // `threads` 0: one worker per core, up to 8.
    FindInFilesRun(FindInFilesRequest request, const CodePage& ansi, int threads = 0);
    // Stops a search still running and waits for its threads.
    ~FindInFilesRun();
    FindInFilesRun(const FindInFilesRun&) = delete;
    FindInFilesRun& operator=(const FindInFilesRun&) = delete;

    void start();
    // Stop: no further folder or file is searched.
    void stop();
    bool stopped() const;
    // True once the walk and every file are done (or stopped); what is left to take() is then
    // all there is.
    bool finished() const;
    // Waits until finished().
    void wait();
    // The entries handed on since the last call, in the walk's order.
    std::vector<FoundEntry> take();

    static int defaultThreadCount();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

// The whole search at once (tests, benchmarks).
std::vector<FoundEntry> findInFiles(const FindInFilesRequest& request, const CodePage& ansi,
                                    int threads = 0);

} // namespace zentrel
