#include "runProgram.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* prompts = "Please enter min value: Please enter max value: ";

struct Row {
    const char* name;
    std::string input;
    std::string output; // after the two prompts
};

TEST(Rangescan, Table)
{
    const Row table[] = {
        {"1 to 100", "1 100", "2 3 5 13 89 \n"},
        {"0 to 20724", "0 20724", "2 3 5 13 89 233 1597 \n"},
        {"negative lower bound", "-10 10", "2 3 5 \n"},
        {"one number", "13 13", "13 \n"},
        {"Fibonacci numbers but no prime", "14 88", "\n"},
        {"0 and 1 are no primes", "0 1", "\n"},
        {"negative Fibonacci numbers are no primes", "-100 -1", "\n"},
        {"lower above upper", "100 1", "\n"},
        {"bounds on two lines", "1\n100\n", "2 3 5 13 89 \n"},
        {"plus sign", "+13 +13", "13 \n"},
        {"trailing input stays unread", "1 100 junk\n7 8\n", "2 3 5 13 89 \n"},
        {"large hit", "433494437 433494437", "433494437 \n"},
        {"largest Fibonacci int is no prime", "1836311903 1836311903", "\n"},
        {"lower bound clamped to INT_MIN", "-99999999999 -2147483647", "\n"},
        {"upper bound clamped to INT_MAX still ends", "2147483600 99999999999", "\n"},
        {"INT_MAX to INT_MAX", "2147483647 2147483647", "\n"},
        {"whole non-negative range", "0 2147483647",
         "2 3 5 13 89 233 1597 28657 514229 433494437 \n"},
        {"empty input", "", "\n"},
        {"input ends after the lower bound", "5", "\n"},
        {"lower bound not a number", "abc 100", "\n"},
        {"upper bound not a number", "1 abc", "\n"},
        {"sign without digits", "- 5 10", "\n"},
    };
    for (const Row& row : table) {
        const ProgramResult r = runProgram(RANGESCAN_PATH, {}, {row.input});
        EXPECT_EQ(r.out, std::string(prompts) + row.output) << row.name;
        EXPECT_EQ(r.err, "") << row.name;
        EXPECT_EQ(r.status, 0) << row.name;
    }
}

TEST(Rangescan, ArgumentsAreIgnored)
{
    const ProgramResult r = runProgram(RANGESCAN_PATH, {"--help", "0", "5"}, {"1 100"});
    EXPECT_EQ(r.out, std::string(prompts) + "2 3 5 13 89 \n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// rangescan on a pseudo-terminal, as at an interactive console.
class Terminal {
  public:
    Terminal()
    {
        pid_ = forkpty(&fd_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            execl(RANGESCAN_PATH, RANGESCAN_PATH, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Terminal()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
        if (pid_ > 0) {
            waitpid(pid_, nullptr, 0);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool started() const { return pid_ > 0 && fd_ >= 0; }

    // Reads until the screen so far ends with text, for at most 10 seconds.
    bool waitFor(const std::string& text)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!endsWith(text)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                return false;
            }
            char buffer[256];
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) {
                return false; // EIO: the program ended
            }
            screen_.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    void type(const std::string& keys) const
    {
        ASSERT_EQ(write(fd_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    int exitStatus()
    {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::string& screen() const { return screen_; }

  private:
    bool endsWith(const std::string& text) const
    {
        return screen_.size() >= text.size() &&
               screen_.compare(screen_.size() - text.size(), text.size(), text) == 0;
    }
    int fd_ = -1;
    pid_t pid_ = -1;
    std::string screen_;
};

TEST(Rangescan, EachPromptShowsBeforeItsInput)
{
    Terminal t;
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("Please enter min value: "));
    EXPECT_EQ(t.screen(), "Please enter min value: ");
    t.type("1\n");
    ASSERT_TRUE(t.waitFor("Please enter max value: "));
    t.type("100\n");
    // The terminal echoes what is typed and shows each line end as CR LF.
    ASSERT_TRUE(t.waitFor("2 3 5 13 89 \r\n"));
    EXPECT_EQ(t.screen(),
              "Please enter min value: 1\r\nPlease enter max value: 100\r\n2 3 5 13 89 \r\n");
    EXPECT_EQ(t.exitStatus(), 0);
}

TEST(Rangescan, BothBoundsOnOneTypedLine)
{
    Terminal t;
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.waitFor("Please enter min value: "));
    t.type("1 100\n");
    // The second read takes 100 from the same line without waiting for more.
    ASSERT_TRUE(t.waitFor("2 3 5 13 89 \r\n"));
    EXPECT_EQ(t.screen(),
              "Please enter min value: 1 100\r\nPlease enter max value: 2 3 5 13 89 \r\n");
    EXPECT_EQ(t.exitStatus(), 0);
}

} // namespace
