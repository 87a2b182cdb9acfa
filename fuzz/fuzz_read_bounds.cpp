// Arbitrary bytes as standard input to the two reads of rangescan's dialogue.
// Each read must agree with a model of the rules for a bound (white space
// skipped, an optional sign, digits, clamping to the int range, failure on
// anything else, and the text kept of each), and so must what the two reads
// leave unread and the failure that the run would report.

#include "boundFailure.h"
#include "readBound.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace {

using Outcome = BoundRead::Outcome;

struct Expected {
    Outcome outcome = Outcome::ended;
    int value = 0;
    std::string found;
    bool more = false;
    bool adjoins = false;
    std::size_t start = 0; // where the text begins
};

constexpr std::string_view space = " \t\n\v\f\r";

bool isSpaceAt(const std::string& text, std::size_t i)
{
    return i < text.size() && space.find(text[i]) != std::string_view::npos;
}

// The run of bytes from start up to white space or the end: at most 16 of
// them, and whether more followed.
std::pair<std::string, bool> wordAt(const std::string& text, std::size_t start)
{
    std::size_t end = start;
    while (end < text.size() && !isSpaceAt(text, end)) {
        ++end;
    }
    return {text.substr(start, std::min<std::size_t>(end - start, 16)), end - start > 16};
}

bool isDigitAt(const std::string& text, std::size_t i)
{
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// The model reads a bound from text at pos. It clamps by comparing digit
// strings, without any arithmetic on the number, and keeps the text as the
// rules give it: the sign and digits of a number, or else the whole run of
// bytes up to white space, at most 16 bytes of either.
Expected modelRead(const std::string& text, std::size_t& pos)
{
    Expected e;
    e.adjoins = !isSpaceAt(text, pos);
    while (isSpaceAt(text, pos)) {
        ++pos;
    }
    const std::size_t start = pos;
    e.start = start;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    if (!isDigitAt(text, pos)) {
        if (pos == text.size() && pos == start) {
            return {}; // the input ended
        }
        e.outcome = Outcome::notNumber;
        std::tie(e.found, e.more) = wordAt(text, start);
        pos = start + e.found.size();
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
    e.found = text.substr(start, std::min<std::size_t>(pos - start, 16));
    e.more = pos - start > 16;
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
    return read.outcome == e.outcome && read.value == e.value && read.text() == e.found &&
           read.foundMore == e.more && read.adjoins == e.adjoins;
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
    const BoundRead lower = readBound(stdin);
    const Expected modelLower = modelRead(text, pos);
    const BoundRead upper = readBound(stdin);
    const Expected modelUpper = modelRead(text, pos);
    if (!agrees(lower, modelLower) || !agrees(upper, modelUpper)) {
        std::abort();
    }
    // The failure reported: text that stops the upper bound right after the
    // lower bound's digits makes one word with them, the lower bound's.
    const std::optional<BoundFailure> failure = boundFailure(lower, upper);
    const bool bothNumbers =
        modelLower.outcome == Outcome::number && modelUpper.outcome == Outcome::number;
    if (failure.has_value() == bothNumbers) {
        std::abort();
    }
    if (failure) {
        Expected blamed = modelLower.outcome != Outcome::number ? modelLower : modelUpper;
        std::string which = modelLower.outcome != Outcome::number ? "lower" : "upper";
        if (which == "upper" && blamed.outcome == Outcome::notNumber && blamed.adjoins) {
            which = "lower";
            std::tie(blamed.found, blamed.more) = wordAt(text, modelLower.start);
        }
        const BoundRead& got = failure->read;
        if (failure->which != which || got.outcome != blamed.outcome ||
            got.text() != blamed.found || got.foundMore != blamed.more) {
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
