// A program with what the hardening checks look for: a frame of more than a
// page (stack clash probes), a local array (the stack protector) and calls
// that Fortify Source replaces with checked ones. .ci/package/installation and
// .ci/package/cross build it with the protections, where the checks must pass, and
// once without each, where they must fail.
#include <cstdio>

int main(int argc, char** argv)
{
    char buffer[100000];
    std::snprintf(buffer, sizeof buffer, "%s %d", argv[0], argc);
    std::printf("%s\n", buffer);
    return 0;
}
