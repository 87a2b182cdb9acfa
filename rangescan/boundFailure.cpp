/*
 * Turns the two bound reads into a failure to report or a range to walk; reversed bounds give
 * neither.
 */
#include "boundFailure.h"

std::optional<BoundFailure> boundFailure(const BoundRead& lower, const BoundRead& upper)
{
    using Outcome = BoundRead::Outcome;
    if (lower.outcome != Outcome::number) {
        return BoundFailure{"lower", lower};
    }
    if (upper.outcome == Outcome::number) {
        return std::nullopt;
    }
    if (upper.outcome != Outcome::notNumber || !upper.adjoins) {
        return BoundFailure{"upper", upper};
    }
    // For 12abc, lower's 12 followed by upper's abc restores the word as typed.
    BoundRead word = lower;
    word.outcome = Outcome::notNumber;
    for (const char byte : upper.text()) {
        word.keep(byte);
    }
    // The loop passes on only the bytes that upper kept, so upper's own cut must be carried over.
    word.foundMore = word.foundMore || upper.foundMore;
    return BoundFailure{"lower", word};
}

std::optional<Range> examinedRange(const BoundRead& lower, const BoundRead& upper)
{
    using Outcome = BoundRead::Outcome;
    if (lower.outcome != Outcome::number || upper.outcome != Outcome::number ||
        lower.value > upper.value) {
        return std::nullopt;
    }
    return Range{lower.value, upper.value};
}
