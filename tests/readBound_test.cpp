#include "readBound.h"

#include "readRest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using Outcome = BoundRead::Outcome;

// A stream holding exactly text, read from its start.
struct Stream {
    std::FILE* file = std::tmpfile();
    explicit Stream(const std::string& text)
    {
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
    }
    ~Stream() { std::fclose(file); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    std::string rest() const { return readRest(file); }
};

std::string found(const BoundRead& read) { return {read.found.data(), read.foundLength}; }

struct Case {
    const char* name;
    std::string input;
    Outcome outcome;
    int value;         // for a number
    std::string found; // for anything else: what stood there
    std::string rest;  // what a read leaves unread
    bool more = false; // the word went on past what was kept
};

TEST(ReadBound, Table)
{
    const std::string longWord(20, 'x');
    const Case table[] = {
        {"plain", "42", Outcome::number, 42, "", ""},
        {"white space skipped, line ends too", " \t\n\v\f\r 7\n", Outcome::number, 7, "", "\n"},
        {"plus sign", "+13 ", Outcome::number, 13, "", " "},
        {"minus sign", "-89", Outcome::number, -89, "", ""},
        {"minus zero", "-0", Outcome::number, 0, "", ""},
        {"leading zeros", "007", Outcome::number, 7, "", ""},
        {"stops at the blank", "1 100", Outcome::number, 1, "", " 100"},
        {"stops at a letter", "12abc", Outcome::number, 12, "", "abc"},
        {"stops at a comma", "1,100", Outcome::number, 1, "", ",100"},
        {"no hex", "0x1F", Outcome::number, 0, "", "x1F"},
        {"no fraction", "1.5", Outcome::number, 1, "", ".5"},
        {"largest int", "2147483647", Outcome::number, INT_MAX, "", ""},
        {"smallest int", "-2147483648", Outcome::number, INT_MIN, "", ""},
        {"one above clamps", "2147483648", Outcome::number, INT_MAX, "", ""},
        {"one below clamps", "-2147483649", Outcome::number, INT_MIN, "", ""},
        {"far above clamps", "99999999999", Outcome::number, INT_MAX, "", ""},
        {"far below clamps", "-99999999999", Outcome::number, INT_MIN, "", ""},
        {"digits past 64 bits", "1" + std::string(40, '0') + ";", Outcome::number, INT_MAX, "",
         ";"},
        {"zeros past 64 bits", std::string(40, '0') + "5", Outcome::number, 5, "", ""},
        {"empty input", "", Outcome::ended, 0, "", ""},
        {"white space only", " \n\t", Outcome::ended, 0, "", ""},
        {"a word, up to the blank", "abc 100", Outcome::notNumber, 0, "abc", " 100"},
        {"letters and digits form the word", "x1y2,3", Outcome::notNumber, 0, "x1y2", ",3"},
        {"punctuation is quoted alone", ",100", Outcome::notNumber, 0, ",", "100"},
        {"a fraction without its integer", ".5", Outcome::notNumber, 0, ".", "5"},
        {"sign then letter", "+x", Outcome::notNumber, 0, "+x", ""},
        {"sign alone", "-", Outcome::notNumber, 0, "-", ""},
        {"two signs", "+-1", Outcome::notNumber, 0, "+-", "1"},
        {"sign then blank", "- 5", Outcome::notNumber, 0, "-", " 5"},
        {"byte 0xFF",
         "\xff"
         "1",
         Outcome::notNumber, 0, "\xff", "1"},
        {"zero byte", std::string(1, '\0') + "1", Outcome::notNumber, 0, std::string(1, '\0'), "1"},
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
        EXPECT_EQ(found(read), row.found) << row.name;
        EXPECT_EQ(read.foundMore, row.more) << row.name;
        EXPECT_EQ(in.rest(), row.rest) << row.name;
    }
}

TEST(ReadBound, SecondReadAfterClampWorks)
{
    Stream in("99999999999\n-99999999999 5x");
    EXPECT_EQ(readBound(in.file).value, INT_MAX);
    EXPECT_EQ(readBound(in.file).value, INT_MIN);
    EXPECT_EQ(readBound(in.file).value, 5);
    const BoundRead last = readBound(in.file);
    EXPECT_EQ(last.outcome, Outcome::notNumber);
    EXPECT_EQ(found(last), "x");
    EXPECT_EQ(readBound(in.file).outcome, Outcome::ended);
}

// A stream whose reads fail: a directory, or a descriptor closed under it.
TEST(ReadBound, ReadErrorsCarryTheSystemsReason)
{
    const int directory = open("/", O_RDONLY);
    ASSERT_GE(directory, 0);
    std::FILE* onDirectory = fdopen(directory, "r");
    ASSERT_NE(onDirectory, nullptr);
    const BoundRead fromDirectory = readBound(onDirectory);
    EXPECT_EQ(fromDirectory.outcome, Outcome::readError);
    EXPECT_EQ(fromDirectory.error, EISDIR);
    std::fclose(onDirectory);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[1]);
    std::FILE* onClosed = fdopen(ends[0], "r");
    ASSERT_NE(onClosed, nullptr);
    close(ends[0]); // the stream's descriptor is gone
    const BoundRead fromClosed = readBound(onClosed);
    EXPECT_EQ(fromClosed.outcome, Outcome::readError);
    EXPECT_EQ(fromClosed.error, EBADF);
    std::fclose(onClosed);
}

} // namespace
