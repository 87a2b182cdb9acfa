#ifndef TESTS_RUNPROGRAM_H
#define TESTS_RUNPROGRAM_H

// The harnesses' own interface: checkRun (programRow.cpp) runs rows through
// it, and the POSIX and Windows forms of runProgram share its helpers.

#include "programSetup.h"

#include <chrono>
#include <string>
#include <vector>

// What a finished process left behind: everything it wrote to each stream
// and its exit status (128 + signal number when a signal ended it). A run
// that reached its time limit was killed: its status says nothing, and
// timedOut is what tells it from any status that a row could expect.
struct ProgramResult {
    std::string out;
    std::string err;
    int status = -1;
    bool timedOut = false;
    // The processor time that the process used, user and system: unlike the
    // time from its start to its end, a busy machine changes it little.
    std::chrono::microseconds cpu{};
};

// Runs path with args (argv[0] is path), through its emulator where it has
// one, feeding input on standard input and capturing standard
// output and standard error, for at most timeLimit(setup.timeout).
ProgramResult runProgram(const std::string& path, const std::vector<std::string>& args,
                         const ProgramInput& input, const ProgramSetup& setup = {});

// How long a run that the tests limit to limit may take here: ten times as
// long under an emulator, where a busy machine can stretch the walk of 2^31
// numbers to minutes.
std::chrono::milliseconds timeLimit(std::chrono::milliseconds limit);

// The whole milliseconds from now until deadline, 0 or less once it is past.
long long millisecondsUntil(std::chrono::steady_clock::time_point deadline);

// The command line that starts path with args: the emulator's words for it
// (emulatorWords), if any, then path and args.
std::vector<std::string> commandLine(const std::string& path, const std::vector<std::string>& args);

#endif
