// readRest, through which the tests read back every stream that they
// capture in a file, returns every byte to the end: a 0xFF among them is a
// byte like any other, not the end of the text (EOF).

#include "programRow.h"
#include "readRest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ReadRow {
    const char* name;
    std::string text;
};

void PrintTo(const ReadRow& row, std::ostream* os)
{
    *os << row.name << ": " << testing::PrintToString(row.text);
}

class ReadRest : public testing::TestWithParam<ReadRow> {};

TEST_P(ReadRest, GivesBackEveryByte)
{
    EXPECT_EQ(takeText(fileHolding(GetParam().text)), GetParam().text);
}

std::vector<ReadRow> rows()
{
    return {
        // Nothing: the first read is the end.
        {"empty", ""},
        // A byte 0xFF, which a char compared with EOF would end at.
        {"a 0xFF alone", "\xff"},
        // The bytes after a 0xFF, which a loop that stops there would lose.
        {"the bytes after a 0xFF", std::string("ab\xff") + "cd"},
        // A zero byte, which a C string would end at.
        {"a zero byte", std::string("a\0b", 3)},
    };
}
INSTANTIATE_TEST_SUITE_P(Bytes, ReadRest, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<ReadRow>& info) {
                             return testName(info.param.name);
                         });

} // namespace
