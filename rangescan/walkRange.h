#ifndef RANGESCAN_WALKRANGE_H
#define RANGESCAN_WALKRANGE_H

#include "boundFailure.h"
#include "scanBlocks.h"

#include <cstdio>

// Examines every number of range (first <= last) in ascending order and writes each one that
// is both a Fibonacci number and a prime to out, as "%d ", flushing it at
// once. True when every hit was written; false at the first write that
// fails, which stops the walk with errno saying why. scan, the window test
// of whole blocks, is the widest that the processor runs unless one is given.
bool walkRange(const Range& range, std::FILE* out, ScanBlocks scan = widestScanBlocks());

#endif
