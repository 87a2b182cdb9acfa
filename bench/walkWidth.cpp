// The walk at a vector width that the command line names, for timing each
// width that the processor runs beside the floor at that width: reads
// "LOWER UPPER" from standard input and writes the hits as rangescan does,
// without its prompts. With no argument it lists, one a line, the widths
// that this processor runs, widest first.
//
//   walk_width [WIDTH]

#include "readBound.h"
#include "scanBlocks.h"
#include "walkRange.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (const BlockScan& build : blockScans()) {
        if (!build.runsHere()) {
            continue;
        }
        if (argc < 2) {
            std::printf("%s\n", build.width);
        } else if (std::strcmp(argv[1], build.width) == 0) {
            const BoundRead first = readBound(stdin);
            const BoundRead last = readBound(stdin);
            if (first.outcome != BoundRead::Outcome::number ||
                last.outcome != BoundRead::Outcome::number) {
                // Said as well as it can be; the status says it in any case.
                // NOLINTNEXTLINE(cert-err33-c)
                std::fputs("walk_width: expected two bounds\n", stderr);
                return 1;
            }
            const Range range{first.value, last.value};
            const bool written = range.first > range.last || walkRange(range, stdout, build.scan);
            return written && std::putchar('\n') != EOF && std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    if (argc >= 2) {
        // NOLINTNEXTLINE(cert-err33-c): the status says it in any case
        std::fprintf(stderr, "walk_width: this processor runs no width '%s'\n", argv[1]);
        return 1;
    }
    return 0;
}
