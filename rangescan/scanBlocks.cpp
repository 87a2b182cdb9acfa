#include "scanBlocks.h"

#include "goldenWindow.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// The blocks' filter is the window widened to a power of two, p + 2^49 <
// 2^50: since goldenWindow < 2^49, every product within the window of 0
// lies within 2^49 of it. The filter lets through about twice as many
// numbers as the window (1 in 2^14 of all), which the walk then asks isFib
// about.
constexpr std::uint64_t filterWidth = std::uint64_t{1} << 50;
constexpr std::uint64_t halfFilter = filterWidth / 2;
static_assert(goldenWindow < halfFilter);

// The products of a block's numbers are its first's plus k * goldenStep,
// shifted by halfFilter so that the filter starts at 0.
constexpr std::array<std::uint64_t, blockSize> shiftedOffsets()
{
    std::array<std::uint64_t, blockSize> offsets{};
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        offsets[k] = k * goldenStep + halfFilter;
    }
    return offsets;
}
constexpr std::array<std::uint64_t, blockSize> laneOffsets = shiftedOffsets();

// A word whose top bit is set exactly when x < 2^50, of 64 bits or of the
// top 32 alone, which suffice since 2^50 is a multiple of 2^32. For the
// word w of x's top bits and c of 2^50's, (w - c) & ~w has its top bit set
// exactly when w < c: below c the difference wraps to 2^W - c or more; from
// c to 2^(W-1) it stays below 2^(W-1); from there on, ~w does. So the
// numbers of a block combine with an OR, without a comparison (SSE2 has
// none of 64 bits).
template <typename Word> Word belowFilter(std::uint64_t x)
{
    constexpr int dropped = 64 - std::numeric_limits<Word>::digits;
    const auto w = static_cast<Word>(x >> dropped);
    return (w - static_cast<Word>(filterWidth >> dropped)) & ~w;
}

// The one body of every build, over `sums` running sums of the products,
// exact modulo 2^64 as they are: one for each of a block's numbers where
// the lanes are vectors, so that each block adds a constant to each lane;
// a single one stepping through the block, tested by its top 32 bits, where
// the registers are scalar (on a 32-bit machine, too few to hold 32 lanes).
template <std::size_t sums, typename Word>
[[gnu::always_inline]] inline std::uint32_t scanBlocksBody(std::uint64_t product,
                                                           std::uint32_t blocks)
{
    constexpr std::size_t steps = std::size_t{blockSize} / sums;
    static_assert(steps * sums == blockSize);
    constexpr int top = std::numeric_limits<Word>::digits - 1;
    std::array<std::uint64_t, sums> lanes{};
    for (std::size_t k = 0; k < lanes.size(); ++k) {
        lanes[k] = product + laneOffsets[k];
    }
    for (std::uint32_t block = 0; block < blocks; ++block) {
        Word inFilter = 0;
        for (std::size_t step = 0; step < steps; ++step) {
            for (std::uint64_t& lane : lanes) {
                inFilter |= belowFilter<Word>(lane);
                lane += sums * goldenStep;
            }
        }
        if ((inFilter >> top) != 0) {
            return block;
        }
    }
    return blocks;
}

// Vectors of 64-bit lanes in every build for the target itself: SSE2 on
// x86-64, NEON on arm64, VSX on ppc64el; scalar registers elsewhere.
#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__VSX__)
constexpr bool vectorsHere = true;
#else
constexpr bool vectorsHere = false;
#endif

std::uint32_t scanBlocksPortable(std::uint64_t product, std::uint32_t blocks)
{
    if constexpr (vectorsHere) {
        return scanBlocksBody<blockSize, std::uint64_t>(product, blocks);
    } else {
        return scanBlocksBody<1, std::uint32_t>(product, blocks);
    }
}

bool always() { return true; }

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx2")]] std::uint32_t scanBlocksAvx2(std::uint64_t product, std::uint32_t blocks)
{
    return scanBlocksBody<blockSize, std::uint64_t>(product, blocks);
}

[[gnu::target("avx512f")]] std::uint32_t scanBlocksAvx512(std::uint64_t product,
                                                          std::uint32_t blocks)
{
    return scanBlocksBody<blockSize, std::uint64_t>(product, blocks);
}

// libgcc's view of the processor, which counts a width only where the
// operating system saves its registers too.
bool hasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool hasAvx512()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f");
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
