// Reading text files from disk: whole, or in chunks in two passes that must see the same file.
#include "documents/text_file.h"

#include "base/error_text.h"
#include "base/regular_file.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace zentrel {
namespace {

// What the system says of an open file that a write to it changes. (Its change time also
// moves when another program renames a new file over the path; the open file is still the
// one planned, so that is no reason to read it again.)
struct FileStamp {
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    bool regular = false;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

std::optional<FileStamp> stampOf(const QFile& file) {
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0)
        return std::nullopt;
    return FileStamp{qint64(st.st_size), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec),
                     S_ISREG(st.st_mode)};
}

// A quick fingerprint of a file's bytes, the same however they are cut into chunks or ranges:
// the second pass compares it with the first's, for a change the file's times are too coarse
// to show. Each 8-byte word at its offset passes through a bijection keyed by that offset and
// the results are summed, so any one changed word changes it, and ranges read apart add up.
class FileFingerprint {
public:
    using Value = std::array<std::uint64_t, 2>;
    // For bytes from `offset` on (a multiple of 8) in order.
    explicit FileFingerprint(qint64 offset = 0) : offset_(std::uint64_t(offset)) {}
    void add(const char* data, qsizetype size) {
        if (pendingSize_ > 0) {
            const qsizetype take = std::min<qsizetype>(size, Word - pendingSize_);
            std::memcpy(pending_.data() + pendingSize_, data, size_t(take));
            pendingSize_ += take;
            data += take;
            size -= take;
            if (pendingSize_ < Word)
                return;
            mixWords(pending_.data(), 1);
            pendingSize_ = 0;
        }
        const qsizetype words = size / Word;
        mixWords(data, words);
        data += words * Word;
        size -= words * Word;
        std::memcpy(pending_.data(), data, size_t(size));
        pendingSize_ = size;
    }
    // Takes in the fingerprint of the bytes that follow this one's, which end on a whole word.
    void join(const FileFingerprint& following) {
        sum_ += following.sum_;
        offset_ = following.offset_;
        std::memcpy(pending_.data(), following.pending_.data(), Word);
        pendingSize_ = following.pendingSize_;
    }
    Value value() const {
        FileFingerprint copy = *this;
        if (pendingSize_ > 0) {
            std::array<char, Word> last{};
            std::memcpy(last.data(), pending_.data(), size_t(pendingSize_));
            copy.mixWords(last.data(), 1);
        }
        return {copy.sum_, offset_ + std::uint64_t(pendingSize_)};
    }

private:
    static constexpr qsizetype Word = 8;
    static constexpr std::uint64_t KeyStep = 0x9E3779B97F4A7C15ULL;
    // In locals: stores through the bytes' pointer could otherwise change the members.
    void mixWords(const char* bytes, qsizetype count) {
        std::uint64_t sum = sum_;
        std::uint64_t key = offset_ * KeyStep;
        for (qsizetype i = 0; i < count; ++i, bytes += Word, key += Word * KeyStep) {
            std::uint64_t word;
            std::memcpy(&word, bytes, Word);
            sum += (word ^ key) * 0xD6E8FEB86659FD93ULL;
        }
        sum_ = sum;
        offset_ += std::uint64_t(count * Word);
    }
    std::uint64_t offset_;
    std::uint64_t sum_ = 0;
    std::array<char, Word> pending_{};
    qsizetype pendingSize_ = 0;
};

// Reads bytes in chunks through `read` (which gives up to the bytes asked for, 0 at the end,
// -1 on failure) and hands them to `take`, which returns how many bytes it used; the few it
// leaves come again ahead of the next chunk. The last call, with `atEnd`, has only those.
// False when a read fails.
template <typename Read, typename Take>
bool readInChunks(qsizetype chunkBytes, Read read, Take take) {
    constexpr qsizetype MostLeft = 8;
    std::vector<char> buffer(size_t(chunkBytes + MostLeft));
    qsizetype left = 0;
    for (;;) {
        const qint64 got = read(buffer.data() + left, chunkBytes);
        if (got < 0)
            return false;
        const bool atEnd = got == 0;
        const qsizetype available = left + got;
        const qsizetype used = take(QByteArrayView(buffer.data(), available), atEnd);
        if (atEnd)
            return true;
        left = available - used;
        if (left < 0 || left > MostLeft)
            return false; // a reader that keeps more than a character back is a fault
        std::memmove(buffer.data(), buffer.data() + used, size_t(left));
    }
}

// The file from where it stands, each byte read added to `fingerprint`.
bool readFileInChunks(QFile& file, qsizetype chunkBytes, FileFingerprint& fingerprint,
                      const std::function<qsizetype(QByteArrayView, bool)>& take) {
    auto read = [&](char* into, qint64 most) {
        errno = 0;
        const qint64 got = file.read(into, most);
        if (got > 0)
            fingerprint.add(into, got);
        return got;
    };
    return readInChunks(chunkBytes, read, take);
}

// --- the first pass in ranges at once ---

// Files from this size on are planned in ranges of at least half of it, each on a thread.
constexpr qint64 RangeBytes = 8 << 20;
constexpr qsizetype RangeChunkBytes = 1 << 20;
constexpr int MostRanges = 8;

// All of `size` bytes at `offset`, or false.
bool readAt(int fd, char* into, qint64 size, qint64 offset) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, into, size_t(size), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        size -= got;
        offset += got;
    }
    return true;
}

struct RangePass {
    RangePass(const CodePage& ansi, bool first, qint64 from)
        : planner(first ? TextFilePlanner(ansi)
                        : TextFilePlanner(ansi, TextFilePlanner::FollowingBytes{})),
          fingerprint(from) {}
    TextFilePlanner planner;
    FileFingerprint fingerprint;
    bool read = false;
    std::exception_ptr failure;
};

// Plans the bytes [from, to) of the file, less the continuation bytes at `from` (which end the
// character before: the range before plans them) and with those at `to`; the fingerprint
// covers [from, to) exactly.
bool planRange(int fd, qint64 from, qint64 to, qint64 fileSize, RangePass& pass) {
    std::array<char, 3> after{};
    qsizetype afterCount = 0;
    if (to < fileSize) {
        const qint64 peek = std::min<qint64>(3, fileSize - to);
        if (!readAt(fd, after.data(), peek, to))
            return false;
        afterCount = TextFilePlanner::continuationBytesAtStart(QByteArrayView(after.data(), peek));
    }
    qint64 at = from;
    bool afterGiven = false;
    auto read = [&](char* into, qint64 most) -> qint64 {
        if (at < to) {
            const qint64 size = std::min(most, to - at);
            if (!readAt(fd, into, size, at))
                return -1;
            pass.fingerprint.add(into, size);
            at += size;
            return size;
        }
        if (afterGiven || afterCount == 0)
            return 0;
        afterGiven = true;
        std::memcpy(into, after.data(), size_t(afterCount));
        return afterCount;
    };
    bool started = from == 0;
    auto take = [&](QByteArrayView bytes, bool atEnd) -> qsizetype {
        qsizetype skip = 0;
        if (!started) {
            skip = TextFilePlanner::continuationBytesAtStart(bytes);
            started = true;
        }
        return skip + pass.planner.add(bytes.sliced(skip), atEnd);
    };
    return readInChunks(RangeChunkBytes, read, take);
}

// The plan of a large file from ranges read at once, or nothing when a read failed (the
// caller reads the file again whole). What a range's thread throws is thrown here.
std::optional<TextFilePlanner> planInRanges(int fd, qint64 size, const CodePage& ansi,
                                            FileFingerprint& fingerprint) {
    const int ranges =
        int(std::min<qint64>({qint64(std::max(1u, std::thread::hardware_concurrency())), MostRanges,
                              size / RangeBytes}));
    std::vector<qint64> starts;
    for (int k = 0; k < ranges; ++k)
        starts.push_back(k == 0 ? 0 : (size / ranges * k) & ~qint64(RangeChunkBytes - 1));
    starts.push_back(size);
    std::vector<RangePass> passes;
    passes.reserve(size_t(ranges));
    for (int k = 0; k < ranges; ++k)
        passes.emplace_back(ansi, k == 0, starts[size_t(k)]);
    auto plan = [&](int k) {
        RangePass& pass = passes[size_t(k)];
        try {
            pass.read = planRange(fd, starts[size_t(k)], starts[size_t(k) + 1], size, pass);
        } catch (...) {
            pass.failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (int k = 0; k < ranges; ++k) {
        try {
            threads.emplace_back(plan, k);
        } catch (const std::system_error&) {
            plan(k); // no thread to be had: this one plans it
        }
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const RangePass& pass : passes) {
        if (pass.failure)
            std::rethrow_exception(pass.failure);
    }
    for (RangePass& pass : passes) {
        if (!pass.read)
            return std::nullopt;
        if (&pass != &passes.front()) {
            passes.front().planner.append(pass.planner);
            passes.front().fingerprint.join(pass.fingerprint);
        }
    }
    fingerprint = passes.front().fingerprint;
    return std::move(passes.front().planner);
}

// Whether the file is planned in ranges: large, and not UTF-16 (whose units are read in pairs
// from its start).
bool plansInRanges(int fd, qint64 size) {
    if (size < 2 * RangeBytes || std::thread::hardware_concurrency() < 2)
        return false;
    std::array<char, 2> head{};
    if (!readAt(fd, head.data(), 2, 0))
        return false;
    return !((head[0] == '\xFF' && head[1] == '\xFE') || (head[0] == '\xFE' && head[1] == '\xFF'));
}

} // namespace

struct TextFileSource::OpenFile {
    explicit OpenFile(const QString& path) : file(path) {}
    QFile file;
    qsizetype chunkBytes = TextFileChunkBytes;
    FileStamp stamp;
    FileFingerprint::Value fingerprint{};
};

int probeReadable(const QString& path) {
    QFile file(path);
    return openRegularFile(file);
}

TextFileSource readWholeTextFileSource(const QString& path, const CodePage& ansi) {
    TextFileSource source;
    QFile file(path);
    source.error = openRegularFile(file);
    if (source.error != 0)
        return source;
    errno = 0;
    source.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        source.error = errorNumberFromFileError(file.error(), errno);
        source.bytes.clear();
        return source;
    }
    source.plan = planTextFile(source.bytes, ansi);
    if (source.plan.error == error::BinaryData)
        source.plan = planBytesAsCharacters(source.bytes, ansi);
    return source;
}

TextFileSource readTextFileSource(const QString& path, const CodePage& ansi, qsizetype chunkBytes) {
    TextFileSource source;
    auto open = std::make_shared<TextFileSource::OpenFile>(path);
    open->chunkBytes = chunkBytes;
    source.error = openRegularFile(open->file, QIODevice::Unbuffered);
    if (source.error != 0)
        return source;
    const std::optional<FileStamp> before = stampOf(open->file);
    if (!before)
        return readWholeTextFileSource(path, ansi);
    FileFingerprint fingerprint;
    std::optional<TextFilePlanner> planner;
    if (plansInRanges(open->file.handle(), before->size)) {
        planner = planInRanges(open->file.handle(), before->size, ansi, fingerprint);
    } else {
        planner.emplace(ansi);
        if (!readFileInChunks(
                open->file, chunkBytes, fingerprint,
                [&](QByteArrayView bytes, bool atEnd) { return planner->add(bytes, atEnd); }))
            planner.reset();
    }
    if (!planner || stampOf(open->file) != before)
        return readWholeTextFileSource(path, ansi);
    source.plan = planner->plan();
    if (source.plan.error == error::BinaryData)
        source.plan = planner->planAsBytes();
    open->stamp = *before;
    open->fingerprint = fingerprint.value();
    source.open = std::move(open);
    return source;
}

bool writeSourceText(TextFileSource& source, const CodePage& ansi, const Utf8PieceWriter& write) {
    if (!source.open) {
        writeDecodedText(source.bytes, source.plan, ansi, write);
        return true;
    }
    const std::shared_ptr<TextFileSource::OpenFile> open = std::move(source.open);
    if (!open->file.seek(0))
        return false;
    TextDecoder decoder(source.plan, ansi);
    FileFingerprint fingerprint;
    const bool read = readFileInChunks(
        open->file, open->chunkBytes, fingerprint,
        [&](QByteArrayView bytes, bool atEnd) { return decoder.add(bytes, atEnd, write); });
    return read && stampOf(open->file) == open->stamp && fingerprint.value() == open->fingerprint &&
           decoder.written() == source.plan.utf8Size;
}

TextFileRead readTextFile(const QString& path, const CodePage& ansi) {
    const TextFileSource source = readWholeTextFileSource(path, ansi);
    TextFileRead read;
    read.error = source.error;
    if (read.error != 0)
        return read;
    read.text = decodeWithPlan(source.bytes, source.plan, ansi);
    return read;
}

} // namespace zentrel
