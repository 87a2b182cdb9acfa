#ifndef RANGESCAN_WALKRANGE_H
#define RANGESCAN_WALKRANGE_H

#include "boundFailure.h"

#include <cstdio>

// Examines every number of range (first <= last) in ascending order and writes each one that
// is both a Fibonacci number and a prime to out, as "%d ", flushing it at
// once. True when every hit was written; false at the first write that
// fails, which stops the walk with errno saying why.
bool walkRange(const Range& range, std::FILE* out);

#endif
