// A Find in Files search listed in the results pane: the columns for its mode, a row for each
// file found (and for each file or folder that could not be read) as the search hands them
// on, and the total line when it ends.
//
//   FindInFilesListing listing(results, strings);
//   listing.start(request, ansi);
//   while (listing.poll()) ...   // the interface calls poll() from a timer
//
// Rows: "File" is the full path and "Position" the 1-based byte offset of the file's first
// match; the key holds where the match lies in the document the file opens as, so a
// double-click selects it exactly. A row that could not be read says why in "Position" (in
// locate mode after its path) and is counted apart on the total line.
#pragma once

#include "search/find_in_files.h"
#include "search/results_list.h"

#include <memory>

namespace zentrel {

class LanguageStrings;

// "Total matches: n", with ", not read: m" when some could not be read, and " (stopped)".
QString totalLineText(int listed, int notRead, bool stopped, const LanguageStrings* strings);
// Why an entry could not be read: the error's text, or the matcher's own words.
QString notReadText(const FoundEntry& entry, const LanguageStrings* strings);

class FindInFilesListing {
public:
    FindInFilesListing(ResultsList& results, const LanguageStrings* strings)
        : results_(results), strings_(strings) {}
    ~FindInFilesListing();

    // Clears the list, gives it the columns of the request's mode and starts the search.
    void start(const FindInFilesRequest& request, const CodePage& ansi, int threads = 0);
    bool running() const { return run_ != nullptr; }
    void stop();
    // Lists what was found since the last call; once the search is done, the total line
    // (selected by the pane). False when no search is running any more.
    bool poll();
    // Runs poll() until the search ends (tests).
    void finish();

    int listed() const { return listed_; }
    int notRead() const { return notRead_; }

private:
    void list(std::vector<FoundEntry> entries);

    ResultsList& results_;
    const LanguageStrings* strings_;
    std::unique_ptr<FindInFilesRun> run_;
    bool locate_ = false;
    int listed_ = 0;
    int notRead_ = 0;
    int rowNumber_ = 0;
};

} // namespace zentrel
