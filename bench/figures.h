// The figures of a benchmark run: each is a name and a value, written one a line, in the order they were declared,
// to the file named by the first argument (standard output without one).
//
// Every benchmark declared here runs kRepetitions times, the repetitions of all of them in a random order, and is
// timed in processor time, which the other work on a shared machine disturbs less than the wall clock; a figure reads
// the median of its repetitions.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace tarvo::bench {

inline constexpr int kRepetitions = 9;

// A benchmark, repeated and timed as above; returns it for further settings (Arg, Unit, ...).
benchmark::internal::Benchmark* Timed(const std::string& name, std::function<void(benchmark::State&)> function);

// The figure `name`: the median time of the run `numerator` over that of `denominator`. A run's name is its
// benchmark's, followed by "/argument" when it has one.
void Ratio(std::string name, std::string numerator, std::string denominator);
// The figure `name`, worked out by `compute` after the benchmarks have run. A failure is thrown and ends the run.
void Value(std::string name, std::function<double()> compute);

// Two steps that alternate in every iteration of the benchmark `name`, each run twice in a row and timed the second
// time, in the thread's processor time, so that both meet the same load and neither runs in the other's wake: the
// figure `name` is the time of `measured` over that of `base`, and `base_figure`, unless empty, the time of `base` in
// milliseconds, each the median over the repetitions. `prepare` runs untimed at the start of every repetition and gives
// the two steps.
struct Steps {
  std::function<void()> base, measured;
};
void OverBase(const std::string& name, const std::string& base_figure, std::function<Steps()> prepare);

// A benchmark run at `base` and at ten times `base`; its figure is the second time over the first (10 is linear).
struct Growth {
  Growth(std::string name, void (*function)(benchmark::State&), int base);
};

// A task that needs a process of its own, such as a measure of its memory, run as "tarvo_bench --task NAME". It
// writes its answer to standard output and returns the exit status.
struct Task {
  Task(std::string name, int (*main)());
};
// Runs the task in a new process of this program and gives its standard output; a failing task is thrown.
std::string RunTask(const std::string& name);

}  // namespace tarvo::bench
