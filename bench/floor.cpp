// The floor of the walk: the window test (goldenWindow.h) asked of every
// number of the range "LOWER UPPER" read from standard input, and nothing
// else, at the vector width that this program is compiled for. It prints
// how many numbers of the range lie in the window, so that the work cannot
// be optimised away and each width can be seen to count alike.
//
// Written on its own, not with the walk's code: blocks of 32 numbers tested
// branch-free (the window widened to 2^50, tested by a shift, which every
// width vectorises), their products a running sum, and a scalar pass of the
// window itself over the rare blocks that the widened window lets through.
// Numbers of absolute value up to 20724, which the walk handles one by one
// through isFib's narrow path, count here like any other.

#include "goldenWindow.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr int lanes = 32;

// k * goldenStep + 2^49 for each lane k of a block.
struct Offsets {
    std::uint64_t of[lanes];
};
constexpr Offsets offsets = [] {
    Offsets o{};
    for (int k = 0; k < lanes; ++k) {
        o.of[k] = static_cast<std::uint64_t>(k) * goldenStep + (std::uint64_t{1} << 49);
    }
    return o;
}();

// Whether any of the block's 32 products lies within 2^49 of 0.
bool blockMayHold(std::uint64_t product)
{
    std::uint64_t inFilter = 0;
    for (const std::uint64_t offset : offsets.of) {
        inFilter |= ((product + offset) >> 50) - 1;
    }
    return (inFilter >> 63) != 0;
}

bool inWindow(std::uint64_t product) { return product + goldenWindow <= 2 * goldenWindow; }

} // namespace

int main()
{
    long long lower = 0;
    long long upper = 0;
    if (std::scanf("%lld %lld", &lower, &upper) != 2 || lower > upper) {
        std::fputs("floor: expected two bounds, LOWER <= UPPER\n", stderr);
        return 1;
    }
    const long long numbers = upper - lower + 1;
    std::uint64_t product = static_cast<std::uint64_t>(lower) * goldenStep;
    long long inside = 0;
    long long n = 0;
    for (; n + lanes <= numbers; n += lanes) {
        if (blockMayHold(product)) [[unlikely]] {
            for (int k = 0; k < lanes; ++k) {
                inside += inWindow(product + static_cast<std::uint64_t>(k) * goldenStep) ? 1 : 0;
            }
        }
        product += lanes * goldenStep;
    }
    for (; n < numbers; ++n, product += goldenStep) {
        inside += inWindow(product) ? 1 : 0;
    }
    std::printf("%lld\n", inside);
    return 0;
}
