#include "testThreads.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <string>

namespace {

// Sets TEST_THREADS to value, or removes it for nullptr.
void setThreads(const char* value)
{
#ifdef _WIN32
    ASSERT_EQ(_putenv_s("TEST_THREADS", value == nullptr ? "" : value), 0);
#else
    ASSERT_EQ(value == nullptr ? unsetenv("TEST_THREADS") : setenv("TEST_THREADS", value, 1), 0);
#endif
}

// TEST_THREADS, which a package build sets from its parallel=N, is the
// count; any other value leaves the processors that the test may run on.
TEST(TestThreads, GivenByTheEnvironment)
{
    const char* before = std::getenv("TEST_THREADS");
    const std::string kept = before == nullptr ? "" : before;
    setThreads(nullptr);
    const unsigned processors = testThreads();
    EXPECT_GE(processors, 1U);
    const struct {
        const char* value;
        unsigned threads;
    } rows[] = {
        {"3", 3},                  // parallel=3
        {"1", 1},                  // the fewest
        {"4096", 4096},            // the most
        {"0", processors},         // no threads at all
        {"4097", processors},      // beyond any machine's processors
        {"-2", processors},        // negative
        {"2x", processors},        // not a whole number
        {"", processors},          // empty
        {"010", 10},               // decimal, whatever its leading zeros
        {"0x8", processors},       // no base but ten
        {"8 ", processors},        // a blank after the digits
        {" 8", processors},        // a blank before them
        {"+8", processors},        // a sign
        {"99999", processors},     // five digits, beyond the most
        {"100000008", processors}, // more digits than are read
    };
    for (const auto& row : rows) {
        setThreads(row.value);
        EXPECT_EQ(testThreads(), row.threads) << "TEST_THREADS='" << row.value << "'";
    }
    setThreads(before == nullptr ? nullptr : kept.c_str());
}

// Without TEST_THREADS, the count follows the processors that the process
// may run on, not the machine's: narrowed to one, it is one.
TEST(TestThreads, FollowsTheProcessorsThatTheProcessMayUse)
{
    const char* before = std::getenv("TEST_THREADS");
    const std::string kept = before == nullptr ? "" : before;
    setThreads(nullptr);
#ifdef _WIN32
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    ASSERT_NE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system), 0);
    const DWORD_PTR lowest = process & (~process + 1);
    ASSERT_NE(SetProcessAffinityMask(GetCurrentProcess(), lowest), 0);
    EXPECT_EQ(testThreads(), 1U);
    EXPECT_NE(SetProcessAffinityMask(GetCurrentProcess(), process), 0);
#else
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::size_t first = 0;
    while (CPU_ISSET(first, &allowed) == 0) {
        ++first;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(testThreads(), 1U);
    EXPECT_EQ(sched_setaffinity(0, sizeof allowed, &allowed), 0);
#endif
    setThreads(before == nullptr ? nullptr : kept.c_str());
}

} // namespace
