#include "rowName.h"
#include "runProgram.h"
#include "testEmulator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Kind = Connection::Kind;

struct Row {
    const char* name;
    std::vector<std::string> args;
    ProgramInput input;
    ProgramSetup setup;
    std::string out; // what reached standard output, when it is captured
    std::string err; // what reached standard error, when it is captured
    int status;
    const char* notOnWindows = nullptr; // why Windows cannot express the row
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

constexpr const char* report = "html\t1\ntitle\t1\n";
constexpr const char* noDevFull = "Windows has no /dev/full";

std::vector<Row> runs()
{
    const Connection full{Kind::file, "/dev/full"};
    return {
        {"no input", {}, {"", false}, {}, report, "", 0},
        {"arguments change nothing", {"--help", "-v", "x.html"}, {"", false}, {}, report, "", 0},
        {"input is never read", {}, {"<p><p>\n", false}, {}, report, "", 0},
        {"standard input open and silent", {}, {"", true}, {}, report, "", 0},
        {"standard input closed", {}, {}, {{Kind::closed, ""}, {}, {}}, report, "", 0},
        // The report leaves in the final flush, which must be checked.
        {"standard output full",
         {},
         {},
         {{}, full, {}},
         "",
         "tagreport: write error: No space left on device\n",
         1,
         noDevFull},
        {"standard output closed",
         {},
         {},
         {{}, {Kind::closed, ""}, {}},
         "",
         "tagreport: write error: Bad file descriptor\n",
         1},
        {"standard error full too", {}, {}, {{}, full, full}, "", "", 1, noDevFull},
        {"broken pipe ends the run by SIGPIPE",
         {},
         {},
         {{}, {Kind::brokenPipe, ""}, {}},
         "",
         "",
         sigpipeStatus,
         "Windows has no SIGPIPE"},
        {"broken pipe with SIGPIPE ignored",
         {},
         {},
         {{}, {Kind::brokenPipe, ""}, {}, true},
         "",
         std::string("tagreport: write error: ") +
             (onWindows ? "Invalid argument" : "Broken pipe") + "\n",
         1},
    };
}

class Tagreport : public testing::TestWithParam<Row> {};

TEST_P(Tagreport, Run)
{
    const Row& row = GetParam();
    if (onWindows && row.notOnWindows != nullptr) {
        GTEST_SKIP() << row.notOnWindows;
    }
    const ProgramResult r = runProgram(TAGREPORT_PATH, row.args, row.input, row.setup);
    EXPECT_EQ(r.out, platformLines(row.out));
    EXPECT_EQ(r.err, platformLines(row.err));
    EXPECT_EQ(r.status, row.status);
}

INSTANTIATE_TEST_SUITE_P(Tagreport, Tagreport, testing::ValuesIn(runs()), rowName<Row>);

// At a terminal standard output is line buffered, and it may be unbuffered:
// each write then fails on its own, the final flush has nothing left to
// write, and only the stream's error flag shows that the report was lost.
std::vector<Row> buffering()
{
    const Connection full{Kind::file, "/dev/full"};
    const std::string noSpace = "tagreport: write error: No space left on device\n";
    return {
        {"line buffered", {"-oL"}, {}, {{}, full, {}}, "", noSpace, 1},
        {"unbuffered", {"-o0"}, {}, {{}, full, {}}, "", noSpace, 1},
        {"unbuffered, to a pipe", {"-o0"}, {}, {}, report, "", 0},
    };
}

class TagreportBuffering : public testing::TestWithParam<Row> {};

TEST_P(TagreportBuffering, Run)
{
    if (onWindows) {
        GTEST_SKIP() << "Windows has neither stdbuf nor /dev/full";
    }
    if (testCrossBuilt) {
        GTEST_SKIP() << "stdbuf preloads a library built for this machine, which a program "
                        "built for another one cannot load";
    }
    const Row& row = GetParam();
    std::vector<std::string> args = row.args;
    args.emplace_back(TAGREPORT_PATH);
    const ProgramResult r = runProgram("stdbuf", args, row.input, row.setup);
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.err, row.err);
    EXPECT_EQ(r.status, row.status);
}

INSTANTIATE_TEST_SUITE_P(Tagreport, TagreportBuffering, testing::ValuesIn(buffering()),
                         rowName<Row>);

} // namespace
