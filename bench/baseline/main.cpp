// The yardstick program: rangescan's dialogue, and its reading of the bounds,
// over the baseline number tests.

#include "baseline.h"
#include "readBound.h"

#include <cstdio>
#include <optional>

int main()
{
    std::printf("Please enter min value: ");
    std::fflush(stdout);
    const std::optional<int> lower = readBound(stdin);
    std::printf("Please enter max value: ");
    std::fflush(stdout);
    const std::optional<int> upper = readBound(stdin);
    if (lower && upper) {
        for (long long n = *lower; n <= *upper; ++n) {
            const auto i = static_cast<int>(n);
            if (baseline::isFib(i) == 1 && baseline::isPrime(i) == 1) {
                std::printf("%d ", i);
            }
        }
    }
    std::printf("\n");
    return 0;
}
