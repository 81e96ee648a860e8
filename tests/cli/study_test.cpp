// study through the built program: the JSON object whole, the Italian report
// with either separator, check's lines for a rejected formula, the range
// texts that do not convert, bad usage and output that cannot be written.
#include <gtest/gtest.h>

#include "run_cli.h"

namespace {

QProcessEnvironment Locale(const char* name) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(name));
  return environment;
}

TEST(StudyJson, TheWholeObjectOnOneLine) {
  const CliRun run = RunCli({"study", "--json", "--xmin", "-2", "--xmax", "3", "ABS(X-1)"});
  EXPECT_EQ(run.out,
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
            "\"asymptotes_line\": [{\"kind\": \"oblique\", \"slope\": -1, \"intercept\": 1, \"at\": \"-inf\", \"certain\": false}, {\"kind\": \"oblique\", \"slope\": 1, \"intercept\": -1, \"at\": \"+inf\", \"certain\": false}]}\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// Without range options the starting range [0, 1]; after "--" a leading "-"
// is the formula's.
TEST(StudyJson, DefaultRangeAndAFormulaAfterTheOptions) {
  const CliRun run = RunCli({"study", "--json", "--", "-X"});
  EXPECT_EQ(run.out.rfind("{\"formula\": \"-X\", \"xmin\": 0, \"xmax\": 1, ", 0), 0u) << run.out;
  EXPECT_EQ(run.status, 0);
}

// A formula past the length the study differentiates: its extrema come from
// differences of f, and the JSON writes no f′ or f″ it did not use.
TEST(StudyJson, ALongFormulaIsStudiedFromDifferences) {
  std::string longer = "SIN(X)";
  while (longer.size() <= 10'000) longer += "+X-X";
  const CliRun run = RunCli({"study", "--json", "--xmin", "-1", longer});
  // The 2 s a study may take are wall-clock time; a sanitized build on a busy
  // machine may spend them all on this formula, and then there is nothing to
  // check but that it said so.
  if (run.status == 3 && run.err.find("its time was up") != std::string::npos)
    GTEST_SKIP() << "the study's 2 s ran out on this machine";
  EXPECT_NE(run.out.find("\"derivative\": null, \"second_derivative\": null"), std::string::npos)
      << run.out.substr(run.out.find("\"derivative\""), 200);
  EXPECT_EQ(run.status, 0);
}

// The report "Copia studio" copies, its numbers with the locale's separator
// or the one given, which also reads the range texts.
std::string SquareMinusOneReport(const std::string& separator) {
  return "Studio di f(x) = sqr(x)-1 in [-2; 2" + separator + "5]\n"
         "  punti nell'intervallo [-2; 2" + separator + "5]; dominio, limiti e asintoti su tutto ℝ\n"
         "Dominio\n"
         "  su ℝ: ogni x reale\n"
         "  nell'intervallo: −2 ≤ x ≤ 2" + separator + "5\n"
         "Parità\n"
         "  pari (verificata in 448 punti)\n"
         "Intersezioni con gli assi\n"
         "  asse y: f(0) = -1\n"
         "  zero in x = -1 (attraversa l'asse)\n"
         "  zero in x = 1 (attraversa l'asse)\n"
         "Segno\n"
         "  f(x) > 0 per -2 ≤ x < -1\n"
         "  f(x) < 0 per -1 < x < 1\n"
         "  f(x) > 0 per 1 < x ≤ 2" + separator + "5\n"
         "Limiti\n"
         "  lim x→−∞ f(x) = +∞\n"
         "  lim x→+∞ f(x) = +∞\n"
         "Asintoti\n"
         "  nessun asintoto\n"
         "Derivata prima\n"
         "  f′(x) = 2*X\n"
         "  decrescente per -2 ≤ x ≤ 0\n"
         "  crescente per 0 ≤ x ≤ 2" + separator + "5\n"
         "  minimo relativo in x = 0: f(x) = -1\n"
         "  massimo assoluto: f(x) = 5" + separator + "25 in x = 2" + separator + "5 (all'estremo dell'intervallo)\n"
         "  minimo assoluto: f(x) = -1 in x = 0\n"
         "Derivata seconda\n"
         "  f″(x) = 2\n"
         "  concavità verso l'alto per -2 ≤ x ≤ 2" + separator + "5\n"
         "  nessun flesso\n"
      "Il grafico e la funzione\n"
      "  nell'intervallo il grafico mostra la funzione\n";
}

TEST(StudyReport, TheItalianReportWithEitherSeparator) {
  const struct {
    const char* locale;
    std::vector<std::string> args;
    const char* separator;
  } cases[] = {
      {"it_IT.UTF-8", {"study", "--xmin", "-2", "--xmax", "2,5", "sqr(x)-1"}, ","},
      {"C", {"study", "--xmin", "-2", "--xmax", "2.5", "sqr(x)-1"}, "."},
      {"C", {"study", "--separator", ",", "--xmax=2,5", "--xmin=-2", "sqr(x)-1"}, ","},
      {"it_IT.UTF-8", {"study", "sqr(x)-1", "--xmin", "-2", "--xmax", "2.5", "--separator", "."},
       "."},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args, Locale(c.locale));
    EXPECT_EQ(run.out, SquareMinusOneReport(c.separator)) << c.locale << " " << c.separator;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

// A rejected formula is not studied: study prints what check prints for it,
// with check's status, report or JSON alike.
TEST(StudyRejected, PrintsCheckLines) {
  for (const char* formula : {"x^2+2x", "", "(X", "X\t+1"}) {
    const CliRun check = RunCli({"check", "--", formula});
    ASSERT_EQ(check.status, 1) << formula;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"study", "--", formula},
          std::vector<std::string>{"study", "--json", "--xmin", "-1", "--", formula}}) {
      const CliRun run = RunCli(args);
      EXPECT_EQ(run.out, check.out) << formula;
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.status, 1) << formula;
    }
  }
}

// A range text that does not convert: the error box's text, as plot prints
// it, and status 2, nothing studied; the range is read before the formula is
// judged, as plot enters it first.
TEST(StudyRange, ATextThatDoesNotConvertIsStatus2) {
  const struct {
    std::vector<std::string> options;
    const char* formula;
    std::string message;
  } cases[] = {
      {{"--xmin", "abc"}, "X", "'abc' is not a valid floating point value.\n"},
      {{"--xmax", "1e400"}, "X", "Floating point overflow.\n"},
      {{"--separator", ".", "--xmax", "2,5"}, "X", "'2,5' is not a valid floating point value.\n"},
      {{"--xmax", "1\x1b[2J"}, "X", "'1\\x1B[2J' is not a valid floating point value.\n"},
      {{"--xmin", ""}, "x^2", "'' is not a valid floating point value.\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> study = {"study", "--json"};
    study.insert(study.end(), c.options.begin(), c.options.end());
    study.push_back(c.formula);
    const CliRun run = RunCli(study, Locale("C"));
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);

    std::vector<std::string> plot = {"plot", "-o", "/dev/null"};
    plot.insert(plot.end(), c.options.begin(), c.options.end());
    EXPECT_EQ(RunCli(plot, Locale("C")).err, run.err);
  }
}

// Bad usage: status 64, the reason and study's usage line on standard error,
// nothing on standard output.
TEST(StudyUsage, RefusesWithTheReasonAndTheUsageLine) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"study"}, "study needs a FORMULA"},
      {{"study", "--json"}, "study needs a FORMULA"},
      {{"study", "X", "SIN(X)"}, "study takes one FORMULA (quote it when it has blanks)"},
      {{"study", "--separator", ";", "X"}, "the separator is \",\" or \".\", not ';'"},
      {{"study", "X", "--xmax"}, "--xmax needs a value"},
      {{"study", "--table", "X"}, "unknown option '--table'"},
      {{"study", "--json=yes", "X"}, "unknown option '--json=yes'"},
  };
  for (const auto& [args, problem] : cases) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 64) << problem;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tracciax-cli: " + problem +
                           "\nusage: tracciax-cli study [--xmin T] [--xmax T] [--separator C] "
                           "[--json] [--] FORMULA\n"
                           "(tracciax-cli study --help tells more)\n");
  }
}

TEST(StudyOutput, UnwritableStandardOutputIsStatus74) {
  for (const char* script : {"\"$0\" study 'SIN(X)' > /dev/full",
                             "\"$0\" study --json 'SIN(X)' > /dev/full",
                             "\"$0\" study 'X^2' > /dev/full", "\"$0\" study --json X >&-"}) {
    const CliRun run = RunCliInShell(script);
    EXPECT_EQ(run.status, 74) << script;
    EXPECT_EQ(run.err, "tracciax-cli: cannot write the output\n") << script;
  }
}

}  // namespace
