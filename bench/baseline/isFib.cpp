#include "baseline.h"

#include "isqrt.h"

namespace baseline {

namespace {

bool isSquare(u128 v)
{
    const std::uint64_t r = isqrt(v);
    return u128{r} * r == v;
}

} // namespace

int isPerfectSquare(int v) { return v >= 0 && isSquare(static_cast<u128>(v)) ? 1 : 0; }

// n is a Fibonacci number (up to sign) exactly when 5n^2 + 4 or 5n^2 - 4 is a
// square. n^2 fits in 64 bits; 5n^2 + 4 may not, so that is formed in 128.
int isFib(int n)
{
    const std::int64_t wide = n;
    const u128 q = static_cast<u128>(wide * wide) * 5;
    return isSquare(q + 4) || (q >= 4 && isSquare(q - 4)) ? 1 : 0;
}

} // namespace baseline
