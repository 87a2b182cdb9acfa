#ifndef TESTS_BUILDSHERE_H
#define TESTS_BUILDSHERE_H

#include "scanBlocks.h"

#include <cstdio>
#include <vector>

// The builds of the block scan that this processor runs, each named on
// standard output that it does not: a narrower processor tests fewer.
inline std::vector<BlockScan> buildsHere()
{
    std::vector<BlockScan> here;
    for (const BlockScan& build : blockScans()) {
        if (build.runsHere()) {
            here.push_back(build);
        } else {
            std::printf("this processor does not run the block scan's %s build\n", build.width);
        }
    }
    return here;
}

#endif
