// The yardstick program: rangescan's dialogue over the baseline number tests.

#include "baseline.h"

#include <cstdio>

int main()
{
    int lower = 0;
    int upper = 0;
    std::printf("Please enter min value: ");
    std::fflush(stdout);
    const bool haveLower = std::scanf("%d", &lower) == 1;
    std::printf("Please enter max value: ");
    std::fflush(stdout);
    const bool haveUpper = std::scanf("%d", &upper) == 1;
    if (haveLower && haveUpper) {
        for (long long n = lower; n <= upper; ++n) {
            const int i = static_cast<int>(n);
            if (baseline::isFib(i) == 1 && baseline::isPrime(i) == 1) {
                std::printf("%d ", i);
            }
        }
    }
    std::printf("\n");
    return 0;
}
