#ifndef TESTS_READREST_H
#define TESTS_READREST_H

#include <cstdio>
#include <string>

// Everything from the stream's current position to its end.
inline std::string readRest(std::FILE* file)
{
    std::string text;
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
        text.push_back(static_cast<char>(c));
    }
    return text;
}

#endif
