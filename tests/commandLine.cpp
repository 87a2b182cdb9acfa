/*
 * Builds a program's command line and computes its time limits, allowing for an emulator in both.
 */
#include "runProgram.h"

#include "testedPrograms.h"

long long millisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    // Rounds toward zero: 0.9 ms left gives 0, and a deadline 5 ms past gives -5.
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now())
        .count();
}

std::chrono::milliseconds timeLimit(std::chrono::milliseconds limit)
{
    return testedUnderEmulator() ? limit * 10 : limit;
}

std::vector<std::string> commandLine(const std::string& path, const std::vector<std::string>& args)
{
    std::vector<std::string> words = emulatorWords(path);
    // Follows the emulator's words, so that args come right after the program they belong to.
    words.push_back(path);
    words.insert(words.end(), args.begin(), args.end());
    return words;
}
