/*
 * Tests primality by trial division up to the integer root; 2 and 3, with root 1, skip the loop.
 */
#include "baseline.h"

#include "isqrt.h"

namespace baseline {

int isPrime(int n)
{
    if (n <= 1) {
        return 0;
    }
    const auto bound = static_cast<int>(isqrt(Wide{0, static_cast<std::uint64_t>(n)}));
    for (int d = 2; d <= bound; ++d) {
        if (n % d == 0) {
            return 0;
        }
    }
    return 1;
}

} // namespace baseline
