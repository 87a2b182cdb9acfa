#ifndef RANGESCAN_PRINTBOUNDFAILURE_H
#define RANGESCAN_PRINTBOUNDFAILURE_H

#include "readBound.h"

#include <cstdio>

// Writes to err the one-line diagnostic for a bound that could not be read
// (read.outcome is not number), naming the bound by which ("lower" or
// "upper"), for example: rangescan: the lower bound is not a number: 'abc'
void printBoundFailure(std::FILE* err, const char* which, const BoundRead& read);

#endif
