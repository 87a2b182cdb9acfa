#include "runProgram.h"

#include "testEmulator.h"

long long millisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now())
        .count();
}

std::chrono::milliseconds timeLimit(std::chrono::milliseconds limit)
{
    return testUnderEmulator ? limit * 10 : limit;
}

std::vector<std::string> commandLine(const std::string& path, const std::vector<std::string>& args)
{
    std::vector<std::string> words;
    for (const char* const* word = testEmulator; *word != nullptr; ++word) {
        words.emplace_back(*word);
    }
    words.push_back(path);
    words.insert(words.end(), args.begin(), args.end());
    return words;
}
