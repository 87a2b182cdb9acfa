#include "programRow.h"
#include "testEmulator.h"
#include "testedPrograms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = Connection::Kind;

constexpr const char* report = "html\t1\ntitle\t1\n";

class Tagreport : public testing::TestWithParam<ProgramRow> {};
TEST_P(Tagreport, Run) { checkRun(TAGREPORT_PATH, GetParam()); }

std::vector<ProgramRow> runs()
{
    return {
        {.name = "no input", .out = report},
        {.name = "arguments change nothing", .args = {"--help", "-v", "x.html"}, .out = report},
        {.name = "input is never read", .input = {"<p><p>\n"}, .out = report},
        {.name = "standard input open and silent", .input = {"", true}, .out = report},
        {.name = "standard input closed", .setup = {.in = {Kind::closed, ""}}, .out = report},
    };
}
INSTANTIATE_TEST_SUITE_P(Runs, Tagreport, testing::ValuesIn(runs()), rowName);
// The report leaves in the final flush, whose failure must be seen.
INSTANTIATE_TEST_SUITE_P(WriteError, Tagreport, testing::ValuesIn(writeErrorRows("tagreport", {})),
                         rowName);

// At a terminal standard output is line buffered, and it may be unbuffered:
// each write then fails on its own, the final flush has nothing left to
// write, and only the stream's error flag shows that the report was lost.
// stdbuf sets the buffering; it is no program of Windows, and it preloads a
// library built for this machine, which a program built for another one
// cannot load and a static program loads not at all.
std::vector<ProgramRow> buffering()
{
    const Connection full{Kind::file, "/dev/full"};
    const std::string noSpace = "tagreport: write error: No space left on device\n";
    const char* noStdbuf = lackedOnWindows("Windows has neither stdbuf nor /dev/full");
    if (testCrossBuilt && !onWindows) {
        noStdbuf = "stdbuf preloads a library built for this machine";
    }
    if (testingStaticPrograms()) {
        noStdbuf = "stdbuf preloads a library, which a static program never loads";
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
INSTANTIATE_TEST_SUITE_P(Buffering, Tagreport, testing::ValuesIn(buffering()), rowName);

} // namespace
