#include "isFib.h"

#include "testEmulator.h"
#include "testThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <thread>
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
        {0, 1},          // 0^2
        {1, 1},          // 1^2
        {2, 0},          //
        {4, 1},          // 2^2
        {2147395599, 0}, // 46340^2 - 1
        {2147395600, 1}, // 46340^2, the largest square that is an int
        {2147395601, 0}, // 46340^2 + 1
        {INT_MAX, 0},    // 2^31 - 1
        {-1, 0},         // negatives are no squares, and no root is taken
        {-4, 0},         //
        {INT_MIN, 0},    //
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
    // one; with the 91 accepted above, there must be exactly 91 of them.
    std::atomic<std::int64_t> wrong{0};
    std::atomic<std::int64_t> hits{0};
    inParallel(INT_MIN, std::int64_t{INT_MAX} + 1, [&](std::int64_t first, std::int64_t last) {
        std::int64_t localWrong = 0;
        std::int64_t localHits = 0;
        for (std::int64_t n = first; n < last; ++n) {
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
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(hits.load(), 91); // 46 values and the negatives of the 45 non-zero ones
}

// Under an emulator a double root takes the emulator's software floating
// point, and this test takes minutes of the processor there. isFib's
// exhaustive test above checks isPerfectSquare on the target at every value
// that the program gives it (5n^2 + 4 and 5n^2 - 4 for |n| <= 20724): a wrong
// answer there is a wrong isFib. The native runs check every other int.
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
