#ifndef TESTS_PROGRAMROW_H
#define TESTS_PROGRAMROW_H

#include "runProgram.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// One run of a program, as a row of a table, and everything it must leave
// behind. Rows name only what differs from a plain run: no arguments, the
// streams on pipes, a silent error stream and exit status 0.
struct ProgramRow {
    const char* name = "";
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

// Runs row's program and checks its standard output, standard error and exit
// status, byte for byte, and its processor time against heavier's; skips a
// row that this build cannot express.
void checkRun(const ProgramRow& row);

// reason on Windows, where it says what the platform lacks; nullptr elsewhere.
inline const char* lackedOnWindows(const char* reason) { return onWindows ? reason : nullptr; }

#endif
