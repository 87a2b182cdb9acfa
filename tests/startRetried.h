#ifndef TESTS_STARTRETRIED_H
#define TESTS_STARTRETRIED_H

// Under load, wine's CreateProcess now and then fails with
// ERROR_INTERNAL_ERROR before the program exists at all; such a start is
// tried again, at most startAttempts times in all, so that a program that
// cannot be started still fails, with the error of its last try.
constexpr unsigned long transientStartError = 1359; // ERROR_INTERNAL_ERROR
constexpr int startAttempts = 3;

// Calls start, which returns 0 or the error of a start that failed, until it
// succeeds, fails with another error or has been tried startAttempts times;
// returns its last result.
template <typename Start> unsigned long startRetried(Start start)
{
    unsigned long error = start();
    for (int tried = 1; error == transientStartError && tried < startAttempts; ++tried) {
        error = start();
    }
    return error;
}

#endif
