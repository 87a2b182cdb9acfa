#ifndef TAGREPORT_PRINTSTATS_H
#define TAGREPORT_PRINTSTATS_H

#include <cctype>
#include <cstdio>

// Writes one line per entry i < size: the tag name that starts at list[i],
// then "\t%d\n" with count[i]. A name is the longest run of ASCII letters and
// digits; the end marker 0xFF, or any other byte, ends it without being
// written. Each list[i] is its name's cursor and is left on the byte that
// ended the name. The caller guarantees such a byte past every start.
inline void printStats(const char* list[], const int count[], int size)
{
    constexpr unsigned char endMarker = 0xFF;
    for (int i = 0; i < size; ++i) {
        for (;;) {
            // Compared as a byte value, and classified only as one, so that a
            // negative char never reaches <cctype>.
            const auto byte = static_cast<unsigned char>(*list[i]);
            if (byte == endMarker || std::isalnum(byte) == 0) {
                break;
            }
            // A failed write sets the stream's error indicator, which the
            // caller checks once the whole report is written.
            std::putchar(byte); // NOLINT(cert-err33-c)
            ++list[i];
        }
        std::printf("\t%d\n", count[i]);
    }
}

#endif
