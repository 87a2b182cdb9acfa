#include "testedPrograms.h"

#include "testEmulator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace {

// An environment variable's value; nullptr where it is unset or empty.
const char* given(const char* name) noexcept
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

const char* folder() noexcept { return given("TESTED_PROGRAMS"); }

} // namespace

std::string testedPath(const std::string& path)
{
    if (folder() == nullptr) {
        return path;
    }
    const auto slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string tested = std::string(folder()) + '/' + name;
    // A folder that lacks the program would fail each row on the run that
    // could not start; one line says what is wrong, and the test stops.
    std::error_code error;
    if (!std::filesystem::is_regular_file(tested, error)) {
        (void)std::fprintf(stderr, "TESTED_PROGRAMS=%s holds no program %s\n", folder(),
                           name.c_str());
        std::exit(2);
    }
    return tested;
}

std::vector<std::string> emulatorWords(const std::string& path)
{
    std::vector<std::string> words;
    if (folder() != nullptr && path.rfind(std::string(folder()) + '/', 0) == 0) {
        std::istringstream emulator(given("TESTED_EMULATOR") != nullptr ? given("TESTED_EMULATOR")
                                                                        : "");
        for (std::string word; emulator >> word;) {
            words.push_back(word);
        }
        return words;
    }
    for (const char* const* word = testEmulator; *word != nullptr; ++word) {
        words.emplace_back(*word);
    }
    return words;
}

bool testedUnderEmulator() noexcept
{
    return folder() != nullptr ? given("TESTED_EMULATOR") != nullptr : testUnderEmulator;
}

bool testingStaticPrograms() noexcept { return folder() != nullptr; }
