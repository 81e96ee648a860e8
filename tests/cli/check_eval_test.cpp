// check and eval through the built program: exact output lines and statuses.
#include <gtest/gtest.h>

#include "run_cli.h"

namespace {

struct Case {
  std::vector<std::string> args;
  int status;
  std::string out;
};

void PrintTo(const Case& c, std::ostream* os) {
  for (const std::string& a : c.args) *os << "'" << a << "' ";
}

class CliOutput : public ::testing::TestWithParam<Case> {};

TEST_P(CliOutput, PrintsExactLinesAndStatus) {
  const Case& c = GetParam();
  const CliRun run = RunCli(c.args);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Check, CliOutput,
    ::testing::Values(
        Case{{"check", "sin(x)"}, 0, "F(x) esatta\n$SIN(X)$\n"},
        Case{{"check", "X^2"}, 1, "F(x) errata\n$X^2$\nat character 3: '2'\n"},
        // A leading "-" is a formula, not an option; "-(" gets its "0".
        Case{{"check", "-X"}, 0, "F(x) esatta\n$-X$\n"},
        Case{{"check", "-(X)"}, 0, "F(x) esatta\n$0-(X)$\n"},
        Case{{"check", ""}, 1, "F(x) errata\n$$\nempty formula\n"},
        Case{{"check", "X + 1"}, 1, "F(x) errata\n$X + 1$\nat character 2: ' '\n"},
        Case{{"check", "--", "--X"}, 1, "F(x) errata\n$--X$\nat character 2: '-'\n"}));

INSTANTIATE_TEST_SUITE_P(
    Eval, CliOutput,
    ::testing::Values(
        Case{{"eval", "X*X", "3", "-0.5"}, 0, "9\n0.25\n"},
        // %.17g shows the double as it is.
        Case{{"eval", "x", "0.1", "-2"}, 0, "0.10000000000000001\n-2\n"},
        // A failed evaluation is told apart from a true 0.
        Case{{"eval", "1/X", "0", "2", "1"}, 0, "errore\n0.5\n1\n"},
        Case{{"eval", "X-1", "1"}, 0, "0\n"},
        // A run-time error ends that line only.
        Case{{"eval", "X*X", "1e200", "2"}, 0, "! Floating point overflow\n4\n"},
        // Rejected texts are evaluated all the same, as the trace does.
        Case{{"eval", "2X", "5"}, 0, "2\n"},
        Case{{"eval", "(2+3", "0"}, 0, "5\n"},
        // X is anything strtod reads whole.
        Case{{"eval", "X", "0x10", " 1e-3", "+4"}, 0, "16\n0.001\n4\n"},
        Case{{"eval", "--", "-X", "-3"}, 0, "3\n"}));

// Where the check of a rejected formula stopped: the third line. N counts
// UTF-8 characters of the formula as typed (not of the normalised text).
struct Where {
  std::string formula;
  std::string line;
};

void PrintTo(const Where& w, std::ostream* os) { *os << "'" << w.formula << "'"; }

class CheckWhere : public ::testing::TestWithParam<Where> {};

TEST_P(CheckWhere, ThirdLineTellsWhereTheCheckStopped) {
  const CliRun run = RunCli({"check", "--", GetParam().formula});
  EXPECT_EQ(run.status, 1);
  const std::size_t third = run.out.find('\n', run.out.find('\n') + 1) + 1;
  EXPECT_EQ(run.out.substr(third), GetParam().line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Rejected, CheckWhere,
    ::testing::Values(
        Where{"SIN(X))", "at character 7: ')'"},   // a ")" with no "(" open
        Where{"(X", "brackets do not balance"},
        Where{"SIN((X)", "brackets do not balance"},
        Where{"2+", "at character 2: '+'"},        // may not end the formula
        Where{"sinx(x)", "at character 4: 'x'"},   // as typed, not upper-cased
        Where{"-(", "at character 2: '('"},        // the "0" put in front is not counted
        Where{"2*foo(x)", "at character 3: 'f'"},  // no name begins there
        Where{"X'", "at character 2: '''"},
        Where{"X\t+1", "at character 2: '\\t'"},   // control characters as escapes
        Where{"X+\x7F", "at character 3: '\\x7F'"},
        // Not ASCII: the whole character and its code point, so that a
        // no-break space is told from a blank; C1 controls by their bytes.
        Where{"X+\xC3\xA9", "at character 3: '\xC3\xA9' (U+00E9)"},
        Where{"X\xC2\xA0+1", "at character 2: '\xC2\xA0' (U+00A0)"},
        Where{"2\xC2\xB7X", "at character 2: '\xC2\xB7' (U+00B7)"},
        Where{"X*\xF0\x9F\x98\x80", "at character 3: '\xF0\x9F\x98\x80' (U+1F600)"},
        Where{"X\xC2\x85", "at character 2: '\\xC2\\x85' (U+0085)"}));

// A byte that begins no UTF-8 character (a Latin-1 "é", a lone continuation
// byte, a cut-off sequence) counts as one character and is shown by its
// value. QProcess passes text, so the shell's printf makes the bytes.
TEST(CheckWhereInBytes, BytesThatAreNoUtf8AreShownByValue) {
  for (const auto& [escaped, line] :
       {std::pair{"X+\\0351", "at character 3: '\\xE9'"},
        {"(X)\\0251", "at character 4: '\\xA9'"},
        {"X+\\0342\\0202", "at character 3: '\\xE2'"}}) {
    const CliRun run = RunCliInShell("exec \"$0\" check \"$(printf '%b' \"$1\")\"", {escaped});
    EXPECT_EQ(run.status, 1) << escaped;
    EXPECT_NE(run.out.find(std::string("\n") + line + "\n"), std::string::npos) << run.out;
  }
}

// Bad usage: status 64, a short usage text on standard error, nothing on
// standard output.
class CliUsage : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CliUsage, RefusesWithUsageText) {
  const CliRun run = RunCli(GetParam());
  EXPECT_EQ(run.status, 64);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("tracciax-cli: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("usage: tracciax-cli"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    CheckEval, CliUsage,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"frobnicate"},
                      std::vector<std::string>{"check"},
                      std::vector<std::string>{"check", "X", "1"},
                      std::vector<std::string>{"check", "--verbose", "X"},
                      std::vector<std::string>{"check", "--table", "X"},
                      std::vector<std::string>{"eval", "X"},
                      std::vector<std::string>{"eval", "X", "1", "abc"},
                      std::vector<std::string>{"eval", "X", "1,5"},
                      std::vector<std::string>{"eval", "X", ""},
                      std::vector<std::string>{"eval", "X", "inf"},
                      std::vector<std::string>{"eval", "X", "nan"},
                      std::vector<std::string>{"eval", "X", "1e400"}));

TEST(CliHelp, EachCommandHasHelpOnStandardOutput) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"check", "--help"},
        std::vector<std::string>{"eval", "--help"}, std::vector<std::string>{"plot", "--help"}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0) << args.size();
    EXPECT_EQ(run.out.rfind("usage: tracciax-cli", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
