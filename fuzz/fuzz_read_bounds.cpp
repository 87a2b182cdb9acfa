// Arbitrary bytes as standard input to the two reads of rangescan's dialogue.
// Each read must agree with a model of the rules for a bound (white space
// skipped, an optional sign, digits, clamping to the int range, failure on
// anything else), and so must what the two reads leave unread.

#include "readBound.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The model reads a bound from text at pos. It clamps by comparing digit
// strings, without any arithmetic on the number.
std::optional<int> modelRead(const std::string& text, std::size_t& pos)
{
    const std::string space = " \t\n\v\f\r";
    while (pos < text.size() && space.find(text[pos]) != std::string::npos) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const auto isDigit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    if (!isDigit(pos)) {
        return std::nullopt;
    }
    std::string digits;
    for (; isDigit(pos); ++pos) {
        if (!digits.empty() || text[pos] != '0') {
            digits.push_back(text[pos]);
        }
    }
    const std::string limit = negative ? "2147483648" : "2147483647";
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit)) {
        return negative ? INT_MIN : INT_MAX;
    }
    const long long magnitude = digits.empty() ? 0 : std::stoll(digits);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace

// Standard input is a memory file, rewritten for every input, so that the
// reads see the same kind of stream as in rangescan: stdin itself.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    const int input = memfd_create("stdin", 0);
    if (input < 0 || dup2(input, 0) < 0) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (ftruncate(0, 0) != 0 ||
        pwrite(0, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        std::abort();
    }
    // Repositioning drops what stdin has buffered or pushed back, and its EOF.
    if (std::fseek(stdin, 0, SEEK_SET) != 0) {
        std::abort();
    }
    std::size_t pos = 0;
    for (int read = 0; read < 2; ++read) {
        if (readBound(stdin) != modelRead(text, pos)) {
            std::abort();
        }
    }
    std::string rest;
    for (int c = std::getc(stdin); c != EOF; c = std::getc(stdin)) {
        rest.push_back(static_cast<char>(c));
    }
    if (rest != text.substr(pos)) {
        std::abort();
    }
    return 0;
}
