#include "isFib.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<int>::digits == 31, "int must be 32 bits");

namespace {

__extension__ using Wide = unsigned __int128;

// Largest |n| for which 5n^2 + 4 still fits in an int: 5 * 20724^2 + 4 is
// 2147420884, while 5 * 20725^2 is 2147628125.
constexpr int narrowLimit = 20724;

// 1 when v is a perfect square; v < 5 * 2^62 + 8, so its root is below 2^33.
// The double root of such a v is within one of the integer root (the relative
// errors of rounding v and of the root are 2^-53 each, far below 1 / 2^33),
// so the two corrections run at most once.
bool isWideSquare(Wide v)
{
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(v)));
    while (Wide{r} * r > v) {
        --r;
    }
    while (Wide{r + 1} * (r + 1) <= v) {
        ++r;
    }
    return Wide{r} * r == v;
}

// Taken modulo F24 = 46368, the Fibonacci numbers repeat with period 48 and
// hit only 33 residues; a number with any other residue is no Fibonacci number.
// This rejects all but 0.07% of the numbers before any root is taken.
constexpr std::uint32_t residueModulus = 46368;
constexpr auto fibonacciResidues = [] {
    std::array<std::uint64_t, (residueModulus + 63) / 64> bits{};
    std::uint32_t a = 0;
    std::uint32_t b = 1;
    do {
        bits[a / 64] |= std::uint64_t{1} << (a % 64);
        const std::uint32_t next = (a + b) % residueModulus;
        a = b;
        b = next;
    } while (a != 0 || b != 1);
    return bits;
}();

// m mod 46368 without a division, which a compiler may emit for code it
// thinks runs once. 46368 = 32 * 1449, and floor(m / 46368) is floor(x / 1449)
// for x = floor(m / 32) < 2^27. With c = ceil(2^35 / 1449) = 23712725, c * 1449
// exceeds 2^35 by 157, so x * c / 2^35 overshoots x / 1449 by x * 157 /
// (1449 * 2^35), which stays below 1 / 1449 for every x < 2^35 / 157 (about
// 2.2 * 10^8): the floor is exact.
static_assert(residueModulus == 32 * 1449 && 23712725ULL * 1449 - (1ULL << 35) == 157 &&
              (1ULL << 27) * 157 < (1ULL << 35));

std::uint32_t residue(std::uint32_t m)
{
    const std::uint64_t quotient = ((std::uint64_t{m} >> 5) * 23712725U) >> 35;
    return m - static_cast<std::uint32_t>(quotient) * residueModulus;
}

bool hasFibonacciResidue(std::uint32_t m)
{
    const std::uint32_t r = residue(m);
    return ((fibonacciResidues[r / 64] >> (r % 64)) & 1U) != 0;
}

// The Fibonacci identity for |n| = m > 20724, in 128-bit arithmetic: 5m^2 + 4
// exceeds even 64 bits for m > 1920767766, and m^2 > 16 keeps 5m^2 - 4 positive.
int isFibWide(std::uint32_t m)
{
    if (!hasFibonacciResidue(m)) {
        return 0;
    }
    const Wide q = Wide{m} * m * 5;
    return isWideSquare(q + 4) || isWideSquare(q - 4) ? 1 : 0;
}

} // namespace

int isPerfectSquare(int v)
{
    if (v < 0) {
        return 0;
    }
    // For 0 <= v <= 2^31 - 1 the truncated double root is the exact integer
    // root (at most 46340), so r * r <= 2147395600 cannot overflow.
    const int r = static_cast<int>(std::sqrt(static_cast<double>(v)));
    return r * r == v ? 1 : 0;
}

int isFib(int n)
{
    if (n >= -narrowLimit && n <= narrowLimit) {
        const int q = n * n * 5;
        if (isPerfectSquare(q + 4) != 0) {
            return 1;
        }
        return isPerfectSquare(q - 4) != 0 ? 1 : 0;
    }
    // |n| as unsigned, which also holds |INT_MIN| = 2^31.
    const auto m = n < 0 ? 0U - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    return isFibWide(m);
}
