#include "runProgram.h"
#include "testEmulator.h"

#include <gtest/gtest.h>

#include <csignal>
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
};

TEST(Tagreport, Table)
{
    const std::string report = "html\t1\ntitle\t1\n";
    const Connection full{Kind::file, "/dev/full"};
    const Row table[] = {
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
         1},
        {"standard output closed",
         {},
         {},
         {{}, {Kind::closed, ""}, {}},
         "",
         "tagreport: write error: Bad file descriptor\n",
         1},
        {"standard error full too", {}, {}, {{}, full, full}, "", "", 1},
        {"broken pipe ends the run by SIGPIPE",
         {},
         {},
         {{}, {Kind::brokenPipe, ""}, {}},
         "",
         "",
         128 + SIGPIPE},
        {"broken pipe with SIGPIPE ignored",
         {},
         {},
         {{}, {Kind::brokenPipe, ""}, {}, true},
         "",
         "tagreport: write error: Broken pipe\n",
         1},
    };
    for (const Row& row : table) {
        const ProgramResult r = runProgram(TAGREPORT_PATH, row.args, row.input, row.setup);
        EXPECT_EQ(r.out, row.out) << row.name;
        EXPECT_EQ(r.err, row.err) << row.name;
        EXPECT_EQ(r.status, row.status) << row.name;
    }
}

// At a terminal standard output is line buffered, and it may be unbuffered:
// each write then fails on its own, the final flush has nothing left to
// write, and only the stream's error flag shows that the report was lost.
TEST(Tagreport, WriteErrorsWithoutAFullBuffer)
{
    if (testEmulator[0] != nullptr) {
        GTEST_SKIP() << "stdbuf preloads a library of this machine's into the emulated program";
    }
    const Connection full{Kind::file, "/dev/full"};
    const std::string noSpace = "tagreport: write error: No space left on device\n";
    const Row table[] = {
        {"line buffered", {"-oL"}, {}, {{}, full, {}}, "", noSpace, 1},
        {"unbuffered", {"-o0"}, {}, {{}, full, {}}, "", noSpace, 1},
        {"unbuffered, to a pipe", {"-o0"}, {}, {}, "html\t1\ntitle\t1\n", "", 0},
    };
    for (const Row& row : table) {
        std::vector<std::string> args = row.args;
        args.emplace_back(TAGREPORT_PATH);
        const ProgramResult r = runProgram("stdbuf", args, row.input, row.setup);
        EXPECT_EQ(r.out, row.out) << row.name;
        EXPECT_EQ(r.err, row.err) << row.name;
        EXPECT_EQ(r.status, row.status) << row.name;
    }
}

} // namespace
