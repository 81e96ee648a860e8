// Our evaluator beside a peer and beside the math floor, one trace each.
//
// For every formula, one iteration is one trace of the "Disegna" command on
// the range -10 .. 10: x advanced by (10 - -10) / 600 before each of 601
// evaluations.
//   Ours     — 601 calls of Evaluate, each running the program the check
//              compiled once; an operation the formula repeats (the
//              300-character sum repeats its terms) is worked out once per
//              evaluation.
//   Muparser — muparser's parse of the same formula in its own syntax, then
//              601 evaluations of its bytecode (double arithmetic).
//   Floor    — the same extended-precision library calls, in the same order
//              and rounded to double at the same points as our evaluator,
//              with no parsing at all: as fast as any evaluator that keeps
//              our precision rules and makes every call the text asks for
//              can be.
// Before timing, every formula's floor is checked to give our values bit for
// bit at all 601 columns. After the runs (five of each, the fastest counts) a
// markdown table of nanoseconds per evaluation is printed.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "numeric/extended.h"
#include "engine/fcalcd.h"
#include "term_floors.h"

namespace {

using numeric::Extended;

using numeric::ToDouble;

constexpr int kPlotWidth = 600;
constexpr int kColumns = kPlotWidth + 1;
constexpr double kXMin = -10.0;
constexpr double kXMax = 10.0;

using namespace bench::floor;


// The terms of the 300-character sum: ours, muparser's, and the floor.
struct Term {
  const char* ours;
  const char* peer;
  FloorFunction floor;
};
const Term kTerms[] = {
    {"SIN(X)", "sin(x)", [](Flag&, double x) { return Sin(x); }},
    {"X^(2)", "x^2", [](Flag& f, double x) { return PowWhole(f, x, 2); }},
    {"3*X", "3*x", [](Flag&, double x) { return Mul(3, x); }},
    {"LN(ABS(X)+1)", "ln(abs(x)+1)", [](Flag& f, double x) { return Ln(f, Add(Abs(x), 1)); }},
    {"EXP(0-X/10)", "exp(0-x/10)", [](Flag& f, double x) { return Exp(f, Sub(0, Div(f, x, 10))); }},
    {"COS(X/2)", "cos(x/2)", [](Flag& f, double x) { return Cos(Div(f, x, 2)); }},
    {"SQRT(ABS(X))", "sqrt(abs(x))", [](Flag& f, double x) { return Sqrt(f, Abs(x)); }},
    {"ARCTAN(X)", "atan(x)", [](Flag&, double x) { return ArcTan(x); }},
};
constexpr std::size_t kTermCount = sizeof kTerms / sizeof kTerms[0];

// The terms cycled, joined by "+", until the sum is 300 characters or more.
std::size_t SumTermCount() {
  std::size_t length = std::strlen(kTerms[0].ours), count = 1;
  while (length < 300) length += 1 + std::strlen(kTerms[count++ % kTermCount].ours);
  return count;
}
std::string Sum(const char* Term::*text) {
  std::string sum;
  for (std::size_t i = 0; i < SumTermCount(); ++i) {
    if (i > 0) sum += '+';
    sum += kTerms[i % kTermCount].*text;
  }
  return sum;
}
double SumFloor(Flag& f, double x) {
  double v = kTerms[0].floor(f, x);
  for (std::size_t i = 1, n = SumTermCount(); i < n; ++i) v = Add(v, kTerms[i % kTermCount].floor(f, x));
  return v;
}

struct Case {
  std::string name, ours, peer;
  FloorFunction floor;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"X", "X", "x", [](Flag&, double x) { return x; }},
      {"SIN", "SIN(X)", "sin(x)", [](Flag&, double x) { return Sin(x); }},
      {"Quadratic", "X^(2)+3*X-1", "x^2+3*x-1",
       [](Flag& f, double x) { return Sub(Add(PowWhole(f, x, 2), Mul(3, x)), 1); }},
      {"Rational", "(X)^(3)-2*(X)^(2)+X/(1+SQR(X))", "x^3-2*x^2+x/(1+x^2)",
       [](Flag& f, double x) {
         const double v = Sub(PowWhole(f, x, 3), Mul(2, PowWhole(f, x, 2)));
         return Add(v, Div(f, x, Add(1, Sqr(x))));
       }},
      {"LnExp", "LN(ABS(X)+1)*EXP(0-X/10)", "ln(abs(x)+1)*exp(0-x/10)",
       [](Flag& f, double x) {
         const double ln = Ln(f, Add(Abs(x), 1));
         return Mul(ln, Exp(f, Sub(0, Div(f, x, 10))));
       }},
      {"ArctanhFact", "ARCTANH(X/10)+FACT(5)/120", "atanh(x/10)+fact(5)/120",
       [](Flag& f, double x) { return Add(ArcTanh(Div(f, x, 10)), Div(f, Fact(5), 120)); }},
      {"Sum300", Sum(&Term::ours), Sum(&Term::peer), SumFloor},
  };
  return cases;
}

double EvaluateFloor(const Case& c, double x) {
  Flag f;
  const double v = c.floor(f, x);
  return f.set ? 0.0 : v;
}

double Factorial(double v) {
  double p = 1;
  for (int k = 2; k <= static_cast<int>(v); ++k) p *= k;
  return p;
}

// A muparser parser for the case's formula, with x bound to `x`.
void SetUp(mu::Parser& parser, const Case& c, double& x) {
  parser.DefineVar("x", &x);
  parser.DefineFun("fact", Factorial);
  parser.SetExpr(c.peer);
}

// The formula our side evaluates.
fcalcd::Formula installed;

bool Install(const Case& c) {
  std::uint8_t flag = 0;
  installed = fcalcd::CheckSyntax(c.ours, flag);
  return flag == 0;
}

// ---- The three benchmarks ---------------------------------------------------

const double kXStep = (kXMax - kXMin) / kPlotWidth;

// Where every trace starts: nothing is kept between evaluations, so the
// same columns cost the same every time.
double TraceStart(std::int64_t) { return kXMin; }

void BM_Ours(benchmark::State& state, const Case& c) {
  if (!Install(c)) return state.SkipWithError("the check rejects the formula");
  std::int64_t iteration = 0;
  for (auto _ : state) {
    double x = TraceStart(iteration++);
    for (int column = 0; column < kColumns; ++column) {
      x += kXStep;
      bool evalError = false;
      benchmark::DoNotOptimize(fcalcd::Evaluate(installed, evalError, x));
    }
  }
  state.SetItemsProcessed(state.iterations() * kColumns);
}

void BM_Muparser(benchmark::State& state, const Case& c) {
  double x = 0;
  mu::Parser parser;
  SetUp(parser, c, x);
  std::int64_t iteration = 0;
  for (auto _ : state) {
    parser.SetExpr(c.peer);  // parsed again at the first Eval
    x = TraceStart(iteration++);
    for (int column = 0; column < kColumns; ++column) {
      x += kXStep;
      benchmark::DoNotOptimize(parser.Eval());
    }
  }
  state.SetItemsProcessed(state.iterations() * kColumns);
}

void BM_Floor(benchmark::State& state, const Case& c) {
  std::int64_t iteration = 0;
  for (auto _ : state) {
    double x = TraceStart(iteration++);
    for (int column = 0; column < kColumns; ++column) {
      x += kXStep;
      benchmark::DoNotOptimize(EvaluateFloor(c, x));
    }
  }
  state.SetItemsProcessed(state.iterations() * kColumns);
}

// The floor must be the same computation as ours: same bits at every column.
// muparser works in double and has no domain rules of ours; it is only
// checked to compute the same formula where ours succeeds.
bool Verify() {
  bool ok = true;
  for (const Case& c : Cases()) {
    if (!Install(c)) {
      std::printf("%s: the check rejects %s\n", c.name.c_str(), c.ours.c_str());
      ok = false;
      continue;
    }
    double px = 0;
    mu::Parser parser;
    SetUp(parser, c, px);
    int floorDiffers = 0, peerAgrees = 0, oursFails = 0;
    double x = kXMin;
    for (int column = 0; column < kColumns; ++column) {
      x += kXStep;
      bool evalError = false;
      const double ours = fcalcd::Evaluate(installed, evalError, x);
      const double floor = EvaluateFloor(c, x);
      if (std::memcmp(&ours, &floor, sizeof ours) != 0) ++floorDiffers;
      px = x;
      const double peer = parser.Eval();
      if (evalError) {
        ++oursFails;
      } else if (std::fabs(peer - ours) <= 1e-9 * (1 + std::fabs(ours))) {
        ++peerAgrees;
      }
    }
    std::printf("%-12s %3zu chars: floor = ours at %d of %d columns; muparser agrees at %d of the "
                "%d where ours succeeds\n",
                c.name.c_str(), c.ours.size(), kColumns - floorDiffers, kColumns, peerAgrees,
                kColumns - oursFails);
    if (floorDiffers != 0) ok = false;
  }
  return ok;
}

// ---- The table --------------------------------------------------------------

// Collects ns per evaluation of every run and prints them as a table.
class TableReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Of repeated runs, the fastest stands for them.
    for (const Run& run : runs) {
      const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
      if (run.error_occurred || (run.run_type != Run::RT_Iteration && !fastest)) continue;
      const std::string name = run.run_name.function_name;  // e.g. "Ours/SIN"
      const std::size_t slash = name.find('/');
      // CPU time: the machine is shared, and waiting is not the evaluator's cost.
      const double seconds = run.GetAdjustedCPUTime() /
                             benchmark::GetTimeUnitMultiplier(run.time_unit);
      nsPerEval_[name.substr(slash + 1)][name.substr(0, slash)] = seconds * 1e9 / kColumns;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n| Formula | ours ns/eval | muparser ns/eval | floor ns/eval | ours / floor "
                "| ours / muparser |\n|---|---:|---:|---:|---:|---:|\n");
    for (const Case& c : Cases()) {
      auto& r = nsPerEval_[c.name];
      if (r.count("Ours") == 0 || r.count("Muparser") == 0 || r.count("Floor") == 0) continue;
      const std::string formula = c.name == "Sum300" ? "300-character sum" : "'" + c.ours + "'";
      std::printf("| %s | %.1f | %.1f | %.1f | %.2f | %.2f |\n", formula.c_str(), r["Ours"],
                  r["Muparser"], r["Floor"], r["Ours"] / r["Floor"], r["Ours"] / r["Muparser"]);
    }
    auto& sum = nsPerEval_["Sum300"];
    if (sum.count("Ours") != 0)
      std::printf("\nA whole trace of the 300-character sum (601 evaluations): %.1f us\n",
                  sum["Ours"] * kColumns / 1000);
  }

private:
  std::map<std::string, std::map<std::string, double>> nsPerEval_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("Sum300 is %s\n", Cases().back().ours.c_str());
  if (!Verify()) {
    std::printf("the floor does not compute what ours computes; no timing\n");
    return 1;
  }
  // The machine may be shared: each case runs five times, and the fastest
  // run, the one least disturbed, stands for it in the table.
  const auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  for (const Case& c : Cases()) {
    for (auto* b : {benchmark::RegisterBenchmark(("Ours/" + c.name).c_str(), BM_Ours, c),
                    benchmark::RegisterBenchmark(("Muparser/" + c.name).c_str(), BM_Muparser, c),
                    benchmark::RegisterBenchmark(("Floor/" + c.name).c_str(), BM_Floor, c)})
      b->MinTime(0.2)->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", fastest);
  }
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
