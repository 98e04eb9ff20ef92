// The second pass over a large file read and decoded on a worker thread while the caller takes
// the text it has already made, so that reading and decoding overlap the control's own work.
#include "documents/text_file.h"

#include <malloc.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace zentrel {
namespace {

// Thrown inside the worker when the caller stopped taking pieces.
struct CallerGaveUp {};

// Filled buffers in order from the worker to the caller, and emptied ones back, at most
// `Buffers` of `BufferBytes` in all, so the text is never held twice.
class PieceQueue {
public:
    static constexpr size_t Buffers = 4;
    static constexpr size_t BufferBytes = 4 << 20;

    PieceQueue() {
        for (size_t i = 0; i < Buffers; ++i)
            empty_.emplace_back().reserve(BufferBytes);
    }

    // The worker: an empty buffer, waiting while all are full; none once the caller gave up.
    bool takeEmpty(std::vector<char>& buffer) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !empty_.empty() || gaveUp_; });
        if (gaveUp_)
            return false;
        buffer = std::move(empty_.back());
        empty_.pop_back();
        buffer.clear();
        return true;
    }
    void putFull(std::vector<char>&& buffer) {
        const std::lock_guard lock(mutex_);
        full_.push_back(std::move(buffer));
        changed_.notify_all();
    }
    void finish(std::exception_ptr failure, bool result) {
        const std::lock_guard lock(mutex_);
        finished_ = true;
        failure_ = failure;
        result_ = result;
        changed_.notify_all();
    }

    // The caller: the next full buffer, false when the worker is done and all were taken.
    bool takeFull(std::vector<char>& buffer) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !full_.empty() || finished_; });
        if (full_.empty())
            return false;
        buffer = std::move(full_.front());
        full_.pop_front();
        return true;
    }
    void putEmpty(std::vector<char>&& buffer) {
        const std::lock_guard lock(mutex_);
        empty_.push_back(std::move(buffer));
        changed_.notify_all();
    }
    void giveUp() {
        const std::lock_guard lock(mutex_);
        gaveUp_ = true;
        changed_.notify_all();
    }
    // After the worker has finished.
    std::exception_ptr failure() const { return failure_; }
    bool result() const { return result_; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<char>> full_;
    std::vector<std::vector<char>> empty_;
    bool finished_ = false;
    bool gaveUp_ = false;
    std::exception_ptr failure_;
    bool result_ = false;
};

// Gathers the decoder's pieces into whole buffers for the caller.
void produce(TextFileSource& source, const CodePage& ansi, PieceQueue& queue) {
    bool result = false;
    std::exception_ptr failure;
    try {
        std::vector<char> buffer;
        if (!queue.takeEmpty(buffer))
            throw CallerGaveUp{};
        result = writeSourceText(source, ansi, [&](QByteArrayView piece) {
            while (!piece.isEmpty()) {
                const qsizetype room = qsizetype(PieceQueue::BufferBytes - buffer.size());
                const qsizetype take = std::min(room, piece.size());
                buffer.insert(buffer.end(), piece.data(), piece.data() + take);
                piece = piece.sliced(take);
                if (buffer.size() == PieceQueue::BufferBytes) {
                    queue.putFull(std::move(buffer));
                    if (!queue.takeEmpty(buffer))
                        throw CallerGaveUp{};
                }
            }
        });
        if (!buffer.empty())
            queue.putFull(std::move(buffer));
    } catch (const CallerGaveUp&) {
        result = false;
    } catch (...) {
        failure = std::current_exception();
    }
    queue.finish(failure, result);
}

} // namespace

bool writeSourceTextAhead(TextFileSource& source, const CodePage& ansi,
                          const Utf8PieceWriter& write) {
    if (!source.open || source.plan.utf8Size < qsizetype(2 * PieceQueue::BufferBytes))
        return writeSourceText(source, ansi, write);
    PieceQueue queue;
    std::thread worker;
    try {
        worker = std::thread([&] { produce(source, ansi, queue); });
    } catch (const std::system_error&) {
        return writeSourceText(source, ansi, write); // no thread to be had
    }
    try {
        std::vector<char> buffer;
        while (queue.takeFull(buffer)) {
            write(QByteArrayView(buffer.data(), qsizetype(buffer.size())));
            queue.putEmpty(std::move(buffer));
        }
    } catch (...) {
        queue.giveUp();
        worker.join();
        throw;
    }
    worker.join();
    // The threads' buffers were freed into heaps the allocator keeps; they go back now.
    ::malloc_trim(0);
    if (queue.failure())
        std::rethrow_exception(queue.failure());
    return queue.result();
}

} // namespace zentrel
