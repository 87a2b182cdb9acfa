// tagreport: writes the tag statistics of a small built-in HTML sample.

#include "printStats.h"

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
    return 0;
}
