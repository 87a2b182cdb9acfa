#ifndef RANGESCAN_GOLDENWINDOW_H
#define RANGESCAN_GOLDENWINDOW_H

#include <cstdint>
#include <limits>

// Largest |n| for which 5n^2 + 4 still fits in an int: 5 * 20724^2 + 4 is
// 2147420884, while 5 * 20725^2 is 2147628125. Beyond it isFib works in 64
// bits, and the window below holds for every Fibonacci number there.
inline constexpr int narrowLimit = 20724;

// A necessary condition for |n| > 20724 to be a Fibonacci number: n times
// goldenStep, modulo 2^64, lies within goldenWindow of 0.
//
// With phi the golden ratio and psi = -1/phi, F_k * phi = F_(k+1) - psi^k, so
// F_k / phi = F_k * (phi - 1) = F_(k-1) - psi^k: a whole number give or take
// phi^-k. The Fibonacci numbers above 20724 are F_23 = 28657 and later, and
// phi^23 = F_23 * phi + F_22 = 64079 + phi^-23 > 64079, so phi^-k < 1 / 64079.
//
// goldenStep = floor(2^64 / phi) = 2^64 / phi - e with 0 <= e < 1, so for
// m = F_k <= 2^31, m * goldenStep = 2^64 * F_(k-1) - 2^64 * psi^k - m * e:
// modulo 2^64 it lies within 2^64 / 64079 + 2^31 of 0. That is the window.
// n * goldenStep with n = -m is the negative of that modulo 2^64, and the
// window is symmetric, so the sign of n needs no attention. Only about 3 in
// 10^5 of all other numbers fall inside the window.
inline constexpr std::uint64_t goldenStep = 0x9E3779B97F4A7C15U; // 11400714819323198485
inline constexpr std::uint64_t goldenWindow =
    std::numeric_limits<std::uint64_t>::max() / 64079 + 1 + (1U << 31);

// n * goldenStep modulo 2^64: converting n to std::uint64_t gives n modulo
// 2^64, and the product wraps as unsigned arithmetic does.
constexpr std::uint64_t goldenProduct(int n) { return static_cast<std::uint64_t>(n) * goldenStep; }

#endif
