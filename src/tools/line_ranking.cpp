// Ranking the keys of the line sort: sorted on a few threads with self-contained entries, so
// most comparisons stay within them; the locale's comparison runs once per distinct key when
// keys repeat.
#include "tools/line_sort_parts.h"

#include "base/leading_number.h"

#include <QCollator>
#include <QSet>

#include <algorithm>
#include <bit>
#include <cstring>

namespace zentrel::line_sort {
namespace {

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
            // The unit at the lower address lies in the lower bits.
            static_assert(std::endian::native == std::endian::little);
            u += quint32(std::countr_zero(wa ^ wb) / 16);
            return a.data[u] < b.data[u];
        }
    }
    for (; u < common; ++u) {
        if (a.data[u] != b.data[u])
            return a.data[u] < b.data[u];
    }
    return a.length < b.length;
}

} // namespace

std::optional<Ranking> rankByCodes(const std::vector<QStringView>& keys, ParallelWork& work) {
    std::vector<CodeEntry> entries(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        entries[i] = {packUnits(keys[i], 0), packUnits(keys[i], 4), keys[i].utf16(),
                      quint32(keys[i].size()), quint32(i)};
    return rankEntries(entries, codeLess, work);
}

namespace {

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

} // namespace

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

} // namespace zentrel::line_sort
