#include "walkRange.h"

#include "buildsHere.h"
#include "goldenWindow.h"
#include "isFib.h"
#include "isPrime.h"
#include "programSetup.h"
#include "readRest.h"
#include "scanBlocks.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int intMax = INT_MAX;
constexpr int intMin = INT_MIN;

// What a walk of range writes, with the processor's widest block scan or
// the one given: each hit with its blank, nothing else.
std::string walked(const Range& range, ScanBlocks scan = widestScanBlocks())
{
    std::FILE* out = scratchFile();
    EXPECT_NE(out, nullptr);
    if (out == nullptr) {
        return {};
    }
    EXPECT_TRUE(walkRange(range, out, scan));
    return takeText(out);
}

// The walk without blocks: each number in turn through both tests.
std::string walkedOneByOne(const Range& range)
{
    std::string hits;
    for (std::int64_t n = range.first; n <= range.last; ++n) {
        const auto i = static_cast<int>(n);
        if (isFib(i) == 1 && isPrime(i) == 1) {
            hits += std::to_string(i) + ' ';
        }
    }
    return hits;
}

// Ranges whose two ends each fall at every offset of a block from a centre:
// first = centre - a, last = centre + b for a, b from 0 to a block and 2.
std::vector<Range> aroundCentre(int centre)
{
    std::vector<Range> ranges;
    for (int a = 0; a <= blockSize + 2; ++a) {
        for (int b = 0; b <= blockSize + 2; ++b) {
            if (static_cast<std::int64_t>(centre) - a >= INT_MIN &&
                static_cast<std::int64_t>(centre) + b <= INT_MAX) {
                ranges.push_back({centre - a, centre + b});
            }
        }
    }
    return ranges;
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

// Each build of the block scan walks as the walk without blocks does, on
// ranges whose ends fall at every offset of a block: around Fibonacci
// primes of the wide path, where the filter stops; around the ends of the
// narrow path on either side of 0, where blocks give way to single numbers;
// across 0; around INT_MIN and up to INT_MAX; and a few long ranges.
TEST(WalkRange, EveryBuildWalksAsOneByOne)
{
    std::vector<Range> ranges;
    for (const int centre : {28657, 514229, 433494437, -28657, -433494437, narrowLimit,
                             narrowLimit + 1, -narrowLimit, -narrowLimit - 1, 0}) {
        const std::vector<Range> around = aroundCentre(centre);
        ranges.insert(ranges.end(), around.begin(), around.end());
    }
    for (int a = 0; a <= 2 * blockSize + 6; ++a) {
        ranges.push_back({INT_MIN, INT_MIN + a});
        ranges.push_back({intMax - a, intMax});
    }
    ranges.push_back({-1000000, 1000000});              // the narrow path inside blocks
    ranges.push_back({433494437 - 5000000, 433494437}); // ends at a hit
    ranges.push_back({intMax - 3000000, intMax});       // whole blocks up to INT_MAX
    ranges.push_back({intMin, intMin + 3000000});       // from INT_MIN
    std::vector<std::string> expected;
    expected.reserve(ranges.size());
    for (const Range& range : ranges) {
        expected.push_back(walkedOneByOne(range));
    }
    for (const BlockScan& build : buildsHere()) {
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            ASSERT_EQ(walked(ranges[i], build.scan), expected[i])
                << build.width << ": " << ranges[i].first << ".." << ranges[i].last;
        }
    }
}

// Every int, at each build: the ten Fibonacci primes that are ints.
TEST(WalkRange, EveryIntAtEveryBuild)
{
    for (const BlockScan& build : buildsHere()) {
        EXPECT_EQ(walked({intMin, intMax}, build.scan),
                  "2 3 5 13 89 233 1597 28657 514229 433494437 ")
            << build.width;
        EXPECT_EQ(walked({intMax, intMax}, build.scan), "") << build.width;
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
