// Arbitrary 32-bit values through isFib, isPerfectSquare and isPrime, each
// checked against a reference that shares no method with it.

#include "isFib.h"
#include "isPrime.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The Fibonacci numbers that are ints, by plain addition.
const std::vector<std::int64_t>& fibonacci()
{
    static const std::vector<std::int64_t> numbers = [] {
        std::vector<std::int64_t> f{0, 1, 2};
        while (f[f.size() - 1] + f[f.size() - 2] <= INT_MAX) {
            f.push_back(f[f.size() - 1] + f[f.size() - 2]);
        }
        return f;
    }();
    return numbers;
}

// Integer square root by bisection, no floating point.
bool referenceSquare(std::int64_t v)
{
    if (v < 0) {
        return false;
    }
    std::int64_t low = 0;
    std::int64_t high = 46341; // 46341^2 > INT_MAX
    while (low < high) {
        const std::int64_t mid = (low + high + 1) / 2;
        if (mid * mid <= v) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low * low == v;
}

std::uint64_t powMod(std::uint64_t base, std::uint64_t exponent, std::uint64_t m)
{
    std::uint64_t result = 1;
    base %= m;
    for (; exponent != 0; exponent >>= 1) {
        if ((exponent & 1) != 0) {
            result = result * base % m;
        }
        base = base * base % m;
    }
    return result;
}

// Miller-Rabin with the bases 2, 3, 5 and 7, which is exact below 3215031751,
// hence for every int; products of residues below 2^31 fit in 64 bits.
bool referencePrime(std::int64_t n)
{
    if (n < 2) {
        return false;
    }
    for (const std::int64_t p : {2, 3, 5, 7}) {
        if (n % p == 0) {
            return n == p;
        }
    }
    const auto m = static_cast<std::uint64_t>(n);
    std::uint64_t d = m - 1;
    int twos = 0;
    for (; d % 2 == 0; d /= 2) {
        ++twos;
    }
    for (const std::uint64_t a : {2U, 3U, 5U, 7U}) {
        std::uint64_t x = powMod(a, d, m);
        if (x == 1 || x == m - 1) {
            continue;
        }
        bool witness = true;
        for (int i = 1; i < twos && witness; ++i) {
            x = x * x % m;
            witness = x != m - 1;
        }
        if (witness) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        std::int32_t n = 0;
        std::memcpy(&n, data + i, 4);
        const std::int64_t magnitude = n < 0 ? -std::int64_t{n} : std::int64_t{n};
        const bool fib = std::binary_search(fibonacci().begin(), fibonacci().end(), magnitude);
        if (isFib(n) != (fib ? 1 : 0) || isPerfectSquare(n) != (referenceSquare(n) ? 1 : 0) ||
            isPrime(n) != (referencePrime(n) ? 1 : 0)) {
            std::abort();
        }
    }
    return 0;
}
