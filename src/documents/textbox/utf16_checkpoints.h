// UTF-16 positions of a UTF-8 text from code-unit counts kept per block of bytes, not per line.
#pragma once

#include <QByteArrayView>

#include <array>
#include <functional>
#include <vector>

namespace zentrel {

// The text is cut into blocks of about `blockBytes` bytes, each with its bytes and UTF-16 code
// units, summed in a Fenwick tree: a position lookup costs O(log n) plus a scan of one block,
// an edit O(log n) plus its own length (a block that grows too large, or an edit across
// blocks, rebuilds the sums from the blocks, which reads no text). Building it reads the text
// once; nothing in it is per line, so lines of any length and CR LF pairs cost nothing extra.
class Utf16Checkpoints {
public:
    // The text's bytes [from, to), read where the text is held.
    using ByteReader = std::function<QByteArrayView(qsizetype from, qsizetype to)>;

    struct Point {
        qsizetype byte = 0;
        qsizetype units = 0; // code units before `byte`
    };

    static constexpr qsizetype DefaultBlockBytes = 4096;
    explicit Utf16Checkpoints(qsizetype blockBytes = DefaultBlockBytes);

    // Counts a whole text of `size` bytes.
    void reset(qsizetype size, const ByteReader& read);
    // After `size` bytes went in at `at` (readable now).
    void inserted(qsizetype at, qsizetype size, const ByteReader& read);
    // Before the bytes [from, to) go (still readable).
    void removing(qsizetype from, qsizetype to, const ByteReader& read);

    qsizetype bytes() const { return totalBytes_; }
    qsizetype units() const { return totalUnits_; }
    // Code units before `byte` (clamped to the text).
    qsizetype unitsBefore(qsizetype byte, const ByteReader& read) const;
    // A character start at or before the code unit position `units`, not between a CR and its
    // LF, a few units before it: where a walk to that position starts.
    Point startBefore(qsizetype units, const ByteReader& read) const;

    // Code units of UTF-8 bytes: one per character, two for a 4-byte one.
    static qsizetype countUnits(QByteArrayView utf8);

private:
    struct Sums {
        qsizetype bytes = 0;
        qsizetype units = 0;
    };
    void rebuildTree();
    void mergeSmallBlocks();
    void add(size_t block, qsizetype bytes, qsizetype units);
    // The block holding the byte or code unit `value` (by `key`; the last block for the text's
    // end) and the sums before it.
    size_t blockOf(qsizetype Sums::*key, qsizetype value, Sums& before) const;
    // Blocks for the bytes [from, from + size), counted, in place of nothing.
    static Point safeStartAt(qsizetype blockStart, qsizetype units, const ByteReader& read);
    static Point closerTo(Point from, qsizetype units, qsizetype end, const ByteReader& read);
    std::vector<Sums> countedBlocks(qsizetype from, qsizetype size, const ByteReader& read) const;

    qsizetype blockBytes_;
    std::vector<Sums> blocks_;
    std::vector<Sums> tree_; // 1-based Fenwick sums over blocks_
    size_t treeTop_ = 0;     // the highest power of two not above the block count
    qsizetype totalBytes_ = 0;
    qsizetype totalUnits_ = 0;
    // The last few lookups' answers: lookups walking the lines in order, or asking again about
    // the caret's line, count on from the nearest of them instead of from the block's start.
    // Any edit forgets them.
    void remember(Point point) const;
    void forget();
    const Point* nearestByByte(qsizetype byte, qsizetype after) const;
    static constexpr size_t RecentPoints = 4;
    mutable std::array<Point, RecentPoints> recent_{};
    mutable size_t recentCount_ = 0;
    mutable size_t recentNext_ = 0;
};

} // namespace zentrel
