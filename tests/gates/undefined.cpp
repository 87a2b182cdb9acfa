// Known-bad: each mode makes one operation that the sanitizers must report
// and stop at. The values are read from volatile objects, so the compiler
// cannot see the fault coming, and the fixture builds without a warning.
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    if (std::strcmp(argv[1], "overflow") == 0) {
        volatile int one = 1;
        std::printf("%d\n", INT_MAX + one); // signed overflow
    } else if (std::strcmp(argv[1], "bounds") == 0) {
        const std::vector<int> four(4);
        volatile std::size_t past = 4;
        std::printf("%d\n", four[past]); // one past the end
    } else {
        return 2;
    }
    return 0;
}
