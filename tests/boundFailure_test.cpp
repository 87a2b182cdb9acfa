#include "boundFailure.h"

#include "readRest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

// Shows a range in a failed expectation as first..last.
void PrintTo(const Range& range, std::ostream* os) { *os << range.first << ".." << range.last; }

namespace {

// The reads of a run's two bounds from text, as the run reads them: the
// upper bound only after a lower bound that is a number.
struct Reads {
    BoundRead lower;
    BoundRead upper;
};

Reads readsOf(const std::string& text)
{
    std::FILE* in = fileHolding(text);
    Reads reads;
    reads.lower = readBound(in);
    reads.upper = reads.lower.outcome == BoundRead::Outcome::number ? readBound(in) : BoundRead{};
    EXPECT_EQ(std::fclose(in), 0);
    return reads;
}

// What a run makes of its input: the failure it reports, or the range it
// walks. A run that fails walks nothing, whatever values its reads hold.
TEST(BoundFailure, Table)
{
    using Outcome = BoundRead::Outcome;
    constexpr int intMin = std::numeric_limits<int>::min();
    constexpr int intMax = std::numeric_limits<int>::max();
    const struct {
        const char* input;
        const char* which; // nullptr: both bounds are numbers
        Outcome outcome;
        std::string found;
        bool more;
        std::optional<Range> range{};
    } table[] = {
        {"1 100", nullptr, Outcome::number, "", false, Range{1, 100}},
        {"13 13", nullptr, Outcome::number, "", false, Range{13, 13}},
        {"100 1", nullptr, Outcome::number, "", false},
        {"-99999999999 99999999999", nullptr, Outcome::number, "", false, Range{intMin, intMax}},
        // The upper bound's number ends where a number ends: the rest is
        // never interpreted.
        {"1 100abc", nullptr, Outcome::number, "", false, Range{1, 100}},
        {"5 6.5", nullptr, Outcome::number, "", false, Range{5, 6}},
        // A sign right after the lower bound's digits starts the upper bound.
        {"12-5", nullptr, Outcome::number, "", false},
        {"1+100", nullptr, Outcome::number, "", false, Range{1, 100}},
        {"", "lower", Outcome::ended, "", false},
        {"abc 100", "lower", Outcome::notNumber, "abc", false},
        {"abc,def 5", "lower", Outcome::notNumber, "abc,def", false},
        // Text right after the lower bound's digits is part of the lower bound.
        {"12abc 100", "lower", Outcome::notNumber, "12abc", false},
        {"1,100", "lower", Outcome::notNumber, "1,100", false},
        {"1.5 9", "lower", Outcome::notNumber, "1.5", false},
        {"-7x 9", "lower", Outcome::notNumber, "-7x", false},
        {"12-x", "lower", Outcome::notNumber, "12-x", false},
        // Sixteen bytes are quoted whole; a seventeenth gives the "more".
        {"123456789012345x 5", "lower", Outcome::notNumber, "123456789012345x", false},
        {"1234567890123456x 5", "lower", Outcome::notNumber, "1234567890123456", true},
        {"1abcdefghijklmnop", "lower", Outcome::notNumber, "1abcdefghijklmno", true},
        {"1abcdefghijklmno", "lower", Outcome::notNumber, "1abcdefghijklmno", false},
        // White space between makes the text the upper bound's own.
        {"1 xyz", "upper", Outcome::notNumber, "xyz", false},
        {"1\n.5", "upper", Outcome::notNumber, ".5", false},
        {"5", "upper", Outcome::ended, "", false},
        {"5 \n", "upper", Outcome::ended, "", false},
        // A lower bound that alone would start a long walk.
        {"-2147483648 x", "upper", Outcome::notNumber, "x", false},
        {"-2147483648", "upper", Outcome::ended, "", false},
    };
    for (const auto& row : table) {
        const Reads reads = readsOf(row.input);
        EXPECT_EQ(examinedRange(reads.lower, reads.upper), row.range) << row.input;
        const std::optional<BoundFailure> failure = boundFailure(reads.lower, reads.upper);
        if (row.which == nullptr) {
            EXPECT_FALSE(failure.has_value()) << row.input;
            continue;
        }
        if (!failure.has_value()) {
            ADD_FAILURE() << row.input << ": no failure reported";
            continue;
        }
        const BoundFailure& reported = *failure;
        EXPECT_STREQ(reported.which, row.which) << row.input;
        EXPECT_EQ(reported.read.outcome, row.outcome) << row.input;
        EXPECT_EQ(reported.read.text(), row.found) << row.input;
        EXPECT_EQ(reported.read.foundMore, row.more) << row.input;
    }
}

// Only a word joins the lower bound: a read that fails right after its digits
// is the upper bound's failure.
TEST(BoundFailure, ReadErrorRightAfterTheDigitsIsTheUpperBounds)
{
    BoundRead lower;
    lower.outcome = BoundRead::Outcome::number;
    lower.value = 12;
    BoundRead upper;
    upper.outcome = BoundRead::Outcome::readError;
    upper.error = EIO;
    upper.adjoins = true;
    const std::optional<BoundFailure> failure = boundFailure(lower, upper);
    if (!failure.has_value()) {
        FAIL() << "no failure reported";
    }
    const BoundFailure& reported = *failure;
    EXPECT_STREQ(reported.which, "upper");
    EXPECT_EQ(reported.read.outcome, BoundRead::Outcome::readError);
    EXPECT_EQ(reported.read.error, EIO);
}

} // namespace
