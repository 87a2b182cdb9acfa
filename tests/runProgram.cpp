#include "runProgram.h"
#include "inputFeed.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() = default;
    ~Pipe()
    {
        closeEnd(0);
        closeEnd(1);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool open() { return pipe2(fd, O_CLOEXEC) == 0; }
    void closeEnd(int end)
    {
        if (fd[end] >= 0) {
            close(fd[end]);
            fd[end] = -1;
        }
    }
};

// A pseudo-terminal: this process keeps the master, the child gets the slave.
struct Terminal {
    int master = -1;
    int slave = -1;
    Terminal() = default;
    ~Terminal()
    {
        closeSlave();
        if (master >= 0) {
            close(master);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    bool open()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
            return false;
        }
        const char* name = ptsname(master);
        slave = name == nullptr ? -1 : ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        return slave >= 0;
    }
    void closeSlave()
    {
        if (slave >= 0) {
            close(slave);
            slave = -1;
        }
    }
};

// Connects descriptor target of the child as c says; p is its pipe, whose
// child end is end (0 for standard input, 1 for the others); t is the
// terminal, open when the streams are on one.
bool connect(posix_spawn_file_actions_t& actions, const Connection& c, int target, Pipe& p, int end,
             const Terminal& t)
{
    switch (c.kind) {
    case Connection::Kind::terminal:
        // This process's end of the "pipe" is the master: it writes the typed
        // bytes to it and reads the screen from it.
        if (t.slave < 0) {
            return false;
        }
        if (target != 2) {
            p.fd[1 - end] = fcntl(t.master, F_DUPFD_CLOEXEC, 3);
            if (p.fd[1 - end] < 0) {
                return false;
            }
        }
        return posix_spawn_file_actions_adddup2(&actions, t.slave, target) == 0;
    case Connection::Kind::pipe:
    case Connection::Kind::brokenPipe:
        if (!p.open()) {
            return false;
        }
        if (c.kind == Connection::Kind::brokenPipe) {
            p.closeEnd(1 - end);
        }
        return posix_spawn_file_actions_adddup2(&actions, p.fd[end], target) == 0;
    case Connection::Kind::closed:
        return posix_spawn_file_actions_addclose(&actions, target) == 0;
    case Connection::Kind::file:
    case Connection::Kind::writeOnly:
        return posix_spawn_file_actions_addopen(
                   &actions, target, c.path.c_str(),
                   target == 0 && c.kind == Connection::Kind::file ? O_RDONLY : O_WRONLY, 0) == 0;
    }
    return false;
}

// The argv of words for exec: pointers into words, then a null pointer.
std::vector<char*> argvOf(std::vector<std::string>& words)
{
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // data() of a string that is not const gives the char* that exec takes.
    // cppcheck-suppress constVariableReference
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    return argv;
}

} // namespace

ProgramResult runProgram(const std::string& path, const std::vector<std::string>& args,
                         const ProgramInput& input, const ProgramSetup& setup)
{
    ProgramResult result;
    // A program that leaves its input unread must not kill the test by SIGPIPE.
    if (std::signal(SIGPIPE, SIG_IGN) == SIG_ERR) {
        result.err = "cannot ignore SIGPIPE";
        return result;
    }
    // The pipes must not take descriptors 0 to 2, onto which the child's
    // streams are placed, as they would when a test runs with one closed.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) < 0) {
            open("/dev/null", O_RDWR); // takes the lowest free descriptor: fd
        }
    }
    Pipe in;
    Pipe out;
    Pipe err;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    using Kind = Connection::Kind;
    Terminal terminal;
    const bool onTerminal = setup.in.kind == Kind::terminal;
    const bool connected = onTerminal == (setup.out.kind == Kind::terminal) &&
                           onTerminal == (setup.err.kind == Kind::terminal) &&
                           (!onTerminal || terminal.open()) &&
                           connect(actions, setup.in, 0, in, 0, terminal) &&
                           connect(actions, setup.out, 1, out, 1, terminal) &&
                           connect(actions, setup.err, 2, err, 1, terminal);
    // The child starts with SIGPIPE at its default, as from a shell, unless
    // the test asks for it ignored as this process has it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    if (!setup.ignoreSigpipe) {
        sigaddset(&signals, SIGPIPE);
    }
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<std::string> words = commandLine(path, args);
    std::vector<char*> argv = argvOf(words);

    pid_t pid = -1;
    const int spawned =
        connected ? posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ) : -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        result.err = "spawn failed";
        return result;
    }
    in.closeEnd(0);
    out.closeEnd(1);
    err.closeEnd(1);
    // With the child's copy the only one left, the master reads EIO once the
    // program has ended.
    terminal.closeSlave();

    InputFeed feed(input);
    const auto deadline = std::chrono::steady_clock::now() + timeLimit(setup.timeout);
    bool timedOut = false;
    // The input is fed whatever the outputs are connected to: the loop goes
    // on while an output is captured or bytes are still to be written.
    while (out.fd[0] >= 0 || err.fd[0] >= 0 || (in.fd[1] >= 0 && feed.left() > 0)) {
        const InputFeed::Taken taken = feed.advance(result.out);
        if (taken.hangUp) {
            out.closeEnd(0);
        }
        if (taken.end) {
            kill(pid, SIGKILL);
        }
        if (feed.done()) {
            in.closeEnd(1); // end of input for the program
        }
        const auto left = millisecondsUntil(deadline);
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd fds[3] = {{out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}, {-1, POLLOUT, 0}};
        if (feed.left() > 0) {
            fds[2].fd = in.fd[1];
        }
        if (poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR) {
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                Pipe& p = i == 0 ? out : err;
                char buffer[4096];
                const ssize_t n = read(p.fd[0], buffer, sizeof buffer);
                if (n > 0) {
                    (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
                } else if (n == 0 || errno != EINTR) {
                    p.closeEnd(0);
                }
            }
        }
        if ((fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t n = write(in.fd[1], feed.data(), feed.left());
            if (n > 0) {
                feed.wrote(static_cast<std::size_t>(n));
            } else {
                feed.drop();
            }
        }
    }
    if (feed.done()) {
        in.closeEnd(1);
    }
    // With no stream captured, or once both are at their end, the child is
    // waited for until the same deadline.
    int status = 0;
    rusage usage{};
    pid_t waited = 0;
    while (!timedOut && ((waited = wait4(pid, &status, WNOHANG, &usage)) == 0 ||
                         (waited < 0 && errno == EINTR))) {
        timedOut = millisecondsUntil(deadline) <= 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (timedOut) {
        kill(pid, SIGKILL);
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        result.timedOut = true;
    } else if (WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.status = 128 + WTERMSIG(status);
    }
    const auto microseconds = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    result.cpu = microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
    return result;
}
