// UTF-16 positions of a UTF-8 text from code-unit counts kept per block of bytes, not per line.
#include "documents/textbox/utf16_checkpoints.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zentrel {

Utf16Checkpoints::Utf16Checkpoints(qsizetype blockBytes)
    : blockBytes_(std::max<qsizetype>(blockBytes, 8)) {}

namespace {
// How many bytes of a word of top bits (0x80 or 0) have theirs set: a multiplication adds them
// up in the top byte (std::popcount is a library call without the POPCNT instruction).
inline int topBitsSet(std::uint64_t topBits) {
    return int(((topBits >> 7) * 0x0101010101010101ULL) >> 56);
}
} // namespace

qsizetype Utf16Checkpoints::countUnits(QByteArrayView utf8) {
    const auto* data = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype size = utf8.size();
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    qsizetype units = 0;
    qsizetype i = 0;
    // Eight bytes at a time: every byte but a continuation byte (10xxxxxx) starts a character,
    // and a 4-byte lead (11110xxx) starts one of two code units. Shifting a word left moves
    // each byte's lower bits under its own top bit, never into another byte's.
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        if (!(word & highBits)) {
            units += 8;
            continue;
        }
        const std::uint64_t continuation = word & ~(word << 1) & highBits;
        const std::uint64_t fourByteLead =
            word & (word << 1) & (word << 2) & (word << 3) & highBits;
        units += 8 - topBitsSet(continuation) + topBitsSet(fourByteLead);
    }
    for (; i < size; ++i) {
        const unsigned char byte = data[i];
        units += ((byte & 0xC0) != 0x80) + (byte >= 0xF0);
    }
    return units;
}

std::vector<Utf16Checkpoints::Sums> Utf16Checkpoints::countedBlocks(qsizetype from, qsizetype size,
                                                                    const ByteReader& read) const {
    std::vector<Sums> pieces;
    pieces.reserve(size_t(size / blockBytes_ + 1));
    for (qsizetype at = from; at < from + size; at += blockBytes_) {
        const qsizetype piece = std::min(blockBytes_, from + size - at);
        pieces.push_back({piece, countUnits(read(at, at + piece))});
    }
    return pieces;
}

void Utf16Checkpoints::reset(qsizetype size, const ByteReader& read) {
    blocks_ = countedBlocks(0, std::max<qsizetype>(size, 0), read);
    totalBytes_ = 0;
    totalUnits_ = 0;
    for (const Sums& block : blocks_) {
        totalBytes_ += block.bytes;
        totalUnits_ += block.units;
    }
    rebuildTree();
}

// Edits leave blocks smaller than they were made; once they are many more than the text needs,
// neighbours are joined (their sums add up, no text is read).
void Utf16Checkpoints::mergeSmallBlocks() {
    if (blocks_.size() <= size_t(2 * (totalBytes_ / blockBytes_) + 8))
        return;
    std::vector<Sums> merged;
    merged.reserve(blocks_.size() / 2 + 1);
    for (const Sums& block : blocks_) {
        if (!merged.empty() && merged.back().bytes + block.bytes <= blockBytes_) {
            merged.back().bytes += block.bytes;
            merged.back().units += block.units;
        } else {
            merged.push_back(block);
        }
    }
    blocks_ = std::move(merged);
}

void Utf16Checkpoints::rebuildTree() {
    forget();
    std::erase_if(blocks_, [](const Sums& block) { return block.bytes == 0; });
    mergeSmallBlocks();
    const size_t count = blocks_.size();
    tree_.assign(count + 1, Sums{});
    for (size_t i = 1; i <= count; ++i) {
        tree_[i].bytes += blocks_[i - 1].bytes;
        tree_[i].units += blocks_[i - 1].units;
        const size_t parent = i + (i & (~i + 1));
        if (parent <= count) {
            tree_[parent].bytes += tree_[i].bytes;
            tree_[parent].units += tree_[i].units;
        }
    }
    treeTop_ = count == 0 ? 0 : std::bit_floor(count);
}

void Utf16Checkpoints::add(size_t block, qsizetype bytes, qsizetype units) {
    forget();
    blocks_[block].bytes += bytes;
    blocks_[block].units += units;
    for (size_t i = block + 1; i < tree_.size(); i += i & (~i + 1)) {
        tree_[i].bytes += bytes;
        tree_[i].units += units;
    }
}

size_t Utf16Checkpoints::blockOf(qsizetype Sums::*key, qsizetype value, Sums& before) const {
    // The most blocks whose counts together are at most `value`: the next one holds it.
    size_t position = 0;
    before = Sums{};
    for (size_t step = treeTop_; step > 0; step >>= 1) {
        const size_t next = position + step;
        if (next < tree_.size() && before.*key + tree_[next].*key <= value) {
            position = next;
            before.bytes += tree_[next].bytes;
            before.units += tree_[next].units;
        }
    }
    if (position == blocks_.size()) { // the end of the text: in the last block
        --position;
        before.bytes -= blocks_[position].bytes;
        before.units -= blocks_[position].units;
    }
    return position;
}

void Utf16Checkpoints::inserted(qsizetype at, qsizetype size, const ByteReader& read) {
    if (size <= 0)
        return;
    at = std::clamp<qsizetype>(at, 0, totalBytes_);
    if (blocks_.empty()) {
        reset(size, read);
        return;
    }
    Sums before;
    const size_t block = blockOf(&Sums::bytes, at, before);
    if (blocks_[block].bytes + size <= 2 * blockBytes_) {
        const qsizetype units = countUnits(read(at, at + size));
        add(block, size, units);
        totalBytes_ += size;
        totalUnits_ += units;
        return;
    }
    // The block with what went into it is cut again into blocks of the usual size.
    const Sums old = blocks_[block];
    std::vector<Sums> pieces = countedBlocks(before.bytes, old.bytes + size, read);
    totalBytes_ += size;
    for (const Sums& piece : pieces)
        totalUnits_ += piece.units;
    totalUnits_ -= old.units;
    blocks_.erase(blocks_.begin() + qsizetype(block));
    blocks_.insert(blocks_.begin() + qsizetype(block), pieces.begin(), pieces.end());
    rebuildTree();
}

void Utf16Checkpoints::removing(qsizetype from, qsizetype to, const ByteReader& read) {
    from = std::clamp<qsizetype>(from, 0, totalBytes_);
    to = std::clamp<qsizetype>(to, from, totalBytes_);
    if (from == to)
        return;
    Sums firstBefore;
    const size_t first = blockOf(&Sums::bytes, from, firstBefore);
    Sums lastBefore;
    const size_t last = blockOf(&Sums::bytes, to - 1, lastBefore);
    if (first == last) {
        const qsizetype units = countUnits(read(from, to));
        totalBytes_ -= to - from;
        totalUnits_ -= units;
        if (blocks_[first].bytes == to - from) {
            blocks_.erase(blocks_.begin() + qsizetype(first));
            rebuildTree();
        } else {
            add(first, -(to - from), -units);
        }
        return;
    }
    // The first block keeps its bytes before `from`, the last its bytes from `to` on; the ones
    // between go whole, their units known without reading them.
    const qsizetype firstEnd = firstBefore.bytes + blocks_[first].bytes;
    const qsizetype firstUnits = countUnits(read(from, firstEnd));
    const qsizetype lastUnits = countUnits(read(lastBefore.bytes, to));
    qsizetype units = firstUnits + lastUnits;
    for (size_t i = first + 1; i < last; ++i)
        units += blocks_[i].units;
    blocks_[first].bytes -= firstEnd - from;
    blocks_[first].units -= firstUnits;
    blocks_[last].bytes -= to - lastBefore.bytes;
    blocks_[last].units -= lastUnits;
    blocks_.erase(blocks_.begin() + qsizetype(first) + 1, blocks_.begin() + qsizetype(last));
    totalBytes_ -= to - from;
    totalUnits_ -= units;
    rebuildTree();
}

qsizetype Utf16Checkpoints::unitsBefore(qsizetype byte, const ByteReader& read) const {
    if (byte <= 0 || blocks_.empty())
        return 0;
    if (byte >= totalBytes_)
        return totalUnits_;
    // Each byte adds its own share of units, so a count may go on from any byte before: from a
    // remembered point up to a block before, or else from the block's start.
    Point from;
    if (const Point* recent = nearestByByte(byte, byte - blockBytes_ - 1)) {
        from = *recent;
    } else {
        Sums before;
        blockOf(&Sums::bytes, byte, before);
        from = {before.bytes, before.units};
    }
    const Point found{byte, from.units + countUnits(read(from.byte, byte))};
    remember(found);
    return found.units;
}

void Utf16Checkpoints::forget() {
    recentCount_ = 0;
    recentNext_ = 0;
}

void Utf16Checkpoints::remember(Point point) const {
    recent_[recentNext_] = point;
    recentNext_ = (recentNext_ + 1) % RecentPoints;
    recentCount_ = std::min(recentCount_ + 1, RecentPoints);
}

// The remembered point nearest before `byte` and after `after`, if any.
const Utf16Checkpoints::Point* Utf16Checkpoints::nearestByByte(qsizetype byte,
                                                               qsizetype after) const {
    const Point* nearest = nullptr;
    for (size_t i = 0; i < recentCount_; ++i) {
        const Point& point = recent_[i];
        if (point.byte <= byte && point.byte > after && (!nearest || point.byte > nearest->byte))
            nearest = &point;
    }
    return nearest;
}

Utf16Checkpoints::Point Utf16Checkpoints::startBefore(qsizetype units,
                                                      const ByteReader& read) const {
    if (units <= 0 || blocks_.empty())
        return {};
    units = std::min(units, totalUnits_);
    // The remembered point nearest before, when it is a character start outside a CR LF pair.
    const Point* nearest = nullptr;
    for (size_t i = 0; i < recentCount_; ++i) {
        const Point& point = recent_[i];
        if (point.units <= units && point.byte > 0 && point.byte < totalBytes_ &&
            (!nearest || point.byte > nearest->byte)) {
            const QByteArrayView around = read(point.byte - 1, point.byte + 1);
            if ((static_cast<unsigned char>(around[1]) & 0xC0) != 0x80 &&
                !(around[0] == '\r' && around[1] == '\n'))
                nearest = &point;
        }
    }
    Point start;
    qsizetype end = 0;
    if (nearest && units - nearest->units <= blockBytes_) {
        // A code unit takes at most three bytes.
        start = *nearest;
        end = std::min(totalBytes_, start.byte + 3 * (units - start.units) + 4);
    } else {
        Sums before;
        const size_t block = blockOf(&Sums::units, units, before);
        end = before.bytes + blocks_[block].bytes;
        // A block may start inside a character or between CR and LF: the walk starts before.
        if (nearest && nearest->byte > before.bytes)
            start = *nearest;
        else if (before.bytes > 0)
            start = safeStartAt(before.bytes, before.units, read);
    }
    start = closerTo(start, units, end, read);
    remember(start);
    return start;
}

// The character start at or before a block's start outside a CR LF pair, with its units.
Utf16Checkpoints::Point Utf16Checkpoints::safeStartAt(qsizetype blockStart, qsizetype units,
                                                      const ByteReader& read) {
    const qsizetype windowStart = std::max<qsizetype>(0, blockStart - 4);
    const QByteArrayView window = read(windowStart, blockStart + 1);
    qsizetype start = blockStart;
    auto byteAt = [&](qsizetype at) {
        return static_cast<unsigned char>(window[at - windowStart]);
    };
    while (start > windowStart && (byteAt(start) & 0xC0) == 0x80)
        --start;
    if (start == blockStart && byteAt(start) == '\n' && byteAt(start - 1) == '\r')
        --start;
    return {start, units - countUnits(window.sliced(start - windowStart, blockStart - start))};
}

// From a safe point towards the code unit position `units` (before `end`), eight bytes at a
// time while that cannot pass it, then back to a character start outside a CR LF pair: what
// is left to walk character by character is a few units.
Utf16Checkpoints::Point Utf16Checkpoints::closerTo(Point from, qsizetype units, qsizetype end,
                                                   const ByteReader& read) {
    constexpr qsizetype Near = 16;
    if (units - from.units <= Near || end - from.byte < 16)
        return from;
    const QByteArrayView bytes = read(from.byte, end);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    qsizetype counted = from.units;
    while (at + 8 <= size - 1 && units - counted > Near) {
        counted += countUnits(bytes.sliced(at, 8));
        at += 8;
    }
    if (at == 0)
        return from;
    if ((data[at] & 0xC0) == 0x80) {
        while (at > 0 && (data[at] & 0xC0) == 0x80)
            --at;
        counted -= data[at] >= 0xF0 ? 2 : 1; // the character the count took whole
    } else if (data[at] == '\n' && data[at - 1] == '\r') {
        --at;
        --counted;
    }
    return {from.byte + at, counted};
}

} // namespace zentrel
