#ifndef BENCH_BASELINE_BASELINE_H
#define BENCH_BASELINE_BASELINE_H

// The yardstick: the three number tests as a careful programmer would first
// write them, exact for every int, with no attention to speed.
namespace baseline {

int isPrime(int n);
int isPerfectSquare(int v);
int isFib(int n);

} // namespace baseline

#endif
