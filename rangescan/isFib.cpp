#include "isFib.h"

#include "goldenWindow.h"

#include <cmath>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<int>::digits == 31, "int must be 32 bits");

namespace {

// The window test of goldenWindow.h, at the cost of one multiplication, one
// addition and one comparison; the sum wraps modulo 2^64.
bool nearFibonacci(int n) { return goldenProduct(n) + goldenWindow <= 2 * goldenWindow; }

// The Fibonacci identity for m = |n| > 20724 in 64-bit arithmetic: m is a
// Fibonacci number exactly when k^2 - 5m^2 is 4 or -4 for some whole k, and
// then k is the Lucas number L_j = m * sqrt(5) + 2 * psi^j, within 2 / 64079
// of m * sqrt(5). The double product m * sqrt(5) < 2^33 is off by less than
// 2^-18, so rounding it gives that k. For any k so found, |k - m * sqrt(5)|
// < 1 and k + m * sqrt(5) < 2^34, so |k^2 - 5m^2| < 2^34: that value is known
// exactly from its residue modulo 2^64, the only thing unsigned wrap-around
// computes.
[[gnu::noinline]] int isFibWide(std::uint32_t m)
{
    const auto k = static_cast<std::uint64_t>(std::llround(m * std::sqrt(5.0)));
    const std::uint64_t fiveSquares = std::uint64_t{5} * m * m;
    const std::uint64_t difference = k * k - fiveSquares;
    return difference == 4 || difference == 0 - std::uint64_t{4} ? 1 : 0;
}

// The residues modulo M (at most 64) that squares leave, as a mask of bits.
constexpr std::uint64_t squareResidues(unsigned m)
{
    std::uint64_t mask = 0;
    for (unsigned r = 0; r < m; ++r) {
        mask |= std::uint64_t{1} << (r * r % m);
    }
    return mask;
}
constexpr std::uint64_t squaresMod64 = squareResidues(64);
constexpr std::uint64_t squaresMod63 = squareResidues(63);

} // namespace

// A square leaves one of 12 residues modulo 64 and one of 16 modulo 63, so
// 19 in 20 other ints are turned away without the square root, whose
// truncation to int costs two control-word loads on x87.
int isPerfectSquare(int v)
{
    if (v < 0) {
        return 0;
    }
    const auto u = static_cast<std::uint32_t>(v);
    if (((squaresMod64 >> (u % 64)) & (squaresMod63 >> (u % 63)) & 1U) == 0) {
        return 0;
    }
    // For 0 <= v <= 2^31 - 1 the truncated double root is the exact integer
    // root (at most 46340), so r * r <= 2147395600 cannot overflow.
    const int r = static_cast<int>(std::sqrt(static_cast<double>(v)));
    return r * r == v ? 1 : 0;
}

namespace {

// The Fibonacci identity for |n| <= 20724, where 5n^2 + 4 is an int.
[[gnu::noinline]] int isFibNarrow(int n)
{
    const int q = n * n * 5;
    if (isPerfectSquare(q + 4) != 0) {
        return 1;
    }
    return isPerfectSquare(q - 4) != 0 ? 1 : 0;
}

} // namespace

// The walk asks about every number of its range, and all but a few in 10^5
// of them leave at the window test: the hints keep that path straight, and
// the rare paths, out of line, leave it without a stack frame (nor, where
// branch protection signs return addresses, a signature) in a tail call.
int isFib(int n)
{
    if (n >= -narrowLimit && n <= narrowLimit) [[unlikely]] {
        return isFibNarrow(n);
    }
    if (!nearFibonacci(n)) [[likely]] {
        return 0;
    }
    // |n| as unsigned, which also holds |INT_MIN| = 2^31.
    const auto m = n < 0 ? 0U - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    return isFibWide(m);
}
