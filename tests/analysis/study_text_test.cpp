// The study as the user reads it: the Italian report of a textbook case, the
// rows that point at x, and the JSON object in its exact shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "study_cases.h"
#include "analysis/study_json.h"
#include "analysis/study_report.h"

namespace {

using studytest::StudyOf;

// Pins down how a finished study is worded for its two readers: a person, through the Italian
// report, and a program, through the JSON object. A test gets a Study, mostly from StudyOf with a
// formula and an interval, and hands it to StudyReportText for one string, to StudyReport for
// separate rows, or to StudyJson. The results are compared as literal text, so changing a space, a
// sign character or the order of the sections means changing the expected strings too. The tests
// share no state and can run in any order.
TEST(StudyReport, ATextbookCaseInItalian) {
  // Two minus signs are in use: the domain rows and the infinities carry the typographic one (−2),
  // computed numbers the ASCII hyphen (-2). An editor that unifies them breaks the comparison.
  const std::string expected =
      "Studio di f(x) = sqr(x)-1 in [-2; 2,5]\n"
      "  punti nell'intervallo [-2; 2,5]; dominio, limiti e asintoti su tutto ℝ\n"
      "Dominio\n"
      "  su ℝ: ogni x reale\n"
      "  nell'intervallo: −2 ≤ x ≤ 2,5\n"
      "Parità\n"
      "  pari (verificata in 448 punti)\n"
      "Intersezioni con gli assi\n"
      "  asse y: f(0) = -1\n"
      "  zero in x = -1 (attraversa l'asse)\n"
      "  zero in x = 1 (attraversa l'asse)\n"
      "Segno\n"
      "  f(x) > 0 per -2 ≤ x < -1\n"
      "  f(x) < 0 per -1 < x < 1\n"
      "  f(x) > 0 per 1 < x ≤ 2,5\n"
      "Limiti\n"
      "  lim x→−∞ f(x) = +∞\n"
      "  lim x→+∞ f(x) = +∞\n"
      "Asintoti\n"
      "  nessun asintoto\n"
      "Derivata prima\n"
      "  f′(x) = 2*X\n"
      "  decrescente per -2 ≤ x ≤ 0\n"
      "  crescente per 0 ≤ x ≤ 2,5\n"
      "  minimo relativo in x = 0: f(x) = -1\n"
      "  massimo assoluto: f(x) = 5,25 in x = 2,5 (all'estremo dell'intervallo)\n"
      "  minimo assoluto: f(x) = -1 in x = 0\n"
      "Derivata seconda\n"
      "  f″(x) = 2\n"
      "  concavità verso l'alto per -2 ≤ x ≤ 2,5\n"
      "  nessun flesso\n"
      "Il grafico e la funzione\n"
      "  nell'intervallo il grafico mostra la funzione\n";
  // The second argument is the decimal mark, here giving 2,5 and 5,25 (2.5 squared, less 1).
  // Intervals are split by a semicolon, so a decimal comma stays unambiguous.
  EXPECT_EQ(analysis::StudyReportText(StudyOf("sqr(x)-1", -2, 2.5), ','), expected);
}

// Each stretch's ends are taken or left out as the function is defined and,
// for a strict sign, not 0 there; the view's domain is the natural one cut
// to the view.
TEST(StudyReport, StretchesTakeOrLeaveTheirEnds) {
  // In the first row f′ has the numerator X^(2)-2*X-1, which is 0 at 1-√2 = -0.4142135624. The
  // decreasing stretch takes that end with ≤ and leaves the pole at 1 out with <.
  const struct {
    const char* formula;
    double lo, hi;
    // The newline closing each entry pins the end of the row, so a row with something appended,
    // such as a note in brackets, no longer matches.
    std::vector<std::string> lines;
  } cases[] = {
      {"(X^(2)+1)/(X-1)", -5, 5,
       {"  nell'intervallo: −5 ≤ x ≤ 5 ∧ x ≠ 1\n", "  f(x) < 0 per -5 ≤ x < 1\n",
        "  f(x) > 0 per 1 < x ≤ 5\n", "  decrescente per -0,4142135624 ≤ x < 1\n",
        "  f″(x) = 4/(X-1)^(3)\n", "  concavità verso il basso per -5 ≤ x < 1\n"}},
      {"SQRT(X^(2)-4)", -5, 5,
       {"  su ℝ: x ≤ −2 ∨ x ≥ 2\n", "  nell'intervallo: −5 ≤ x ≤ −2 ∨ 2 ≤ x ≤ 5\n",
        "  f(x) > 0 per 2 < x ≤ 5\n", "  crescente per 2 ≤ x ≤ 5\n",
        "  minimo relativo in x = 2: f(x) = 0 (estremo del dominio)\n"}},
      {"TAN(X)", -5, 5,
       {"  nell'intervallo: −5 ≤ x ≤ 5 ∧ x ≠ −3π/2 ∧ x ≠ −π/2 ∧ x ≠ π/2 ∧ x ≠ 3π/2\n",
        "  f(x) < 0 per -1,570796327 < x < 0\n"}},
      {"LN(X^(2)-2*X-1)", -3, 3,
       {"  nell'intervallo: −3 ≤ x < 1 − √2 ∨ 1 + √2 < x ≤ 3\n", "  lim x→(1 − √2)⁻ f(x) = −∞\n"}},
      // Left of 0 its values fall below any long double, never to 0.
      {"X*EXP(1/X)", -3, 3,
       {"  f(x) < 0 per -3 ≤ x < 0\n", "  f(x) > 0 per 0 < x ≤ 3\n",
        "  decrescente per 0 < x ≤ 1\n", "  minimo relativo in x = 1: f(x) = 2,718281828\n"}},
      // Proved: continuous at 0, f″ to +∞ on the left and to −∞ on the right.
      {"X^(1/3)", -1, 1, {"  flesso a tangente verticale in x = 0: f(x) = 0\n"}},
      // The steps stop on the doubles next to 0 and 1: the ends are 0 and 1,
      // taken or not as f is.
      {"TRONCA(X)", -3, 3,
       {"  f(x) = 0 per 0 ≤ x < 1\n", "  f(x) < 0 per -3 ≤ x < 0\n", "  f(x) > 0 per 1 ≤ x ≤ 3\n"}},
      {"TRONCA(0-X)", -3, 3,
       {"  f(x) = 0 per -1 < x ≤ 0\n", "  f(x) > 0 per -3 ≤ x ≤ -1\n", "  f(x) < 0 per 0 < x ≤ 3\n"}},
  };
  // Rows are searched for one by one: their order and the other rows of the report are not checked
  // here. A failure prints the whole report.
  for (const auto& c : cases) {
    const std::string report = analysis::StudyReportText(StudyOf(c.formula, c.lo, c.hi), ',');
    for (const std::string& line : c.lines)
      EXPECT_NE(report.find(line), std::string::npos) << c.formula << ": " << line << report;
  }
}

TEST(StudyReport, RowsPointAtTheirX) {
  const analysis::Study s = StudyOf("SIN(X)/X");
  const auto lines = analysis::StudyReport(s, '.');
  int headings = 0, removable = 0;
  for (const analysis::ReportLine& line : lines) {
    // A heading counts as 1 and any other row as 0, so the sum is the number of headings.
    headings += line.heading;
    if (line.text.find("eliminabile") != std::string::npos) {
      ++removable;
      // ASSERT leaves the test when either coordinate is missing, which keeps the dereferences
      // below from reading an empty value.
      ASSERT_TRUE(line.x && line.y);
      EXPECT_EQ(*line.x, 0);
      // The height is a limit, as 0/0 has no value at 0, so it gets a tolerance, while x must be
      // exactly 0.
      EXPECT_NEAR(*line.y, 1, 1e-12);
      EXPECT_EQ(line.text, "  discontinuità eliminabile in x = 0, limite 1");
    }
  }
  EXPECT_EQ(headings, 10);  // the title and the nine sections
  EXPECT_EQ(removable, 1);
}

TEST(StudyReport, StoppedOrRejectedStudiesSaySo) {
  analysis::StudyOptions few;
  // Ten evaluations are too few even for X, so the report is the title and one row giving the
  // count, with no sections.
  few.maxEvaluations = 10;
  EXPECT_EQ(analysis::StudyReportText(StudyOf("X", -1, 1, few), ','),
            "Studio di f(x) = X in [-1; 1]\n  studio interrotto dopo 10 valutazioni\n");
  // The product lacks its second factor, so the syntax check refuses it. The title still quotes
  // the formula and the interval.
  const analysis::Study rejected = analysis::StudyFunction(fcalcd::CheckSyntax("2*"), 0, 1);
  EXPECT_EQ(analysis::StudyReportText(rejected, '.'),
            "Studio di f(x) = 2* in [0; 1]\n  formula non accettata: nessuno studio\n");
}

TEST(StudyJson, TheWholeObject) {
  // On [-2, 3] the function is 3 at -2 and 2 at 3, so the absolute maximum is the left end while
  // "maxima" stays empty. The zero at 1 only touches the axis, yet it splits the sign into two "+"
  // stretches. Infinities are quoted because JSON has no number for them.
  EXPECT_EQ(analysis::StudyJson(StudyOf("ABS(X-1)", -2, 3)),
            "{\"formula\": \"ABS(X-1)\", \"xmin\": -2, \"xmax\": 3, \"domain\": [[-2, 3]], "
            "\"gaps\": [], \"parity\": \"none\", \"y_intercept\": 1, "
            "\"zeros\": [{\"x\": 1, \"kind\": \"touch\", \"certain\": true}], "
            "\"sign\": [{\"from\": -2, \"to\": 1, \"sign\": \"+\"}, {\"from\": 1, \"to\": 3, \"sign\": \"+\"}], "
            "\"vertical_asymptotes\": [], \"jumps\": [], \"removable\": [], "
            "\"at_infinity\": [{\"side\": \"-\", \"kind\": \"oblique\", \"m\": -1, \"q\": 1}, "
            "{\"side\": \"+\", \"kind\": \"oblique\", \"m\": 1, \"q\": -1}], "
            "\"maxima\": [], "
            "\"minima\": [{\"x\": 1, \"y\": 0, \"kind\": \"corner\", \"certain\": false}], "
            "\"increasing\": [[1, 3]], \"decreasing\": [[-2, 1]], \"inflections\": [], "
            "\"concave_up\": [], \"concave_down\": [], "
            "\"derivative\": \"ABS(X-1)/(X-1)\", \"second_derivative\": \"0\", "
            "\"absolute_max\": {\"x\": -2, \"y\": 3}, \"absolute_min\": {\"x\": 1, \"y\": 0}, \"plot_differs\": [], "
            "\"undetermined\": [], \"natural_domain\": {\"text\": \"ℝ\", \"intervals\": [[\"-inf\", \"+inf\", false, false]], \"periodic\": [], \"certain\": true}, "
            "\"limits\": [{\"at\": \"-inf\", \"side\": \"+\", \"value\": \"+inf\", \"certain\": true}, {\"at\": \"+inf\", \"side\": \"-\", \"value\": \"+inf\", \"certain\": true}], "
            "\"asymptotes_line\": [{\"kind\": \"oblique\", \"slope\": -1, \"intercept\": 1, \"at\": \"-inf\", \"certain\": false}, {\"kind\": \"oblique\", \"slope\": 1, \"intercept\": -1, \"at\": \"+inf\", \"certain\": false}]}");
}

TEST(StudyJson, NumbersReadBackAndIntervalZerosHaveTo) {
  // LN(X)*0 adds nothing right of 0 but leaves f undefined at 0, hence the null y intercept below.
  // TRONCA is 0 from 0.5 up to 1, which makes a whole interval of zeros.
  const analysis::Study s = StudyOf("TRONCA(X)+LN(X)*0", 0.5, 3);
  const std::string json = analysis::StudyJson(s);
  // The end of the zero interval is the double just below 1, written whole.
  EXPECT_NE(json.find("{\"x\": 0.5, \"kind\": \"interval\", \"to\": 0.9999999999999999, \"certain\": true}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"y_intercept\": null"), std::string::npos);
  // The report's own words stay UTF-8; the formula's Latin-1 bytes become
  // their code points.
  const std::string cube = analysis::StudyJson(StudyOf("X^(3)-3*X", -1, 1));
  EXPECT_NE(cube.find("\"text\": \"per 0 < |x| ≤ 5.777748519E-8 la potenza con esponente (3) non "
                      "è calcolata"),
            std::string::npos)
      << cube;
  // Filled in by hand, without running a study, to bring a quote, a backslash, a newline and a
  // negative zero to the writer.
  analysis::Study tricky;
  tricky.formula = "a\"b\\c\n";
  tricky.xmin = 0.1;
  tricky.xmax = -0.0;
  const std::string text = analysis::StudyJson(tricky);
  // 53 is the length of the expected prefix, up to the comma after -0. Change both together.
  EXPECT_EQ(text.substr(0, 53), "{\"formula\": \"a\\\"b\\\\c\\u000a\", \"xmin\": 0.1, \"xmax\": -0,");
}

}  // namespace
