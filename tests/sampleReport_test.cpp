#include "runProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Row {
    const char* name;
    std::vector<std::string> args;
    ProgramInput input;
};

TEST(Tagreport, Table)
{
    const Row table[] = {
        {"no input", {}, {"", false}},
        {"arguments change nothing", {"--help", "-v", "x.html"}, {"", false}},
        {"input is never read", {}, {"<p><p>\n", false}},
        {"standard input open and silent", {}, {"", true}},
    };
    for (const Row& row : table) {
        const ProgramResult r = runProgram(TAGREPORT_PATH, row.args, row.input);
        EXPECT_EQ(r.out, "html\t1\ntitle\t1\n") << row.name;
        EXPECT_EQ(r.err, "") << row.name;
        EXPECT_EQ(r.status, 0) << row.name;
    }
}

} // namespace
