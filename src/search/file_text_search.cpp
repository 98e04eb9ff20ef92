// Reading one file whole and finding its first match in the text an open makes of it.
#include "search/file_text_search.h"

#include "base/error_text.h"
#include "base/memory_guard.h"
#include "documents/text_file.h"
#include "documents/textbox/rich_text_box.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

namespace zentrel {
namespace {

// Files are read in pieces of this size, so a stop is taken within a large file too.
constexpr qsizetype ReadPieceBytes = 16 * 1024 * 1024;
// Files larger than this are read one at a time, whatever the number of workers, and a
// worker gives back the memory it took for one.
constexpr qsizetype LargeFileBytes = 256 * 1024 * 1024;
std::mutex largeFiles;

// UTF-16 units of UTF-8 text: one per character, two for one beyond the BMP.
qint64 utf16Units(QByteArrayView utf8) {
    qint64 units = 0;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        units += (b & 0xC0) != 0x80;
        units += b >= 0xF0;
    }
    return units;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool isUtf16Bom(QByteArrayView bytes) {
    if (bytes.size() < 2)
        return false;
    const auto a = static_cast<unsigned char>(bytes[0]);
    const auto b = static_cast<unsigned char>(bytes[1]);
    return (a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF);
}

SearchRequest plainRequest(const QString& findWhat, bool matchCase) {
    SearchRequest request;
    request.findWhat = findWhat;
    request.matchCase = matchCase;
    return request;
}

} // namespace

FileTextSearch::FileTextSearch(const QString& findWhat, bool matchCase, const CodePage& ansi)
    : matcher_(plainRequest(findWhat, matchCase)), ansi_(ansi) {
    // ASCII text whose case counts, without line breaks, is found in the file's own bytes
    // exactly where it lies in the decoded text (an ASCII byte is never part of a longer
    // UTF-8 sequence, and stands for itself in the ANSI page), unless the file is UTF-16:
    // a file without it in its bytes needs no decoding.
    const QByteArray utf8 = findWhat.toUtf8();
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80 && c != '\r' && c != '\n';
    });
    if (matchCase && ascii)
        asciiNeedle_ = utf8;
}

FileTextSearch::~FileTextSearch() = default;

bool FileTextSearch::rawBytesCannotMatch(QByteArrayView bytes) const {
    if (asciiNeedle_.isEmpty() || isUtf16Bom(bytes))
        return false;
    return !memmem(bytes.data(), size_t(bytes.size()), asciiNeedle_.constData(),
                   size_t(asciiNeedle_.size()));
}

int FileTextSearch::searchBytes(QByteArrayView bytes, FileMatch& match) {
    match = {};
    failure_.clear();
    if (rawBytesCannotMatch(bytes))
        return 0;
    TextFilePlanner planner(ansi_);
    planner.add(bytes, true);
    TextFilePlan plan = planner.plan();
    if (plan.error == error::BinaryData)
        plan = planner.planAsBytes(); // the raw-read fallback of an open
    if (plan.error != 0)
        return plan.error;
    const char breakToCrLf = plan.convertToCrLf;
    QByteArrayView text;
    if (plan.source == TextFilePlan::Source::Utf8) {
        text = bytes.sliced(plan.skip);
    } else {
        // Decoded with the line breaks as they are, so the text follows the file character
        // by character; the breaks an open converts are counted below.
        TextFilePlan asIs = plan;
        asIs.convertToCrLf = 0;
        decoded_.clear();
        TextDecoder(asIs, ansi_).add(bytes, true, [this](QByteArrayView piece) {
            decoded_.append(piece.data(), size_t(piece.size()));
        });
        text = QByteArrayView(decoded_.data(), qsizetype(decoded_.size()));
    }
    TextMatcher::Match found;
    switch (matcher_.find(text, 0, text.size(), -1, found)) {
    case TextMatcher::Result::NotFound:
        return 0;
    case TextMatcher::Result::Failed:
        failure_ = matcher_.failure();
        return error::BadCall;
    case TextMatcher::Result::Found:
        break;
    }
    const QByteArrayView before = text.first(found.start);
    const QByteArrayView inside = text.sliced(found.start, found.end - found.start);
    auto converted = [breakToCrLf](QByteArrayView part) -> qint64 {
        return breakToCrLf ? std::count(part.begin(), part.end(), breakToCrLf) : 0;
    };
    const qint64 unitsBefore = utf16Units(before);
    match.found = true;
    match.textPosition = unitsBefore + converted(before);
    match.textLength = utf16Units(inside) + converted(inside);
    switch (plan.source) {
    case TextFilePlan::Source::Utf8:
        match.filePosition = plan.skip + found.start;
        break;
    case TextFilePlan::Source::SingleByte:
        match.filePosition = unitsBefore; // one byte for each character
        break;
    case TextFilePlan::Source::Utf16Le:
    case TextFilePlan::Source::Utf16Be:
        match.filePosition = plan.skip + 2 * unitsBefore;
        break;
    }
    return 0;
}

int FileTextSearch::readFile(const QByteArray& native, const std::atomic<bool>& stop,
                             qsizetype& size) {
    size = 0;
    // Not blocking: a pipe put where the file was must not hold the worker at its open.
    const FileDescriptor file(
        ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0)
        return errorNumberFromErrno(errno);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        return errorNumberFromErrno(errno);
    if (!S_ISREG(st.st_mode))
        return error::NotARegularFile;
    auto makeRoom = [this](qsizetype bytes) {
        if (bytes > MaxTextBytes)
            return error::FileTooLarge; // more than a document can hold
        if (bytes <= capacity_)
            return 0;
        if (!addressSpaceFor(bytes))
            return error::OutOfMemory;
        buffer_.reset();
        capacity_ = 0;
        buffer_.reset(new char[size_t(bytes)]);
        capacity_ = bytes;
        return 0;
    };
    if (const int error = makeRoom(qsizetype(st.st_size) + 1))
        return error;
    for (;;) {
        if (size == capacity_) { // the file grew while it was read
            std::unique_ptr<char[]> kept = std::move(buffer_);
            const qsizetype had = capacity_;
            capacity_ = 0;
            if (const int error = makeRoom(had * 2))
                return error;
            std::memcpy(buffer_.get(), kept.get(), size_t(size));
        }
        const ssize_t got = ::read(file.get(), buffer_.get() + size,
                                   size_t(std::min(capacity_ - size, ReadPieceBytes)));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errorNumberFromErrno(errno);
        }
        if (got == 0)
            return 0;
        size += got;
        if (stop.load(std::memory_order_relaxed))
            return Stopped;
    }
}

int FileTextSearch::searchFile(const QByteArray& native, const std::atomic<bool>& stop,
                               FileMatch& match) {
    match = {};
    failure_.clear();
    struct stat st {};
    std::unique_lock<std::mutex> large(largeFiles, std::defer_lock);
    if (::stat(native.constData(), &st) == 0 && st.st_size > LargeFileBytes)
        large.lock();
    int error = 0;
    try {
        qsizetype size = 0;
        error = readFile(native, stop, size);
        if (error == 0)
            error = searchBytes(QByteArrayView(buffer_.get(), size), match);
    } catch (const std::bad_alloc&) {
        error = error::OutOfMemory;
    }
    if (capacity_ > LargeFileBytes / 4 || error == error::OutOfMemory) {
        buffer_.reset();
        capacity_ = 0;
        decoded_ = std::string();
    }
    return error;
}

} // namespace zentrel
