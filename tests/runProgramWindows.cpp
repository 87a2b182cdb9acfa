// runProgram on Windows: CreateProcess with anonymous pipes. A pipe is read
// only once PeekNamedPipe says that bytes wait in it, so that one thread
// serves all three pipes without blocking, as poll does on POSIX systems;
// closing this process's end is then a hang-up that the child's next write
// meets, which a blocked reading thread could not give.

#include "inputFeed.h"
#include "runProgram.h"
#include "startRetried.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

namespace {

class Handle {
  public:
    Handle() = default;
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    HANDLE* put()
    {
        reset();
        return &handle_;
    }
    HANDLE release() { return std::exchange(handle_, nullptr); }
    void reset()
    {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
        handle_ = nullptr;
    }
    bool open() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_ = nullptr;
};

// Sets up the child's stream as c says: theirs is what the child inherits
// (none for a closed stream), ours this process's end of a pipe.
bool connect(const Connection& c, bool childReads, Handle& ours, Handle& theirs)
{
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    switch (c.kind) {
    case Connection::Kind::pipe:
    case Connection::Kind::brokenPipe: {
        Handle reading;
        Handle writing;
        // The buffer holds every input a test sends, so writes never wait.
        if (CreatePipe(reading.put(), writing.put(), &inherited, 1 << 16) == 0) {
            return false;
        }
        Handle& mine = childReads ? writing : reading;
        Handle& child = childReads ? reading : writing;
        SetHandleInformation(mine.get(), HANDLE_FLAG_INHERIT, 0);
        *ours.put() = mine.release();
        *theirs.put() = child.release();
        if (c.kind == Connection::Kind::brokenPipe) {
            ours.reset();
        }
        return true;
    }
    case Connection::Kind::closed:
        theirs.reset();
        return true;
    case Connection::Kind::terminal:
        return false; // Windows has no pseudo-terminal
    case Connection::Kind::file:
    case Connection::Kind::writeOnly: {
        const bool reads = childReads && c.kind == Connection::Kind::file;
        *theirs.put() =
            CreateFileA(c.path.c_str(), reads ? GENERIC_READ : GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                        reads ? OPEN_EXISTING : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        return theirs.open();
    }
    }
    return false;
}

// One word of a command line as the C runtime splits it again: in quotes,
// with each quote escaped and the backslashes before a quote doubled.
std::string quoted(const std::string& word)
{
    std::string result = "\"";
    std::size_t backslashes = 0;
    for (const char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        result.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        result += c;
    }
    result.append(2 * backslashes, '\\');
    return result + "\"";
}

} // namespace

ProgramResult runProgram(const std::string& path, const std::vector<std::string>& args,
                         const ProgramInput& input, const ProgramSetup& setup)
{
    ProgramResult result;
    Handle in;
    Handle out;
    Handle err;
    Handle childIn;
    Handle childOut;
    Handle childErr;
    if (!connect(setup.in, true, in, childIn) || !connect(setup.out, false, out, childOut) ||
        !connect(setup.err, false, err, childErr)) {
        result.err = "spawn failed: its streams could not be connected, error " +
                     std::to_string(GetLastError());
        return result;
    }
    std::string line;
    for (const std::string& word : commandLine(path, args)) {
        if (!line.empty()) {
            line += ' ';
        }
        line += quoted(word);
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn.get();
    startup.hStdOutput = childOut.get();
    startup.hStdError = childErr.get();
    PROCESS_INFORMATION process{};
    const auto started = std::chrono::steady_clock::now();
    const unsigned long error = startRetried([&] {
        return CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                              &startup, &process) != 0
                   ? 0UL
                   : static_cast<unsigned long>(GetLastError());
    });
    if (error != 0) {
        result.err = "spawn failed: CreateProcess error " + std::to_string(error);
        return result;
    }
    CloseHandle(process.hThread);
    Handle child;
    *child.put() = process.hProcess;
    childIn.reset();
    childOut.reset();
    childErr.reset();

    InputFeed feed(input);
    const auto deadline = started + timeLimit(setup.timeout);
    bool timedOut = false;
    // The input is fed whatever the outputs are connected to: the loop goes
    // on while an output is captured or bytes are still to be written.
    while (out.open() || err.open() || (in.open() && feed.left() > 0)) {
        const InputFeed::Taken taken = feed.advance(result.out);
        if (taken.hangUp) {
            out.reset();
        }
        if (taken.end) {
            TerminateProcess(child.get(), killedStatus);
        }
        if (feed.done()) {
            in.reset(); // end of input for the program
        }
        if (millisecondsUntil(deadline) <= 0) {
            timedOut = true;
            break;
        }
        bool busy = false;
        if (feed.left() > 0 && in.open()) {
            DWORD n = 0;
            if (WriteFile(in.get(), feed.data(), static_cast<DWORD>(feed.left()), &n, nullptr) !=
                0) {
                feed.wrote(n);
            } else {
                feed.drop();
            }
            busy = true;
        }
        for (int i = 0; i < 2; ++i) {
            Handle& pipe = i == 0 ? out : err;
            DWORD waiting = 0;
            if (!pipe.open()) {
                continue;
            }
            if (PeekNamedPipe(pipe.get(), nullptr, 0, nullptr, &waiting, nullptr) == 0) {
                pipe.reset(); // the child's end is closed
                busy = true;
            } else if (waiting > 0) {
                char buffer[4096];
                DWORD n = 0;
                if (ReadFile(pipe.get(), buffer, std::min<DWORD>(waiting, sizeof buffer), &n,
                             nullptr) != 0) {
                    (i == 0 ? result.out : result.err).append(buffer, n);
                } else {
                    pipe.reset();
                }
                busy = true;
            }
        }
        if (!busy) {
            Sleep(1);
        }
    }
    if (feed.done()) {
        in.reset();
    }
    // With no stream captured, or once both are at their end, the child is
    // waited for until the same deadline.
    const auto left = millisecondsUntil(deadline);
    if (timedOut || left <= 0 ||
        WaitForSingleObject(child.get(), static_cast<DWORD>(left)) != WAIT_OBJECT_0) {
        TerminateProcess(child.get(), 1);
        WaitForSingleObject(child.get(), INFINITE);
        result.timedOut = true;
    } else {
        DWORD status = 0;
        GetExitCodeProcess(child.get(), &status);
        result.status = static_cast<int>(status);
    }
    // The kernel and user times come in units of 100 ns.
    FILETIME creation{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (GetProcessTimes(child.get(), &creation, &exited, &kernel, &user) != 0) {
        const auto ticks = [](const FILETIME& t) {
            return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
        };
        result.cpu = std::chrono::microseconds((ticks(kernel) + ticks(user)) / 10);
    }
    return result;
}
