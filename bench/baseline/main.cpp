// The yardstick program: rangescan's dialogue, and its reading of the bounds,
// over the baseline number tests.

#include "baseline.h"
#include "readBound.h"

#include <cstdio>

int main()
{
    // A yardstick whose prompt cannot be written has nothing to time.
    std::printf("Please enter min value: ");
    if (std::fflush(stdout) != 0) {
        return 1;
    }
    const BoundRead lower = readBound(stdin);
    std::printf("Please enter max value: ");
    if (std::fflush(stdout) != 0) {
        return 1;
    }
    const BoundRead upper = readBound(stdin);
    if (lower.outcome == BoundRead::Outcome::number &&
        upper.outcome == BoundRead::Outcome::number) {
        for (long long n = lower.value; n <= upper.value; ++n) {
            const auto i = static_cast<int>(n);
            if (baseline::isFib(i) == 1 && baseline::isPrime(i) == 1) {
                std::printf("%d ", i);
            }
        }
    }
    std::printf("\n");
    return 0;
}
