// Textbook functions from domain to asymptotes, as a student's study
// writes them: each row worked out by hand, a slant's m as lim f/x and its
// q as lim (f - m·x).
#include "asymptotes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/fcalcd.h"
#include "limits_text.h"

namespace {

struct StudyCase {
  const char* f;
  const char* domain;
  const char* asymptotes;  // AsymptoteLine's texts joined by "; "
};

const StudyCase kStudies[] = {
    {"EXP(X)", "ℝ", "Asintoto orizzontale per x → −∞: y = 0"},
    {"1/(1+EXP(-X))", "ℝ",
     "Asintoto orizzontale per x → −∞: y = 0; Asintoto orizzontale per x → +∞: y = 1"},
    {"(X^(2)+1)/(X-1)", "x ≠ 1",
     "Asintoto verticale: x = 1; Asintoto obliquo per x → ±∞: y = x + 1"},
    {"1/X", "x ≠ 0",
     "Asintoto verticale: x = 0; Asintoto orizzontale per x → ±∞: y = 0"},
    {"(2*X^(2)-3)/(X^(2)-1)", "x ≠ −1 ∧ x ≠ 1",
     "Asintoto verticale: x = −1; Asintoto verticale: x = 1; "
     "Asintoto orizzontale per x → ±∞: y = 2"},
    // The line it is, but for its hole: f - (x + 2) is 0, so the line is
    // its asymptote by the definition, and 2 is no vertical one.
    {"(X^(2)-4)/(X-2)", "x ≠ 2", "Asintoto obliquo per x → ±∞: y = x + 2"},
    {"X^(3)-3*X", "ℝ", ""},
    {"LN(X)", "x > 0", "Asintoto verticale: x = 0 (da destra)"},
    {"LN(X)/X", "x > 0",
     "Asintoto verticale: x = 0 (da destra); Asintoto orizzontale per x → +∞: y = 0"},
    {"X*EXP(1/X)", "x ≠ 0",
     "Asintoto verticale: x = 0 (da destra); Asintoto obliquo per x → ±∞: y = x + 1"},
    {"X*EXP(-X)", "ℝ", "Asintoto orizzontale per x → +∞: y = 0"},
    {"EXP(-(X^(2)))", "ℝ", "Asintoto orizzontale per x → ±∞: y = 0"},
    {"SQRT(X^(2)-4)", "x ≤ −2 ∨ x ≥ 2",
     "Asintoto obliquo per x → −∞: y = −x; Asintoto obliquo per x → +∞: y = x"},
    {"SQRT(X^(2)+2*X)", "x ≤ −2 ∨ x ≥ 0",
     "Asintoto obliquo per x → −∞: y = −x − 1; Asintoto obliquo per x → +∞: y = x + 1"},
    {"ARCTAN(X)", "ℝ",
     "Asintoto orizzontale per x → −∞: y = −π/2; "
     "Asintoto orizzontale per x → +∞: y = π/2"},
    {"TAN(X)", "x ≠ π/2 + kπ", "Asintoto verticale: x = π/2 + kπ"},
    {"X/(X^(2)+1)", "ℝ", "Asintoto orizzontale per x → ±∞: y = 0"},
    {"(X^(3))/(X^(2)-1)", "x ≠ −1 ∧ x ≠ 1",
     "Asintoto verticale: x = −1; Asintoto verticale: x = 1; Asintoto obliquo per x → ±∞: y = x"},
    {"SIN(X)/X", "x ≠ 0", "Asintoto orizzontale per x → ±∞: y = 0 (stima)"},
    {"X+SIN(X)", "ℝ", ""},
    {"2*X+1/X", "x ≠ 0", "Asintoto verticale: x = 0; Asintoto obliquo per x → ±∞: y = 2x"},
    {"LN(X^(2)-1)", "x < −1 ∨ x > 1",
     "Asintoto verticale: x = −1 (da sinistra); Asintoto verticale: x = 1 (da destra)"},
    {"EXP(1/X)", "x ≠ 0",
     "Asintoto verticale: x = 0 (da destra); Asintoto orizzontale per x → ±∞: y = 1"},
    {"(X-1)/(X+2)", "x ≠ −2", "Asintoto verticale: x = −2; Asintoto orizzontale per x → ±∞: y = 1"},
    {"1/SQRT(1-X^(2))", "−1 < x < 1",
     "Asintoto verticale: x = −1 (da destra); Asintoto verticale: x = 1 (da sinistra)"},
    {"X*LN(X)", "x > 0", ""},
    {"1/SIN(X)", "x ≠ kπ", "Asintoto verticale: x = kπ"},
    {"X*ARCTAN(X)", "ℝ",
     "Asintoto obliquo per x → −∞: y = (−π/2)x − 1 (stima); "
     "Asintoto obliquo per x → +∞: y = (π/2)x − 1 (stima)"},
    {"(X+1)/ABS(X)", "x ≠ 0",
     "Asintoto verticale: x = 0; Asintoto orizzontale per x → −∞: y = −1 (stima); "
     "Asintoto orizzontale per x → +∞: y = 1 (stima)"},
    {"X-LN(X)", "x > 0", "Asintoto verticale: x = 0 (da destra)"},
    {"LN(LN(X))", "x > 1", "Asintoto verticale: x = 1 (da destra)"},
    // 1/ln x tends to 0 so slowly that samples alone take it for an
    // infinity: at 0⁺ no asymptote, at +∞ y = 0.
    {"1/LN(X)", "x > 0 ∧ x ≠ 1", "Asintoto verticale: x = 1; Asintoto orizzontale per x → +∞: y = 0"},
    // ln(e^x + 1) = x + ln(1 + e^(-x)): the line y = x at +∞.
    {"LN(EXP(X)+1)", "ℝ",
     "Asintoto orizzontale per x → −∞: y = 0; Asintoto obliquo per x → +∞: y = x"},
    {"X-LN(EXP(X)-1)", "x > 0",
     "Asintoto verticale: x = 0 (da destra); Asintoto orizzontale per x → +∞: y = 0"},
};

TEST(Asymptotes, StudiesOfTextbookFunctions) {
  for (const StudyCase& c : kStudies) {
    SCOPED_TRACE(c.f);
    const fcalcd::Reading r = fcalcd::CheckSyntax(c.f).Read();
    const analysis::NaturalDomain d = analysis::FindNaturalDomain(r);
    EXPECT_EQ(analysis::NaturalDomainText(d, ','), c.domain);
    std::string lines;
    for (const analysis::Asymptote& a :
         analysis::FindAsymptotes(r, d, analysis::LimitsAtDomainEnds(r, d)))
      lines += (lines.empty() ? "" : "; ") + analysis::AsymptoteLine(a, ',');
    EXPECT_EQ(lines, c.asymptotes);
  }
}

}  // namespace
