// The floor of the walk: the window test (goldenWindow.h) asked of every
// number of the range "LOWER UPPER" read from standard input, and nothing
// else, at the vector width that the command line names. It prints how
// many numbers of the range lie in the window, so that the work cannot be
// optimised away and each width can be seen to count alike.
//
// The blocks' filter is the walk's own build for that width (scanBlocks.h),
// with nothing around it; the rare blocks that it stops at get a scalar pass
// of the window itself, and the range's last numbers, short of a block, that
// window alone. Numbers of absolute value up to 20724, which the walk gives
// isFib's narrow path one by one, count here like any other.
//
//   floor WIDTH

#include "goldenWindow.h"
#include "readBound.h"
#include "scanBlocks.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

bool inWindow(std::uint64_t product) { return product + goldenWindow <= 2 * goldenWindow; }

// The numbers in the window among count numbers from the one whose golden
// product is product.
long long inWindow(std::uint64_t product, long long count)
{
    long long inside = 0;
    for (long long n = 0; n < count; ++n, product += goldenStep) {
        inside += inWindow(product) ? 1 : 0;
    }
    return inside;
}

// The numbers of [lower, upper] in the window, with scan as the filter.
long long windowed(ScanBlocks scan, long long lower, long long upper)
{
    std::uint64_t product = static_cast<std::uint64_t>(lower) * goldenStep;
    // At most 2^32 numbers: 2^27 blocks, which fit the scan's count.
    auto blocks = static_cast<std::uint32_t>((upper - lower + 1) / blockSize);
    long long inside = 0;
    while (blocks > 0) {
        const std::uint32_t clear = scan(product, blocks);
        product += clear * (blockSize * goldenStep);
        blocks -= clear;
        if (blocks > 0) {
            inside += inWindow(product, blockSize);
            product += blockSize * goldenStep;
            --blocks;
        }
    }
    return inside + inWindow(product, (upper - lower + 1) % blockSize);
}

} // namespace

int main(int argc, char** argv)
{
    const BoundRead first = readBound(stdin);
    const BoundRead last = readBound(stdin);
    if (argc == 2 && first.outcome == BoundRead::Outcome::number &&
        last.outcome == BoundRead::Outcome::number && first.value <= last.value) {
        for (const BlockScan& build : blockScans()) {
            if (build.runsHere() && std::strcmp(argv[1], build.width) == 0) {
                std::printf("%lld\n", windowed(build.scan, first.value, last.value));
                return 0;
            }
        }
    }
    // A floor that cannot say why has nothing to time all the same.
    // NOLINTNEXTLINE(cert-err33-c)
    std::fputs("floor: expected a width that this processor runs, and bounds LOWER <= UPPER\n",
               stderr);
    return 1;
}
