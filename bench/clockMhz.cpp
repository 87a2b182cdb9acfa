// Prints the clock of the core it runs on, in MHz, for turning wall times
// into cycles: it times a chain of dependent additions, which an x86-64 core
// retires at one a cycle, whatever clock the system reports (a virtual
// machine's /proc/cpuinfo gives the nominal one, not the boosted one).

#include <chrono>
#include <cstdint>
#include <cstdio>

int main()
{
    constexpr std::int64_t rounds = 20'000'000;
    constexpr std::int64_t addsPerRound = 100;
    std::uint64_t x = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < rounds; ++i) {
        // Each addition waits for the one before: one cycle each.
        __asm__ volatile(".rept 100\n\tadd $1, %0\n\t.endr" : "+r"(x));
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (x != static_cast<std::uint64_t>(rounds * addsPerRound)) {
        return 1;
    }
    std::printf("%.0f\n", static_cast<double>(rounds * addsPerRound) / elapsed.count() / 1e6);
    return 0;
}
