#ifndef TESTS_ROWNAME_H
#define TESTS_ROWNAME_H

#include <gtest/gtest.h>

#include <string>

// A table row's name as a test name: every character other than an ASCII
// letter or digit becomes an underscore.
template <class Row> std::string rowName(const testing::TestParamInfo<Row>& info)
{
    std::string name = info.param.name;
    for (char& c : name) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) {
            c = '_';
        }
    }
    return name;
}

#endif
