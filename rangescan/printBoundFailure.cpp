#include "printBoundFailure.h"

#include <cstring>

// NOLINTBEGIN(cert-err33-c): a diagnostic that cannot be written has nowhere
// else to go; the run's exit status still says that it failed.
void printBoundFailure(std::FILE* err, const char* which, const BoundRead& read)
{
    switch (read.outcome) {
    case BoundRead::Outcome::number:
        return;
    case BoundRead::Outcome::ended:
        std::fprintf(err, "rangescan: the input ended before the %s bound\n", which);
        return;
    case BoundRead::Outcome::readError:
        std::fprintf(err, "rangescan: cannot read the %s bound: %s\n", which,
                     std::strerror(read.error));
        return;
    case BoundRead::Outcome::notNumber:
        break;
    }
    // Printable ASCII stands as it is, but for the quote and the backslash;
    // every other byte is written as \xHH, so the line stays one line.
    std::fprintf(err, "rangescan: the %s bound is not a number: '", which);
    for (const char c : read.text()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\'' || byte == '\\') {
            std::fprintf(err, "\\%c", byte);
        } else if (byte >= 0x20 && byte < 0x7F) {
            std::fputc(byte, err);
        } else {
            std::fprintf(err, "\\x%02x", byte);
        }
    }
    std::fputs(read.foundMore ? "'...\n" : "'\n", err);
}
// NOLINTEND(cert-err33-c)
