// The study as an Italian report in the textbook's order: Dominio, Parità,
// Intersezioni con gli assi, Segno, Limiti, Asintoti, Derivata prima
// (crescenza, massimi e minimi), Derivata seconda (concavità, flessi), and
// last where the plot differs from the function. Stretches are written as
// inequalities with their ends taken or left out ("f(x) > 0 per -1 < x < 1").
// Numbers with 10 significant digits and the given decimal separator. What "Copia studio" copies and what
// `tracciax-cli study` prints without --json.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/study.h"

namespace analysis {

struct ReportLine {
  std::string text;
  std::optional<double> x;  // the point the row speaks of: the readout goes there
  std::optional<double> y;  // f there, where the row gives it: a marker
  bool heading = false;     // a section title
};

std::vector<ReportLine> StudyReport(const Study& study, char decimalSeparator);

// The lines joined, each ended by a newline.
std::string StudyReportText(const Study& study, char decimalSeparator);

}  // namespace analysis
