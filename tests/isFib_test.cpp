#include "isFib.h"

#include "testEmulator.h"
#include "testThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Whether the tests run under qemu-user; wine runs a program's own
// instructions.
#ifdef _WIN32
constexpr bool underQemu = false;
#else
constexpr bool underQemu = testUnderEmulator;
#endif

struct Known {
    int n;
    int expected;
};

TEST(IsPerfectSquare, KnownValues)
{
    const Known table[] = {
        {0, 1},           // 0^2
        {1, 1},           // 1^2
        {2, 0},           //
        {4, 1},           // 2^2
        {2147395599, 0},  // 46340^2 - 1
        {2147395600, 1},  // 46340^2, the largest square that is an int
        {2147395601, 0},  // 46340^2 + 1
        {INT_MAX, 0},     // 2^31 - 1
        {-1, 0},          // negatives are no squares, and no root is taken
        {-4, 0},          //
        {INT_MIN, 0},     //
        {-31, 0},         // the negative nearest 0 whose residues modulo 64 and 63,
                          // as an unsigned 32-bit value, are those of squares
        {-2147483632, 0}, // INT_MIN + 16, the one nearest INT_MIN
    };
    for (const Known& row : table) {
        EXPECT_EQ(isPerfectSquare(row.n), row.expected) << "v = " << row.n;
    }
}

TEST(IsFib, KnownValues)
{
    const Known table[] = {
        {0, 1},           // 5*0 + 4 = 4
        {1, 1},           // 5*1 + 4 = 9
        {2, 1},           // 24 is no square, 16 is: the second check alone
        {4, 0},           // neither 84 nor 76
        {-13, 1},         // -n counts as n
        {-4, 0},          //
        {17711, 1},       // the largest Fibonacci number with 5n^2 + 4 an int
        {17712, 0},       //
        {20724, 0},       // the last argument of the narrow path
        {20725, 0},       // the first of the wide path
        {-20725, 0},      //
        {28657, 1},       // the first Fibonacci number on the wide path
        {-28657, 1},      //
        {46368, 1},       // n^2 no longer fits in an int
        {1134903170, 1},  // F45
        {1134903171, 0},  //
        {1836311903, 1},  // F46, the largest that is an int
        {-1836311903, 1}, //
        {1836311904, 0},  //
        {1920767766, 0},  // 5n^2 + 4 beyond 64 bits from here on
        {INT_MAX, 0},     //
        {INT_MIN, 0},     // |n| = 2^31
    };
    for (const Known& row : table) {
        EXPECT_EQ(isFib(row.n), row.expected) << "n = " << row.n;
    }
}

// Runs check(first, last) over [begin, end) cut into one slice per thread
// that the test may use.
template <typename Check> void inParallel(std::int64_t begin, std::int64_t end, Check check)
{
    const std::int64_t workers = testThreads();
    const std::int64_t slice = (end - begin + workers - 1) / workers;
    std::vector<std::thread> threads;
    for (std::int64_t first = begin; first < end; first += slice) {
        threads.emplace_back(check, first, std::min(first + slice, end));
    }
    for (std::thread& t : threads) {
        t.join();
    }
}

// The non-negative Fibonacci numbers that are ints, by plain addition.
std::vector<std::int64_t> fibonacciNumbers()
{
    std::vector<std::int64_t> fib{0, 1};
    while (fib[fib.size() - 1] + fib[fib.size() - 2] <= INT_MAX) {
        fib.push_back(fib[fib.size() - 1] + fib[fib.size() - 2]);
    }
    fib.erase(fib.begin() + 1); // 1 is listed once
    return fib;
}

// The ranges that isFib's check below covers whole under an emulator, each
// [first, last): every int where isFib takes its narrow path (|n| <= 20724,
// every value it gives isPerfectSquare) and a little beyond, and every int
// within 2^12 of each wider Fibonacci number and its negative (where the
// window lets numbers through to the wide identity, and near misses must be
// told apart). Every 41st int of all (2.4% of them) is checked besides: the
// window's rejections and its rare passers everywhere. Natively the check
// covers every int; under qemu-user that takes minutes of the processor (53
// to 147 s of two threads on s390x and arm64, against 5 s so), for code
// whose every operation these values reach.
std::vector<std::pair<std::int64_t, std::int64_t>>
emulatedRanges(const std::vector<std::int64_t>& fib)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges{{-21000, 21001}};
    for (const std::int64_t f : fib) {
        if (f > 21000) {
            ranges.emplace_back(f - 4096, f + 4097);
            ranges.emplace_back(-f - 4096, -f + 4097);
        }
    }
    return ranges;
}
constexpr std::int64_t emulatedStride = 41;

TEST(IsFib, ExhaustiveOverEveryInt)
{
    const std::vector<std::int64_t> fib = fibonacciNumbers();
    ASSERT_EQ(fib.size(), 46U);
    ASSERT_EQ(fib.back(), 1836311903);
    for (const std::int64_t f : fib) {
        EXPECT_EQ(isFib(static_cast<int>(f)), 1) << f;
        EXPECT_EQ(isFib(static_cast<int>(-f)), 1) << -f;
    }
    // Every int that isFib accepts is a Fibonacci number or the negative of
    // one: the wrong answers and the accepted ints among every STEPth int of
    // [FIRST, LAST), checked in parallel.
    const auto checked = [&fib](std::int64_t first, std::int64_t last, std::int64_t step) {
        std::atomic<std::int64_t> wrong{0};
        std::atomic<std::int64_t> hits{0};
        inParallel(0, (last - first + step - 1) / step, [&](std::int64_t from, std::int64_t to) {
            std::int64_t localWrong = 0;
            std::int64_t localHits = 0;
            for (std::int64_t i = from; i < to; ++i) {
                const std::int64_t n = first + i * step;
                const int got = isFib(static_cast<int>(n));
                if (got != 0) {
                    const bool right =
                        got == 1 && std::binary_search(fib.begin(), fib.end(), n < 0 ? -n : n);
                    localWrong += right ? 0 : 1;
                    ++localHits;
                }
            }
            wrong += localWrong;
            hits += localHits;
        });
        return std::pair<std::int64_t, std::int64_t>{wrong.load(), hits.load()};
    };
    if (!underQemu) {
        // With the 91 accepted above, there must be exactly 91 of them.
        const auto [wrong, hits] = checked(INT_MIN, std::int64_t{INT_MAX} + 1, 1);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(hits, 91); // 46 values and the negatives of the 45 non-zero ones
        return;
    }
    // The ranges hold each of the 91 once.
    std::int64_t hits = 0;
    for (const auto& [first, last] : emulatedRanges(fib)) {
        const auto [rangeWrong, rangeHits] = checked(first, last, 1);
        EXPECT_EQ(rangeWrong, 0) << "in [" << first << ", " << last << ")";
        hits += rangeHits;
    }
    EXPECT_EQ(hits, 91);
    // The stride's grid holds those of the 91 that lie on it.
    std::int64_t onGrid = 0;
    for (const std::int64_t f : fib) {
        const bool positive = (f - INT_MIN) % emulatedStride == 0;
        const bool negative = f != 0 && (-f - INT_MIN) % emulatedStride == 0;
        onGrid += (positive ? 1 : 0) + (negative ? 1 : 0);
    }
    const auto [strideWrong, strideHits] =
        checked(INT_MIN, std::int64_t{INT_MAX} + 1, emulatedStride);
    EXPECT_EQ(strideWrong, 0);
    EXPECT_EQ(strideHits, onGrid);
}

// Under an emulator this test takes minutes of the processor (133 s of two
// threads on s390x, 1 in 20 of its calls taking a software double root).
// isFib's exhaustive test above checks isPerfectSquare on the target at every
// value that the program gives it (5n^2 + 4 and 5n^2 - 4 for |n| <= 20724): a
// wrong answer there is a wrong isFib. The native runs check every other int.
TEST(IsPerfectSquare, ExhaustiveOverEveryNonNegativeInt)
{
    if (underQemu) {
        GTEST_SKIP() << "under qemu, isFib's exhaustive test checks every value that the program "
                        "gives isPerfectSquare";
    }
    std::atomic<std::int64_t> wrong{0};
    inParallel(0, std::int64_t{INT_MAX} + 1, [&](std::int64_t first, std::int64_t last) {
        // The integer root by counting up, no square root involved.
        std::int64_t root = 0;
        while ((root + 1) * (root + 1) <= first) {
            ++root;
        }
        std::int64_t localWrong = 0;
        for (std::int64_t v = first; v < last; ++v) {
            while ((root + 1) * (root + 1) <= v) {
                ++root;
            }
            const int expected = root * root == v ? 1 : 0;
            localWrong += isPerfectSquare(static_cast<int>(v)) != expected ? 1 : 0;
        }
        wrong += localWrong;
    });
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
