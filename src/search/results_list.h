// The results pane's list: its columns and its rows, each with its texts, image and key. Find
// in Files fills it, and so will XTras through the automation interface:
//
//   results.initialize({"File", "Line", "Text"});           // fInitializeResults
//   results.addEntry(true, {path, "12", "a line"}, 340, 5);  // fResultsAddEntry
//   results.count(); results.clear();
//
// A row's key is "f" and a number, then, when the row points into its file, a NUL and the
// 0-based start in the document's text, and a NUL and the length; a double-click reads them
// back (target()).
#pragma once

#include "base/listeners.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace zentrel {

// The row's image: a file of the list (what a double-click opens), the total line, a file or
// folder that could not be read.
enum class ResultImage { File, Total, NotRead };

struct ResultRow {
    QStringList texts; // one per column; the first is the row's own text
    ResultImage image = ResultImage::File;
    QString key;
    QString toolTip;
};

// What a file row's double-click opens and selects.
struct ResultTarget {
    QString path;
    qint64 start = -1;  // -1: none (the caret stays at the start)
    qint64 length = -1; // -1: none
};

// The key of a file row: "f" + number, and the start and length where they are not -1.
QString resultKey(qint64 number, qint64 start = -1, qint64 length = -1);

class ResultsList {
public:
    const QStringList& columns() const { return columns_; }
    const QList<ResultRow>& rows() const { return rows_; }
    int count() const { return int(rows_.size()); }

    // Removes every row and every column.
    void clear();
    // After clear(): the columns for the rows to come.
    void setColumns(const QStringList& captions);
    // Adds rows at the end; a row whose key is already taken is left out (false then).
    bool append(const QList<ResultRow>& rows);

    // fInitializeResults: every row and column removed, a column for each header up to the
    // first empty one, and the pane asked to show. True.
    bool initialize(const QStringList& headers);
    // fResultsAddEntry: a file row with the fields as its texts (one per column; nothing is
    // added for an empty caption), keyed "f" + the number of rows before it and the start and
    // length that are not -1; at the end (`append`) or at the top. False when the key is
    // taken.
    bool addEntry(bool append, const QStringList& fields, qint64 start, qint64 length);

    // The file and range a row opens: for file rows only.
    std::optional<ResultTarget> target(int row) const;

    // Everything changed (clear(), the columns set), or rows were put in at a place.
    Listeners<> reset;
    Listeners<int, int> inserted; // the first row put in, how many
    // The pane is to be shown (initialize()).
    Listeners<> showWanted;

private:
    bool takeKey(const QString& key);

    QStringList columns_;
    QList<ResultRow> rows_;
    QSet<QString> keys_;
};

} // namespace zentrel
