// tagreport: writes the tag statistics of a small built-in HTML sample.
//
// Exit status 0 when the report was written; 1, with one line on standard
// error, when writing it failed.

#include "printStats.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int main()
{
    constexpr char sample[] = "<html><title>Hello!</title></html>";
    constexpr std::size_t sampleLength = sizeof sample - 1;

    // Every byte is set on every run: the sample, the end marker, then zeros.
    char input[100000] = {};
    std::memcpy(input, sample, sampleLength);
    input[sampleLength] = '\xFF';

    // Each tag name starts just past the "<" that opens its tag; closing tags
    // get no entries. Only the entries in use are set.
    const char* list[100];
    int count[100];
    list[0] = &input[1];
    list[1] = &input[7];
    count[0] = 1;
    count[1] = 1;
    const int size = 2;

    printStats(list, count, size);

    // The report leaves in this flush, so its outcome is the run's.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        // A diagnostic that cannot be written has nowhere else to go; the exit
        // status still says that the run failed.
        // NOLINTNEXTLINE(cert-err33-c)
        std::fprintf(stderr, "tagreport: write error: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
