#include "walkRange.h"

#include "isFib.h"
#include "isPrime.h"

bool walkRange(const Range& range, std::FILE* out)
{
    // The walk stops after examining range.last instead of stepping past it,
    // so a range that ends at INT_MAX ends without overflow. Each hit is
    // flushed as it is found: a reader sees it at once, an interrupt keeps
    // it, and a reader that has gone ends the walk at the next hit. isPrime,
    // the costly test, is asked only about the few numbers that isFib passes.
    for (int n = range.first;; ++n) {
        if (isFib(n) == 1 && isPrime(n) == 1 &&
            (std::fprintf(out, "%d ", n) < 0 || std::fflush(out) != 0)) {
            return false;
        }
        if (n == range.last) {
            return true;
        }
    }
}
