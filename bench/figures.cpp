/*
 * Benchmarks, figures and tasks are registered first, and main then either runs one task or runs
 * the benchmarks and works out the figures. The collector stands between the two: it keeps the
 * medians, counters and errors the library reports, and each figure's function reads them by run
 * name once the benchmarks are over. RunTask starts this same program again with "--task", which
 * leads main to RunTaskHere, and the answer comes back through a pipe.
 */
#include "bench/figures.h"

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <vector>

namespace tarvo::bench {
namespace {

struct Figure {
  std::string name;
  std::function<double()> compute;
};

// The list lives inside a function because global objects in other files add to it while they are
// initialised, in an order the language leaves open; the first call builds it.
std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

std::map<std::string, int (*)()>& Tasks() {
  static std::map<std::string, int (*)()> tasks;
  return tasks;
}

// The median processor time of each run, in seconds, by the run's name; and the message of each run that failed.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // The benchmark's name and argument, without the repetitions and the kind of time.
      const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      // A failed run is kept by name, so that a figure reading it can give the cause.
      if (run.error_occurred) errors[name] = run.error_message;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        // The adjusted time is per iteration and in the run's own unit: 12 ms divided by 1000
        // gives 0.012 s.
        seconds[name] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [counter, value] : run.counters) counters[name + ":" + counter] = value.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // An error wins over a measured time. A time of zero or less counts as not measured, which also
  // keeps Ratio from dividing by zero.
  double Seconds(const std::string& run) const {
    if (const auto error = errors.find(run); error != errors.end()) {
      throw std::runtime_error(run + " failed: " + error->second);
    }
    const auto found = seconds.find(run);
    if (found == seconds.end() || found->second <= 0) throw std::runtime_error(run + " was not measured");
    return found->second;
  }

  double Counter(const std::string& run, const std::string& counter) const {
    // Called for its checks alone, so that a failed run is reported with its own error and not as
    // a missing counter.
    Seconds(run);
    const auto found = counters.find(run + ":" + counter);
    if (found == counters.end()) throw std::runtime_error(run + " has no counter " + counter);
    return found->second;
  }

  std::map<std::string, double> seconds;
  std::map<std::string, double> counters;  // by "run:counter"
  std::map<std::string, std::string> errors;
};

Collector& TheCollector() {
  static Collector collector;
  return collector;
}

// Gives the process's exit status: the task's own, 1 when it throws, 2 when the name is unknown.
// RunTask takes anything but 0 as a failure.
int RunTaskHere(const std::string& name) {
  const auto task = Tasks().find(name);
  if (task == Tasks().end()) {
    std::cerr << "no task " << name << '\n';
    return 2;
  }
  try {
    return task->second();
  } catch (const std::exception& error) {
    std::cerr << name << ": " << error.what() << '\n';
    return 1;
  }
}

}  // namespace

benchmark::internal::Benchmark* Timed(const std::string& name, std::function<void(benchmark::State&)> function) {
  // A failure ends the benchmark's run and is reported as its error, which fails the figures that read it.
  const auto guarded = [function](benchmark::State& state) {
    try {
      function(state);
    } catch (const std::exception& error) {
      // Static, so that the pointer handed over stays valid after this handler ends.
      static std::string message;
      message = error.what();
      state.SkipWithError(message.c_str());
    }
  };
  return benchmark::RegisterBenchmark(name.c_str(), guarded)
      ->Repetitions(kRepetitions)
      ->ReportAggregatesOnly(true)
      ->MeasureProcessCPUTime()
      ->Unit(benchmark::kMillisecond);
}

// Nothing is measured yet at this point: the run names are copied into the function, which looks
// them up after the benchmarks.
void Ratio(std::string name, std::string numerator, std::string denominator) {
  Figures().push_back({std::move(name), [numerator, denominator] {
                         return TheCollector().Seconds(numerator) / TheCollector().Seconds(denominator);
                       }});
}

void Value(std::string name, std::function<double()> compute) {
  Figures().push_back({std::move(name), std::move(compute)});
}

void OverBase(const std::string& name, const std::string& base_figure, std::function<Steps()> prepare) {
  const auto thread_seconds = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  };
  Timed(name, [prepare, thread_seconds](benchmark::State& state) {
    // Prepared outside the loop, so its cost enters neither sum.
    const Steps steps = prepare();
    double base = 0, measured = 0;
    for (auto _ : state) {
      // Each step is timed when it runs the second time in a row, so that neither pays for the other's traces in the
      // caches.
      steps.base();
      const double start = thread_seconds();
      steps.base();
      base += thread_seconds() - start;
      steps.measured();
      const double middle = thread_seconds();
      steps.measured();
      measured += thread_seconds() - middle;
    }
    // Both sums cover the same iterations, so their ratio needs no division by the count. With
    // 0.02 s of base and 0.05 s measured over 10 iterations, over_base is 2.5 and base_ms is 0.02
    // * 1000 / 10 = 2.
    state.counters["over_base"] = measured / base;
    state.counters["base_ms"] = base * 1000 / static_cast<double>(state.iterations());
  });
  Figures().push_back({name, [name] { return TheCollector().Counter(name, "over_base"); }});
  if (!base_figure.empty()) {
    Figures().push_back({base_figure, [name] { return TheCollector().Counter(name, "base_ms"); }});
  }
}

Growth::Growth(std::string name, void (*function)(benchmark::State&), int base) {
  // The library names these runs by their argument: a base of 1000 gives "name/1000" and
  // "name/10000", the keys under which the collector files them and the ratio below looks them up.
  Timed(name, function)->Arg(base)->Arg(base * 10);
  Ratio(name, name + "/" + std::to_string(base * 10), name + "/" + std::to_string(base));
}

// A second task of the same name replaces the first.
Task::Task(std::string name, int (*main)()) { Tasks()[std::move(name)] = main; }

std::string RunTask(const std::string& name) {
  // The link names the running binary itself, whatever the working directory or the path it was
  // started by.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // In the child, standard output becomes the pipe's writing end; both original descriptors are
  // then closed there, as the copy is enough.
  posix_spawn_file_actions_adddup2(&files, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&files, pipe_ends[0]);
  posix_spawn_file_actions_addclose(&files, pipe_ends[1]);
  std::vector<char*> arguments = {const_cast<char*>(program.c_str()), const_cast<char*>("--task"),
                                  const_cast<char*>(name.c_str()), nullptr};
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), &files, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  // The parent's writing end has to go before the reading starts: while it is open, read would
  // never meet the end of the output.
  close(pipe_ends[1]);
  if (error != 0) {
    close(pipe_ends[0]);
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
  }
  std::string out;
  char buffer[4096];
  // The output is drained before the wait, since a child that fills the pipe would block while the
  // parent waited for it. Zero is the end of the output, and an interrupted read is repeated.
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0)
      out.append(buffer, static_cast<std::size_t>(n));
    else if (errno != EINTR)
      break;
  }
  close(pipe_ends[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal fails here just as one with a non-zero status does.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("task " + name + " failed");
  return out;
}

}  // namespace tarvo::bench

int main(int argc, char** argv) {
  using namespace tarvo::bench;
  // Handled before the library sees the arguments, so that a task's process runs no benchmark.
  if (argc == 3 && std::string(argv[1]) == "--task") return RunTaskHere(argv[2]);

  const std::string output = argc > 1 && argv[1][0] != '-' ? argv[1] : "";
  // The repetitions of all the benchmarks run in a random order, so that a figure's two runs meet the same load of a
  // shared machine, which changes from minute to minute.
  std::vector<char*> arguments(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  // Placed right after the program's name, ahead of the user's own flags, so that one of those can
  // still override it.
  arguments.insert(arguments.begin() + 1, interleave);
  // Counted before the closing null is added, as argc leaves it out.
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
  benchmark::RunSpecifiedBenchmarks(&TheCollector());
  benchmark::Shutdown();

  std::ofstream file;
  if (!output.empty()) file.open(output);
  std::ostream& out = output.empty() ? std::cout : file;
  int status = 0;
  // A figure that fails is named on standard error and turns the exit status to 1, while the
  // others are still written.
  for (const Figure& figure : Figures()) {
    try {
      const double value = figure.compute();
      out << figure.name << ' ' << value << '\n';
    } catch (const std::exception& error) {
      std::cerr << figure.name << ": " << error.what() << '\n';
      status = 1;
    }
  }
  return status;
}
