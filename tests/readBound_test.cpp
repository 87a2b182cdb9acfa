#include "readBound.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <optional>
#include <string>

namespace {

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
    std::string rest() const
    {
        std::string left;
        for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
            left.push_back(static_cast<char>(c));
        }
        return left;
    }
};

struct Case {
    const char* name;
    std::string input;
    std::optional<int> value;
    std::string rest; // what a read leaves unread
};

TEST(ReadBound, Table)
{
    const Case table[] = {
        {"plain", "42", 42, ""},
        {"white space skipped, line ends too", " \t\n\v\f\r 7\n", 7, "\n"},
        {"plus sign", "+13 ", 13, " "},
        {"minus sign", "-89", -89, ""},
        {"minus zero", "-0", 0, ""},
        {"leading zeros", "007", 7, ""},
        {"stops at the blank", "1 100", 1, " 100"},
        {"stops at a letter", "12abc", 12, "abc"},
        {"no hex", "0x1F", 0, "x1F"},
        {"no fraction", "1.5", 1, ".5"},
        {"largest int", "2147483647", INT_MAX, ""},
        {"smallest int", "-2147483648", INT_MIN, ""},
        {"one above clamps", "2147483648", INT_MAX, ""},
        {"one below clamps", "-2147483649", INT_MIN, ""},
        {"far above clamps", "99999999999", INT_MAX, ""},
        {"far below clamps", "-99999999999", INT_MIN, ""},
        {"digits past 64 bits", "1" + std::string(40, '0') + ";", INT_MAX, ";"},
        {"zeros past 64 bits", std::string(40, '0') + "5", 5, ""},
        {"empty input", "", std::nullopt, ""},
        {"white space only", " \n\t", std::nullopt, ""},
        {"a word", "abc", std::nullopt, "abc"},
        {"sign then letter", "+x", std::nullopt, "x"},
        {"sign alone", "-", std::nullopt, ""},
        {"two signs", "+-1", std::nullopt, "-1"},
        {"sign then blank", "- 5", std::nullopt, " 5"},
        {"byte 0xFF", std::string("\xff") + "1", std::nullopt, std::string("\xff") + "1"},
        {"zero byte", std::string(1, '\0') + "1", std::nullopt, std::string(1, '\0') + "1"},
    };
    for (const Case& row : table) {
        Stream in(row.input);
        EXPECT_EQ(readBound(in.file), row.value) << row.name;
        EXPECT_EQ(in.rest(), row.rest) << row.name;
    }
}

TEST(ReadBound, SecondReadAfterClampWorks)
{
    Stream in("99999999999\n-99999999999 5x");
    EXPECT_EQ(readBound(in.file), INT_MAX);
    EXPECT_EQ(readBound(in.file), INT_MIN);
    EXPECT_EQ(readBound(in.file), 5);
    EXPECT_EQ(readBound(in.file), std::nullopt);
    EXPECT_EQ(in.rest(), "x");
}

} // namespace
