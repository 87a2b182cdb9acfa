#include "isPrime.h"

#include <cmath>

int isPrime(int n)
{
    if (n <= 1) {
        return 0;
    }
    // For 2 <= n <= 2^31 - 1 the truncated double root is the exact integer
    // root: a non-square's root lies at least 1/(2 * 46341) below the next
    // integer, far above double spacing there, and a square's root is exact.
    // A composite n has a divisor no larger than that root, at most 46340.
    const int bound = static_cast<int>(std::sqrt(static_cast<double>(n)));
    for (int d = 2; d <= bound; ++d) {
        if (n % d == 0) {
            return 0;
        }
    }
    return 1;
}
