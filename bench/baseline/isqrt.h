#ifndef BENCH_BASELINE_ISQRT_H
#define BENCH_BASELINE_ISQRT_H

#include <cmath>
#include <cstdint>

namespace baseline {

// An unsigned number below 2^128 as two 64-bit halves, with just the
// arithmetic that the integer square root needs, in standard C++.
struct Wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    friend bool operator==(const Wide&, const Wide&) = default;
    friend bool operator<(const Wide& a, const Wide& b)
    {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    }
};

inline Wide plus(Wide a, std::uint64_t b)
{
    const std::uint64_t low = a.low + b;
    return {a.high + (low < b ? 1U : 0U), low};
}

inline Wide minus(Wide a, std::uint64_t b) { return {a.high - (a.low < b ? 1U : 0U), a.low - b}; }

// The full product of two 64-bit numbers, by 32-bit halves unless both are
// below 2^32 and the product fits in 64 bits.
inline Wide times(std::uint64_t a, std::uint64_t b)
{
    if (((a | b) >> 32) == 0) {
        return {0, a * b};
    }
    const std::uint64_t mask = 0xFFFFFFFFU;
    const std::uint64_t ll = (a & mask) * (b & mask);
    const std::uint64_t lh = (a & mask) * (b >> 32);
    const std::uint64_t hl = (a >> 32) * (b & mask);
    const std::uint64_t hh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (ll >> 32) + (lh & mask) + (hl & mask);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & mask)};
}

// The integer square root of v < 2^66: the truncated double root, corrected
// in exact arithmetic in case rounding put it off by one.
inline std::uint64_t isqrt(Wide v)
{
    const double approximate = static_cast<double>(v.high) * 0x1p64 + static_cast<double>(v.low);
    auto r = static_cast<std::uint64_t>(std::sqrt(approximate));
    while (v < times(r, r)) {
        --r;
    }
    while (!(v < times(r + 1, r + 1))) {
        ++r;
    }
    return r;
}

} // namespace baseline

#endif
