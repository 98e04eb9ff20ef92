// Line sort: keys ranked once with a fast sort, then the gap passes replayed on the ranks.
//
// For one gap the passes exchange neighbours one gap apart until nothing moves, so each chain
// of lines one gap apart ends bubble-sorted, and bubble sort never exchanges equal keys: each
// gap's passes come to a stable sort of every chain. Replaying the gaps as stable chain sorts
// on the keys' ranks gives exactly the passes' order in O(n log^2 n). When no two different
// lines have equal keys, every correct sort gives that same order, and the ranking alone is
// the result.
#include "tools/line_sort.h"

#include "tools/leading_number.h"
#include "tools/record_values.h"
#include "tools/tool_progress.h"

#include <QCollator>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zentrel {
namespace {

struct Line {
    qsizetype start;
    qsizetype length;
};

struct SortCancelled {};

// Counts comparisons inside the ranking sort, showing their share of the expected number
// and polling the cancel request now and then; a cancel unwinds the sort.
class CompareWatch {
public:
    CompareWatch(ToolProgress& run, qsizetype n, int percentTo)
        : run_(run), percentTo_(percentTo),
          expected_(std::max<long long>(1, (long long)(double(n) * std::log2(double(n) + 2)))) {}
    void tick() {
        if ((++count_ & 0xFFFF) != 0)
            return;
        run_.show(int(std::min<long long>(count_ * percentTo_ / expected_, percentTo_ - 1)));
        if (run_.cancelledNow())
            throw SortCancelled{};
    }

private:
    ToolProgress& run_;
    int percentTo_;
    long long expected_;
    long long count_ = 0;
};

// Lines end at CR LF or a lone CR; the text after the last break is a line too, empty or not.
bool splitLines(QStringView text, bool stripBlank, std::vector<Line>& lines, ToolProgress& run) {
    const qsizetype n = text.size();
    qsizetype start = 0;
    auto add = [&](qsizetype end) {
        if (!stripBlank || end > start)
            lines.push_back({start, end - start});
    };
    for (qsizetype i = 0;; ++i) {
        const qsizetype cr = text.sliced(i).indexOf(QLatin1Char('\r'));
        if (cr < 0)
            break;
        i += cr;
        if (run.cancelled(cr + 1))
            return false;
        add(i);
        if (i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    add(n);
    return true;
}

QStringView keyOf(QStringView line, int field, QChar separator) {
    if (field <= 0)
        return line;
    qsizetype at = 0;
    for (int k = 0; k < field; ++k) {
        const qsizetype found = line.indexOf(separator, at);
        if (found < 0)
            return {};
        at = found + 1;
    }
    const qsizetype end = line.indexOf(separator, at);
    return line.sliced(at, (end < 0 ? line.size() : end) - at);
}

// The ranking: lines in key order, and each line's rank (equal keys, equal ranks).
struct Ranking {
    std::vector<quint32> order;
    std::vector<quint32> rank;
    quint32 highest = 0;
};

template <typename Entry, typename Less>
Ranking rankEntries(std::vector<Entry>& entries, Less less, CompareWatch& watch) {
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        watch.tick();
        return less(a, b);
    });
    Ranking ranking;
    ranking.order.resize(entries.size());
    ranking.rank.resize(entries.size());
    quint32 rank = 0;
    for (size_t k = 0; k < entries.size(); ++k) {
        if (k > 0 && less(entries[k - 1], entries[k]))
            ++rank;
        ranking.order[k] = entries[k].index;
        ranking.rank[entries[k].index] = rank;
    }
    ranking.highest = rank;
    return ranking;
}

// By character codes: the first four code units packed, so most comparisons stay in cache.
Ranking rankByCodes(const std::vector<QStringView>& keys, CompareWatch& watch) {
    struct Entry {
        quint64 prefix;
        quint32 index;
    };
    std::vector<Entry> entries(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        quint64 prefix = 0;
        for (qsizetype u = 0; u < 4; ++u)
            prefix = (prefix << 16) | (u < keys[i].size() ? keys[i][u].unicode() : 0);
        entries[i] = {prefix, quint32(i)};
    }
    return rankEntries(
        entries,
        [&](const Entry& a, const Entry& b) {
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            return keys[a.index].compare(keys[b.index], Qt::CaseSensitive) < 0;
        },
        watch);
}

Ranking rankByLocale(const std::vector<QStringView>& keys, const QLocale& locale,
                     CompareWatch& watch, ToolProgress& run, bool& cancelled) {
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> sortKeys;
    sortKeys.reserve(keys.size());
    for (const QStringView key : keys) {
        if (run.cancelled(key.size() + 1)) {
            cancelled = true;
            return {};
        }
        sortKeys.push_back(collator.sortKey(key.toString()));
    }
    struct Entry {
        quint32 index;
    };
    std::vector<Entry> entries(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        entries[i] = {quint32(i)};
    return rankEntries(
        entries,
        [&](const Entry& a, const Entry& b) {
            return sortKeys[a.index].compare(sortKeys[b.index]) < 0;
        },
        watch);
}

Ranking rankByNumber(const std::vector<QStringView>& keys, CompareWatch& watch) {
    struct Entry {
        double value;
        quint32 index;
    };
    std::vector<Entry> entries(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        entries[i] = {leadingNumber(keys[i], LeadingNumberForm::Full), quint32(i)};
    return rankEntries(
        entries, [](const Entry& a, const Entry& b) { return a.value < b.value; }, watch);
}

// The gap passes, replayed as a stable sort of each gap's chains on the lines' ranks
// (ascending; a descending sort passes reversed ranks). `lineAt` starts as the lines in text
// order and ends in sorted order.
bool replayGapPasses(std::vector<quint32>& lineAt, const std::vector<quint32>& rankOf,
                     ToolProgress& run, int percentFrom) {
    const qsizetype n = qsizetype(lineAt.size());
    if (n < 2)
        return true;
    const qsizetype last = n - 1;
    std::vector<quint32> value(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        value[size_t(i)] = rankOf[lineAt[size_t(i)]];
    std::vector<quint64> chain;
    std::vector<quint32> chainLines;
    for (qsizetype gap = std::max<qsizetype>(1, last / 2); gap > 0; gap /= 2) {
        run.show(percentFrom + int((last - gap) * (100 - percentFrom) / last));
        if (run.cancelledNow())
            return false;
        for (qsizetype first = 0; first < gap; ++first) {
            chain.clear();
            chainLines.clear();
            bool inOrder = true;
            for (qsizetype at = first, k = 0; at <= last; at += gap, ++k) {
                const quint32 v = value[size_t(at)];
                inOrder = inOrder && (k == 0 || value[size_t(at - gap)] <= v);
                // The position in the chain breaks ties, which makes the sort stable.
                chain.push_back((quint64(v) << 32) | quint64(k));
                chainLines.push_back(lineAt[size_t(at)]);
            }
            if (run.cancelled(qsizetype(chain.size())))
                return false;
            if (inOrder)
                continue;
            std::sort(chain.begin(), chain.end());
            for (size_t k = 0; k < chain.size(); ++k) {
                const size_t at = size_t(first) + k * size_t(gap);
                value[at] = quint32(chain[k] >> 32);
                lineAt[at] = chainLines[size_t(chain[k] & 0xFFFFFFFFu)];
            }
        }
    }
    return true;
}

QString joinLines(QStringView text, const std::vector<Line>& lines,
                  const std::vector<quint32>& order) {
    qsizetype size = 0;
    for (const Line& line : lines)
        size += line.length + 2;
    QString out(std::max<qsizetype>(0, size - 2), Qt::Uninitialized);
    QChar* dst = out.data();
    for (size_t k = 0; k < order.size(); ++k) {
        if (k > 0) {
            *dst++ = QLatin1Char('\r');
            *dst++ = QLatin1Char('\n');
        }
        const Line& line = lines[order[k]];
        std::copy_n(text.data() + line.start, line.length, dst);
        dst += line.length;
    }
    return out;
}

} // namespace

bool isSortSeparator(int code) {
    switch (code) {
    case '\t':
    case ' ':
    case '#':
    case '@':
    case ':':
    case ';':
    case '%':
    case '*':
    case '.':
        return true;
    default:
        return false;
    }
}

SortResult sortLines(QStringView text, const SortOptions& options, Progress* progress,
                     const QLocale& locale) {
    ToolProgress run(progress, 100);
    const SortResult cancelled{QString(), true};
    if (text.size() > qsizetype(0xFFFFFFFFu))
        return {text.toString(), false}; // line numbers are held in 32 bits

    std::vector<Line> lines;
    if (!splitLines(text, options.stripBlankLines, lines, run))
        return cancelled;
    std::vector<QStringView> keys(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        keys[i] = keyOf(text.sliced(lines[i].start, lines[i].length), options.field,
                        QChar(options.separator));

    // Half the progress for ranking when the passes may follow, all of it otherwise.
    const int rankingShare = 50;
    CompareWatch watch(run, qsizetype(lines.size()), rankingShare);
    Ranking ranking;
    bool stopped = false;
    try {
        if (options.numeric)
            ranking = rankByNumber(keys, watch);
        else if (options.matchCase)
            ranking = rankByCodes(keys, watch);
        else
            ranking = rankByLocale(keys, locale, watch, run, stopped);
    } catch (const SortCancelled&) {
        return cancelled;
    }
    if (stopped)
        return cancelled;

    // Equal keys of lines that differ make the passes' own order visible.
    bool passesMatter = false;
    const bool keyIsLine = options.field == 0 && options.matchCase && !options.numeric;
    for (size_t k = 1; !keyIsLine && !passesMatter && k < ranking.order.size(); ++k) {
        const quint32 a = ranking.order[k - 1];
        const quint32 b = ranking.order[k];
        passesMatter =
            ranking.rank[a] == ranking.rank[b] && text.sliced(lines[a].start, lines[a].length) !=
                                                      text.sliced(lines[b].start, lines[b].length);
    }
    std::vector<quint32> order;
    if (!passesMatter) {
        order = std::move(ranking.order);
        if (options.descending)
            std::reverse(order.begin(), order.end());
    } else {
        std::vector<quint32> rankOf = std::move(ranking.rank);
        if (options.descending) {
            for (quint32& r : rankOf)
                r = ranking.highest - r;
        }
        order.resize(lines.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = quint32(i);
        if (!replayGapPasses(order, rankOf, run, rankingShare))
            return cancelled;
    }
    if (run.cancelledNow())
        return cancelled;
    return {joinLines(text, lines, order), false};
}

CommandRecord sortRecord(const SortOptions& options) {
    CommandRecord record;
    record.kind = command_kind::Sort;
    record.set(1, qint16(options.descending ? 1 : 0));
    record.set(2, qint16(options.matchCase ? -1 : 0));
    record.set(3, QString());
    record.set(4, qint16(options.field));
    record.set(5, qint16(options.field > 0 ? options.separator : 0));
    record.set(6, qint16(options.selectedText ? 1 : 0));
    record.set(7, qint16(options.stripBlankLines ? -1 : 0));
    record.set(8, qint16(options.numeric ? -1 : 0));
    return record;
}

std::optional<SortOptions> sortOptionsFromRecord(const CommandRecord& record) {
    namespace rv = record_values;
    if (record.kind != command_kind::Sort)
        return std::nullopt;
    const auto order = rv::inRange(record, 1, 0, 1);
    const auto matchCase = rv::flag(record, 2);
    const auto field = rv::inRange(record, 4, 0, MaxSortField);
    const auto separator = rv::integer(record, 5);
    const auto selected = rv::inRange(record, 6, 0, 1);
    const auto strip = rv::flag(record, 7);
    const auto numeric = rv::flag(record, 8);
    if (!order || !matchCase || !field || !separator || !selected || !strip || !numeric)
        return std::nullopt;
    if (*field > 0 ? !isSortSeparator(*separator)
                   : (*separator != 0 && !isSortSeparator(*separator)))
        return std::nullopt;
    SortOptions options;
    options.descending = *order == 1;
    options.matchCase = *matchCase;
    options.field = *field;
    options.separator = *field > 0 ? char16_t(*separator) : 0;
    options.selectedText = *selected == 1;
    options.stripBlankLines = *strip;
    options.numeric = *numeric;
    return options;
}

} // namespace zentrel
