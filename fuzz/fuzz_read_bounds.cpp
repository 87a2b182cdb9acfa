// Arbitrary bytes as standard input to the two reads of rangescan's dialogue.
// Each read must agree with a model of the rules for a bound (white space
// skipped, an optional sign, digits, clamping to the int range, failure on
// anything else, and the text quoted for a failure), and so must what the two
// reads leave unread.

#include "readBound.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using Outcome = BoundRead::Outcome;

struct Expected {
    Outcome outcome = Outcome::ended;
    int value = 0;
    std::string found;
    bool more = false;
};

bool isDigitAt(const std::string& text, std::size_t i)
{
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

bool isWordAt(const std::string& text, std::size_t i)
{
    const auto ascii = [&](char low, char high) { return text[i] >= low && text[i] <= high; };
    return i < text.size() && (ascii('0', '9') || ascii('a', 'z') || ascii('A', 'Z'));
}

// The model reads a bound from text at pos. It clamps by comparing digit
// strings, without any arithmetic on the number, and takes the offending
// text as the rules give it: a sign, then one character, or a word of
// letters and digits, at most 16 bytes in all.
Expected modelRead(const std::string& text, std::size_t& pos)
{
    const std::string space = " \t\n\v\f\r";
    while (pos < text.size() && space.find(text[pos]) != std::string::npos) {
        ++pos;
    }
    Expected e;
    const std::size_t start = pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    if (!isDigitAt(text, pos)) {
        if (pos == text.size() && pos == start) {
            return e; // the input ended
        }
        e.outcome = Outcome::notNumber;
        if (pos < text.size() && space.find(text[pos]) == std::string::npos) {
            const bool word = isWordAt(text, pos);
            ++pos;
            while (word && isWordAt(text, pos)) {
                ++pos;
            }
        }
        if (pos - start > 16) {
            e.more = true;
            pos = start + 16;
        }
        e.found = text.substr(start, pos - start);
        return e;
    }
    const bool negative = text[start] == '-';
    std::string digits;
    for (; isDigitAt(text, pos); ++pos) {
        if (!digits.empty() || text[pos] != '0') {
            digits.push_back(text[pos]);
        }
    }
    e.outcome = Outcome::number;
    const std::string limit = negative ? "2147483648" : "2147483647";
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit)) {
        e.value = negative ? INT_MIN : INT_MAX;
        return e;
    }
    const long long magnitude = digits.empty() ? 0 : std::stoll(digits);
    e.value = static_cast<int>(negative ? -magnitude : magnitude);
    return e;
}

bool agrees(const BoundRead& read, const Expected& e)
{
    return read.outcome == e.outcome && read.value == e.value &&
           std::string(read.found.data(), read.foundLength) == e.found && read.foundMore == e.more;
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
        if (!agrees(readBound(stdin), modelRead(text, pos))) {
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
