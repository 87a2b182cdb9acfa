#include "testThreads.h"

#include <gtest/gtest.h>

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
        {"3", 3},             // parallel=3
        {"1", 1},             // the fewest
        {"4096", 4096},       // the most
        {"0", processors},    // no threads at all
        {"4097", processors}, // beyond any machine's processors
        {"-2", processors},   // negative
        {"2x", processors},   // not a whole number
        {"", processors},     // empty
    };
    for (const auto& row : rows) {
        setThreads(row.value);
        EXPECT_EQ(testThreads(), row.threads) << "TEST_THREADS='" << row.value << "'";
    }
    setThreads(before == nullptr ? nullptr : kept.c_str());
}

} // namespace
