#include "scanBlocks.h"

#include "scanBlocksBody.h"

namespace {

using scan_blocks::scanBlocksBody;

std::uint32_t scanBlocksPortable(std::uint64_t product, std::uint32_t blocks)
{
    return scan_blocks::scanBlocksForTarget(product, blocks);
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
