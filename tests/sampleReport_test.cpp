#include "programRow.h"
#include "rowName.h"
#include "testEmulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = Connection::Kind;

constexpr const char* report = "html\t1\ntitle\t1\n";
constexpr const char* noDevFull = "Windows has no /dev/full";

class Tagreport : public testing::TestWithParam<ProgramRow> {};
TEST_P(Tagreport, Run) { checkRun(GetParam()); }

std::vector<ProgramRow> runs()
{
    const Connection full{Kind::file, "/dev/full"};
    return {
        {.name = "no input", .program = TAGREPORT_PATH, .out = report},
        {.name = "arguments change nothing",
         .program = TAGREPORT_PATH,
         .args = {"--help", "-v", "x.html"},
         .out = report},
        {.name = "input is never read",
         .program = TAGREPORT_PATH,
         .input = {"<p><p>\n"},
         .out = report},
        {.name = "standard input open and silent",
         .program = TAGREPORT_PATH,
         .input = {"", true},
         .out = report},
        {.name = "standard input closed",
         .program = TAGREPORT_PATH,
         .setup = {.in = {Kind::closed, ""}},
         .out = report},
        // The report leaves in the final flush, which must be checked.
        {.name = "standard output full",
         .program = TAGREPORT_PATH,
         .setup = {.out = full},
         .err = "tagreport: write error: No space left on device\n",
         .status = 1,
         .skip = lackedOnWindows(noDevFull)},
        {.name = "standard output closed",
         .program = TAGREPORT_PATH,
         .setup = {.out = {Kind::closed, ""}},
         .err = "tagreport: write error: Bad file descriptor\n",
         .status = 1},
        {.name = "standard error full too",
         .program = TAGREPORT_PATH,
         .setup = {.out = full, .err = full},
         .status = 1,
         .skip = lackedOnWindows(noDevFull)},
        {.name = "broken pipe ends the run by SIGPIPE",
         .program = TAGREPORT_PATH,
         .setup = {.out = {Kind::brokenPipe, ""}},
         .status = sigpipeStatus,
         .skip = lackedOnWindows("Windows has no SIGPIPE")},
        {.name = "broken pipe with SIGPIPE ignored",
         .program = TAGREPORT_PATH,
         .setup = {.out = {Kind::brokenPipe, ""}, .ignoreSigpipe = true},
         .err = std::string("tagreport: write error: ") +
                (onWindows ? "Invalid argument" : "Broken pipe") + "\n",
         .status = 1},
    };
}
INSTANTIATE_TEST_SUITE_P(Runs, Tagreport, testing::ValuesIn(runs()), rowName<ProgramRow>);

// At a terminal standard output is line buffered, and it may be unbuffered:
// each write then fails on its own, the final flush has nothing left to
// write, and only the stream's error flag shows that the report was lost.
// stdbuf sets the buffering; it is no program of Windows, and it preloads a
// library built for this machine, which a program built for another one
// cannot load.
std::vector<ProgramRow> buffering()
{
    const Connection full{Kind::file, "/dev/full"};
    const std::string noSpace = "tagreport: write error: No space left on device\n";
    const char* noStdbuf = lackedOnWindows("Windows has neither stdbuf nor /dev/full");
    if (testCrossBuilt) {
        noStdbuf = "stdbuf preloads a library built for this machine";
    }
    return {
        {.name = "line buffered",
         .program = "stdbuf",
         .args = {"-oL", TAGREPORT_PATH},
         .setup = {.out = full},
         .err = noSpace,
         .status = 1,
         .skip = noStdbuf},
        {.name = "unbuffered",
         .program = "stdbuf",
         .args = {"-o0", TAGREPORT_PATH},
         .setup = {.out = full},
         .err = noSpace,
         .status = 1,
         .skip = noStdbuf},
        {.name = "unbuffered, to a pipe",
         .program = "stdbuf",
         .args = {"-o0", TAGREPORT_PATH},
         .out = report,
         .skip = noStdbuf},
    };
}
INSTANTIATE_TEST_SUITE_P(Buffering, Tagreport, testing::ValuesIn(buffering()), rowName<ProgramRow>);

} // namespace
