#ifndef BENCH_BASELINE_ISQRT_H
#define BENCH_BASELINE_ISQRT_H

#include <cmath>
#include <cstdint>

namespace baseline {

__extension__ using u128 = unsigned __int128;

// The integer square root of v < 2^66: the truncated double root, corrected
// in exact arithmetic in case rounding put it off by one.
inline std::uint64_t isqrt(u128 v)
{
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(v)));
    while (u128{r} * r > v) {
        --r;
    }
    while (u128{r + 1} * (r + 1) <= v) {
        ++r;
    }
    return r;
}

} // namespace baseline

#endif
