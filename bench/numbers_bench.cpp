// The number tests beside the baseline's: one call at a fixed argument, and
// a sweep over consecutive arguments as the range scan makes them.

#include "baseline.h"
#include "isFib.h"
#include "isPrime.h"

#include <benchmark/benchmark.h>

namespace {

using Test = int (*)(int);

template <Test test> void at(benchmark::State& state)
{
    auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(n); // a fresh argument for every call
        benchmark::DoNotOptimize(test(n));
    }
}

// Arguments first, first + 1, ... over a window of 2^20, then again.
template <Test test> void sweep(benchmark::State& state)
{
    const auto first = static_cast<int>(state.range(0));
    const int last = first + (1 << 20);
    int n = first;
    for (auto _ : state) {
        benchmark::DoNotOptimize(test(n));
        n = n == last ? first : n + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

// Small: on the 32-bit path of isFib; middle and large: past it, rejected
// by the golden-ratio filter or (Fibonacci numbers) through the full identity.
void fibArguments(benchmark::internal::Benchmark* b)
{
    b->ArgName("n");
    for (const int n : {12345, 17711, 1000000, 514229, 2000000000, 1836311903}) {
        b->Arg(n);
    }
}

void sweepStarts(benchmark::internal::Benchmark* b)
{
    b->ArgName("from");
    for (const int n : {0, -536870912, 1 << 30}) {
        b->Arg(n);
    }
}

} // namespace

BENCHMARK(at<isFib>)->Apply(fibArguments);
BENCHMARK(at<baseline::isFib>)->Apply(fibArguments);
BENCHMARK(sweep<isFib>)->Apply(sweepStarts);
BENCHMARK(sweep<baseline::isFib>)->Apply(sweepStarts);

BENCHMARK(at<isPerfectSquare>)->ArgName("v")->Arg(2147395600)->Arg(2147395599);
BENCHMARK(at<baseline::isPerfectSquare>)->ArgName("v")->Arg(2147395600)->Arg(2147395599);
BENCHMARK(sweep<isPerfectSquare>)->ArgName("from")->Arg(0);
BENCHMARK(sweep<baseline::isPerfectSquare>)->ArgName("from")->Arg(0);

// The worst case of trial division: 2^31 - 1 is a prime.
BENCHMARK(at<isPrime>)->ArgName("n")->Arg(2147483647);
BENCHMARK(at<baseline::isPrime>)->ArgName("n")->Arg(2147483647);
