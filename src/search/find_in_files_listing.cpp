// A Find in Files search listed in the results pane.
#include "search/find_in_files_listing.h"

#include "base/error_text.h"
#include "base/text_catalogue.h"

namespace zentrel {

// Turns what a search run hands over into result rows and keeps the counts that the closing total
// line reports. start() replaces an earlier run and resets counters and list. Each poll() then
// passes the waiting entries through list(), and the poll that finds the run finished adds the
// total and lets the run go.
QString totalLineText(int listed, int notRead, bool stopped, const LanguageStrings* strings) {
    QString text = uiText(strings, text::ResultsTotal) + QString::number(listed);
    if (notRead > 0)
        text += uiText(strings, text::ResultsNotReadCount) + QString::number(notRead);
    if (stopped)
        text += uiText(strings, text::ResultsStopped);
    return text;
}

// The matcher's own words win over the error number; running out of memory has a text of its own,
// and other numbers go through errorText().
QString notReadText(const FoundEntry& entry, const LanguageStrings* strings) {
    QString why = entry.failure;
    if (why.isEmpty()) {
        why = entry.error == error::OutOfMemory ? uiText(strings, text::NotEnoughMemory)
                                                : errorText(entry.error, strings).trimmed();
    }
    return uiText(strings, text::ResultsNotRead) + why;
}

FindInFilesListing::~FindInFilesListing() = default;

void FindInFilesListing::start(const FindInFilesRequest& request, const CodePage& ansi,
                               int threads) {
    // The old run goes first: its destructor stops it and waits for its threads before the list is
    // emptied.
    run_.reset();
    locate_ = request.locateMode();
    listed_ = 0;
    notRead_ = 0;
    rowNumber_ = 0;
    results_.clear();
    QStringList columns{uiText(strings_, text::ResultsFileColumn)};
    if (!locate_)
        columns << uiText(strings_, text::ResultsPositionColumn);
    results_.setColumns(columns);
    run_ = std::make_unique<FindInFilesRun>(request, ansi, threads);
    run_->start();
}

// run_ stays set, so later polls still list what was found and add the total line.
void FindInFilesListing::stop() {
    if (run_)
        run_->stop();
}

void FindInFilesListing::list(std::vector<FoundEntry> entries) {
    QList<ResultRow> rows;
    rows.reserve(qsizetype(entries.size()));
    for (FoundEntry& e : entries) {
        ResultRow row;
        // Counts entries of every kind, so no two rows of a listing share a key and append()
        // leaves none out.
        ++rowNumber_;
        switch (e.kind) {
        case FoundEntry::Kind::Match:
            row.texts = {e.path, QString::number(e.filePosition + 1)};
            row.key = resultKey(rowNumber_, e.textPosition, e.textLength);
            ++listed_;
            break;
        case FoundEntry::Kind::Located:
            row.texts = {e.path};
            row.key = resultKey(rowNumber_);
            ++listed_;
            break;
        case FoundEntry::Kind::NotRead: {
            const QString why = notReadText(e, strings_);
            row.image = ResultImage::NotRead;
            row.texts = locate_ ? QStringList{e.path + QStringLiteral("  ") + why}
                                : QStringList{e.path, why};
            row.toolTip = why;
            row.key = QStringLiteral("n") + QString::number(rowNumber_);
            ++notRead_;
            break;
        }
        }
        rows.append(std::move(row));
    }
    if (!rows.isEmpty())
        results_.append(rows);
}

bool FindInFilesListing::poll() {
    if (!run_)
        return false;
    // Asked after take() instead, entries handed on between the two calls would be lost with the
    // run.
    const bool finished = run_->finished(); // asked first: nothing comes after a true
    list(run_->take());
    if (!finished)
        return true;
    run_->wait();
    ResultRow total;
    total.image = ResultImage::Total;
    total.texts = {totalLineText(listed_, notRead_, run_->stopped(), strings_)};
    // A file row's key has a digit after its "f", as in "f12", so the two cannot clash.
    total.key = QStringLiteral("found") + QString::number(listed_);
    // Released before the append, so running() is already false when the total row is announced.
    run_.reset();
    results_.append({total});
    return false;
}

void FindInFilesListing::finish() {
    while (poll()) {
    }
}

} // namespace zentrel
