#ifndef RANGESCAN_READBOUND_H
#define RANGESCAN_READBOUND_H

#include <array>
#include <cstddef>
#include <cstdio>

// The outcome of reading one bound.
struct BoundRead {
    enum class Outcome {
        number,    // value holds the bound
        ended,     // the input ended before any character of a number
        notNumber, // found holds what stood where the number should be
        readError, // the read itself failed; error holds its errno
    };
    Outcome outcome = Outcome::ended;
    int value = 0;
    int error = 0;
    // The start of the offending text, as read: a sign if one came first, then
    // the first other character, or the run of letters and digits that starts
    // there. At most found.size() bytes; foundMore when the run went on.
    std::array<char, 16> found{};
    std::size_t foundLength = 0;
    bool foundMore = false;
};

// Reads one decimal integer from in: white space (line ends included) is
// skipped, an optional sign and one or more digits follow, and the first
// character that cannot continue the number is left unread. A number beyond
// the int range is taken as the nearer end, INT_MAX or INT_MIN. When no
// number can be read, the offending text is consumed into the result.
BoundRead readBound(std::FILE* in);

#endif
