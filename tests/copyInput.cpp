// copyInput: writes standard input to standard output, byte for byte, and
// exits 0. The harness's own tests run it where they need a program whose
// output they choose, any byte included.

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main()
{
#ifdef _WIN32
    // Binary mode: no "\n" becomes "\r\n", and Ctrl-Z ends nothing.
    if (_setmode(_fileno(stdin), _O_BINARY) < 0 || _setmode(_fileno(stdout), _O_BINARY) < 0) {
        return 1;
    }
#endif
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
        if (std::fwrite(buffer, 1, n, stdout) != n) {
            return 1;
        }
    }
    return std::ferror(stdin) != 0 || std::fflush(stdout) != 0 ? 1 : 0;
}
