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
#include "tools/parallel_work.h"
#include "tools/record_values.h"
#include "tools/tool_progress.h"

#include <QCollator>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace zentrel {
namespace {

struct Line {
    qsizetype start;
    qsizetype length;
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

// Sorts the entries on the work's threads and ranks them; none when cancelled.
template <typename Entry, typename Less>
std::optional<Ranking> rankEntries(std::vector<Entry>& entries, Less less, ParallelWork& work) {
    if (!parallelSort(entries, less, work))
        return std::nullopt;
    const size_t n = entries.size();
    Ranking ranking;
    ranking.order.resize(n);
    ranking.rank.resize(n);
    // Where the key rises from the entry before: found side by side, then counted up.
    std::vector<quint8> rises(n, 0);
    if (!parallelFor(n, work, [&](size_t begin, size_t end) {
            for (size_t k = std::max<size_t>(begin, 1); k < end; ++k) {
                work.step();
                rises[k] = less(entries[k - 1], entries[k]) ? 1 : 0;
            }
        }))
        return std::nullopt;
    quint32 rank = 0;
    for (size_t k = 0; k < n; ++k) {
        rank += rises[k];
        ranking.order[k] = entries[k].index;
        ranking.rank[entries[k].index] = rank;
    }
    ranking.highest = rank;
    return ranking;
}

// By character codes. Each entry holds the key's first eight code units and where the key
// is, so most comparisons stay within the entries.
struct CodeEntry {
    quint64 head = 0; // units 0 to 3, missing ones 0
    quint64 next = 0; // units 4 to 7
    const char16_t* data = nullptr;
    quint32 length = 0;
    quint32 index = 0;
};

quint64 packUnits(QStringView key, qsizetype from) {
    quint64 packed = 0;
    for (qsizetype u = from; u < from + 4; ++u)
        packed = (packed << 16) | (u < key.size() ? key[u].unicode() : 0);
    return packed;
}

bool codeLess(const CodeEntry& a, const CodeEntry& b) {
    if (a.head != b.head)
        return a.head < b.head;
    if (a.next != b.next)
        return a.next < b.next;
    // The rest four units at a time: the first unit that differs decides.
    const quint32 common = std::min(a.length, b.length);
    quint32 u = 8;
    for (; u + 4 <= common; u += 4) {
        quint64 wa;
        quint64 wb;
        std::memcpy(&wa, a.data + u, sizeof wa);
        std::memcpy(&wb, b.data + u, sizeof wb);
        if (wa != wb) {
            u += quint32(std::countr_zero(wa ^ wb) / 16); // units lie low first in memory
            return a.data[u] < b.data[u];
        }
    }
    for (; u < common; ++u) {
        if (a.data[u] != b.data[u])
            return a.data[u] < b.data[u];
    }
    return a.length < b.length;
}

std::optional<Ranking> rankByCodes(const std::vector<QStringView>& keys, ParallelWork& work) {
    std::vector<CodeEntry> entries(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        entries[i] = {packUnits(keys[i], 0), packUnits(keys[i], 4), keys[i].utf16(),
                      quint32(keys[i].size()), quint32(i)};
    return rankEntries(entries, codeLess, work);
}

// Equal keys, found by their hashes: group[i] is the group of line i, and `firsts` holds the
// first line of each group. The table grows with the number of groups, so text with many
// repeated lines keeps it in the cache.
void groupEqualKeys(const std::vector<QStringView>& keys, ParallelWork& work,
                    std::vector<quint32>& group, std::vector<quint32>& firsts, bool& cancelled) {
    const size_t n = keys.size();
    std::vector<size_t> hashes(n);
    if (!parallelFor(n, work, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) {
                hashes[i] = qHash(keys[i]);
                work.step(keys[i].size() / 16 + 1);
            }
        })) {
        cancelled = true;
        return;
    }
    group.resize(n);
    std::vector<quint32> table(1024, 0); // group + 1, 0 for a free slot
    size_t mask = table.size() - 1;
    auto place = [&](quint32 g) {
        size_t at = hashes[firsts[g]] & mask;
        while (table[at] != 0)
            at = (at + 1) & mask;
        table[at] = g + 1;
    };
    for (size_t i = 0; i < n; ++i) {
        size_t at = hashes[i] & mask;
        for (;;) {
            const quint32 slot = table[at];
            if (slot == 0) {
                group[i] = quint32(firsts.size());
                firsts.push_back(quint32(i));
                table[at] = quint32(firsts.size());
                break;
            }
            const quint32 first = firsts[slot - 1];
            if (hashes[first] == hashes[i] && keys[first] == keys[i]) {
                group[i] = slot - 1;
                break;
            }
            at = (at + 1) & mask;
        }
        if (firsts.size() * 2 > table.size()) {
            table.assign(table.size() * 2, 0);
            mask = table.size() - 1;
            for (quint32 g = 0; g < firsts.size(); ++g)
                place(g);
        }
        if ((i & 0xFFFF) == 0 && work.cancelledNow()) {
            cancelled = true;
            return;
        }
    }
}

// Whether a sample of the keys repeats often enough (a tenth or more) for grouping equal keys
// to pay. Either way the ranks come out the same.
bool manyRepeatedKeys(const std::vector<QStringView>& keys) {
    const size_t sample = std::min<size_t>(keys.size(), 4096);
    if (sample == 0)
        return false;
    QSet<QStringView> seen;
    seen.reserve(qsizetype(sample));
    for (size_t k = 0; k < sample; ++k)
        seen.insert(keys[k * keys.size() / sample]);
    return size_t(seen.size()) * 10 < sample * 9;
}

// By the locale's comparison ignoring case. Each distinct key is compared once (the ranks of
// the groups of equal keys), each worker thread with its own collator.
std::optional<Ranking> rankByLocale(const std::vector<QStringView>& keys, const QLocale& locale,
                                    ParallelWork& work) {
    std::vector<quint32> group;
    std::vector<quint32> firsts;
    if (manyRepeatedKeys(keys)) {
        bool cancelled = false;
        groupEqualKeys(keys, work, group, firsts, cancelled);
        if (cancelled)
            return std::nullopt;
    } else {
        // Grouping would cost more than it saves: every line is its own group.
        group.resize(keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
            group[i] = quint32(i);
        firsts = group;
    }

    static std::atomic<quint64> runs{0};
    const quint64 thisRun = ++runs;
    auto collator = [&]() -> QCollator& {
        thread_local quint64 madeFor = 0;
        thread_local std::optional<QCollator> own;
        if (madeFor != thisRun) {
            own.emplace(locale);
            own->setCaseSensitivity(Qt::CaseInsensitive);
            madeFor = thisRun;
        }
        return *own;
    };
    struct Entry {
        QStringView key;
        quint32 index = 0; // the group
    };
    std::vector<Entry> entries(firsts.size());
    for (size_t g = 0; g < firsts.size(); ++g)
        entries[g] = {keys[firsts[g]], quint32(g)};
    std::optional<Ranking> groups = rankEntries(
        entries,
        [&](const Entry& a, const Entry& b) { return collator().compare(a.key, b.key) < 0; }, work);
    if (!groups)
        return std::nullopt;

    // The lines in their groups' order (in text order within a group), and their ranks.
    const size_t n = keys.size();
    Ranking ranking;
    ranking.highest = groups->highest;
    ranking.rank.resize(n);
    std::vector<size_t> start(firsts.size() + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        ranking.rank[i] = groups->rank[group[i]];
        ++start[group[i] + 1];
    }
    std::vector<size_t> placeOf(firsts.size());
    size_t at = 0;
    for (const quint32 g : groups->order) {
        placeOf[g] = at;
        at += start[g + 1];
    }
    ranking.order.resize(n);
    for (size_t i = 0; i < n; ++i)
        ranking.order[placeOf[group[i]]++] = quint32(i);
    return ranking;
}

std::optional<Ranking> rankByNumber(const std::vector<QStringView>& keys, ParallelWork& work) {
    struct Entry {
        double value = 0;
        quint32 index = 0;
    };
    std::vector<Entry> entries(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        entries[i] = {leadingNumber(keys[i], LeadingNumberForm::Full), quint32(i)};
    return rankEntries(
        entries, [](const Entry& a, const Entry& b) { return a.value < b.value; }, work);
}

// The gap passes, replayed as a stable sort of each gap's chains on the lines' ranks
// (ascending; a descending sort passes reversed ranks). `lineAt` starts as the lines in text
// order and ends in sorted order.
class GapReplay {
public:
    GapReplay(std::vector<quint32>& lineAt, const std::vector<quint32>& rankOf, ParallelWork& work)
        : lineAt_(lineAt), work_(work), last_(lineAt.size() - 1), cell_(lineAt.size()) {
        for (size_t i = 0; i < lineAt.size(); ++i)
            cell_[i] = (quint64(rankOf[lineAt[i]]) << 32) | lineAt[i];
    }

    bool run(std::atomic<int>& percent, int percentFrom) {
        const size_t threads = size_t(ParallelWork::threadCount());
        for (size_t gap = std::max<size_t>(1, last_ / 2); gap > 0; gap /= 2) {
            percent = percentFrom + int((last_ - gap) * size_t(100 - percentFrom) / last_);
            if (work_.cancelledNow())
                return false;
            if (gap < threads) {
                // Few long chains: each is sorted on all threads.
                for (size_t first = 0; first < gap; ++first) {
                    if (!sortLongChain(first, gap))
                        return false;
                }
                continue;
            }
            // Many chains, sorted side by side in blocks of neighbours, which are read and
            // written a row at a time: the chains' cells of one row lie side by side.
            const size_t block = std::clamp<size_t>(gap / (threads * 4), 1, 64);
            const size_t blocks = (gap + block - 1) / block;
            if (!parallelFor(
                    blocks, work_,
                    [&](size_t begin, size_t end) {
                        Buffers buffers;
                        for (size_t b = begin; b < end; ++b)
                            sortBlock(b * block, std::min(block, gap - b * block), gap, buffers);
                    },
                    1))
                return false;
        }
        for (size_t i = 0; i < cell_.size(); ++i)
            lineAt_[i] = quint32(cell_[i] & LowHalf);
        return true;
    }

private:
    static constexpr quint64 LowHalf = 0xFFFFFFFFu;
    struct Buffers {
        std::vector<quint64> cells;  // the block's chains one after the other, in chain order
        std::vector<quint64> sorted; // the same, each chain sorted
        std::vector<quint64> keys;   // one chain's (rank, place in the chain)
    };

    size_t chainLength(size_t first, size_t gap) const { return (last_ - first) / gap + 1; }

    // Sorts the `count` chains from `first` on: stably by rank, as (rank, place) keys.
    void sortBlock(size_t first, size_t count, size_t gap, Buffers& b) {
        const size_t rows = chainLength(first, gap);
        b.cells.resize(count * rows);
        b.sorted.resize(count * rows);
        for (size_t row = 0; row < rows; ++row) {
            const size_t base = first + row * gap;
            for (size_t c = 0; c < count && base + c <= last_; ++c)
                b.cells[c * rows + row] = cell_[base + c];
        }
        bool anyMoved = false;
        std::vector<bool> moved(count, false);
        for (size_t c = 0; c < count; ++c) {
            const size_t length = chainLength(first + c, gap);
            const quint64* chain = b.cells.data() + c * rows;
            bool inOrder = true;
            for (size_t k = 1; k < length && inOrder; ++k)
                inOrder = (chain[k - 1] >> 32) <= (chain[k] >> 32);
            if (inOrder)
                continue;
            b.keys.resize(length);
            for (size_t k = 0; k < length; ++k)
                b.keys[k] = (chain[k] & ~LowHalf) | k;
            std::sort(b.keys.begin(), b.keys.end());
            quint64* out = b.sorted.data() + c * rows;
            for (size_t k = 0; k < length; ++k)
                out[k] = chain[b.keys[k] & LowHalf];
            moved[c] = anyMoved = true;
        }
        work_.step(qsizetype(count * rows));
        if (!anyMoved)
            return;
        for (size_t row = 0; row < rows; ++row) {
            const size_t base = first + row * gap;
            for (size_t c = 0; c < count && base + c <= last_; ++c) {
                if (moved[c])
                    cell_[base + c] = b.sorted[c * rows + row];
            }
        }
    }

    bool sortLongChain(size_t first, size_t gap) {
        const size_t length = chainLength(first, gap);
        std::vector<quint64> keys(length);
        bool inOrder = true;
        for (size_t k = 0; k < length; ++k) {
            const quint64 c = cell_[first + k * gap];
            keys[k] = (c & ~LowHalf) | k;
            inOrder = inOrder && (k == 0 || (keys[k - 1] >> 32) <= (c >> 32));
        }
        if (inOrder)
            return true;
        if (!parallelSort(keys, std::less<quint64>(), work_))
            return false;
        std::vector<quint64> sorted(length);
        for (size_t k = 0; k < length; ++k)
            sorted[k] = cell_[first + (keys[k] & LowHalf) * gap];
        for (size_t k = 0; k < length; ++k)
            cell_[first + k * gap] = sorted[k];
        return true;
    }

    std::vector<quint32>& lineAt_;
    ParallelWork& work_;
    size_t last_;
    std::vector<quint64> cell_; // rank in the high half, line in the low half
};

bool replayGapPasses(std::vector<quint32>& lineAt, const std::vector<quint32>& rankOf,
                     ParallelWork& work, std::atomic<int>& percent, int percentFrom) {
    if (lineAt.size() < 2)
        return true;
    GapReplay replay(lineAt, rankOf, work);
    return replay.run(percent, percentFrom);
}

// The lines in `order`, joined with CR LF; copied side by side on the work's threads.
std::optional<QString> joinLines(QStringView text, const std::vector<Line>& lines,
                                 const std::vector<quint32>& order, ParallelWork& work) {
    std::vector<qsizetype> at(order.size() + 1, 0);
    for (size_t k = 0; k < order.size(); ++k)
        at[k + 1] = at[k] + lines[order[k]].length + 2;
    QString out(std::max<qsizetype>(0, at.back() - 2), Qt::Uninitialized);
    QChar* base = out.data();
    const bool done = parallelFor(order.size(), work, [&](size_t begin, size_t end) {
        for (size_t k = begin; k < end; ++k) {
            const Line& line = lines[order[k]];
            QChar* dst = base + at[k];
            std::copy_n(text.data() + line.start, line.length, dst);
            if (k + 1 < order.size()) {
                dst[line.length] = QLatin1Char('\r');
                dst[line.length + 1] = QLatin1Char('\n');
            }
            work.step(line.length / 16 + 1);
        }
    });
    if (!done)
        return std::nullopt;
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
    const double expected =
        std::max(1.0, double(lines.size()) * std::log2(double(lines.size()) + 2) * 1.5);
    std::atomic<int> phasePercent{-1}; // the passes' own figure, once they run
    ParallelWork work(run, [&] {
        const int phase = phasePercent;
        return phase >= 0 ? phase
                          : int(std::min(double(rankingShare - 1),
                                         double(work.done()) * rankingShare / expected));
    });
    std::optional<Ranking> ranked;
    if (options.numeric)
        ranked = rankByNumber(keys, work);
    else if (options.matchCase)
        ranked = rankByCodes(keys, work);
    else
        ranked = rankByLocale(keys, locale, work);
    if (!ranked)
        return cancelled;
    Ranking& ranking = *ranked;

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
        if (!replayGapPasses(order, rankOf, work, phasePercent, rankingShare))
            return cancelled;
    }
    phasePercent = 99;
    std::optional<QString> joined = joinLines(text, lines, order, work);
    if (!joined)
        return cancelled;
    return {std::move(*joined), false};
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
