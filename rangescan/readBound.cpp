#include "readBound.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>

namespace {

BoundRead failedRead()
{
    BoundRead read;
    read.outcome = BoundRead::Outcome::readError;
    read.error = errno; // as the failed getc left it
    return read;
}

bool endsWord(int c) { return c == EOF || std::isspace(c) != 0; }

// Takes read, which holds what came before c (a sign, or nothing), on through
// c, the character that cannot start a number, and the rest of its word.
BoundRead notNumber(std::FILE* in, BoundRead read, int c)
{
    read.outcome = BoundRead::Outcome::notNumber;
    for (; !endsWord(c); c = std::getc(in)) {
        read.keep(c);
        if (read.foundMore) {
            break; // c is the first byte past what found keeps: left unread
        }
    }
    if (c == EOF && std::ferror(in) != 0) {
        return failedRead();
    }
    std::ungetc(c, in); // NOLINT(cert-err33-c): see readBound
    return read;
}

} // namespace

// getc gives EOF or an unsigned char value: both are valid for <cctype>,
// which classifies EOF as none of its classes, and ungetc of EOF leaves the
// stream as it is. ungetc's result has no use: one byte of push-back after a
// getc always succeeds, and pushing back EOF fails by design.
BoundRead readBound(std::FILE* in)
{
    BoundRead read;
    int c = std::getc(in);
    read.adjoins = std::isspace(c) == 0;
    while (std::isspace(c) != 0) {
        c = std::getc(in);
    }
    if (c == '-' || c == '+') {
        read.keep(c);
        c = std::getc(in);
    }
    if (c == EOF && std::ferror(in) != 0) {
        return failedRead();
    }
    if (std::isdigit(c) == 0) {
        return c == EOF && read.foundLength == 0 ? BoundRead{} : notNumber(in, read, c);
    }
    // The magnitude saturates at 2^31, past both ends of the int range, so
    // magnitude * 10 + 9 stays far inside 64 bits however many digits follow.
    constexpr std::int64_t saturation = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    do {
        magnitude = std::min(magnitude * 10 + (c - '0'), saturation);
        read.keep(c);
        c = std::getc(in);
    } while (std::isdigit(c) != 0);
    if (c == EOF && std::ferror(in) != 0) {
        return failedRead();
    }
    std::ungetc(c, in); // NOLINT(cert-err33-c): see readBound
    read.outcome = BoundRead::Outcome::number;
    read.value =
        static_cast<int>(read.found[0] == '-' ? -magnitude : std::min(magnitude, saturation - 1));
    return read;
}
