// Known-bad: a narrowing that -Wconversion warns about, so a build with
// warnings as errors must fail here.
#include <cstdio>

int main(int argc, char**)
{
    const long wide = 3000000000L * argc;
    const int narrow = wide;
    std::printf("%d\n", narrow);
    return 0;
}
