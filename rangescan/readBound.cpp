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

// Takes sign (0 for none) and c, the character that cannot start a number,
// and the letters and digits that follow c when it is one itself.
BoundRead notNumber(std::FILE* in, int sign, int c)
{
    BoundRead read;
    read.outcome = BoundRead::Outcome::notNumber;
    const auto keep = [&read](int byte) {
        if (read.foundLength == read.found.size()) {
            read.foundMore = true;
            return false;
        }
        read.found[read.foundLength++] = static_cast<char>(byte);
        return true;
    };
    if (sign != 0) {
        keep(sign);
    }
    if (c == EOF || std::isspace(c) != 0) {
        std::ungetc(c, in);
        return read;
    }
    keep(c);
    if (std::isalnum(c) != 0) {
        for (c = std::getc(in); std::isalnum(c) != 0 && keep(c); c = std::getc(in)) {
        }
        std::ungetc(c, in);
    }
    return read;
}

} // namespace

// getc gives EOF or an unsigned char value: both are valid for <cctype>,
// which classifies EOF as none of its classes, and ungetc of EOF leaves the
// stream as it is.
BoundRead readBound(std::FILE* in)
{
    int c = std::getc(in);
    while (std::isspace(c) != 0) {
        c = std::getc(in);
    }
    int sign = 0;
    if (c == '-' || c == '+') {
        sign = c;
        c = std::getc(in);
    }
    if (c == EOF && std::ferror(in) != 0) {
        return failedRead();
    }
    if (std::isdigit(c) == 0) {
        return c == EOF && sign == 0 ? BoundRead{} : notNumber(in, sign, c);
    }
    // The magnitude saturates at 2^31, past both ends of the int range, so
    // magnitude * 10 + 9 stays far inside 64 bits however many digits follow.
    constexpr std::int64_t saturation = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    do {
        magnitude = std::min(magnitude * 10 + (c - '0'), saturation);
        c = std::getc(in);
    } while (std::isdigit(c) != 0);
    if (c == EOF && std::ferror(in) != 0) {
        return failedRead();
    }
    std::ungetc(c, in);
    BoundRead read;
    read.outcome = BoundRead::Outcome::number;
    read.value = static_cast<int>(sign == '-' ? -magnitude : std::min(magnitude, saturation - 1));
    return read;
}
