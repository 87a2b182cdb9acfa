// rangescan: prompts for two bounds and writes, on one line, every number of
// the closed range that is both a Fibonacci number and a prime.

#include "isFib.h"
#include "isPrime.h"
#include "readBound.h"

#include <cstdio>
#include <optional>

int main()
{
    // The flush puts each prompt on the screen before the read waits, also
    // when standard output is not line buffered (a pipe, a log through tee).
    const auto ask = [](const char* prompt) {
        std::fputs(prompt, stdout);
        std::fflush(stdout);
        return readBound(stdin);
    };
    const std::optional<int> lower = ask("Please enter min value: ");
    const std::optional<int> upper = ask("Please enter max value: ");

    // The walk stops after examining the upper bound instead of stepping past
    // it, so an upper bound of INT_MAX ends without overflow.
    if (lower && upper && *lower <= *upper) {
        for (int n = *lower;; ++n) {
            if (isFib(n) == 1 && isPrime(n) == 1) {
                std::printf("%d ", n);
            }
            if (n == *upper) {
                break;
            }
        }
    }
    std::putchar('\n');
    return 0;
}
