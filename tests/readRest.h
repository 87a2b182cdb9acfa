#ifndef TESTS_READREST_H
#define TESTS_READREST_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <process.h>
#endif

// Everything from the stream's current position to its end.
inline std::string readRest(std::FILE* file)
{
    std::string text;
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
        text.push_back(static_cast<char>(c));
    }
    return text;
}

// A temporary file for reading and writing, removed once it is closed.
// Windows's tmpfile names its files in the drive's root by a count that
// every process starts alike, so test programs that run side by side take
// each other's names: there the name holds the process's id.
inline std::FILE* scratchFile()
{
#ifdef _WIN32
    static unsigned made = 0;
    const std::string path = testing::TempDir() + "consoletools-" + std::to_string(_getpid()) +
                             "-" + std::to_string(++made);
    return std::fopen(path.c_str(), "w+bD"); // D: removed once closed
#else
    return std::tmpfile();
#endif
}

// A temporary file that holds exactly text, to be read from its start.
inline std::FILE* fileHolding(const std::string& text)
{
    std::FILE* file = scratchFile();
    EXPECT_NE(file, nullptr);
    if (file != nullptr) {
        EXPECT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
        EXPECT_EQ(std::fseek(file, 0, SEEK_SET), 0);
    }
    return file;
}

// Everything that a temporary file holds, from its start; closes the file.
inline std::string takeText(std::FILE* file)
{
    EXPECT_EQ(std::fseek(file, 0, SEEK_SET), 0);
    std::string text = readRest(file);
    EXPECT_EQ(std::fclose(file), 0);
    return text;
}

#endif
