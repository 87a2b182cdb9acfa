#include "scanBlocks.h"

#include "buildsHere.h"
#include "goldenWindow.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint64_t half = std::uint64_t{1} << 49;

// The filter as a plain comparison: the product, as a signed 64-bit value
// (modulo 2^64), from -2^49 up to but not including 2^49.
bool inFilter(std::uint64_t product)
{
    const auto p = static_cast<std::int64_t>(product);
    return p >= -static_cast<std::int64_t>(half) && p < static_cast<std::int64_t>(half);
}

// What scanBlocks must give, one number at a time.
std::uint32_t expectedClear(std::uint64_t product, std::uint32_t blocks)
{
    for (std::uint32_t block = 0; block < blocks; ++block) {
        for (int k = 0; k < blockSize; ++k) {
            if (inFilter(product)) {
                return block;
            }
            product += goldenStep;
        }
    }
    return blocks;
}

// The non-negative Fibonacci numbers above 20724 that are ints.
std::vector<int> wideFibonacci()
{
    std::vector<int> wide;
    for (std::int64_t a = 0, b = 1; b <= INT_MAX; b += a, a = b - a) {
        if (b > narrowLimit) {
            wide.push_back(static_cast<int>(b));
        }
    }
    return wide;
}

TEST(ScanBlocks, PortableBuildIsLastAndRunsEverywhere)
{
    ASSERT_FALSE(blockScans().empty());
    EXPECT_STREQ(blockScans().back().width, "portable");
    EXPECT_TRUE(blockScans().back().runsHere());
}

// Products at each edge of the filter, in each lane of each of three
// blocks; every other lane's product comes from the first, as the walk
// gives them, and the plain comparison says where the scan must stop.
TEST(ScanBlocks, FilterEdgesInEveryLane)
{
    const struct {
        std::uint64_t product;
        const char* what;
    } edges[] = {
        {0 - half, "2^49 below 0, the filter's first product"},
        {0 - half - 1, "just below the filter"},
        {half - 1, "the filter's last product"},
        {half, "just above the filter"},
        {0, "0 itself"},
    };
    for (const BlockScan& build : buildsHere()) {
        for (const auto& edge : edges) {
            for (std::uint32_t lane = 0; lane < 3 * blockSize; ++lane) {
                const std::uint64_t first = edge.product - lane * goldenStep;
                EXPECT_EQ(build.scan(first, 3), expectedClear(first, 3))
                    << build.width << ": " << edge.what << " at number " << lane << " of 3 blocks";
            }
        }
        EXPECT_EQ(build.scan(0, 0), 0U) << build.width << ": no block at all";
    }
}

// No block that holds a Fibonacci number beyond the narrow path, or its
// negative, is passed over, whichever of the block's numbers it is.
TEST(ScanBlocks, StopsAtEveryWideFibonacciNumber)
{
    const std::vector<int> wide = wideFibonacci();
    ASSERT_EQ(wide.size(), 24U); // F23 = 28657 to F46 = 1836311903
    for (const BlockScan& build : buildsHere()) {
        for (const int f : wide) {
            for (const int sign : {1, -1}) {
                for (int lane = 0; lane < blockSize; ++lane) {
                    const std::uint64_t product = goldenProduct(sign * f - lane - 2 * blockSize);
                    const std::uint32_t clear = build.scan(product, 4);
                    EXPECT_LE(clear, 2U) << build.width << ": " << sign * f << " as number " << lane
                                         << " of the third of four blocks";
                    EXPECT_EQ(clear, expectedClear(product, 4)) << build.width << ": " << sign * f;
                }
            }
        }
    }
}

// Long runs of blocks, as the walk scans them, against the plain
// comparison: every block where a scan stops, from each of a few starts.
TEST(ScanBlocks, LongRunsAgreeWithThePlainFilter)
{
    constexpr std::uint32_t blocks = 1U << 16;
    for (const BlockScan& build : buildsHere()) {
        for (const int start : {INT_MIN, -1000000000, 21000, 1836311903 - 1000000}) {
            std::uint64_t product = goldenProduct(start);
            std::uint32_t left = blocks;
            std::uint32_t stops = 0;
            while (left > 0) {
                const std::uint32_t clear = build.scan(product, left);
                ASSERT_EQ(clear, expectedClear(product, left)) << build.width << " from " << start;
                product += clear * (blockSize * goldenStep);
                left -= clear;
                if (left > 0) {
                    ++stops;
                    product += blockSize * goldenStep;
                    --left;
                }
            }
            // About 1 in 2^14 numbers passes the filter: some 128 stops.
            EXPECT_GT(stops, 64U) << build.width << " from " << start;
            EXPECT_LT(stops, 256U) << build.width << " from " << start;
        }
    }
}

} // namespace
