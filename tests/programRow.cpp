/*
 * Runs one table row's program and checks its output, errors and exit status, and supplies what
 * parameterized tests need around that: printing a row, naming it, and a shared set of rows for
 * failing writes. checkRun first settles whether the row applies, then makes the heavier run if
 * the row has one, then the run under test, whose results it compares with the row.
 */
#include "programRow.h"

#include "runProgram.h"
#include "testEmulator.h"
#include "testedPrograms.h"

namespace {

// text as it reaches a file or a pipe from a C stream in its default mode:
// on Windows, a text stream writes each "\n" as "\r\n".
std::string platformLines(const std::string& text)
{
    if (!onWindows) {
        return text;
    }
    std::string translated;
    for (const char c : text) {
        if (c == '\n') {
            translated += '\r';
        }
        translated += c;
    }
    return translated;
}

} // namespace

// GoogleTest finds this overload by argument-dependent lookup and uses it to show a row; without
// it a failure would list the struct's raw bytes.
void PrintTo(const ProgramRow& row, std::ostream* os) { *os << row.name; }

// The skip and ASSERT macros return from this function only, so a caller with steps after it would
// still carry them out.
void checkRun(const std::string& program, const ProgramRow& row)
{
    if (row.skip != nullptr) {
        GTEST_SKIP() << row.skip;
    }
    if (row.heavier && testedUnderEmulator()) {
        GTEST_SKIP() << "an emulator's processor time is mostly its own start-up";
    }
    const std::string path = row.program.empty() ? testedPath(program) : row.program;
    ProgramResult heavy;
    if (row.heavier) {
        heavy = runProgram(path, row.args, *row.heavier, row.setup);
        // The heavier run is the yardstick for processor time. Had it failed or been cut short,
        // its time would say nothing about the work, so the comparison is not attempted.
        ASSERT_TRUE(heavy.status == 0 && !heavy.timedOut)
            << "the heavier run failed: " << heavy.err;
    }
    const ProgramResult r = runProgram(path, row.args, row.input, row.setup);
    // A run that reached its limit was killed: its streams hold what it had
    // written by then and its status says nothing, so one failure says so,
    // with what the streams held.
    if (r.timedOut) {
        ADD_FAILURE() << "the run timed out after " << timeLimit(row.setup.timeout).count()
                      << " ms; standard output so far: " << testing::PrintToString(r.out)
                      << ", standard error so far: " << testing::PrintToString(r.err);
        return;
    }
    EXPECT_EQ(r.out, platformLines(row.out)) << "the standard output differs";
    EXPECT_EQ(r.err, platformLines(row.err)) << "the standard error differs";
    EXPECT_EQ(r.status, row.status) << "the exit status differs";
    if (row.heavier) {
        // Shows that the program stopped early instead of working through everything: if the
        // heavier run took 400 ms, this one must stay below 100 ms.
        EXPECT_LT(r.cpu, heavy.cpu / 4)
            << "the run went on: " << r.cpu.count() << " us against the heavier run's "
            << heavy.cpu.count() << " us";
    }
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name and wants each
// name once. Since every other character becomes "_", "a-b" and "a b" would both give "a_b", so
// rows of one table must differ in more than punctuation.
std::string testName(const char* name)
{
    std::string test = name;
    for (char& c : test) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) {
            c = '_';
        }
    }
    return test;
}

std::string rowName(const testing::TestParamInfo<ProgramRow>& info)
{
    return testName(info.param.name);
}

// Expected output and errors that a row does not name stay empty. name is the prefix the program
// puts on its diagnostics, and input should make it write something, as a run without output has
// no write to fail.
std::vector<ProgramRow> writeErrorRows(const std::string& name, const ProgramInput& input)
{
    using Kind = Connection::Kind;
    // On Linux, opening this device succeeds and writing to it fails with ENOSPC, which gives a
    // full disk without filling one.
    const Connection full{Kind::file, "/dev/full"};
    const Connection broken{Kind::brokenPipe, ""};
    const std::string writeError = name + ": write error: ";
    return {
        {.name = "standard output full",
         .input = input,
         .setup = {.out = full},
         .err = writeError + "No space left on device\n",
         .status = 1,
         .skip = lackedOnWindows(noDevFull)},
        {.name = "standard output closed",
         .input = input,
         .setup = {.out = {Kind::closed, ""}},
         .err = writeError + "Bad file descriptor\n",
         .status = 1},
        // The diagnostic, too, has nowhere to go; the status still tells.
        {.name = "standard error full too",
         .input = input,
         .setup = {.out = full, .err = full},
         .status = 1,
         .skip = lackedOnWindows(noDevFull)},
        {.name = "broken pipe ends the run by SIGPIPE",
         .input = input,
         .setup = {.out = broken},
         .status = sigpipeStatus,
         .skip = lackedOnWindows("Windows has no SIGPIPE")},
        {.name = "broken pipe with SIGPIPE ignored",
         .input = input,
         .setup = {.out = broken, .ignoreSigpipe = true},
         .err = writeError + brokenPipe + "\n",
         .status = 1},
    };
}
