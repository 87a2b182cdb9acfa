#include "rowName.h"
#include "runProgram.h"
#include "testEmulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

constexpr const char* prompts = "Please enter min value: Please enter max value: ";

// The C runtime's text for a write to a pipe whose reader has gone.
constexpr const char* brokenPipe = onWindows ? "Invalid argument" : "Broken pipe";

struct Row {
    const char* name;
    std::string input;
    std::string output; // after the two prompts
    std::string err{};
    int status = 0;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

void expectRun(const Row& row)
{
    const ProgramResult r = runProgram(RANGESCAN_PATH, {}, {row.input});
    EXPECT_EQ(r.out, platformLines(prompts + row.output));
    EXPECT_EQ(r.err, platformLines(row.err));
    EXPECT_EQ(r.status, row.status);
}

// Every run that completes: its exact bytes, a silent error stream, status 0.
std::vector<Row> completedRuns()
{
    return {
        {"1 to 100", "1 100", "2 3 5 13 89 \n"},
        {"0 to 20724", "0 20724", "2 3 5 13 89 233 1597 \n"},
        {"negative lower bound", "-10 10", "2 3 5 \n"},
        {"one number", "13 13", "13 \n"},
        {"Fibonacci numbers but no prime", "14 88", "\n"},
        {"0 and 1 are no primes", "0 1", "\n"},
        {"negative Fibonacci numbers are no primes", "-100 -1", "\n"},
        {"lower above upper", "100 1", "\n"},
        {"bounds on two lines", "1\n100\n", "2 3 5 13 89 \n"},
        {"plus sign", "+13 +13", "13 \n"},
        {"trailing input stays unread", "1 100 junk\n7 8\n", "2 3 5 13 89 \n"},
        {"large hit", "433494437 433494437", "433494437 \n"},
        {"largest Fibonacci int is no prime", "1836311903 1836311903", "\n"},
        {"lower bound clamped to INT_MIN", "-99999999999 -2147483647", "\n"},
        {"upper bound clamped to INT_MAX still ends", "2147483600 99999999999", "\n"},
        {"INT_MAX to INT_MAX", "2147483647 2147483647", "\n"},
        {"whole non-negative range", "0 2147483647",
         "2 3 5 13 89 233 1597 28657 514229 433494437 \n"},
        {"a number ends at a letter", "1 100abc", "2 3 5 13 89 \n"},
        {"the upper bound ends at its fraction", "5 6.5", "5 \n"},
        {"a sign after the lower bound starts the upper", "12-5", "\n"},
        {"a plus sign after the lower bound", "1+100", "2 3 5 13 89 \n"},
        // Only a text stream on Windows ends at Ctrl-Z; here it follows a
        // whole range, so both platforms give the same run.
        {"Ctrl-Z after the upper bound", "1 100\x1a", "2 3 5 13 89 \n"},
    };
}

class Completed : public testing::TestWithParam<Row> {};
TEST_P(Completed, Run) { expectRun(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Rangescan, Completed, testing::ValuesIn(completedRuns()), rowName<Row>);

// A bound that cannot be read: the same bytes on standard output as a range
// without hits, no number examined, one line on standard error, status 1.
std::vector<Row> unreadableBounds()
{
    const std::string lower = "rangescan: the lower bound is not a number: ";
    const std::string upper = "rangescan: the upper bound is not a number: ";
    return {
        {"empty input", "", "\n", "rangescan: the input ended before the lower bound\n", 1},
        {"white space only", " \n\t", "\n", "rangescan: the input ended before the lower bound\n",
         1},
        {"input ends after the lower bound", "5", "\n",
         "rangescan: the input ended before the upper bound\n", 1},
        {"lower bound a word", "abc 100", "\n", lower + "'abc'\n", 1},
        {"upper bound a word", "1 xyz", "\n", upper + "'xyz'\n", 1},
        {"letters right after the lower bound", "12abc 100", "\n", lower + "'12abc'\n", 1},
        {"a comma between the bounds", "1,100", "\n", lower + "'1,100'\n", 1},
        {"a fraction", "1.5 9", "\n", lower + "'1.5'\n", 1},
        {"punctuation inside a word", "abc,def 5", "\n", lower + "'abc,def'\n", 1},
        {"upper bound a word after a line end", "1\n.5", "\n", upper + "'.5'\n", 1},
        {"sign without digits", "- 5", "\n", lower + "'-'\n", 1},
        {"a zero byte", std::string("\0 5", 3), "\n", lower + "'\\x00'\n", 1},
        {"a byte that is no ASCII", "\xc3\xa9 5", "\n", lower + "'\\xc3\\xa9'\n", 1},
        {"a word of sixteen bytes is quoted whole", std::string(16, 'z') + " 5", "\n",
         lower + "'" + std::string(16, 'z') + "'\n", 1},
        {"a long word is cut", std::string(30, 'z'), "\n",
         lower + "'" + std::string(16, 'z') + "'...\n", 1},
        {"the lower bound is named first", "abc xyz", "\n", lower + "'abc'\n", 1},
        // Windows ends a text stream at Ctrl-Z (0x1A), as its console does;
        // elsewhere it is a byte like any other.
        {"Ctrl-Z after the lower bound", "5\x1a 6", "\n",
         onWindows ? "rangescan: the input ended before the upper bound\n" : lower + "'5\\x1a'\n",
         1},
    };
}

class Unreadable : public testing::TestWithParam<Row> {};
TEST_P(Unreadable, Run) { expectRun(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Rangescan, Unreadable, testing::ValuesIn(unreadableBounds()),
                         rowName<Row>);

using Kind = Connection::Kind;

struct StreamRow {
    const char* name;
    ProgramInput input;
    ProgramSetup setup;
    std::string out; // what reached standard output, when it is captured
    std::string err; // what reached standard error, when it is captured
    int status;
    const char* notOnWindows = nullptr; // why Windows cannot express the row
};

void PrintTo(const StreamRow& row, std::ostream* os) { *os << row.name; }

constexpr const char* noDevFull = "Windows has no /dev/full";
constexpr const char* noSigpipe = "Windows has no SIGPIPE";

// Standard streams that cannot be read or written.
std::vector<StreamRow> failingStreams()
{
    const Connection full{Kind::file, "/dev/full"};
    const Connection closed{Kind::closed, ""};
    const Connection broken{Kind::brokenPipe, ""};
    const std::string noSpace = "rangescan: write error: No space left on device\n";
    const std::string gone = std::string("rangescan: write error: ") + brokenPipe + "\n";
    return {
        {"standard input closed",
         {"1 100"},
         {closed, {}, {}},
         std::string(prompts) + "\n",
         "rangescan: cannot read the lower bound: Bad file descriptor\n",
         1},
        {"standard input a directory",
         {"1 100"},
         {{Kind::file, "/"}, {}, {}},
         std::string(prompts) + "\n",
         "rangescan: cannot read the lower bound: Is a directory\n",
         1,
         "Windows opens no directory as a file"},
        {"standard input a file opened for writing only",
         {"1 100"},
         {{Kind::writeOnly, nullDevice}, {}, {}},
         std::string(prompts) + "\n",
         "rangescan: cannot read the lower bound: Bad file descriptor\n",
         1},
        {"standard output full", {"1 100"}, {{}, full, {}}, "", noSpace, 1, noDevFull},
        {"standard output closed",
         {"1 100"},
         {{}, closed, {}},
         "",
         "rangescan: write error: Bad file descriptor\n",
         1},
        // The first prompt fails, so nothing is read: the run ends at once.
        {"standard output full, input open and empty",
         {"", true},
         {{}, full, {}, false, std::chrono::seconds(20)},
         "",
         noSpace,
         1,
         noDevFull},
        {"standard error full too", {"1 100"}, {{}, full, full}, "", "", 1, noDevFull},
        {"standard error full, bound unreadable",
         {"abc"},
         {{}, {}, full},
         std::string(prompts) + "\n",
         "",
         1,
         noDevFull},
        {"broken pipe ends the run by SIGPIPE",
         {"1 100"},
         {{}, broken, {}},
         "",
         "",
         sigpipeStatus,
         noSigpipe},
        {"broken pipe with SIGPIPE ignored", {"1 100"}, {{}, broken, {}, true}, "", gone, 1},
        // The reader leaves after the first prompt: the second prompt fails,
        // and the walk is never started.
        {"reader gone before the second prompt",
         {"", false, {{"Please enter min value: ", "1 2147483647", true}}},
         {{}, {}, {}, true},
         "Please enter min value: ",
         gone,
         1},
        // The same with standard input left open after the lower bound: the
        // run ends at the failed prompt instead of waiting for an upper bound.
        {"reader gone before the second prompt, input open",
         {"", true, {{"Please enter min value: ", "1\n", true}}},
         {{}, {}, {}, true, std::chrono::seconds(20)},
         "Please enter min value: ",
         gone,
         1},
        // A failed lower bound ends the run: the upper one is never waited for.
        {"unreadable lower bound, input open",
         {"abc\n", true},
         {{}, {}, {}, false, std::chrono::seconds(20)},
         std::string(prompts) + "\n",
         "rangescan: the lower bound is not a number: 'abc'\n",
         1},
        // The reader leaves after the second prompt; with no hit, the line end
        // is the only write left, and its flush fails.
        {"reader gone after the second prompt, no hit",
         {"14\n", false, {{"Please enter max value: ", "88\n", true}}},
         {{}, {}, {}, true},
         prompts,
         gone,
         1},
        // Each hit reaches the reader while the walk runs: the reader leaves
        // once it has 514229, long before the walk ends, and the next hit's
        // write fails.
        {"hits arrive as they are found",
         {"0 2147483647\n", false, {{"514229 ", "", true}}},
         {{}, {}, {}, true},
         std::string(prompts) + "2 3 5 13 89 233 1597 28657 514229 ",
         gone,
         1},
    };
}

class FailingStream : public testing::TestWithParam<StreamRow> {};

TEST_P(FailingStream, Run)
{
    const StreamRow& row = GetParam();
    if (onWindows && row.notOnWindows != nullptr) {
        GTEST_SKIP() << row.notOnWindows;
    }
    const ProgramResult r = runProgram(RANGESCAN_PATH, {}, row.input, row.setup);
    EXPECT_EQ(r.out, platformLines(row.out));
    EXPECT_EQ(r.err, platformLines(row.err));
    EXPECT_EQ(r.status, row.status);
}

INSTANTIATE_TEST_SUITE_P(Rangescan, FailingStream, testing::ValuesIn(failingStreams()),
                         rowName<StreamRow>);

// Runs that must end without walking their range, each with a range whose
// walk takes the processor a while. The verdict compares processor times,
// which a busy machine changes far less than the time a run takes, with that
// of the walk 0..433494436 as this machine makes it in the same test.
struct ShortRun {
    const char* name;
    ProgramInput input;
    std::string out;
    std::string err;
};

void PrintTo(const ShortRun& row, std::ostream* os) { *os << row.name; }

std::vector<ShortRun> shortRuns()
{
    const std::string gone = std::string("rangescan: write error: ") + brokenPipe + "\n";
    return {
        // The reader leaves after the second prompt: the first hit, 2,
        // cannot be written, and the walk ends there.
        {"a reader that has gone ends the walk at its next hit",
         {"0\n", false, {{"Please enter max value: ", "433494436\n", true}}},
         prompts,
         gone},
        // A failed bound examines no number, though the values read would
        // make a walk of 2^31 numbers.
        {"a failed upper bound examines no number",
         {"-2147483648 x"},
         std::string(prompts) + "\n",
         "rangescan: the upper bound is not a number: 'x'\n"},
        {"input that ends before the upper bound examines no number",
         {"-2147483648"},
         std::string(prompts) + "\n",
         "rangescan: the input ended before the upper bound\n"},
    };
}

class ShortRuns : public testing::TestWithParam<ShortRun> {};

TEST_P(ShortRuns, UseLittleOfAWalksProcessorTime)
{
    if (testUnderEmulator) {
        GTEST_SKIP() << "an emulator's processor time is mostly its own start-up";
    }
    const ShortRun& row = GetParam();
    ProgramSetup setup;
    setup.ignoreSigpipe = true;
    const ProgramResult walk = runProgram(RANGESCAN_PATH, {}, {"0 433494436"}, setup);
    ASSERT_EQ(walk.status, 0);
    const ProgramResult r = runProgram(RANGESCAN_PATH, {}, row.input, setup);
    EXPECT_EQ(r.out, platformLines(row.out));
    EXPECT_EQ(r.err, platformLines(row.err));
    EXPECT_EQ(r.status, 1);
    EXPECT_LT(r.cpu, walk.cpu / 4) << "the run walked its range: " << r.cpu.count()
                                   << " us against the walk's " << walk.cpu.count() << " us";
}

INSTANTIATE_TEST_SUITE_P(Rangescan, ShortRuns, testing::ValuesIn(shortRuns()), rowName<ShortRun>);

TEST(Rangescan, ArgumentsAreIgnored)
{
    const ProgramResult r = runProgram(RANGESCAN_PATH, {"--help", "0", "5"}, {"1 100"});
    EXPECT_EQ(r.out, platformLines(std::string(prompts) + "2 3 5 13 89 \n"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// Each prompt reaches a pipe before the read waits: the bounds are sent only
// once their prompt has arrived, so a prompt left in the buffer would hold the
// run up until the time limit.
TEST(Rangescan, EachPromptReachesAPipeBeforeItsRead)
{
    ProgramInput input{
        "", false, {{"Please enter min value: ", "1\n"}, {"Please enter max value: ", "100\n"}}};
    ProgramSetup setup;
    setup.timeout = std::chrono::seconds(20);
    const ProgramResult r = runProgram(RANGESCAN_PATH, {}, input, setup);
    EXPECT_EQ(r.out, platformLines(std::string(prompts) + "2 3 5 13 89 \n"));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

#ifndef _WIN32
// rangescan on a pseudo-terminal, as at an interactive console.
class Terminal {
  public:
    Terminal()
    {
        std::vector<std::string> words = commandLine(RANGESCAN_PATH, {});
        std::vector<char*> argv = argvOf(words);
        pid_ = forkpty(&fd_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            execvp(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Terminal()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
        if (pid_ > 0) {
            waitpid(pid_, nullptr, 0);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool started() const { return pid_ > 0 && fd_ >= 0; }

    // Reads until the screen so far ends with text, for at most 10 seconds.
    bool waitFor(const std::string& text)
    {
        const auto deadline =
            std::chrono::steady_clock::now() + timeLimit(std::chrono::seconds(10));
        while (!endsWith(text)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                return false;
            }
            char buffer[256];
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) {
                return false; // EIO: the program ended
            }
            screen_.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    void type(const std::string& keys) const
    {
        ASSERT_EQ(write(fd_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    int exitStatus()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::string& screen() const { return screen_; }

  private:
    bool endsWith(const std::string& text) const
    {
        return screen_.size() >= text.size() &&
               screen_.compare(screen_.size() - text.size(), text.size(), text) == 0;
    }
    int fd_ = -1;
    pid_t pid_ = -1;
    std::string screen_;
};

#endif

#ifdef _WIN32
constexpr const char* noTerminal = "Windows has no pseudo-terminal";
#endif

TEST(Rangescan, EachPromptShowsBeforeItsInput)
{
#ifdef _WIN32
    GTEST_SKIP() << noTerminal;
#else
    Terminal t;
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("Please enter min value: "));
    EXPECT_EQ(t.screen(), "Please enter min value: ");
    t.type("1\n");
    ASSERT_TRUE(t.waitFor("Please enter max value: "));
    t.type("100\n");
    // The terminal echoes what is typed and shows each line end as CR LF.
    ASSERT_TRUE(t.waitFor("2 3 5 13 89 \r\n"));
    EXPECT_EQ(t.screen(),
              "Please enter min value: 1\r\nPlease enter max value: 100\r\n2 3 5 13 89 \r\n");
    EXPECT_EQ(t.exitStatus(), 0);
#endif
}

TEST(Rangescan, BothBoundsOnOneTypedLine)
{
#ifdef _WIN32
    GTEST_SKIP() << noTerminal;
#else
    Terminal t;
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("Please enter min value: "));
    t.type("1 100\n");
    // The second read takes 100 from the same line without waiting for more.
    ASSERT_TRUE(t.waitFor("2 3 5 13 89 \r\n"));
    EXPECT_EQ(t.screen(),
              "Please enter min value: 1 100\r\nPlease enter max value: 2 3 5 13 89 \r\n");
    EXPECT_EQ(t.exitStatus(), 0);
#endif
}

} // namespace
