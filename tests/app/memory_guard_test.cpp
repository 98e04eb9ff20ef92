// The memory guard of whole-text operations: failed allocations become error 7, and the
// address space left under the process's limit.
#include "base/error_text.h"
#include "base/memory_guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace zentrel;

namespace {
volatile char sink = 0; // keeps an allocation from being optimised away
} // namespace

TEST(MemoryGuard, FailedAllocationsAreErrorSevenAndOtherFailuresPassThrough) {
    bool ran = false;
    EXPECT_EQ(runGuardingMemory([&] { ran = true; }), 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(runGuardingMemory([] { throw std::bad_alloc(); }), error::OutOfMemory);
    EXPECT_EQ(
        runGuardingMemory([] { std::vector<int>().reserve(std::vector<int>().max_size() + 1); }),
        error::OutOfMemory);
    EXPECT_THROW(runGuardingMemory([] { throw std::runtime_error("not memory"); }),
                 std::runtime_error);
}

// Under a limit (as `ulimit -v` sets one) what does not fit is refused before it runs, and an
// allocation beyond it is caught. In a child process: the limit cannot be lifted again.
TEST(MemoryGuard, AddressSpaceLimitIsHonouredUpFrontAndCaughtInside) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer's allocator ends the process instead of failing";
#endif
    EXPECT_TRUE(addressSpaceFor(qint64(1) << 40)) << "no limit: anything fits up front";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = rlim_t(512) << 20;
        bool ran = false;
        const bool ok =
            ::setrlimit(RLIMIT_AS, &limit) == 0 && addressSpaceFor(16 << 20) &&
            !addressSpaceFor(qint64(600) << 20) &&
            runGuardingMemory(qint64(600) << 20, [&] { ran = true; }) == error::OutOfMemory &&
            !ran && runGuardingMemory([] {
                        std::vector<char> v(size_t(1) << 30, 'x');
                        sink = v[size_t(1) << 29];
                    }) == error::OutOfMemory;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
