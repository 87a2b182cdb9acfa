#ifndef TESTS_TESTTHREADS_H
#define TESTS_TESTTHREADS_H

#include <cstdlib>
#include <thread>

#ifdef _WIN32
#include <windows.h>

#include <bitset>
#else
#include <sched.h>
#endif

// The number of threads that a test may keep busy: TEST_THREADS when the
// environment sets it to a whole number from 1 to 4096 in decimal digits
// alone (a package build passes its parallel=N; no sign, blank or base
// prefix), else the processors that this process may run on, as nproc
// counts them: under taskset or in a container that is fewer than the
// machine's cores, which std::thread::hardware_concurrency counts.
inline unsigned testThreads()
{
    if (const char* given = std::getenv("TEST_THREADS"); given != nullptr) {
        unsigned n = 0;
        const char* digit = given;
        // At most five digits are read, so n stays below 100000; a longer
        // number is rejected.
        for (; *digit >= '0' && *digit <= '9' && digit - given < 5; ++digit) {
            n = n * 10 + static_cast<unsigned>(*digit - '0');
        }
        if (digit != given && *digit == '\0' && n >= 1 && n <= 4096) {
            return n;
        }
    }
#ifdef _WIN32
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0) {
        return static_cast<unsigned>(std::bitset<sizeof process * 8>(process).count());
    }
#else
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    }
#endif
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? cores : 1;
}

#endif
