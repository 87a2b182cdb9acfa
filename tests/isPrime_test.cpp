#include "isPrime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

struct Known {
    int n;
    int expected;
};

TEST(IsPrime, KnownValues)
{
    const Known table[] = {
        {INT_MIN, 0},    // most negative int: every n <= 1 is rejected
        {-7, 0},         // the negative of a prime is no prime
        {0, 0},          //
        {1, 0},          //
        {2, 1},          // bound 1: no division at all
        {3, 1},          // bound 1: no division at all
        {4, 0},          // the bound 2 itself divides
        {25, 0},         // the bound 5 is tried, so a prime's square is rejected
        {97, 1},         // bound 9, no divisor up to it
        {433494437, 1},  // a Fibonacci prime
        {1836311903, 0}, // a Fibonacci number: 139 * 461 * 28657
        {2147117569, 0}, // 46337^2: only the bound itself divides it
        {2147395600, 0}, // 46340^2, the largest square below 2^31
        {2147483629, 1}, // the largest prime but one below 2^31
        {2147483646, 0}, // even
        {INT_MAX, 1},    // 2^31 - 1, a Mersenne prime: 46339 divisions
    };
    for (const Known& row : table) {
        EXPECT_EQ(isPrime(row.n), row.expected) << "n = " << row.n;
    }
}

// Sieve of Eratosthenes over [low, low + count), low >= 2, by the primes up to
// the square root of its end: an independent reference for trial division.
std::vector<bool> sieve(std::int64_t low, std::int64_t count)
{
    std::vector<bool> prime(static_cast<std::size_t>(count), true);
    for (std::int64_t p = 2; p * p < low + count; ++p) {
        const std::int64_t first = std::max((low + p - 1) / p * p, p * p);
        for (std::int64_t m = first; m < low + count; m += p) {
            prime[static_cast<std::size_t>(m - low)] = false;
        }
    }
    return prime;
}

void expectMatchesSieve(std::int64_t low, std::int64_t count)
{
    const std::vector<bool> prime = sieve(low, count);
    for (std::int64_t i = 0; i < count; ++i) {
        const int n = static_cast<int>(low + i);
        ASSERT_EQ(isPrime(n), prime[static_cast<std::size_t>(i)] ? 1 : 0) << "n = " << n;
    }
}

TEST(IsPrime, AgreesWithSieveBelowOneMillion)
{
    expectMatchesSieve(2, 1000000 - 2);
    int primes = 0;
    for (int n = 0; n < 1000000; ++n) {
        primes += isPrime(n);
    }
    EXPECT_EQ(primes, 78498); // pi(10^6)
}

// The walk asks isPrime only about the numbers that isFib passes: every
// Fibonacci int, each checked against trial division by every odd number up
// to its root. Ten are primes, the hits of the walk 0..INT_MAX.
TEST(IsPrime, EveryFibonacciInt)
{
    const auto byTrialDivision = [](std::int64_t n) {
        if (n < 2 || (n % 2 == 0 && n != 2)) {
            return 0;
        }
        for (std::int64_t d = 3; d * d <= n; d += 2) {
            if (n % d == 0) {
                return 0;
            }
        }
        return 1;
    };
    std::vector<int> primes;
    for (std::int64_t a = 0, b = 1; a <= INT_MAX; b += a, a = b - a) {
        const int n = static_cast<int>(a);
        EXPECT_EQ(isPrime(n), byTrialDivision(a)) << "n = " << n;
        if (isPrime(n) == 1) {
            primes.push_back(n);
        }
    }
    EXPECT_EQ(primes, (std::vector<int>{2, 3, 5, 13, 89, 233, 1597, 28657, 514229, 433494437}));
}

TEST(IsPrime, AgreesWithSieveAtTheTopOfTheRange)
{
    // The last 20000 ints, where the divisor bound reaches 46340.
    expectMatchesSieve(std::int64_t{INT_MAX} - 19999, 20000);
}

} // namespace
