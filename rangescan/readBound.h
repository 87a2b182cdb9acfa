#ifndef RANGESCAN_READBOUND_H
#define RANGESCAN_READBOUND_H

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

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
    // The text read, as it stood: for a number its sign and digits; for
    // anything else the whole run of bytes up to the next white space or the
    // end of the input. At most found.size() bytes; foundMore when the text
    // went on past them.
    std::array<char, 16> found{};
    std::size_t foundLength = 0;
    bool foundMore = false;
    // No white space came before the text: it follows directly on whatever
    // the previous read left unread.
    bool adjoins = false;

    // The text that found keeps.
    std::string_view text() const { return {found.data(), foundLength}; }

    // Appends byte to found, or notes that the text went on past it.
    void keep(int byte)
    {
        if (foundLength == found.size()) {
            foundMore = true;
        } else {
            found[foundLength++] = static_cast<char>(byte);
        }
    }
};

// Reads one decimal integer from in: white space (line ends included) is
// skipped, an optional sign and one or more digits follow, and the first
// character that cannot continue the number is left unread. A number beyond
// the int range is taken as the nearer end, INT_MAX or INT_MIN. When no
// number can be read, the offending text is consumed into the result, as far
// as found can keep it.
BoundRead readBound(std::FILE* in);

#endif
