#ifndef RANGESCAN_SCANBLOCKS_H
#define RANGESCAN_SCANBLOCKS_H

#include <cstdint>
#include <span>

// The walk asks the window test of blocks of this many consecutive numbers
// at once.
inline constexpr int blockSize = 32;

// Of the `blocks` consecutive blocks that begin at the number whose golden
// product (goldenWindow.h) is `product`, how many, from the first on, hold
// no number that lies in the window: `blocks` when none does. A block that
// this passes over holds no Fibonacci number of absolute value above 20724;
// one that it stops at may hold none either.
using ScanBlocks = std::uint32_t (*)(std::uint64_t product, std::uint32_t blocks);

// One build of scanBlocks for a vector width of the processor, with the
// test of whether this processor runs it.
struct BlockScan {
    const char* width;
    ScanBlocks scan;
    bool (*runsHere)();
};

// The builds of scanBlocks that this program has, widest first: AVX-512 and
// AVX2 besides the portable one on x86, the portable one alone elsewhere.
std::span<const BlockScan> blockScans();

// The widest of blockScans() that this processor runs.
ScanBlocks widestScanBlocks();

#endif
