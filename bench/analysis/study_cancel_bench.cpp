// How soon a cancelled study returns: the window's Esc and its close set the
// study's flag, and the study must be gone within 100 ms. Each formula is
// studied on the study's own stack and cancelled at a ladder of delays
// after its start; the time from setting the flag to StudyFunction's return
// is measured at each, and the counters give the worst (worst_ms) and the
// delay it came at (at_ms). A study that ends before the flag is set does
// not count. The formulas are the stack test's hostile table
// (tests/analysis/hostile_formulas.h) and a few textbook functions.
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/fcalcd.h"
#include "analysis/study.h"
#include "hostile_formulas.h"

namespace {

using Clock = std::chrono::steady_clock;

// The delays, in milliseconds, at which the flag is set: fine at first,
// where a textbook function's whole study lies, then through the 2 s a
// study may take and the stages after it (the plot's differences, the
// whole line), which a long formula reaches only past 2 s.
constexpr int kDelaysMs[] = {0,   1,   2,   3,   5,    8,    12,   20,   30,   50,  80,
                             120, 200, 300, 500, 800, 1200, 1700, 2200, 2800, 3500};

struct Run {
  const fcalcd::Formula* formula = nullptr;
  std::atomic<bool> cancel{false};
  std::atomic<bool> ended{false};
  Clock::time_point end;
};

void* Study(void* argument) {
  Run& run = *static_cast<Run*>(argument);
  // As the window studies: the default allowance, and its flag.
  analysis::StudyOptions options;
  options.cancel = &run.cancel;
  const analysis::Study study = analysis::StudyFunction(*run.formula, -10, 10, options);
  run.end = Clock::now();
  run.ended = true;
  benchmark::DoNotOptimize(study.outcome);
  return nullptr;
}

// Milliseconds from the flag to the study's return, the flag set `delayMs`
// after the start; negative where the study ended first.
double LatencyMs(const fcalcd::Formula& formula, int delayMs) {
  Run run;
  run.formula = &formula;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, analysis::kStudyStackBytes);
  pthread_t thread;
  const Clock::time_point start = Clock::now();
  pthread_create(&thread, &attributes, Study, &run);
  pthread_attr_destroy(&attributes);
  const Clock::time_point at = start + std::chrono::milliseconds(delayMs);
  while (!run.ended && Clock::now() < at) std::this_thread::sleep_for(std::chrono::microseconds(100));
  const Clock::time_point flagged = Clock::now();
  const bool first = !run.ended;
  run.cancel = true;
  pthread_join(thread, nullptr);
  if (!first) return -1;
  return std::chrono::duration<double, std::milli>(run.end - flagged).count();
}

void BM_CancelLatency(benchmark::State& state, const std::string& text) {
  const fcalcd::Formula formula = fcalcd::CheckSyntax(text);
  if (!formula.Accepted()) {
    state.SkipWithError("formula rejected by the check");
    return;
  }
  double worst = 0;
  int worstAt = 0, cancelled = 0;
  for (auto _ : state) {
    for (const int delay : kDelaysMs) {
      const double latency = LatencyMs(formula, delay);
      if (latency < 0) break;  // later delays would find it ended too
      ++cancelled;
      if (latency > worst) {
        worst = latency;
        worstAt = delay;
      }
    }
  }
  state.counters["worst_ms"] = worst;
  state.counters["at_ms"] = worstAt;
  state.counters["cancelled"] = cancelled;
  state.SetLabel(std::to_string(text.size()) + " chars");
}

const char* const kTextbook[] = {
    "X^(3)-3*X", "(X^(2)+1)/(X-1)", "LN(X)/X",    "SQRT(X^(2)-4)",
    "X*EXP(1/X)", "TAN(X)",         "SIN(X)^(2)", "X^(2/3)*(X-5)",
};

const bool kRegistered = [] {
  for (const hostile::Case& c : hostile::Cases())
    benchmark::RegisterBenchmark((std::string("BM_CancelLatency/") + c.name).c_str(),
                                 BM_CancelLatency, c.text)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  for (const char* text : kTextbook)
    benchmark::RegisterBenchmark((std::string("BM_CancelLatency/") + text).c_str(),
                                 BM_CancelLatency, std::string(text))
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
