#ifndef TESTS_PROGRAMSETUP_H
#define TESTS_PROGRAMSETUP_H

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

// Bytes held back until standard output has shown a text, as a person
// waits for a prompt before typing.
struct Step {
    std::string after{}; // shown after the previous step's text
    std::string bytes{};
    bool hangUp = false; // first stop reading standard output, as a closed pager
    // Then end the program at once (SIGKILL), as a window closed on it: its
    // status is killedStatus only if it was still running.
    bool end = false;
};

struct ProgramInput {
    std::string bytes;         // written to the process's standard input at once
    bool keepOpen = false;     // leave standard input open after all bytes
    std::vector<Step> steps{}; // then these, in order
};

// Where one of the child's standard streams is connected.
struct Connection {
    enum class Kind {
        pipe,       // a pipe to this process, which feeds or captures it
        closed,     // the descriptor is closed in the child
        file,       // path, opened for reading (descriptor 0) or writing
        writeOnly,  // path, opened for writing only, also as standard input
        brokenPipe, // a pipe whose reading end is already closed
        // One pseudo-terminal for all three streams, as at an interactive
        // console: the screen, with the echo of what is typed, is captured
        // as standard output. All three streams must name it.
        terminal,
    };
    Kind kind = Kind::pipe;
    std::string path{};
};

struct ProgramSetup {
    Connection in{};
    Connection out{};
    Connection err{};
    bool ignoreSigpipe = false; // the child starts with SIGPIPE ignored
    // A limit that only a run which hangs reaches: the longest correct run, a
    // walk of 2^31 numbers, takes seconds natively; an emulator gets ten
    // times as long.
    std::chrono::milliseconds timeout{std::chrono::seconds(120)};
};

// What the platform has: the null device, and the exit status of a run
// that SIGPIPE ended, where there is SIGPIPE.
#ifdef _WIN32
inline constexpr bool onWindows = true;
inline constexpr const char* nullDevice = "NUL";
inline constexpr int sigpipeStatus = -1;
#else
inline constexpr bool onWindows = false;
inline constexpr const char* nullDevice = "/dev/null";
inline constexpr int sigpipeStatus = 128 + SIGPIPE;
#endif
// The status of a run that a step ended: a shell's for SIGKILL, and on
// Windows the exit code that TerminateProcess is given.
inline constexpr int killedStatus = 128 + 9;

#endif
