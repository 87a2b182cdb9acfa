// rangescan: prompts for two bounds and writes, on one line, every number of
// the closed range that is both a Fibonacci number and a prime.
//
// Exit status 0 for a completed run; 1, with one line on standard error, when
// a bound cannot be read or a read or a write fails.

#include "boundFailure.h"
#include "printBoundFailure.h"
#include "readBound.h"
#include "walkRange.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Reports the failed write whose errno is error, and gives the exit status.
int writeError(int error)
{
    // A diagnostic that cannot be written has nowhere else to go; the exit
    // status still says that the run failed.
    // NOLINTNEXTLINE(cert-err33-c)
    std::fprintf(stderr, "rangescan: write error: %s\n", std::strerror(error));
    return 1;
}

// The flush puts the prompt on the screen before the read waits, also when
// standard output is not line buffered (a pipe, a log through tee).
bool prompt(const char* text)
{
    return std::fputs(text, stdout) != EOF && std::fflush(stdout) == 0;
}

} // namespace

int main()
{
    if (!prompt("Please enter min value: ")) {
        return writeError(errno);
    }
    const BoundRead lower = readBound(stdin);
    const bool lowerRead = lower.outcome == BoundRead::Outcome::number;
    if (!prompt("Please enter max value: ")) {
        return writeError(errno);
    }
    // After a failed lower bound the run fails anyway: waiting for an upper
    // bound would only hold up the person at the console.
    const BoundRead upper = lowerRead ? readBound(stdin) : BoundRead{};
    const std::optional<BoundFailure> failure = boundFailure(lower, upper);

    if (const std::optional<Range> range = examinedRange(lower, upper);
        range && !walkRange(*range, stdout)) {
        return writeError(errno);
    }
    // ferror catches a write that failed unseen, at a line-buffered or
    // unbuffered standard output.
    if (std::putchar('\n') == EOF || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        return writeError(errno);
    }
    if (failure) {
        printBoundFailure(stderr, failure->which, failure->read);
        return 1;
    }
    return 0;
}
