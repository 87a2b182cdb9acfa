// Known-bad: a finding for each analyser of .ci/source/analyse, which must report
// it: clang-tidy an integer division whose result is used as a double
// (bugprone-integer-division), cppcheck a read of an uninitialised variable
// (uninitvar).
#include <cstdio>

double half(int n) { return n / 2 * 1.0; }

int unset(bool pick)
{
    int value;
    if (pick) {
        value = 1;
    }
    return value;
}

int main(int argc, char**)
{
    std::printf("%f %d\n", half(argc), unset(argc > 1));
    return 0;
}
