#ifndef TESTS_PROGRAMROW_H
#define TESTS_PROGRAMROW_H

// What a table of program runs is written with: a row, the runner that
// checks it, and the rows that every program shares.

#include "programSetup.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// One run of a table's program, and everything it must leave behind. Rows
// name only what differs from a plain run: no arguments, the streams on
// pipes, a silent error stream and exit status 0.
struct ProgramRow {
    const char* name = "";
    // Another program to start instead (stdbuf), which is given the table's
    // program among its args; empty for the table's program itself.
    std::string program{};
    std::vector<std::string> args{};
    ProgramInput input{};
    ProgramSetup setup{};
    // What reaches standard output and standard error, with "\n" line ends
    // (which the platform's text streams may translate), when captured.
    std::string out{};
    std::string err{};
    int status = 0;
    // Why this build cannot express the row (a Windows run has no /dev/full,
    // no SIGPIPE, no pseudo-terminal), or nullptr.
    const char* skip = nullptr;
    // A run of the same program, on this input, that must succeed and whose
    // processor time must be over four times the row's: a run that ends
    // early is told from one that goes on by what a busy machine changes
    // little.
    std::optional<ProgramInput> heavier{};
};

void PrintTo(const ProgramRow& row, std::ostream* os);

// Runs row's program, program unless the row names another, and checks its
// standard output, standard error and exit status, byte for byte, and its
// processor time against heavier's, each failure naming what it checked; a
// run that reaches its time limit is one failure of its own. Skips a row
// that this build cannot express.
void checkRun(const std::string& program, const ProgramRow& row);

// A row's name as a test name: every character other than an ASCII letter
// or digit becomes an underscore.
std::string testName(const char* name);
std::string rowName(const testing::TestParamInfo<ProgramRow>& info);

// The runs whose output cannot be written, which every program must fail
// with one line on standard error, "name: write error: REASON", and status
// 1, or end by SIGPIPE: standard output full, closed, standard error full
// too, and a pipe whose reader has gone, with SIGPIPE at its default and
// ignored. input makes a run that writes output.
std::vector<ProgramRow> writeErrorRows(const std::string& name, const ProgramInput& input);

// reason on Windows, where it says what the platform lacks; nullptr elsewhere.
inline const char* lackedOnWindows(const char* reason) { return onWindows ? reason : nullptr; }

inline constexpr const char* noDevFull = "Windows has no /dev/full";

// The C runtime's text for a write to a pipe whose reader has gone.
inline constexpr const char* brokenPipe = onWindows ? "Invalid argument" : "Broken pipe";

#endif
