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

// m mod 46368 by two multiplications, since a compiler may emit a division
// for code it thinks runs once: the low 64 bits of c * m, c = ceil(2^64 /
// 46368), are the fraction m / 46368 (mod 1) with a 64-bit precision that is
// exact for every 32-bit m, and that fraction times 46368 has the remainder as
// its integer part (Lemire, Kaser and Kurz, "Faster remainder by direct
// computation", 2019).
std::uint32_t residue(std::uint32_t m)
{
    constexpr std::uint64_t c = UINT64_MAX / residueModulus + 1;
    const std::uint64_t fraction = c * m;
    return static_cast<std::uint32_t>((Wide{fraction} * residueModulus) >> 64);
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
