// Catching failed allocations of whole-text operations, and the address space left.
#include "base/memory_guard.h"

#include "base/error_text.h"

#include <QFile>

#include <new>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace zentrel {

int runGuardingMemory(const std::function<void()>& operation) {
    try {
        operation();
        return 0;
    } catch (const std::bad_alloc&) {
        return error::OutOfMemory;
    } catch (const std::length_error&) { // a container asked for more than it can hold
        return error::OutOfMemory;
    }
}

int runGuardingMemory(qint64 bytes, const std::function<void()>& operation) {
    if (!addressSpaceFor(bytes))
        return error::OutOfMemory;
    return runGuardingMemory(operation);
}

bool addressSpaceFor(qint64 bytes) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return true;
    // The first number of statm is the mapped size in pages.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return true;
    bool ok = false;
    const qint64 pages = statm.readLine().split(' ').value(0).toLongLong(&ok);
    if (!ok)
        return true;
    const qint64 mapped = pages * qint64(::sysconf(_SC_PAGESIZE));
    return bytes <= qint64(limit.rlim_cur) - mapped;
}

} // namespace zentrel
