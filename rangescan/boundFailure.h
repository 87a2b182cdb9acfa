#ifndef RANGESCAN_BOUNDFAILURE_H
#define RANGESCAN_BOUNDFAILURE_H

#include "readBound.h"

#include <optional>

// A bound that could not be read, as the run reports it.
struct BoundFailure {
    const char* which; // "lower" or "upper"
    BoundRead read;    // its outcome is not number
};

// The failure to report for the reads of a run's two bounds, or none when
// both are numbers. upper is read only after a lower bound that is a number.
// Text that stops the upper bound's read right after the lower bound's
// digits (12abc, 1,100, 1.5) was typed as one word, the lower bound: the
// failure is the lower bound's, quoting that word from its first byte.
std::optional<BoundFailure> boundFailure(const BoundRead& lower, const BoundRead& upper);

// The numbers that a run examines, from first up to and including last.
struct Range {
    int first;
    int last;
    friend bool operator==(const Range&, const Range&) = default;
};

// The range that a run walks for the reads of its two bounds: none when
// either is no number, since such a run fails and examines no number, and
// none when the lower bound lies above the upper one.
std::optional<Range> examinedRange(const BoundRead& lower, const BoundRead& upper);

#endif
