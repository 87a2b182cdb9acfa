// The runner that every program test trusts, shown to fail: each row below
// states one thing that its program does not do, and checkRun must fail it
// exactly once, naming that check. A check that the runner stops making
// lets its row pass, and this test fails. The controls, rows that state
// exactly what their program does, must pass. And readRest, through which
// the tests read back every stream that they capture in a file, returns
// every byte to the end: a 0xFF among them is a byte like any other, not the
// end of the text (EOF). And a run under an emulator gets ten times the
// time that it gets natively.

#include "programRow.h"
#include "readRest.h"
#include "runProgram.h"
#include "startRetried.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct HarnessRow {
    const char* program; // the table's program
    ProgramRow row;
    // Text of the one failure that checkRun must report; nullptr: none.
    const char* failure;
};

void PrintTo(const HarnessRow& row, std::ostream* os) { *os << row.row.name; }

class CheckRun : public testing::TestWithParam<HarnessRow> {};

TEST_P(CheckRun, Row)
{
    const HarnessRow& harness = GetParam();
    testing::TestPartResultArray results;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        checkRun(harness.program, harness.row);
    }
    std::vector<std::string> failures;
    std::string all;
    for (int i = 0; i < results.size(); ++i) {
        const testing::TestPartResult& result = results.GetTestPartResult(i);
        if (result.skipped()) {
            GTEST_SKIP() << result.message();
        }
        failures.emplace_back(result.message());
        all += "\n---\n" + failures.back();
    }
    if (harness.failure == nullptr) {
        EXPECT_TRUE(failures.empty())
            << "checkRun failed a row that states its run exactly:" << all;
        return;
    }
    ASSERT_EQ(failures.size(), 1U) << "checkRun must fail this row once, with \"" << harness.failure
                                   << "\"; it failed " << failures.size() << " times:" << all;
    EXPECT_NE(failures.front().find(harness.failure), std::string::npos)
        << "checkRun failed this row on another check than \"" << harness.failure << "\":" << all;
}

constexpr const char* rangescan = RANGESCAN_PATH;
constexpr const char* copyInput = COPY_INPUT_PATH;

std::vector<HarnessRow> harnessRows()
{
    const std::string prompts = "Please enter min value: Please enter max value: ";
    const std::string hits = prompts + "2 3 5 13 89 \n";
    const std::string notNumber = "rangescan: the lower bound is not a number: 'abc'\n";
    const std::string withFF = "ab\xff"
                               "cd";
    const auto limit = [](std::chrono::milliseconds timeout) {
        return ProgramSetup{.timeout = timeout};
    };
    return {
        {rangescan, {.name = "control: an exact row", .input = {"1 100"}, .out = hits}, nullptr},
        {rangescan,
         {.name = "control: an exact failed run",
          .input = {"abc 1"},
          .out = prompts + "\n",
          .err = notNumber,
          .status = 1},
         nullptr},
        {copyInput,
         {.name = "control: output that holds 0xFF", .input = {withFF}, .out = withFF},
         nullptr},
        {rangescan,
         {.name = "a wrong status", .input = {"1 100"}, .out = hits, .status = 1},
         "the exit status differs"},
        // Either way round, so that a prefix match fails too.
        {rangescan,
         {.name = "a byte more on standard output", .input = {"1 100"}, .out = hits + "\n"},
         "the standard output differs"},
        {rangescan,
         {.name = "a byte less on standard output",
          .input = {"1 100"},
          .out = hits.substr(0, hits.size() - 1)},
         "the standard output differs"},
        // One byte changed, the lengths the same: a comparison of lengths, or
        // of being empty or not, or of zero or not, would pass each.
        {rangescan,
         {.name = "a byte changed on standard output",
          .input = {"1 100"},
          .out = prompts + "2 3 5 13 88 \n"},
         "the standard output differs"},
        {rangescan,
         {.name = "another line on standard error",
          .input = {"abc 1"},
          .out = prompts + "\n",
          .err = "rangescan: the lower bound is not a number: 'abd'\n",
          .status = 1},
         "the standard error differs"},
        {rangescan,
         {.name = "another failing status",
          .input = {"abc 1"},
          .out = prompts + "\n",
          .err = notNumber,
          .status = 2},
         "the exit status differs"},
        {rangescan,
         {.name = "a line on standard error that the row lacks",
          .input = {"abc 1"},
          .out = prompts + "\n",
          .status = 1},
         "the standard error differs"},
        // Waiting for a lower bound that never comes: the run must time out,
        // whatever status the row states. An input closed in spite of the
        // row ends the run within milliseconds (an emulator gets ten times
        // the limit), and then it does not time out.
        {rangescan,
         {.name = "a run that hangs on input kept open",
          .input = {"", true},
          .setup = limit(std::chrono::milliseconds(300)),
          .out = "Please enter min value: "},
         "the run timed out"},
        // Closed input ends the read of the upper bound; one kept open in
        // spite of the row would make the run time out.
        {rangescan,
         {.name = "input closed ends the run, a wrong status",
          .input = {"5"},
          .setup = limit(std::chrono::seconds(5)),
          .out = prompts + "\n",
          .err = "rangescan: the input ended before the upper bound\n",
          .status = 0},
         "the exit status differs"},
        // The table's program would pass the row: the one it names must run.
        {rangescan,
         {.name = "the row's own program runs",
          .program = copyInput,
          .input = {"1 100"},
          .out = hits},
         "the standard output differs"},
        {rangescan,
         {.name = "a heavier run that is lighter",
          .input = {"0 20000000"},
          .out = prompts + "2 3 5 13 89 233 1597 28657 514229 \n",
          .heavier = ProgramInput{"1 100"}},
         "the run went on"},
        // As heavy as its measure: any bound looser than the row's quarter
        // lets a run that went on pass.
        {rangescan,
         {.name = "a run as heavy as its heavier run",
          .input = {"0 20000000"},
          .out = prompts + "2 3 5 13 89 233 1597 28657 514229 \n",
          .heavier = ProgramInput{"0 20000000"}},
         "the run went on"},
        // A heavier run that fails measures nothing.
        {rangescan,
         {.name = "a heavier run that fails",
          .input = {"1 100"},
          .out = hits,
          .heavier = ProgramInput{"abc 20000000"}},
         "the heavier run failed"},
        // Output read only up to a 0xFF byte would match the row.
        {copyInput,
         {.name = "the bytes after a 0xFF", .input = {withFF}, .out = "ab"},
         "the standard output differs"},
    };
}
INSTANTIATE_TEST_SUITE_P(Harness, CheckRun, testing::ValuesIn(harnessRows()),
                         [](const testing::TestParamInfo<HarnessRow>& info) {
                             return testName(info.param.row.name);
                         });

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

// An environment variable set to value (unset for nullptr) for the scope,
// and put back as it was after.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name); old != nullptr) {
            old_ = old;
        }
        set(value);
    }
    ~ScopedVariable() { set(old_ ? old_->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    void set(const char* value) const
    {
#ifdef _WIN32
        EXPECT_EQ(_putenv_s(name_, value == nullptr ? "" : value), 0) << name_;
#else
        EXPECT_EQ(value == nullptr ? unsetenv(name_) : setenv(name_, value, 1), 0) << name_;
#endif
    }
    const char* name_;
    std::optional<std::string> old_;
};

// A loaded two-core machine stretches an emulated walk of 2^31 numbers to
// minutes: the programs of another machine, started under TESTED_EMULATOR,
// get ten times a native run's limit, and the same programs without an
// emulator the native limit.
TEST(TimeLimit, TenfoldUnderAnEmulator)
{
    using std::chrono::milliseconds;
    const ScopedVariable programs("TESTED_PROGRAMS", "/nowhere");
    {
        const ScopedVariable emulator("TESTED_EMULATOR", "qemu-s390x");
        EXPECT_EQ(timeLimit(milliseconds(2000)).count(), 20000);
        EXPECT_EQ(timeLimit(milliseconds(1)).count(), 10);
    }
    const ScopedVariable native("TESTED_EMULATOR", nullptr);
    EXPECT_EQ(timeLimit(milliseconds(2000)).count(), 2000);
}

// The Windows start of a program tries again only a start that wine failed
// on its own, and not past startAttempts: each row is the results of the
// starts in turn, the tries expected and the error given.
TEST(StartRetried, OnlyWinesOwnFailureIsTriedAgain)
{
    struct Row {
        const char* what;
        std::vector<unsigned long> results;
        int tries;
        unsigned long error;
    };
    constexpr unsigned long transient = transientStartError;
    const std::vector<Row> starts = {
        {"started at once", {0}, 1, 0},
        {"wine's failure once, then started", {transient, 0}, 2, 0},
        {"wine's failure at every try",
         {transient, transient, transient, 0},
         startAttempts,
         transient},
        {"another error, not tried again", {2, 0}, 1, 2},
        {"wine's failure, then another error", {transient, 5, 0}, 2, 5},
    };
    for (const Row& row : starts) {
        int tries = 0;
        const unsigned long error =
            startRetried([&] { return row.results.at(static_cast<std::size_t>(tries++)); });
        EXPECT_EQ(tries, row.tries) << row.what;
        EXPECT_EQ(error, row.error) << row.what;
    }
}

} // namespace
