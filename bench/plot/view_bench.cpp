// A view change as the window makes it: the new range worked out from the
// one shown (plot/view), entered, and the plane and every curve drawn again
// (Session::EnterView). The goal is a frame, 16 ms, on one core with ten
// curves of 300 characters; a wheel notch over sin(x) should take a small
// part of that. The window adds copying the picture to the screen and the
// legend's rows, which this leaves out.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <exception>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "plot/session.h"
#include "sum_of_terms.h"
#include "term_floors.h"
#include "plot/view.h"

namespace {

using bench::kTerms;
using bench::SumOfTerms;

// The benchmarks' sum with X shifted by its own amount in every term, and from
// curve to curve: no two terms of the ten curves ask for the same value at
// a column, the case where sharing operations saves nothing.
std::string ShiftLiteral(std::size_t first, std::size_t i) {
  return "0.0" + std::to_string(first * 100 + i);
}

std::string SumOfShiftedTerms(std::size_t first, std::size_t length) {
  std::string sum;
  for (std::size_t i = first; sum.size() < length; ++i) {
    if (!sum.empty()) sum += '+';
    const std::string shifted = "(X+" + ShiftLiteral(first, i) + ")";
    const std::string term = kTerms[i % kTerms.size()];
    for (std::size_t k = 0; k < term.size(); ++k) {
      const bool inName = k > 0 && term[k - 1] == 'E';  // the X of EXP
      if (term[k] == 'X' && !inName)
        sum += shifted;
      else
        sum += term[k];
    }
  }
  return sum;
}

// How many terms SumOfShiftedTerms(first, length) holds.
std::size_t ShiftedTermCount(std::size_t first, std::size_t length) {
  const std::string sum = SumOfShiftedTerms(first, length);
  std::size_t count = 1, depth = 0;
  for (char c : sum) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == '+' && depth == 0) ++count;
  }
  return count;
}

// Zooms in and out in turn about the centre, x = 0, so the views are
// -10 .. 10 and -8 .. 8 in turn. (About any other x the views would drift
// away, to x where sin and cos cost more.)
void ChangeViews(benchmark::State& state, const std::vector<std::string>& formulas) {
  plot::Session session(plot::PlaneGeometryFor(600, 450), plot::kWhite);
  session.EnterRange({"10", "-10", "2", "0"}, ',');
  std::size_t characters = 0;
  for (const std::string& f : formulas) {
    if (!session.Check(f).Accepted()) {
      state.SkipWithError(("F(x) errata: " + f).c_str());
      return;
    }
    session.TraceFormula();
    characters += f.size();
  }
  state.SetLabel(std::to_string(formulas.size()) + " curves, " + std::to_string(characters) +
                 " characters");
  int steps = 1;
  try {
    for (auto _ : state) {
      const plot::ViewChange change =
          plot::ZoomView(session.Geometry(), session.Range(), 300, steps, ',');
      if (!change.Accepted()) {
        state.SkipWithError("view refused");
        return;
      }
      session.EnterView(change.view, ',');
      steps = -steps;
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
}

// Ten 300-character sums, each started at another term, so that no two
// curves are alike.
std::vector<std::string> TenSums() {
  std::vector<std::string> sums;
  for (std::size_t i = 0; i < 10; ++i) sums.push_back(SumOfTerms(300, i));
  return sums;
}

std::vector<std::string> TenShiftedSums() {
  std::vector<std::string> sums;
  for (std::size_t i = 0; i < 10; ++i) sums.push_back(SumOfShiftedTerms(i, 300));
  return sums;
}

// The floor of the ten shifted sums: their evaluations alone, at the 601
// columns of a view from -10 to 10, as plain library calls in the engine's
// order and rounding (bench/term_floors.h), with no program and no drawing.
// A view change over the same curves costs this, and what the program and
// the drawing add.
void FloorOfTenShiftedSums(benchmark::State& state) {
  using namespace bench::floor;
  struct Shifted {
    FloorFunction term;
    double shift;  // the engine's double for the literal written
  };
  std::vector<std::vector<Shifted>> curves;
  for (std::size_t first = 0; first < 10; ++first) {
    std::vector<Shifted> terms;
    for (std::size_t i = first; i < first + ShiftedTermCount(first, 300); ++i) {
      const double shift = fcalcd::CheckSyntax(ShiftLiteral(first, i)).Read().literals.at(0).value;
      terms.push_back({kTermFloors[i % kTerms.size()], shift});
    }
    curves.push_back(std::move(terms));
  }
  const plot::PlaneGeometry geometry = plot::PlaneGeometryFor(600, 450);
  plot::PlotRange range;
  plot::ReadRange({"10", "-10", "2", "0"}, ',', range);
  const plot::TraceScale scale = plot::TraceScaleFor(geometry, range);
  for (auto _ : state) {
    for (const std::vector<Shifted>& terms : curves) {
      double x = range.XMin;
      for (int c = 0; c <= geometry.PlotWidth; ++c) {
        x = plot::NextX(x, scale.XStep);
        Flag f;
        double v = terms[0].term(f, Add(x, terms[0].shift));
        for (std::size_t t = 1; t < terms.size(); ++t) v = Add(v, terms[t].term(f, Add(x, terms[t].shift)));
        benchmark::DoNotOptimize(f.set ? 0.0 : v);
      }
    }
  }
}
BENCHMARK(FloorOfTenShiftedSums)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(ChangeViews, TenSumsOf300, TenSums())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeViews, TenShiftedSumsOf300, TenShiftedSums())
    ->Unit(benchmark::kMillisecond);
// A function with its first and second derivatives, as Disegna f′ and f″
// write them: the three share their sines, cosines and powers.
BENCHMARK_CAPTURE(ChangeViews, FunctionAndDerivatives,
                  std::vector<std::string>{"X^(3)*SIN(X)", "3*X^(2)*SIN(X)+X^(3)*COS(X)",
                                           "6*X*SIN(X)+6*X^(2)*COS(X)-X^(3)*SIN(X)"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeViews, OneSumOf300, std::vector<std::string>{SumOfTerms(300)})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeViews, WheelNotchSin, std::vector<std::string>{"sin(x)"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChangeViews, PlaneAlone, std::vector<std::string>{})
    ->Unit(benchmark::kMillisecond);

// The view alone, without drawing: the range, its texts to within a
// quarter of a column, and the check the fields would make.
void ComputeView(benchmark::State& state) {
  plot::PlotRange range;
  plot::ReadRange({"6,28", "-6,28", "1,5", "0"}, ',', range);
  const plot::PlaneGeometry geometry = plot::PlaneGeometryFor(600, 450);
  for (auto _ : state)
    benchmark::DoNotOptimize(plot::ZoomView(geometry, range, 345, 1, ','));
}
BENCHMARK(ComputeView)->Unit(benchmark::kMicrosecond);

}  // namespace

// Text needs a QGuiApplication; no display is needed.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char name[] = "view_bench";
  char* qtArgv[] = {name, nullptr};
  QGuiApplication application(qtArgc, qtArgv);
  platform::InstallFontSubstitutes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
