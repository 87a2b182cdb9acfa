#include "readBound.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

// getc gives EOF or an unsigned char value: both are valid for <cctype>,
// which classifies EOF as neither, and ungetc of EOF leaves the stream as it is.
std::optional<int> readBound(std::FILE* in)
{
    int c = std::getc(in);
    while (std::isspace(c) != 0) {
        c = std::getc(in);
    }
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = std::getc(in);
    }
    if (std::isdigit(c) == 0) {
        std::ungetc(c, in);
        return std::nullopt;
    }
    // The magnitude saturates at 2^31, past both ends of the int range, so
    // magnitude * 10 + 9 stays far inside 64 bits however many digits follow.
    constexpr std::int64_t saturation = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    do {
        magnitude = std::min(magnitude * 10 + (c - '0'), saturation);
        c = std::getc(in);
    } while (std::isdigit(c) != 0);
    std::ungetc(c, in);
    return static_cast<int>(negative ? -magnitude : std::min(magnitude, saturation - 1));
}
