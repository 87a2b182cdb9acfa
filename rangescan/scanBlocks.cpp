#include "scanBlocks.h"

#include "goldenWindow.h"

#include <array>
#include <cstddef>

namespace {

// The blocks' filter is the window widened to a power of two, p + 2^49 <
// 2^50, tested as a shift: since goldenWindow < 2^49, every product within
// the window of 0 lies within 2^49 of it. The filter lets through about
// twice as many numbers as the window (1 in 2^14 of all), which the walk
// then asks isFib about.
constexpr int filterShift = 50;
constexpr std::uint64_t halfFilter = std::uint64_t{1} << (filterShift - 1);
static_assert(goldenWindow < halfFilter);

// The products of a block's numbers are its first's plus k * goldenStep,
// shifted by halfFilter so that the filter starts at 0.
constexpr std::array<std::uint64_t, blockSize> laneOffsets = [] {
    std::array<std::uint64_t, blockSize> offsets{};
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        offsets[k] = k * goldenStep + halfFilter;
    }
    return offsets;
}();

// The one body of every build. (x >> 50) - 1 has its top bit set exactly
// when x < 2^50, so a block's lanes combine with an OR, without a
// comparison (SSE2 has none of 64 bits), and vectorise at any width; the
// products advance as a running sum, exact modulo 2^64 as they are.
[[gnu::always_inline]] inline std::uint32_t scanBlocksBody(std::uint64_t product,
                                                           std::uint32_t blocks)
{
    for (std::uint32_t block = 0; block < blocks; ++block) {
        std::uint64_t inFilter = 0;
        for (const std::uint64_t offset : laneOffsets) {
            inFilter |= ((product + offset) >> filterShift) - 1;
        }
        if ((inFilter >> 63) != 0) {
            return block;
        }
        product += blockSize * goldenStep;
    }
    return blocks;
}

std::uint32_t scanBlocksPortable(std::uint64_t product, std::uint32_t blocks)
{
    return scanBlocksBody(product, blocks);
}

bool always() { return true; }

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx2")]] std::uint32_t scanBlocksAvx2(std::uint64_t product, std::uint32_t blocks)
{
    return scanBlocksBody(product, blocks);
}

[[gnu::target("avx512f")]] std::uint32_t scanBlocksAvx512(std::uint64_t product,
                                                          std::uint32_t blocks)
{
    return scanBlocksBody(product, blocks);
}

// libgcc's view of the processor, which counts a width only where the
// operating system saves its registers too.
bool hasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

bool hasAvx512()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0;
}

constexpr BlockScan builds[] = {
    {"AVX-512", scanBlocksAvx512, hasAvx512},
    {"AVX2", scanBlocksAvx2, hasAvx2},
    {"portable", scanBlocksPortable, always},
};
#else
constexpr BlockScan builds[] = {
    {"portable", scanBlocksPortable, always},
};
#endif

} // namespace

std::span<const BlockScan> blockScans() { return builds; }

ScanBlocks widestScanBlocks()
{
    for (const BlockScan& build : builds) {
        if (build.runsHere()) {
            return build.scan;
        }
    }
    return scanBlocksPortable;
}
