// Reading text files from disk: whole, or in chunks in two passes that must see the same file.
#include "documents/text_file.h"

#include "base/error_text.h"
#include "base/regular_file.h"

#include <QFile>

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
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

// A quick fingerprint of a byte stream, the same however the stream is cut into chunks: the
// second pass compares it with the first's, for a change the file's times are too coarse to
// show. Each word passes through a bijection of its lane, so any one changed word changes it.
class StreamFingerprint {
public:
    void add(const char* data, qsizetype size) {
        total_ += std::uint64_t(size);
        if (pendingSize_ > 0) {
            const qsizetype take = std::min<qsizetype>(size, Block - pendingSize_);
            std::memcpy(pending_.data() + pendingSize_, data, size_t(take));
            pendingSize_ += take;
            data += take;
            size -= take;
            if (pendingSize_ < Block)
                return;
            mixBlock(pending_.data());
            pendingSize_ = 0;
        }
        for (; size >= Block; data += Block, size -= Block)
            mixBlock(data);
        std::memcpy(pending_.data(), data, size_t(size));
        pendingSize_ = size;
    }
    std::array<std::uint64_t, 5> value() const {
        std::array<char, Block> last{};
        std::memcpy(last.data(), pending_.data(), size_t(pendingSize_));
        StreamFingerprint copy = *this;
        copy.mixBlock(last.data());
        return {copy.lanes_[0], copy.lanes_[1], copy.lanes_[2], copy.lanes_[3], total_};
    }

private:
    static constexpr qsizetype Block = 32;
    void mixBlock(const char* block) {
        for (size_t lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, block + 8 * lane, 8);
            lanes_[lane] = (lanes_[lane] ^ word) * 0x9E3779B97F4A7C15ULL;
        }
    }
    std::array<std::uint64_t, 4> lanes_{1, 2, 3, 4};
    std::array<char, Block> pending_{};
    qsizetype pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

// Reads the file from where it stands in chunks and hands them to `take`, which returns how
// many bytes it used; the few it leaves come again ahead of the next chunk. The last call,
// with `atEnd`, has only those. False when a read fails.
template <typename Take>
bool readInChunks(QFile& file, qsizetype chunkBytes, StreamFingerprint& fingerprint, Take take) {
    constexpr qsizetype MostLeft = 8;
    std::vector<char> buffer(size_t(chunkBytes + MostLeft));
    qsizetype left = 0;
    for (;;) {
        errno = 0;
        const qint64 got = file.read(buffer.data() + left, chunkBytes);
        if (got < 0)
            return false;
        fingerprint.add(buffer.data() + left, got);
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

} // namespace

struct TextFileSource::OpenFile {
    explicit OpenFile(const QString& path) : file(path) {}
    QFile file;
    qsizetype chunkBytes = TextFileChunkBytes;
    FileStamp stamp;
    std::array<std::uint64_t, 5> fingerprint{};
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
    TextFilePlanner planner(ansi);
    StreamFingerprint fingerprint;
    const bool read =
        readInChunks(open->file, chunkBytes, fingerprint,
                     [&](QByteArrayView bytes, bool atEnd) { return planner.add(bytes, atEnd); });
    if (!read || stampOf(open->file) != before)
        return readWholeTextFileSource(path, ansi);
    source.plan = planner.plan();
    if (source.plan.error == error::BinaryData)
        source.plan = planner.planAsBytes();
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
    StreamFingerprint fingerprint;
    const bool read = readInChunks(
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
