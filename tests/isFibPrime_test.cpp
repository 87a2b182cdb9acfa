#include "programRow.h"
#include "testEmulator.h"
#include "testedPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* prompts = "Please enter min value: Please enter max value: ";

// Under valgrind a walk of hundreds of millions of numbers takes minutes, and
// under qemu-user a minute of the processor. It runs no code that the
// shorter walks leave out, and on this target the exhaustive isFib test,
// isPrime's test of every Fibonacci int and walkRange's flush test show what
// it would; the native runs of the same rows show the rest.
const char* longWalkSkip() noexcept
{
    if (testProgramsWrapped && !testingStaticPrograms()) {
        return "a long walk under valgrind runs only what shorter walks run";
    }
    if (testedUnderEmulator() && !onWindows) {
        return "a long walk under qemu runs only what shorter walks and the unit tests run";
    }
    return nullptr;
}
const char* const longWalk = longWalkSkip();

// rangescan on input from a pipe: the two prompts, then output.
ProgramRow dialogue(const char* name, std::string input, const std::string& output,
                    std::string err = "", int status = 0)
{
    return {.name = name,
            .input = {std::move(input)},
            .out = prompts + output,
            .err = std::move(err),
            .status = status};
}

class Rangescan : public testing::TestWithParam<ProgramRow> {};
TEST_P(Rangescan, Run) { checkRun(RANGESCAN_PATH, GetParam()); }

// Every run that completes: its exact bytes, a silent error stream, status 0.
std::vector<ProgramRow> completedRuns()
{
    return {
        dialogue("1 to 100", "1 100", "2 3 5 13 89 \n"),
        dialogue("0 to 20724", "0 20724", "2 3 5 13 89 233 1597 \n"),
        dialogue("negative lower bound", "-10 10", "2 3 5 \n"),
        dialogue("one number", "13 13", "13 \n"),
        dialogue("Fibonacci numbers but no prime", "14 88", "\n"),
        dialogue("0 and 1 are no primes", "0 1", "\n"),
        dialogue("negative Fibonacci numbers are no primes", "-100 -1", "\n"),
        dialogue("lower above upper", "100 1", "\n"),
        dialogue("bounds on two lines", "1\n100\n", "2 3 5 13 89 \n"),
        dialogue("plus sign", "+13 +13", "13 \n"),
        dialogue("trailing input stays unread", "1 100 junk\n7 8\n", "2 3 5 13 89 \n"),
        dialogue("large hit", "433494437 433494437", "433494437 \n"),
        dialogue("largest Fibonacci int is no prime", "1836311903 1836311903", "\n"),
        dialogue("lower bound clamped to INT_MIN", "-99999999999 -2147483647", "\n"),
        dialogue("upper bound clamped to INT_MAX still ends", "2147483600 99999999999", "\n"),
        dialogue("INT_MAX to INT_MAX", "2147483647 2147483647", "\n"),
        {.name = "whole non-negative range",
         .input = {"0 2147483647"},
         .out = std::string(prompts) + "2 3 5 13 89 233 1597 28657 514229 433494437 \n",
         .skip = longWalk},
        dialogue("a number ends at a letter", "1 100abc", "2 3 5 13 89 \n"),
        dialogue("the upper bound ends at its fraction", "5 6.5", "5 \n"),
        dialogue("a sign after the lower bound starts the upper", "12-5", "\n"),
        dialogue("a plus sign after the lower bound", "1+100", "2 3 5 13 89 \n"),
        // Only a text stream on Windows ends at Ctrl-Z; here it follows a
        // whole range, so both platforms give the same run.
        dialogue("Ctrl-Z after the upper bound", "1 100\x1a", "2 3 5 13 89 \n"),
        {.name = "arguments are ignored",
         .args = {"--help", "0", "5"},
         .input = {"1 100"},
         .out = std::string(prompts) + "2 3 5 13 89 \n"},
        // Input is fed, and then closed, whatever the outputs are connected to.
        {.name = "both outputs on the null device",
         .input = {"1 100"},
         .setup = {.out = {Connection::Kind::file, nullDevice},
                   .err = {Connection::Kind::file, nullDevice},
                   .timeout = std::chrono::seconds(20)}},
        // The bounds are sent only once their prompt has arrived, so a prompt
        // left in the buffer would hold the run up until the time limit.
        {.name = "each prompt reaches a pipe before its read",
         .input = {"",
                   false,
                   {{"Please enter min value: ", "1\n"}, {"Please enter max value: ", "100\n"}}},
         .setup = {.timeout = std::chrono::seconds(20)},
         .out = std::string(prompts) + "2 3 5 13 89 \n"},
    };
}
INSTANTIATE_TEST_SUITE_P(Completed, Rangescan, testing::ValuesIn(completedRuns()), rowName);

// A bound that cannot be read: the same bytes on standard output as a range
// without hits, no number examined, one line on standard error, status 1.
std::vector<ProgramRow> unreadableBounds()
{
    const std::string lower = "rangescan: the lower bound is not a number: ";
    const std::string upper = "rangescan: the upper bound is not a number: ";
    const std::string endedLower = "rangescan: the input ended before the lower bound\n";
    const std::string endedUpper = "rangescan: the input ended before the upper bound\n";
    return {
        dialogue("empty input", "", "\n", endedLower, 1),
        dialogue("white space only", " \n\t", "\n", endedLower, 1),
        dialogue("input ends after the lower bound", "5", "\n", endedUpper, 1),
        dialogue("lower bound a word", "abc 100", "\n", lower + "'abc'\n", 1),
        dialogue("upper bound a word", "1 xyz", "\n", upper + "'xyz'\n", 1),
        dialogue("letters right after the lower bound", "12abc 100", "\n", lower + "'12abc'\n", 1),
        dialogue("a comma between the bounds", "1,100", "\n", lower + "'1,100'\n", 1),
        dialogue("a fraction", "1.5 9", "\n", lower + "'1.5'\n", 1),
        dialogue("punctuation inside a word", "abc,def 5", "\n", lower + "'abc,def'\n", 1),
        dialogue("upper bound a word after a line end", "1\n.5", "\n", upper + "'.5'\n", 1),
        dialogue("sign without digits", "- 5", "\n", lower + "'-'\n", 1),
        dialogue("a zero byte", std::string("\0 5", 3), "\n", lower + "'\\x00'\n", 1),
        dialogue("a byte that is no ASCII", "\xc3\xa9 5", "\n", lower + "'\\xc3\\xa9'\n", 1),
        dialogue("a word of sixteen bytes is quoted whole", std::string(16, 'z') + " 5", "\n",
                 lower + "'" + std::string(16, 'z') + "'\n", 1),
        dialogue("a long word is cut", std::string(30, 'z'), "\n",
                 lower + "'" + std::string(16, 'z') + "'...\n", 1),
        dialogue("the lower bound is named first", "abc xyz", "\n", lower + "'abc'\n", 1),
        // Windows ends a text stream at Ctrl-Z (0x1A), as its console does;
        // elsewhere it is a byte like any other.
        dialogue("Ctrl-Z after the lower bound", "5\x1a 6", "\n",
                 onWindows ? endedUpper : lower + "'5\\x1a'\n", 1),
    };
}
INSTANTIATE_TEST_SUITE_P(Unreadable, Rangescan, testing::ValuesIn(unreadableBounds()), rowName);

using Kind = Connection::Kind;

// Standard streams that cannot be read or written.
std::vector<ProgramRow> failingStreams()
{
    const Connection full{Kind::file, "/dev/full"};
    const Connection closed{Kind::closed, ""};
    const std::string noSpace = "rangescan: write error: No space left on device\n";
    const std::string gone = std::string("rangescan: write error: ") + brokenPipe + "\n";
    const std::string emptyRun = std::string(prompts) + "\n";
    return {
        {.name = "standard input closed",
         .input = {"1 100"},
         .setup = {.in = closed},
         .out = emptyRun,
         .err = "rangescan: cannot read the lower bound: Bad file descriptor\n",
         .status = 1},
        {.name = "standard input a directory",
         .input = {"1 100"},
         .setup = {.in = {Kind::file, "/"}},
         .out = emptyRun,
         .err = "rangescan: cannot read the lower bound: Is a directory\n",
         .status = 1,
         .skip = lackedOnWindows("Windows opens no directory as a file")},
        {.name = "standard input a file opened for writing only",
         .input = {"1 100"},
         .setup = {.in = {Kind::writeOnly, nullDevice}},
         .out = emptyRun,
         .err = "rangescan: cannot read the lower bound: Bad file descriptor\n",
         .status = 1},
        // The first prompt fails, so nothing is read: the run ends at once.
        {.name = "standard output full, input open and empty",
         .input = {"", true},
         .setup = {.out = full, .timeout = std::chrono::seconds(20)},
         .err = noSpace,
         .status = 1,
         .skip = lackedOnWindows(noDevFull)},
        {.name = "standard error full, bound unreadable",
         .input = {"abc"},
         .setup = {.err = full},
         .out = emptyRun,
         .status = 1,
         .skip = lackedOnWindows(noDevFull)},
        // The reader leaves after the first prompt: the second prompt fails,
        // and the walk is never started.
        {.name = "reader gone before the second prompt",
         .input = {"", false, {{"Please enter min value: ", "1 2147483647", true}}},
         .setup = {.ignoreSigpipe = true},
         .out = "Please enter min value: ",
         .err = gone,
         .status = 1},
        // The same with standard input left open after the lower bound: the
        // run ends at the failed prompt instead of waiting for an upper bound.
        {.name = "reader gone before the second prompt, input open",
         .input = {"", true, {{"Please enter min value: ", "1\n", true}}},
         .setup = {.ignoreSigpipe = true, .timeout = std::chrono::seconds(20)},
         .out = "Please enter min value: ",
         .err = gone,
         .status = 1},
        // A failed lower bound ends the run: the upper one is never waited for.
        {.name = "unreadable lower bound, input open",
         .input = {"abc\n", true},
         .setup = {.timeout = std::chrono::seconds(20)},
         .out = emptyRun,
         .err = "rangescan: the lower bound is not a number: 'abc'\n",
         .status = 1},
        // The reader leaves after the second prompt; with no hit, the line end
        // is the only write left, and its flush fails.
        {.name = "reader gone after the second prompt, no hit",
         .input = {"14\n", false, {{"Please enter max value: ", "88\n", true}}},
         .setup = {.ignoreSigpipe = true},
         .out = prompts,
         .err = gone,
         .status = 1},
        // Each hit reaches the reader while the walk runs: the reader leaves
        // once it has 514229, long before the walk ends, and the next hit's
        // write fails.
        {.name = "hits arrive as they are found",
         .input = {"0 2147483647\n", false, {{"514229 ", "", true}}},
         .setup = {.ignoreSigpipe = true},
         .out = std::string(prompts) + "2 3 5 13 89 233 1597 28657 514229 ",
         .err = gone,
         .status = 1,
         .skip = longWalk},
        // The last hit too: the reader ends the run once it has 433494437,
        // with four fifths of the walk still to go, so the run ends killed.
        // A hit held back until the next write would reach the reader only
        // with the line end, from a run that had ended by itself.
        {.name = "the last hit arrives while the walk goes on",
         .input = {"0 2147483647\n", false, {{.after = "433494437 ", .end = true}}},
         .out = std::string(prompts) + "2 3 5 13 89 233 1597 28657 514229 433494437 ",
         .status = killedStatus,
         .skip = longWalk},
    };
}
INSTANTIATE_TEST_SUITE_P(FailingStream, Rangescan, testing::ValuesIn(failingStreams()), rowName);
INSTANTIATE_TEST_SUITE_P(WriteError, Rangescan,
                         testing::ValuesIn(writeErrorRows("rangescan", {"1 100"})), rowName);

// Runs that must end without walking their range, each with a range whose
// walk takes the processor a while: checked against the processor time of
// the walk 0..433494436, measured in the same test.
std::vector<ProgramRow> shortRuns()
{
    const ProgramInput walk{"0 433494436"};
    return {
        // The reader leaves after the second prompt: the first hit, 2,
        // cannot be written, and the walk ends there.
        {.name = "a reader that has gone ends the walk at its next hit",
         .input = {"0\n", false, {{"Please enter max value: ", "433494436\n", true}}},
         .setup = {.ignoreSigpipe = true},
         .out = prompts,
         .err = std::string("rangescan: write error: ") + brokenPipe + "\n",
         .status = 1,
         .heavier = walk},
        // A failed bound examines no number, though the values read would
        // make a walk of 2^31 numbers.
        {.name = "a failed upper bound examines no number",
         .input = {"-2147483648 x"},
         .out = std::string(prompts) + "\n",
         .err = "rangescan: the upper bound is not a number: 'x'\n",
         .status = 1,
         .heavier = walk},
        {.name = "input that ends before the upper bound examines no number",
         .input = {"-2147483648"},
         .out = std::string(prompts) + "\n",
         .err = "rangescan: the input ended before the upper bound\n",
         .status = 1,
         .heavier = walk},
    };
}
INSTANTIATE_TEST_SUITE_P(ShortRun, Rangescan, testing::ValuesIn(shortRuns()), rowName);

// rangescan at an interactive console: each prompt shows before the program
// waits for its bound, and the terminal echoes what is typed and shows each
// line end as CR LF.
std::vector<ProgramRow> terminalRuns()
{
    const Connection terminal{Kind::terminal, ""};
    const ProgramSetup console{
        .in = terminal, .out = terminal, .err = terminal, .timeout = std::chrono::seconds(20)};
    const char* noTerminal = lackedOnWindows("Windows has no pseudo-terminal");
    return {
        {.name = "each prompt shows before its input",
         .input = {"",
                   true,
                   {{"Please enter min value: ", "1\n"}, {"Please enter max value: ", "100\n"}}},
         .setup = console,
         .out = "Please enter min value: 1\r\nPlease enter max value: 100\r\n2 3 5 13 89 \r\n",
         .skip = noTerminal},
        // The screen shows the result line first, then the diagnostic on a
        // line of its own, not on the prompt's line.
        {.name = "a bad bound's diagnostic follows the result line",
         .input = {"", true, {{"Please enter min value: ", "abc\n"}}},
         .setup = console,
         .out = "Please enter min value: abc\r\nPlease enter max value: \r\n"
                "rangescan: the lower bound is not a number: 'abc'\r\n",
         .status = 1,
         .skip = noTerminal},
        // The second read takes 100 from the same line without waiting for more.
        {.name = "both bounds on one typed line",
         .input = {"", true, {{"Please enter min value: ", "1 100\n"}}},
         .setup = console,
         .out = "Please enter min value: 1 100\r\nPlease enter max value: 2 3 5 13 89 \r\n",
         .skip = noTerminal},
    };
}
INSTANTIATE_TEST_SUITE_P(Terminal, Rangescan, testing::ValuesIn(terminalRuns()), rowName);

} // namespace
