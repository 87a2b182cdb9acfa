/*
 * Runs printStats on small documents and checks both of its effects: the lines it writes to
 * standard output and the place where it leaves each cursor in the caller's list. captureStdout
 * points descriptor 1 at a scratch file for the length of one call, and the tests compare the text
 * it returns. Every document ends in endMarker, and cursors are compared as offsets from the
 * document's start.
 */
#include "printStats.h"

#include "readRest.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Everything written to standard output, through the C streams, while run runs.
std::string captureStdout(const std::function<void()>& run)
{
    // Text still buffered from before must leave now, or it would land in the sink and be taken
    // for output of run. The check is an EXPECT because an ASSERT cannot return from a function
    // that has a value to give.
    EXPECT_EQ(std::fflush(stdout), 0);
    std::FILE* sink = scratchFile();
    const int saved = dup(1);
    // The swap is made at the descriptor, so code that writes through the stdout stream needs no
    // change to be captured.
    dup2(fileno(sink), 1);
    run();
    // Must come before descriptor 1 is restored: bytes still in the stream's buffer would
    // otherwise go to the real standard output and be missing from the result.
    EXPECT_EQ(std::fflush(stdout), 0);
    dup2(saved, 1);
    close(saved);
    return takeText(sink);
}

constexpr char endMarker = '\xFF';

// Positions are offsets, not pointers, because the text that printStats walks is built anew for
// each row. starts, counts and ends run in parallel: entry i begins at starts[i], prints counts[i]
// and must stop at ends[i].
struct Case {
    const char* name;
    std::string text;        // the document; the end marker is appended
    std::vector<int> starts; // list: offsets into the document
    std::vector<int> counts; // count
    std::string output;      // what the printer writes
    std::vector<int> ends;   // where each cursor is left
};

TEST(PrintStats, Table)
{
    const Case table[] = {
        {"name ends at >", "html>", {0}, {7}, "html\t7\n", {4}},
        {"entry at >", "<a>", {2}, {1}, "\t1\n", {2}},
        {"entry at the / of a closing tag", "</title>", {1}, {1}, "\t1\n", {1}},
        {"entry at a blank", "a b", {1}, {1}, "\t1\n", {1}},
        {"entry at a zero byte", std::string("a\0b", 3), {1}, {1}, "\t1\n", {1}},
        {"entry at the end marker", "", {0}, {1}, "\t1\n", {0}},
        {"digits belong to names", "<h1>", {1}, {2}, "h1\t2\n", {3}},
        {"a hyphen ends a name", "my-tag", {0}, {1}, "my\t1\n", {2}},
        {"an underscore ends a name", "my_tag", {0}, {1}, "my\t1\n", {2}},
        {"byte 0x80 ends a name", std::string("ab\x80") + "cd", {0}, {1}, "ab\t1\n", {2}},
        {"byte 0xFE ends a name", std::string("ab\xFE") + "cd", {0}, {1}, "ab\t1\n", {2}},
        {"a name runs up to the end marker", "body", {0}, {1}, "body\t1\n", {4}},
        {"counts in full",
         "a b c d",
         {0, 2, 4, 6},
         {0, -5, INT_MIN, INT_MAX},
         "a\t0\nb\t-5\nc\t-2147483648\nd\t2147483647\n",
         {1, 3, 5, 7}},
        {"two entries at one position", "html>", {0, 0}, {1, 2}, "html\t1\nhtml\t2\n", {4, 4}},
        {"lines in table order", "<b><a>", {4, 1}, {1, 2}, "a\t1\nb\t2\n", {5, 2}},
        {"the sample document",
         "<html><title>Hello!</title></html>",
         {1, 7},
         {1, 1},
         "html\t1\ntitle\t1\n",
         {5, 12}},
    };
    for (const Case& row : table) {
        // Has to outlive list, whose pointers go into its buffer; nothing may change the string
        // once they are taken.
        const std::string text = row.text + endMarker;
        std::vector<const char*> list;
        list.reserve(row.starts.size());
        for (const int start : row.starts) {
            list.push_back(text.data() + start);
        }
        const std::string out = captureStdout(
            [&] { printStats(list.data(), row.counts.data(), static_cast<int>(list.size())); });
        EXPECT_EQ(out, row.output) << row.name;
        // printStats moves the pointers in list itself, so the final offsets can be read here. For
        // "html>" from offset 0 the cursor stops at 4, on the ">".
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i] - text.data(), row.ends[i]) << row.name << ", entry " << i;
        }
    }
}

TEST(PrintStats, ExactlyTheAsciiLettersAndDigitsBelongToNames)
{
    for (int b = 0; b < 256; ++b) {
        // This byte is the end marker, so it cannot also serve as a byte inside the document.
        if (b == 0xFF) {
            continue;
        }
        // The tested byte sits between two letters. For '5' the name is all of "x5y" and the
        // cursor ends at 3; for '-' the name is "x" and the cursor stays at 1, on the byte that
        // ended it.
        const std::string text = std::string("x") + static_cast<char>(b) + "y" + endMarker;
        const bool alnum =
            (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        const char* list[] = {text.data()};
        const int count[] = {1};
        const std::string out = captureStdout([&] { printStats(list, count, 1); });
        EXPECT_EQ(out, alnum ? text.substr(0, 3) + "\t1\n" : "x\t1\n") << "byte " << b;
        EXPECT_EQ(list[0] - text.data(), alnum ? 3 : 1) << "byte " << b;
    }
}

// The first call leaves the cursors at offsets 5 and 12, each on a ">", and the second starts from
// there. It therefore finds empty names but prints the same counts. A table can be printed with
// its names only once unless the cursors are set back.
TEST(PrintStats, SecondCallOnUsedTableWritesEmptyNames)
{
    const std::string text = std::string("<html><title>") + endMarker;
    const char* list[] = {text.data() + 1, text.data() + 7};
    const int count[] = {3, 4};
    EXPECT_EQ(captureStdout([&] { printStats(list, count, 2); }), "html\t3\ntitle\t4\n");
    EXPECT_EQ(captureStdout([&] { printStats(list, count, 2); }), "\t3\n\t4\n");
    EXPECT_EQ(list[0], text.data() + 5);
    EXPECT_EQ(list[1], text.data() + 12);
}

TEST(PrintStats, ReadsOnlyTheEntriesInUse)
{
    // Reading a table where size forbids it dereferences a null pointer.
    EXPECT_EQ(captureStdout([] { printStats(nullptr, nullptr, 0); }), "");
    EXPECT_EQ(captureStdout([] { printStats(nullptr, nullptr, -1); }), "");
    EXPECT_EQ(captureStdout([] { printStats(nullptr, nullptr, INT_MIN); }), "");

    // The second entry is null and lies outside the size of 1, so following it would crash and
    // moving it would show in the last check.
    const std::string text = std::string("a") + endMarker;
    const char* list[] = {text.data(), nullptr};
    const int count[] = {1, 2};
    EXPECT_EQ(captureStdout([&] { printStats(list, count, 1); }), "a\t1\n");
    EXPECT_EQ(list[1], nullptr);
}

} // namespace
