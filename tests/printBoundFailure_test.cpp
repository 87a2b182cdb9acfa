/*
 * Checks, byte for byte, what printBoundFailure writes for each outcome of reading a bound. Each
 * table row pairs a BoundRead with a bound name and the whole expected output; message runs the
 * printer into a scratch file and takes the text back for the comparison. The rows concentrate on
 * how rejected bytes are quoted, since escaping has the most edge cases.
 */
#include "printBoundFailure.h"

#include "readRest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

using Outcome = BoundRead::Outcome;

// What printBoundFailure writes for read, naming the bound which.
std::string message(const char* which, const BoundRead& read)
{
    std::FILE* sink = scratchFile();
    printBoundFailure(sink, which, read);
    return takeText(sink);
}

// Taking a std::string lets a row pass a zero byte: std::string(1, '\0') keeps one byte, where the
// literal "\0" converted from a C string would keep none.
BoundRead notNumber(const std::string& text, bool more = false)
{
    BoundRead read;
    read.outcome = Outcome::notNumber;
    for (const char byte : text) {
        read.keep(byte);
    }
    // Set after the loop, so the read carries the caller's value whatever keep did to the flag.
    // With true, the expected line has "..." after the closing quote.
    read.foundMore = more;
    return read;
}

TEST(PrintBoundFailure, Messages)
{
    // Left as constructed: a BoundRead's default outcome is the one reported as the input having
    // ended.
    BoundRead ended;
    BoundRead directory;
    directory.outcome = Outcome::readError;
    directory.error = EISDIR;
    BoundRead number;
    number.outcome = Outcome::number;
    const struct {
        const char* name;
        const char* which;
        BoundRead read;
        // The complete output with its newline, so an extra or missing line fails too. In these
        // literals '\\x80' stands for four characters, a backslash, x and two digits; a
        // sign-extended char printed as ffffff80 would not match.
        std::string line;
    } table[] = {
        {"the input ended", "lower", ended, "rangescan: the input ended before the lower bound\n"},
        {"a read error", "lower", directory,
         "rangescan: cannot read the lower bound: Is a directory\n"},
        {"a read error of the upper bound", "upper", directory,
         "rangescan: cannot read the upper bound: Is a directory\n"},
        {"the input ended before the upper bound", "upper", ended,
         "rangescan: the input ended before the upper bound\n"},
        {"a word", "upper", notNumber("abc"),
         "rangescan: the upper bound is not a number: 'abc'\n"},
        {"punctuation", "upper", notNumber(","),
         "rangescan: the upper bound is not a number: ','\n"},
        {"a sign alone", "lower", notNumber("-"),
         "rangescan: the lower bound is not a number: '-'\n"},
        {"a zero byte escaped", "lower", notNumber(std::string(1, '\0')),
         "rangescan: the lower bound is not a number: '\\x00'\n"},
        {"control and high bytes escaped", "lower", notNumber("\x1b\x7f\x80\xff"),
         "rangescan: the lower bound is not a number: '\\x1b\\x7f\\x80\\xff'\n"},
        // The edges of printable ASCII, 0x20 to 0x7E, each on both sides.
        {"0x1f escaped", "lower", notNumber("\x1f"),
         "rangescan: the lower bound is not a number: '\\x1f'\n"},
        {"0x20 as it is", "lower", notNumber(" "),
         "rangescan: the lower bound is not a number: ' '\n"},
        {"0x7e as it is", "lower", notNumber("~"),
         "rangescan: the lower bound is not a number: '~'\n"},
        {"0x7f escaped", "lower", notNumber("\x7f"),
         "rangescan: the lower bound is not a number: '\\x7f'\n"},
        {"0x80 escaped", "lower", notNumber("\x80"),
         "rangescan: the lower bound is not a number: '\\x80'\n"},
        {"0xff escaped", "lower", notNumber("\xff"),
         "rangescan: the lower bound is not a number: '\\xff'\n"},
        {"quote and backslash escaped", "lower", notNumber("'\\"),
         "rangescan: the lower bound is not a number: '\\'\\\\'\n"},
        {"a word that went on", "lower", notNumber("abcdefghijklmnop", true),
         "rangescan: the lower bound is not a number: 'abcdefghijklmnop'...\n"},
        {"a number is no failure", "lower", number, ""},
    };
    for (const auto& row : table) {
        EXPECT_EQ(message(row.which, row.read), row.line) << row.name;
    }
}

} // namespace
