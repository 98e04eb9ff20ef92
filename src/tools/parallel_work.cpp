// Worker threads for long tool runs, watched from the calling thread.
#include "tools/parallel_work.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace zentrel {

int ParallelWork::threadCount() {
    // The count may be 0 when the library cannot tell it; the clamp then gives one thread.
    const unsigned cores = std::thread::hardware_concurrency();
    return int(std::clamp(cores, 1u, 8u));
}

bool ParallelWork::run(int count, const std::function<void(int task)>& task) {
    // Nothing resets stop_, so after a cancel or a failure each later run on this object returns
    // false here without starting a thread.
    if (stop_.load())
        return false;
    std::mutex mutex;
    std::condition_variable ended;
    std::atomic<int> next{0};
    int running = std::min(count, threadCount());
    std::exception_ptr failure;

    auto worker = [&] {
        // Workers draw task numbers from one shared counter, so a thread that gets short tasks
        // takes more of them.
        for (int t = next++; t < count; t = next++) {
            try {
                task(t);
            } catch (const Stopped&) {
                break;
            } catch (...) {
                const std::lock_guard<std::mutex> lock(mutex);
                if (!failure)
                    failure = std::current_exception();
                // Makes the other tasks unwind from a later step(), as a cancel does; only the
                // first exception is kept.
                stop_ = true;
                break;
            }
        }
        const std::lock_guard<std::mutex> lock(mutex);
        --running;
        ended.notify_all();
    };
    std::vector<std::thread> threads;
    const int started = running;
    threads.reserve(size_t(started));
    for (int i = 0; i < started; ++i)
        threads.emplace_back(worker);

    // The calling thread shows progress and asks about Esc between waits.
    std::unique_lock<std::mutex> lock(mutex);
    while (!ended.wait_for(lock, std::chrono::milliseconds(30), [&] { return running == 0; })) {
        // Released while painting, so that workers that finish meanwhile can take the mutex and
        // count themselves out.
        lock.unlock();
        if (percent_)
            run_.show(percent_());
        if (!stop_ && run_.cancelledNow())
            stop_ = true;
        lock.lock();
    }
    lock.unlock();
    for (std::thread& t : threads)
        t.join();
    // Rethrown only after the joins, because the workers use this function's locals by reference.
    if (failure)
        std::rethrow_exception(failure);
    return !stop_;
}

} // namespace zentrel
