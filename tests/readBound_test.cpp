#include "readBound.h"

#include "readRest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

using Outcome = BoundRead::Outcome;

// A stream holding exactly text, read from its start.
struct Stream {
    std::FILE* file;
    explicit Stream(const std::string& text) : file(fileHolding(text)) {}
    ~Stream() { EXPECT_EQ(std::fclose(file), 0); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    std::string rest() const { return readRest(file); }
};

struct Case {
    const char* name;
    std::string input;
    Outcome outcome;
    int value;         // for a number
    std::string found; // the text read: the number's, or what stood there
    std::string rest;  // what a read leaves unread
    bool more = false; // the text went on past what was kept
};

TEST(ReadBound, Table)
{
    const std::string longWord(20, 'x');
    const std::string sixteen(16, 'y');
    const Case table[] = {
        {"plain", "42", Outcome::number, 42, "42", ""},
        {"white space skipped, line ends too", " \t\n\v\f\r 7\n", Outcome::number, 7, "7", "\n"},
        {"plus sign", "+13 ", Outcome::number, 13, "+13", " "},
        {"minus sign", "-89", Outcome::number, -89, "-89", ""},
        {"minus zero", "-0", Outcome::number, 0, "-0", ""},
        {"leading zeros", "007", Outcome::number, 7, "007", ""},
        {"stops at the blank", "1 100", Outcome::number, 1, "1", " 100"},
        {"stops at a letter", "12abc", Outcome::number, 12, "12", "abc"},
        {"stops at a comma", "1,100", Outcome::number, 1, "1", ",100"},
        {"stops at a sign", "12-5", Outcome::number, 12, "12", "-5"},
        {"no hex", "0x1F", Outcome::number, 0, "0", "x1F"},
        {"no fraction", "1.5", Outcome::number, 1, "1", ".5"},
        {"largest int", "2147483647", Outcome::number, INT_MAX, "2147483647", ""},
        {"smallest int", "-2147483648", Outcome::number, INT_MIN, "-2147483648", ""},
        {"one above clamps", "2147483648", Outcome::number, INT_MAX, "2147483648", ""},
        {"one below clamps", "-2147483649", Outcome::number, INT_MIN, "-2147483649", ""},
        {"far above clamps", "99999999999", Outcome::number, INT_MAX, "99999999999", ""},
        {"far below clamps", "-99999999999", Outcome::number, INT_MIN, "-99999999999", ""},
        {"digits past 64 bits", "1" + std::string(40, '0') + ";", Outcome::number, INT_MAX,
         "1" + std::string(15, '0'), ";", true},
        {"zeros past 64 bits", std::string(40, '0') + "5", Outcome::number, 5, std::string(16, '0'),
         "", true},
        {"sixteen digits are kept whole", "1234567890123456 ", Outcome::number, INT_MAX,
         "1234567890123456", " "},
        {"empty input", "", Outcome::ended, 0, "", ""},
        {"white space only", " \n\t", Outcome::ended, 0, "", ""},
        {"a word, up to the blank", "abc 100", Outcome::notNumber, 0, "abc", " 100"},
        {"the word runs to the white space", "x1y2,3\n4", Outcome::notNumber, 0, "x1y2,3", "\n4"},
        {"punctuation starts a word", ",100", Outcome::notNumber, 0, ",100", ""},
        {"a fraction without its integer", ".5", Outcome::notNumber, 0, ".5", ""},
        {"sign then letter", "+x", Outcome::notNumber, 0, "+x", ""},
        {"sign alone", "-", Outcome::notNumber, 0, "-", ""},
        {"two signs", "+-1", Outcome::notNumber, 0, "+-1", ""},
        {"sign then blank", "- 5", Outcome::notNumber, 0, "-", " 5"},
        {"byte 0xFF",
         "\xff"
         "1 2",
         Outcome::notNumber, 0,
         "\xff"
         "1",
         " 2"},
        {"zero byte",
         std::string("\0"
                     "1\t2",
                     4),
         Outcome::notNumber, 0,
         std::string("\0"
                     "1",
                     2),
         "\t2"},
        {"UTF-8 letter", "\xc3\xa9 5", Outcome::notNumber, 0, "\xc3\xa9", " 5"},
        {"a word of exactly sixteen bytes", sixteen + " 1", Outcome::notNumber, 0, sixteen, " 1"},
        {"sixteen bytes then the end", sixteen, Outcome::notNumber, 0, sixteen, ""},
        {"a long word is cut", longWord + " 1", Outcome::notNumber, 0, longWord.substr(0, 16),
         longWord.substr(16) + " 1", true},
        {"a long word after a sign", "-" + longWord, Outcome::notNumber, 0,
         "-" + longWord.substr(0, 15), longWord.substr(15), true},
    };
    for (const Case& row : table) {
        Stream in(row.input);
        const BoundRead read = readBound(in.file);
        EXPECT_EQ(read.outcome, row.outcome) << row.name;
        EXPECT_EQ(read.value, row.value) << row.name;
        EXPECT_EQ(read.text(), row.found) << row.name;
        EXPECT_EQ(read.foundMore, row.more) << row.name;
        EXPECT_EQ(in.rest(), row.rest) << row.name;
    }
}

// Whether a read's text follows directly on what the previous read left.
TEST(ReadBound, AdjoinsWhenNoWhiteSpaceCameFirst)
{
    Stream in("12abc 5 -x\n,y");
    EXPECT_TRUE(readBound(in.file).adjoins);  // 12
    EXPECT_TRUE(readBound(in.file).adjoins);  // abc, right after 12
    EXPECT_FALSE(readBound(in.file).adjoins); // 5
    EXPECT_FALSE(readBound(in.file).adjoins); // -x
    EXPECT_FALSE(readBound(in.file).adjoins); // ,y after a line end
}

TEST(ReadBound, SecondReadAfterClampWorks)
{
    Stream in("99999999999\n-99999999999 5x");
    EXPECT_EQ(readBound(in.file).value, INT_MAX);
    EXPECT_EQ(readBound(in.file).value, INT_MIN);
    EXPECT_EQ(readBound(in.file).value, 5);
    const BoundRead last = readBound(in.file);
    EXPECT_EQ(last.outcome, Outcome::notNumber);
    EXPECT_EQ(last.text(), "x");
    EXPECT_EQ(readBound(in.file).outcome, Outcome::ended);
}

#ifdef _WIN32
int makePipe(int ends[2]) { return _pipe(ends, 256, _O_BINARY); }
#else
int makePipe(int ends[2]) { return pipe(ends); }
#endif

// A stream whose reads fail: one on a directory (on Windows, which opens no
// directory as a file, on a file opened for writing only), or one whose
// descriptor is closed under it.
TEST(ReadBound, ReadErrorsCarryTheSystemsReason)
{
#ifdef _WIN32
    const int unreadable = _open("NUL", _O_WRONLY);
    const int unreadableError = EBADF;
#else
    const int unreadable = open("/", O_RDONLY);
    const int unreadableError = EISDIR;
#endif
    ASSERT_GE(unreadable, 0);
    std::FILE* onUnreadable = fdopen(unreadable, "r");
    ASSERT_NE(onUnreadable, nullptr);
    const BoundRead fromUnreadable = readBound(onUnreadable);
    EXPECT_EQ(fromUnreadable.outcome, Outcome::readError);
    EXPECT_EQ(fromUnreadable.error, unreadableError);
    // Closing only releases the stream: whether it reports the failed read
    // again differs between C runtimes (Windows's does).
    static_cast<void>(std::fclose(onUnreadable));

    int ends[2];
    ASSERT_EQ(makePipe(ends), 0);
    close(ends[1]);
    std::FILE* onClosed = fdopen(ends[0], "r");
    ASSERT_NE(onClosed, nullptr);
    close(ends[0]); // the stream's descriptor is gone
    const BoundRead fromClosed = readBound(onClosed);
    EXPECT_EQ(fromClosed.outcome, Outcome::readError);
    EXPECT_EQ(fromClosed.error, EBADF);
    // Its descriptor is gone already, so closing the stream fails with EBADF.
    EXPECT_NE(std::fclose(onClosed), 0);
}

#ifndef _WIN32
// A stream that gives text, then fails with EIO, as a terminal that hangs up
// part way through a line.
std::FILE* failingAfter(const std::string& text)
{
    struct State {
        std::string text;
        std::size_t at = 0;
    };
    cookie_io_functions_t io{};
    io.read = [](void* cookie, char* buffer, std::size_t size) -> ssize_t {
        auto* state = static_cast<State*>(cookie);
        if (state->at == state->text.size()) {
            errno = EIO;
            return -1;
        }
        const std::size_t n = std::min(size, state->text.size() - state->at);
        state->text.copy(buffer, n, state->at);
        state->at += n;
        return static_cast<ssize_t>(n);
    };
    io.close = [](void* cookie) {
        delete static_cast<State*>(cookie);
        return 0;
    };
    return fopencookie(new State{text}, "r", io);
}
#endif

// A failure part way through is the read's outcome, whatever was read before:
// digits so far are no bound, and a word so far is not all of the word.
TEST(ReadBound, ReadErrorAfterSomeText)
{
#ifdef _WIN32
    GTEST_SKIP() << "the Windows C runtime has no stream of a program's own reads";
#else
    for (const char* text : {"", "  ", "-", "12", "-12", "abc", "x1"}) {
        std::FILE* in = failingAfter(text);
        ASSERT_NE(in, nullptr);
        const BoundRead read = readBound(in);
        EXPECT_EQ(read.outcome, Outcome::readError) << "after '" << text << "'";
        EXPECT_EQ(read.error, EIO) << "after '" << text << "'";
        EXPECT_EQ(std::fclose(in), 0);
    }
#endif
}

} // namespace
