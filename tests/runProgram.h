#ifndef TESTS_RUNPROGRAM_H
#define TESTS_RUNPROGRAM_H

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

// What a finished process left behind: everything it wrote to each stream
// and its exit status (128 + signal number when a signal ended it, -1 when
// it had to be killed after the time limit).
struct ProgramResult {
    std::string out;
    std::string err;
    int status = -1;
    // The processor time that the process used, user and system: unlike the
    // time from its start to its end, a busy machine changes it little.
    std::chrono::microseconds cpu{};
};

// Bytes held back until standard output has shown a text, as a person
// waits for a prompt before typing.
struct Step {
    std::string after{}; // shown after the previous step's text
    std::string bytes{};
    bool hangUp = false; // first stop reading standard output, as a closed pager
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

// The exit status of a run that SIGPIPE ended, where there is SIGPIPE.
#ifdef _WIN32
inline constexpr bool onWindows = true;
inline constexpr const char* nullDevice = "NUL";
inline constexpr int sigpipeStatus = -1;
#else
inline constexpr bool onWindows = false;
inline constexpr const char* nullDevice = "/dev/null";
inline constexpr int sigpipeStatus = 128 + SIGPIPE;
#endif

// text as it reaches a file or a pipe from a C stream in its default mode:
// on Windows, a text stream writes each "\n" as "\r\n".
inline std::string platformLines(const std::string& text)
{
    if (!onWindows) {
        return text;
    }
    std::string translated;
    for (const char c : text) {
        if (c == '\n') {
            translated += '\r';
        }
        translated += c;
    }
    return translated;
}

struct ProgramSetup {
    Connection in{};
    Connection out{};
    Connection err{};
    bool ignoreSigpipe = false; // the child starts with SIGPIPE ignored
    // A limit that only a run which hangs reaches: the longest correct run, a
    // walk of 2^31 numbers, takes seconds natively. See timeLimit.
    std::chrono::seconds timeout{120};
};

// Runs path with args (argv[0] is path), through the test emulator when the
// build has one, feeding input on standard input and capturing standard
// output and standard error, for at most timeLimit(setup.timeout).
ProgramResult runProgram(const std::string& path, const std::vector<std::string>& args,
                         const ProgramInput& input, const ProgramSetup& setup = {});

// How long a run that the tests limit to limit may take here: ten times as
// long under an emulator, where a busy machine can stretch the walk of 2^31
// numbers to minutes.
std::chrono::seconds timeLimit(std::chrono::seconds limit);

// The whole milliseconds from now until deadline, 0 or less once it is past.
long long millisecondsUntil(std::chrono::steady_clock::time_point deadline);

// The command line that starts path with args: the emulator's words, if
// any, then path and args.
std::vector<std::string> commandLine(const std::string& path, const std::vector<std::string>& args);

// The argv of words for exec: pointers into words, then a null pointer.
std::vector<char*> argvOf(std::vector<std::string>& words);

#endif
