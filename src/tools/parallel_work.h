// Work of a long tool run split over a few threads, while the calling (interface) thread
// shows the progress and watches for Esc, so the window stays painted and a cancel is taken
// within a few hundredths of a second:
//   ParallelWork work(run, [&] { return percentDone(); });
//   if (!work.run(tasks, [&](int task) { ...; work.step(); ... })) return cancelled;
//   if (!parallelSort(entries, less, work)) return cancelled;
#pragma once

#include "base/progress.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

namespace zentrel {

class ParallelWork {
public:
    // `percent` is asked on the calling thread between polls.
    ParallelWork(ToolProgress& run, std::function<int()> percent = {})
        : run_(run), percent_(std::move(percent)) {}

    // The number of threads a run uses (at most 8, at least 1).
    static int threadCount();

    // Runs task(0) .. task(count - 1) on worker threads and returns once all have ended:
    // false when the user cancelled meanwhile. An exception a task throws (other than the
    // unwinding of a cancel) is passed on here, after every task has ended.
    bool run(int count, const std::function<void(int task)>& task);

    // On the calling thread between runs: shows the progress and asks about Esc now.
    bool cancelledNow() {
        if (percent_)
            run_.show(percent_());
        if (!stop_ && run_.cancelledNow())
            stop_ = true;
        return stop_;
    }

    // Called by tasks now and then (it is cheap): counts `units` of work done and unwinds the
    // task once the run was cancelled.
    void step(long long units = 1) {
        thread_local long long pending = 0;
        pending += units;
        if (pending < 4096)
            return;
        done_.fetch_add(pending, std::memory_order_relaxed);
        pending = 0;
        if (stop_.load(std::memory_order_relaxed))
            throw Stopped{};
    }
    long long done() const { return done_.load(std::memory_order_relaxed); }

private:
    struct Stopped {};
    ToolProgress& run_;
    std::function<int()> percent_;
    std::atomic<bool> stop_{false};
    std::atomic<long long> done_{0};
};

namespace parallel_detail {

// How many of the first k entries of merge(a, b) come from a: the least i with
// (i == na or j == 0 or b[j - 1] < a[i]) where j = k - i.
template <typename It, typename Less>
size_t coRank(size_t k, It a, size_t na, It b, size_t nb, Less& less) {
    size_t lo = k > nb ? k - nb : 0;
    size_t hi = std::min(k, na);
    while (lo < hi) {
        const size_t i = lo + (hi - lo) / 2;
        const size_t j = k - i;
        if (j > 0 && i < na && !less(b[j - 1], a[i]))
            lo = i + 1;
        else
            hi = i;
    }
    return lo;
}

} // namespace parallel_detail

// Sorts with `less` (a strict weak order) on the work's threads: the parts sorted side by
// side, then merged pairwise, each merge itself split between the threads. The order of
// equal entries is not kept. False when cancelled (the entries are then in no particular
// order).
template <typename Entry, typename Less>
bool parallelSort(std::vector<Entry>& entries, Less less, ParallelWork& work) {
    const size_t n = entries.size();
    const size_t threads = size_t(ParallelWork::threadCount());
    const size_t parts = n < 50000 ? 1 : threads;
    std::vector<size_t> bounds(parts + 1);
    for (size_t p = 0; p <= parts; ++p)
        bounds[p] = n * p / parts;
    auto counted = [&](const Entry& a, const Entry& b) {
        work.step();
        return less(a, b);
    };
    if (!work.run(int(parts), [&](int p) {
            std::sort(entries.begin() + bounds[p], entries.begin() + bounds[p + 1], counted);
        }))
        return false;
    std::vector<Entry> merged(n);
    for (size_t width = 1; width < parts; width *= 2) {
        // Each pair of runs is merged in `slices` pieces, cut where the merged order cuts them.
        const size_t pairs = (parts + 2 * width - 1) / (2 * width);
        const size_t slices = std::max<size_t>(1, threads / pairs);
        if (!work.run(int(pairs * slices), [&](int task) {
                const size_t pair = size_t(task) / slices;
                const size_t slice = size_t(task) % slices;
                const size_t first = pair * 2 * width;
                const size_t begin = bounds[first];
                const size_t middle = bounds[std::min(first + width, parts)];
                const size_t end = bounds[std::min(first + 2 * width, parts)];
                const auto a = entries.begin() + begin;
                const auto b = entries.begin() + middle;
                const size_t na = middle - begin;
                const size_t nb = end - middle;
                const size_t k0 = (na + nb) * slice / slices;
                const size_t k1 = (na + nb) * (slice + 1) / slices;
                const size_t i0 = parallel_detail::coRank(k0, a, na, b, nb, counted);
                const size_t i1 = parallel_detail::coRank(k1, a, na, b, nb, counted);
                std::merge(a + i0, a + i1, b + (k0 - i0), b + (k1 - i1),
                           merged.begin() + begin + k0, counted);
            }))
            return false;
        entries.swap(merged);
    }
    return true;
}

// Runs body(begin, end) over [0, n) in pieces of at least `grain` items on the work's
// threads; false when cancelled.
inline bool parallelFor(size_t n, ParallelWork& work,
                        const std::function<void(size_t begin, size_t end)>& body,
                        size_t grain = 16384) {
    const size_t most = size_t(ParallelWork::threadCount()) * 4;
    const size_t pieces = std::clamp<size_t>(n / std::max<size_t>(grain, 1), 1, most);
    return work.run(int(pieces), [&](int piece) {
        body(n * size_t(piece) / pieces, n * size_t(piece + 1) / pieces);
    });
}

} // namespace zentrel
