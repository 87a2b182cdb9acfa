#include "walkRange.h"

#include "programSetup.h"
#include "readRest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

constexpr int intMax = INT_MAX;
constexpr int intMin = INT_MIN;

// What a walk of range writes: each hit with its blank, nothing else.
std::string walked(const Range& range)
{
    std::FILE* out = scratchFile();
    EXPECT_NE(out, nullptr);
    if (out == nullptr) {
        return {};
    }
    EXPECT_TRUE(walkRange(range, out));
    return takeText(out);
}

TEST(WalkRange, KnownRanges)
{
    const struct {
        Range range;
        const char* written;
    } rows[] = {
        {{1, 100}, "2 3 5 13 89 "},             // the README's example
        {{-10, 10}, "2 3 5 "},                  // negative Fibonacci numbers are no primes
        {{13, 13}, "13 "},                      // a range of one hit
        {{14, 88}, ""},                         // 21, 34 and 55: Fibonacci numbers, no primes
        {{0, 1}, ""},                           // Fibonacci numbers below 2
        {{89, 233}, "89 233 "},                 // both ends are hits
        {{90, 232}, ""},                        // just inside two hits
        {{intMin, intMin + 100}, ""},           // the lowest ints
        {{433494437, 433494437}, "433494437 "}, // the largest Fibonacci prime int
        {{intMax - 100, intMax}, ""},           // ends at INT_MAX without stepping past it
        {{intMax, intMax}, ""},                 // the one number INT_MAX
    };
    for (const auto& row : rows) {
        EXPECT_EQ(walked(row.range), row.written) << row.range.first << ".." << row.range.last;
    }
}

// Each hit reaches the file as it is found, flushed on the stream that the
// walk writes to, after its own write: a file opened a second time holds
// every hit while the walk's stream, fully buffered, is still open.
TEST(WalkRange, FlushesEachHit)
{
    const std::string path = testing::TempDir() + "walkRange_flush";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    static char buffer[1 << 16];
    EXPECT_EQ(std::setvbuf(out, buffer, _IOFBF, sizeof buffer), 0);
    const struct {
        Range range;
        const char* reached; // what the second reader sees after the walk
    } rows[] = {
        {{1, 100}, "2 3 5 13 89 "},       // the last hit of a range too
        {{90, 232}, "2 3 5 13 89 "},      // a walk without a hit adds nothing
        {{233, 233}, "2 3 5 13 89 233 "}, // a second walk on the same stream
    };
    for (const auto& row : rows) {
        EXPECT_TRUE(walkRange(row.range, out));
        std::FILE* reader = std::fopen(path.c_str(), "rb");
        EXPECT_NE(reader, nullptr);
        if (reader != nullptr) {
            EXPECT_EQ(readRest(reader), row.reached) << row.range.first << ".." << row.range.last;
            EXPECT_EQ(std::fclose(reader), 0);
        }
    }
    EXPECT_EQ(std::fclose(out), 0);
    EXPECT_EQ(std::remove(path.c_str()), 0);
}

// A write that fails ends the walk with false; a walk without a hit writes
// nothing, so it cannot fail.
TEST(WalkRange, FailedWrite)
{
    if (onWindows) {
        GTEST_SKIP() << "Windows's C runtime takes writes to a read-only stream and fails "
                        "only its close; the process tests fail writes there instead";
    }
    std::FILE* readOnly = std::fopen(nullDevice, "r");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(walkRange({1, 100}, readOnly));
    EXPECT_TRUE(walkRange({14, 88}, readOnly));
    EXPECT_EQ(std::fclose(readOnly), 0);
}

} // namespace
