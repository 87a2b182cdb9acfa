#ifndef TESTS_RUNPROGRAM_H
#define TESTS_RUNPROGRAM_H

#include <string>
#include <vector>

// What a finished process left behind: everything it wrote to each stream
// and its exit status (128 + signal number when a signal ended it, -1 when
// it had to be killed after the time limit).
struct ProgramResult {
    std::string out;
    std::string err;
    int status = -1;
};

struct ProgramInput {
    std::string bytes;     // written to the process's standard input
    bool keepOpen = false; // leave standard input open after the bytes
};

// Runs path with args (argv[0] is path), feeding input on standard input and
// capturing standard output and standard error, for at most two minutes.
ProgramResult runProgram(const std::string& path, const std::vector<std::string>& args,
                         const ProgramInput& input);

#endif
