// An arbitrary document, ended by the end marker, with arbitrary positions
// inside it, through printStats with standard output captured. The output and
// the cursors left behind must agree with a model that finds names by ASCII
// ranges. Input layout: byte 0 gives size (-8 to 8), then per entry a 2-byte
// position and a 4-byte count, then the document.

#include "printStats.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

int capture = -1; // standard output goes here during a run

bool isNameByte(unsigned char b)
{
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

std::string captured()
{
    if (std::fflush(stdout) != 0) {
        std::abort();
    }
    const off_t length = lseek(capture, 0, SEEK_CUR);
    std::string text(static_cast<std::size_t>(length), '\0');
    if (pread(capture, text.data(), text.size(), 0) != length) {
        std::abort();
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    capture = memfd_create("stdout", 0);
    if (capture < 0 || dup2(capture, 1) < 0) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    if (std::fflush(stdout) != 0 || ftruncate(1, 0) != 0 || lseek(1, 0, SEEK_SET) != 0) {
        std::abort();
    }
    const int entries = static_cast<std::int8_t>(data[0]) % 9;
    std::size_t at = 1;
    if (entries <= 0) {
        // Neither table may be read: null tables would crash if they were.
        printStats(nullptr, nullptr, entries);
        if (!captured().empty()) {
            std::abort();
        }
        return 0;
    }
    const auto count = static_cast<std::size_t>(entries);
    if (size < at + 6 * count) {
        return 0;
    }
    std::vector<std::uint16_t> starts(count);
    std::vector<int> counts(count);
    for (std::size_t i = 0; i < count; ++i, at += 6) {
        std::memcpy(&starts[i], data + at, 2);
        std::memcpy(&counts[i], data + at + 2, 4);
    }
    // The document in a buffer of exactly its size, so that reading past the
    // end marker is caught.
    const std::size_t length = size - at + 1;
    const std::unique_ptr<char[]> text(new char[length]);
    std::memcpy(text.get(), data + at, length - 1);
    text[length - 1] = '\xFF';

    std::vector<const char*> list(count);
    std::string expected;
    std::vector<std::size_t> ends(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t pos = starts[i] % length;
        list[i] = text.get() + pos;
        while (isNameByte(static_cast<unsigned char>(text[pos]))) {
            expected.push_back(text[pos++]);
        }
        ends[i] = pos;
        expected += "\t" + std::to_string(counts[i]) + "\n";
    }
    printStats(list.data(), counts.data(), entries);
    if (captured() != expected) {
        std::abort();
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i] != text.get() + ends[i]) {
            std::abort();
        }
    }
    return 0;
}
