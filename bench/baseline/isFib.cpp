#include "baseline.h"

#include "isqrt.h"

namespace baseline {

namespace {

bool isSquare(Wide v)
{
    const std::uint64_t r = isqrt(v);
    return times(r, r) == v;
}

} // namespace

int isPerfectSquare(int v)
{
    return v >= 0 && isSquare(Wide{0, static_cast<std::uint64_t>(v)}) ? 1 : 0;
}

// n is a Fibonacci number (up to sign) exactly when 5n^2 + 4 or 5n^2 - 4 is a
// square. n^2 fits in 64 bits; 5n^2 + 4 may not, so that is formed in 128.
int isFib(int n)
{
    const std::int64_t wide = n;
    const auto square = static_cast<std::uint64_t>(wide * wide);
    const Wide q = plus(Wide{square >> 62, square << 2}, square); // 4n^2 + n^2
    return isSquare(plus(q, 4)) || (!(q < Wide{0, 4}) && isSquare(minus(q, 4))) ? 1 : 0;
}

} // namespace baseline
