// Replaying the line sort's exchange passes on the lines' ranks.
//
// For one gap the passes exchange neighbours one gap apart until nothing moves, so each chain
// of lines one gap apart ends bubble-sorted, and bubble sort never exchanges equal keys: each
// gap's passes come to a stable sort of every chain. Replaying the gaps as stable chain sorts
// gives exactly the passes' order in O(n log^2 n).
#include "tools/line_sort_parts.h"

#include <algorithm>

namespace zentrel::line_sort {
namespace {

// The passes of every gap, on cells holding each line's rank and number.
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

} // namespace

bool replayGapPasses(std::vector<quint32>& lineAt, const std::vector<quint32>& rankOf,
                     ParallelWork& work, std::atomic<int>& percent, int percentFrom) {
    if (lineAt.size() < 2)
        return true;
    GapReplay replay(lineAt, rankOf, work);
    return replay.run(percent, percentFrom);
}

} // namespace zentrel::line_sort
