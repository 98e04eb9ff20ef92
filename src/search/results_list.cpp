// The results pane's list and its keys.
#include "search/results_list.h"

namespace zentrel {
namespace {

// Keeps the pane's rows and a set of their keys in step, and notifies listeners after a change.
// Rows enter through append() or addEntry(), which both ask takeKey() first, so a key occurs only
// once until the list is emptied. resultKey() packs a row's place in its file into the key, and
// target() unpacks it when the row is opened.
constexpr QChar FieldSeparator = QChar(0);

} // namespace

QString resultKey(qint64 number, qint64 start, qint64 length) {
    QString key = QLatin1Char('f') + QString::number(number);
    // resultKey(3, 340, 5) gives "f3", "340" and "5" with a NUL between them; without a start the
    // length is dropped too.
    if (start != -1) {
        key += FieldSeparator + QString::number(start);
        if (length != -1)
            key += FieldSeparator + QString::number(length);
    }
    return key;
}

void ResultsList::clear() {
    rows_.clear();
    keys_.clear();
    columns_.clear();
    reset.notify();
}

void ResultsList::setColumns(const QStringList& captions) {
    columns_ = captions;
    reset.notify();
}

bool ResultsList::takeKey(const QString& key) {
    if (keys_.contains(key))
        return false;
    keys_.insert(key);
    return true;
}

bool ResultsList::append(const QList<ResultRow>& rows) {
    const int first = count();
    bool all = true;
    for (const ResultRow& row : rows) {
        if (takeKey(row.key))
            rows_.append(row);
        else
            all = false;
    }
    // Listeners hear once for the whole batch, and not at all when every row was left out.
    if (count() > first)
        inserted.notify(first, count() - first);
    return all;
}

bool ResultsList::initialize(const QStringList& headers) {
    rows_.clear();
    keys_.clear();
    columns_.clear();
    for (const QString& header : headers) {
        if (header.isEmpty())
            break;
        columns_.append(header);
    }
    reset.notify();
    showWanted.notify();
    return true;
}

bool ResultsList::addEntry(bool append, const QStringList& fields, qint64 start, qint64 length) {
    if (fields.isEmpty() || (fields.size() == 1 && fields.front().isEmpty()))
        return true; // an empty caption adds nothing
    ResultRow row;
    row.texts = fields;
    row.image = ResultImage::File;
    // The count is taken before the insert, so the first row of an empty list is "f0", and a row
    // going in at the top is numbered the same way.
    row.key = resultKey(count(), start, start == -1 ? -1 : length);
    if (!takeKey(row.key))
        return false;
    const int at = append ? count() : 0;
    rows_.insert(at, row);
    inserted.notify(at, 1);
    return true;
}

std::optional<ResultTarget> ResultsList::target(int row) const {
    if (row < 0 || row >= count() || rows_.at(row).image != ResultImage::File)
        return std::nullopt;
    const ResultRow& r = rows_.at(row);
    ResultTarget t;
    t.path = r.texts.value(0);
    const QStringList fields = r.key.split(FieldSeparator);
    bool ok = false;
    // Field 0, the "f" and number, is not used here. A field that is no number gives -1, and
    // without a start the length is not read.
    if (fields.size() > 1) {
        t.start = fields.at(1).toLongLong(&ok);
        if (!ok)
            t.start = -1;
    }
    if (fields.size() > 2 && t.start != -1) {
        t.length = fields.at(2).toLongLong(&ok);
        if (!ok)
            t.length = -1;
    }
    return t;
}

} // namespace zentrel
