// Known-bad: each mode makes one fault that the sanitizers (overflow, bounds,
// leak) or valgrind's memcheck (bounds, leak) must report and fail the run on. The
// values go through volatile objects, so the compiler can neither see the
// fault coming nor leave it out, and the fixture builds without a warning.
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
    } else if (std::strcmp(argv[1], "leak") == 0) {
        int* volatile lost = new int[4]{};
        lost = nullptr; // the only pointer to the block is gone
        std::printf("%p\n", static_cast<void*>(lost));
    } else {
        return 2;
    }
    return 0;
}
