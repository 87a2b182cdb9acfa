#include "walkRange.h"

#include "goldenWindow.h"
#include "isFib.h"
#include "isPrime.h"

#include <algorithm>
#include <cstdint>

namespace {

// n + count, for a sum that stays within the walk's range: the unsigned sum
// converted back is exact there.
int advance(int n, std::uint32_t count)
{
    return static_cast<int>(static_cast<std::uint32_t>(n) + count);
}

// How many whole blocks from n on the block filter may pass over: those
// that hold neither a number of absolute value up to narrowLimit, where the
// window does not hold, nor last itself, so that the numbers after them,
// one to a block's length, are examined one by one and the walk never
// steps past last (INT_MAX among them).
std::uint32_t wholeBlocks(int n, int last)
{
    if (n >= -narrowLimit && n <= narrowLimit) {
        return 0;
    }
    const int end = n < 0 ? std::min(last, -narrowLimit - 1) : last;
    // end - n, as an unsigned difference, is exact: end >= n.
    return (static_cast<std::uint32_t>(end) - static_cast<std::uint32_t>(n)) / blockSize;
}

} // namespace

bool walkRange(const Range& range, std::FILE* out, ScanBlocks scan)
{
    // Each hit is flushed as it is found: a reader sees it at once, an
    // interrupt keeps it, and a reader that has gone ends the walk at the
    // next hit. isPrime, the costly test, is asked only about the few
    // numbers that isFib passes.
    const auto written = [out](int n) {
        return isFib(n) != 1 || isPrime(n) != 1 ||
               (std::fprintf(out, "%d ", n) >= 0 && std::fflush(out) == 0);
    };
    int n = range.first;
    for (;;) {
        // The numbers n..oneByOne are given to isFib one by one: a single
        // number, or the block that the filter stopped at.
        int oneByOne = n;
        if (const std::uint32_t blocks = wholeBlocks(n, range.last); blocks > 0) {
            const std::uint32_t clear = scan(goldenProduct(n), blocks);
            n = advance(n, clear * blockSize);
            if (clear == blocks) {
                continue;
            }
            oneByOne = advance(n, blockSize - 1);
        }
        for (;; ++n) {
            if (!written(n)) {
                return false;
            }
            if (n == range.last) {
                return true;
            }
            if (n == oneByOne) {
                break;
            }
        }
        ++n;
    }
}
