// Find in Files: the walk on one thread, the files on a few workers, and what they find put
// back in the walk's order.
#include "search/find_in_files.h"

#include "search/file_text_search.h"
#include "search/folder_walk.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace zentrel {
namespace {

// How far the walk may run ahead of the workers (entries not handed on yet).
constexpr size_t MostAhead = 8192;

FoundEntry foundEntry(FoundEntry::Kind kind, QString path) {
    FoundEntry entry;
    entry.kind = kind;
    entry.path = std::move(path);
    return entry;
}

} // namespace

// What the walk thread, the workers and the caller share. The walk gives each entry a numbered
// slot and queues files as jobs; workers fill the slots in whatever order they finish; handOn()
// moves them to `ready` in slot order. Each thread holds a shared_ptr to it.
struct FindInFilesRun::Shared {
    Shared(FindInFilesRequest r, const CodePage& a, int t)
        : request(std::move(r)), ansi(a), threads(t) {}

    struct Job {
        qint64 slot = 0;
        QString path;
        QByteArray native;
    };
    // One entry of the walk's order; a file without a match leaves its slot empty.
    struct Slot {
        bool done = false;
        std::optional<FoundEntry> entry;
    };

    // Constant after construction, so the threads read it without the lock.
    const FindInFilesRequest request;
    // Kept by reference: the code page must outlive the run.
    const CodePage& ansi;
    const int threads;
    // Atomic because the walk and the file reads look at it without holding the mutex.
    std::atomic<bool> stop{false};

    // Guards the members below it; join() alone goes through the pool without it, since a
    // finishing thread needs the lock to count itself out.
    std::mutex mutex;
    std::condition_variable jobsWaiting;
    std::condition_variable roomWaiting;
    std::deque<Job> jobs;
    std::deque<Slot> order; // from the first slot not handed on
    // The run-wide number of order.front(). Slot numbers keep counting up while the deque shrinks
    // from the front.
    qint64 firstSlot = 0;
    std::vector<FoundEntry> ready;
    bool walkDone = false;
    int running = 0;
    std::vector<std::thread> pool;

    // Under the lock: a new slot at the end of the order, its number.
    qint64 addSlot(std::optional<FoundEntry> entry, bool done) {
        order.push_back({done, std::move(entry)});
        // With firstSlot 5 and two slots waiting, the new one makes three and gets number 5 + 3 -
        // 1 = 7.
        return firstSlot + qint64(order.size()) - 1;
    }

    // Under the lock: hands on the slots that are done, from the first.
    void handOn() {
        // Stops at the first open slot: if 6 and 7 are done but 5 is not, nothing moves; when 5 is
        // done, all three go at once. Empty entries only free their slot.
        bool moved = false;
        while (!order.empty() && order.front().done) {
            if (order.front().entry)
                ready.push_back(std::move(*order.front().entry));
            order.pop_front();
            ++firstSlot;
            moved = true;
        }
        // One wake-up is enough, as the walk thread is the only one that waits for room.
        if (moved)
            roomWaiting.notify_one();
    }

    void add(WalkedEntry&& walked) {
        std::optional<FoundEntry> entry;
        const bool locate = request.locateMode();
        switch (walked.kind) {
        case WalkedEntry::Kind::File:
            if (locate) {
                entry = foundEntry(FoundEntry::Kind::Located, std::move(walked.path));
                break;
            }
            queueFile(std::move(walked));
            return;
        case WalkedEntry::Kind::OtherFile:
            if (locate)
                return; // nothing is read in locate mode
            entry = foundEntry(FoundEntry::Kind::NotRead, std::move(walked.path));
            entry->error = walked.error;
            break;
        case WalkedEntry::Kind::FolderNotRead:
            entry = foundEntry(FoundEntry::Kind::NotRead, std::move(walked.path));
            entry->error = walked.error;
            entry->folder = true;
            break;
        }
        // These entries need no worker, but still take a slot, already done, so they come out in
        // their place among the files.
        std::unique_lock lock(mutex);
        waitForRoom(lock);
        addSlot(std::move(entry), true);
        handOn();
    }

    void waitForRoom(std::unique_lock<std::mutex>& lock) {
        // Finished slots behind an open one count too, so a slow file at the front can hold up the
        // walk. It cannot hold it for good: an open slot's job was queued along with it.
        roomWaiting.wait(lock, [this] { return stop || order.size() < MostAhead; });
    }

    void queueFile(WalkedEntry&& walked) {
        std::unique_lock lock(mutex);
        waitForRoom(lock);
        if (stop)
            return;
        // Slot and job are made under one lock, so jobs are queued in slot order.
        const qint64 slot = addSlot(std::nullopt, false);
        jobs.push_back({slot, std::move(walked.path), std::move(walked.native)});
        jobsWaiting.notify_one();
    }

    void walk() {
        walkFolders(request.folder, {request.patterns, request.subfolders}, stop,
                    [this](WalkedEntry&& entry) { add(std::move(entry)); });
        // Setting the flag under the lock keeps a worker from missing it between its test and its
        // sleep. All are woken, since each has to see that no more jobs come.
        std::lock_guard lock(mutex);
        walkDone = true;
        jobsWaiting.notify_all();
    }

    void work() {
        // One for each worker, because it keeps its buffers and matcher state between files.
        FileTextSearch search(request.findWhat, request.matchCase, ansi);
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                jobsWaiting.wait(lock, [this] { return stop || !jobs.empty() || walkDone; });
                // No jobs here means the walk is done; jobs left over after the walk are still
                // worked off.
                if (stop || jobs.empty())
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            FileMatch match;
            const int error = search.searchFile(job.native, stop, match);
            if (error == FileTextSearch::Stopped)
                return; // its slot stays open: nothing after it is handed on
            std::optional<FoundEntry> entry;
            if (error != 0) {
                entry = foundEntry(FoundEntry::Kind::NotRead, std::move(job.path));
                entry->error = error;
                entry->failure = search.failure();
            } else if (match.found) {
                entry = foundEntry(FoundEntry::Kind::Match, std::move(job.path));
                entry->filePosition = match.filePosition;
                entry->textPosition = match.textPosition;
                entry->textLength = match.textLength;
            }
            std::lock_guard lock(mutex);
            // firstSlot may have moved during the search, so the index is worked out now: slot 12
            // with firstSlot 9 is order[3]. The slot is still there, as handOn() does not pass an
            // open one.
            Slot& slot = order[size_t(job.slot - firstSlot)];
            slot.done = true;
            slot.entry = std::move(entry);
            handOn();
        }
    }

    // Each thread runs `body`, then counts itself out.
    void launch(void (Shared::*body)(), const std::shared_ptr<Shared>& self) {
        // Counted before the thread exists and under the caller's lock, so finished() cannot see
        // zero while threads are still being started.
        ++running;
        pool.emplace_back([self, body] {
            (self.get()->*body)();
            std::lock_guard lock(self->mutex);
            --self->running;
        });
    }

    void stopAll() {
        // Taking the lock after setting the flag makes sure that a thread which tested it too
        // early is already asleep and gets the notification.
        stop = true;
        std::lock_guard lock(mutex);
        jobsWaiting.notify_all();
        roomWaiting.notify_all();
    }

    void join() {
        // Threads already joined are skipped, so wait() followed by the destructor works.
        for (std::thread& t : pool)
            if (t.joinable())
                t.join();
    }
};

FindInFilesRun::FindInFilesRun(FindInFilesRequest request, const CodePage& ansi, int threads)
    : shared_(std::make_shared<Shared>(std::move(request), ansi,
                                       threads > 0 ? threads : defaultThreadCount())) {}

FindInFilesRun::~FindInFilesRun() {
    // The order matters: joining first would wait for the whole search, and destroying threads not
    // joined would end the program.
    shared_->stopAll();
    shared_->join();
}

int FindInFilesRun::defaultThreadCount() {
    // hardware_concurrency() may return 0 when it does not know: 0 gives 1, 4 gives 4, 32 gives 8.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

void FindInFilesRun::start() {
    Shared& s = *shared_;
    std::lock_guard lock(s.mutex);
    // A run starts once; further calls do nothing, even after it has finished.
    if (!s.pool.empty())
        return;
    s.launch(&Shared::walk, shared_);
    if (!s.request.locateMode())
        for (int i = 0; i < s.threads; ++i)
            s.launch(&Shared::work, shared_);
}

// Only asks for the stop and returns; wait() or finished() tells when the threads are through.
void FindInFilesRun::stop() {
    shared_->stopAll();
}

bool FindInFilesRun::stopped() const {
    return shared_->stop;
}

bool FindInFilesRun::finished() const {
    std::lock_guard lock(shared_->mutex);
    // False before start() as well, when nothing is running yet.
    return !shared_->pool.empty() && shared_->running == 0;
}

void FindInFilesRun::wait() {
    shared_->join();
}

std::vector<FoundEntry> FindInFilesRun::take() {
    std::lock_guard lock(shared_->mutex);
    // Leaves an empty list behind, so repeated calls during a run each give only what was added
    // since the last.
    return std::exchange(shared_->ready, {});
}

std::vector<FoundEntry> findInFiles(const FindInFilesRequest& request, const CodePage& ansi,
                                    int threads) {
    FindInFilesRun run(request, ansi, threads);
    run.start();
    run.wait();
    return run.take();
}

} // namespace zentrel
