// The floor of the walk: the window test (goldenWindow.h) asked of every
// number of the range "LOWER UPPER" read from standard input, and nothing
// else, at the vector width that this program is compiled for. It prints
// how many numbers of the range lie in the window, so that the work cannot
// be optimised away and each width can be seen to count alike.
//
// The blocks' filter is the walk's own body (scanBlocksBody.h), compiled
// here for one width with nothing around it; the rare blocks that it stops
// at get a scalar pass of the window itself, and the range's last numbers,
// short of a block, that window alone. Numbers of absolute value up to 20724,
// which the walk gives isFib's narrow path one by one, count here like any
// other.

#include "goldenWindow.h"
#include "readBound.h"
#include "scanBlocksBody.h"

#include <cstdint>
#include <cstdio>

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

} // namespace

int main()
{
    const BoundRead first = readBound(stdin);
    const BoundRead last = readBound(stdin);
    const long long lower = first.value;
    const long long upper = last.value;
    if (first.outcome != BoundRead::Outcome::number || last.outcome != BoundRead::Outcome::number ||
        lower > upper) {
        // A floor that cannot say why has nothing to time all the same.
        // NOLINTNEXTLINE(cert-err33-c)
        std::fputs("floor: expected two bounds, LOWER <= UPPER\n", stderr);
        return 1;
    }
    std::uint64_t product = static_cast<std::uint64_t>(lower) * goldenStep;
    // At most 2^32 numbers: 2^27 blocks, which fit the scan's count.
    auto blocks = static_cast<std::uint32_t>((upper - lower + 1) / blockSize);
    long long inside = 0;
    while (blocks > 0) {
        const std::uint32_t clear = scan_blocks::scanBlocksForTarget(product, blocks);
        product += clear * (blockSize * goldenStep);
        blocks -= clear;
        if (blocks > 0) {
            inside += inWindow(product, blockSize);
            product += blockSize * goldenStep;
            --blocks;
        }
    }
    inside += inWindow(product, (upper - lower + 1) % blockSize);
    std::printf("%lld\n", inside);
    return 0;
}
