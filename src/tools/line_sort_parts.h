// The two halves of the line sort, for line_sort.cpp: ranking the lines' keys (on a few
// threads), and replaying the exchange passes on the ranks when equal keys make their order
// visible. Both run on the calling thread's ParallelWork and stop when it is cancelled.
#pragma once

#include "tools/parallel_work.h"

#include <QLocale>
#include <QStringView>

#include <atomic>
#include <optional>
#include <vector>

namespace zentrel::line_sort {

// Lines in key order (equal keys in no particular order), and each line's rank: equal keys,
// equal ranks, counted from 0.
struct Ranking {
    std::vector<quint32> order;
    std::vector<quint32> rank;
    quint32 highest = 0;
};

// By character codes; by the locale's comparison ignoring case; by the number each key begins
// with. None when cancelled.
std::optional<Ranking> rankByCodes(const std::vector<QStringView>& keys, ParallelWork& work);
std::optional<Ranking> rankByLocale(const std::vector<QStringView>& keys, const QLocale& locale,
                                    ParallelWork& work);
std::optional<Ranking> rankByNumber(const std::vector<QStringView>& keys, ParallelWork& work);

// The gap passes on the lines' ranks (ascending; pass reversed ranks for descending): `lineAt`
// starts as the lines in text order and ends in sorted order. `percent` is set for each gap,
// from percentFrom up. False when cancelled.
bool replayGapPasses(std::vector<quint32>& lineAt, const std::vector<quint32>& rankOf,
                     ParallelWork& work, std::atomic<int>& percent, int percentFrom);

} // namespace zentrel::line_sort
