// check and eval through the built program: exact output lines and statuses.
#include <gtest/gtest.h>

#include "run_cli.h"

using namespace std::string_literals;

namespace {

struct Case {
  std::vector<std::string> args;
  int status;
  std::string out;
  std::string in = "";  // standard input
};

void PrintTo(const Case& c, std::ostream* os) {
  for (const std::string& a : c.args) *os << "'" << a << "' ";
  if (!c.in.empty()) *os << "< '" << c.in << "'";
}

class CliOutput : public ::testing::TestWithParam<Case> {};

TEST_P(CliOutput, PrintsExactLinesAndStatus) {
  const Case& c = GetParam();
  const CliRun run = RunCliWithInput(c.args, c.in);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Check, CliOutput,
    ::testing::Values(
        Case{{"check", "sin(x)"}, 0, "F(x) esatta\n$SIN(X)$\n"},
        Case{{"check", "X^2"}, 1,
             "F(x) errata\n$X^2$\nat character 3: '2'\n"
             "hint: '^' must be followed by a bracket: X^(2)\nsuggestion: X^(2)\n"},
        // A leading "-" is a formula, not an option; "-(" gets its "0".
        Case{{"check", "-X"}, 0, "F(x) esatta\n$-X$\n"},
        Case{{"check", "-(X)"}, 0, "F(x) esatta\n$0-(X)$\n"},
        Case{{"check", ""}, 1,
             "F(x) errata\n$$\nempty formula\nhint: Type a formula in X, for example X^(2)-1\n"},
        Case{{"check", "X + 1"}, 1,
             "F(x) errata\n$X + 1$\nat character 2: ' '\n"
             "hint: A formula has no blanks: remove them\nsuggestion: X+1\n"},
        // A student's first try: told what to write, and offered it.
        Case{{"check", "x^2+2x"}, 1,
             "F(x) errata\n$X^2+2X$\nat character 3: '2'\n"
             "hint: '^' must be followed by a bracket: X^(2)\nsuggestion: X^(2)+2*X\n"},
        Case{{"check", "--", "--X"}, 1,
             "F(x) errata\n$--X$\nat character 2: '-'\n"
             "hint: Two signs in a row: put a negative number in brackets, 2*(-3)\n"
             "suggestion: -(-X)\n"},
        // The normalised line is read by scripts: only what a terminal would
        // obey is escaped (here a sequence that retitles its window), and a
        // character beyond ASCII comes out as it went in.
        Case{{"check", "X\x1B]0;x\x07"}, 1,
             "F(x) errata\n$X\\x1B]0;X\\x07$\nat character 2: '\\x1B'\n"
             "hint: Character not allowed: use X, digits, the point, + - * / ^ ( ) and the "
             "functions\n"},
        Case{{"check", "X+\xC3\xA9"}, 1,
             "F(x) errata\n$X+\xC3\xA9$\nat character 3: '\xC3\xA9' (U+00E9)\n"
             "hint: Character not allowed: use X, digits, the point, + - * / ^ ( ) and the "
             "functions\n"}));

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
        Case{{"eval", "--", "-X", "-3"}, 0, "3\n"},
        // X on the command line: standard input is not read.
        Case{{"eval", "X", "1"}, 0, "1\n", "2\n"},
        // A table: x as typed (without the blanks strtod skips), a tab, the answer.
        Case{{"eval", "--table", "1/X", "0", "0.50", " 1e1", "-2"}, 0,
             "0\terrore\n0.50\t2\n1e1\t0.10000000000000001\n-2\t-0.5\n"},
        Case{{"eval", "X*X", "--table", "1e200"}, 0, "1e200\t! Floating point overflow\n"},
        Case{{"eval", "--", "--table", "1"}, 0, "errore\n"},  // after "--", a formula
        // strtod skips a "\n" before the number; the table shows it escaped.
        Case{{"eval", "--table", "X", "\n5"}, 0, "\\n5\t5\n"}));

// No X on the command line: one x per line of standard input.
INSTANTIATE_TEST_SUITE_P(
    EvalStandardInput, CliOutput,
    ::testing::Values(
        Case{{"eval", "X*X"}, 0, "9\n0.25\n", "3\n-0.5\n"},
        Case{{"eval", "X"}, 0, "", ""},
        // The last line needs no end; CRLF ends a line as LF does; blank
        // lines (blanks and tabs only too) are skipped; blanks around the x
        // are no part of it.
        Case{{"eval", "X+1"}, 0, "2\n3\n4\n5\n", "1\r\n\n \t\n2\r\n\r\n  3 \t\n4"},
        // An unreadable line gets its answer, and the lines after it theirs.
        Case{{"eval", "X"}, 0,
             "! not a number: abc\n1\n! not a number: 1,5\n! not a number: 2 3\n"
             "! not a finite number: inf\n! not a finite number: 1e400\n"
             "! not a finite number: nan\n! not a number: \xC3\xA9\n2\n",
             "abc\n1\n1,5\n2 3\ninf\n1e400\nnan\n\xC3\xA9\n2\n"},
        // "\r" only ends a line before "\n"; a NUL is no part of a number.
        // Both are shown as escapes, as every control character of an
        // unreadable line is: none reaches the terminal.
        Case{{"eval", "X"}, 0, "! not a number: 1\\r2\n! not a number: 3\\x00\n4\n",
             "1\r2\n3\0\n4\n"s},
        Case{{"eval", "X"}, 0,
             "! not a number: \\x1B]0;x\\x07\n! not a number: \\xC2\\x9B2J \xC3\xA9\n5\n",
             "\x1B]0;x\x07\n\xC2\x9B" "2J \xC3\xA9\n5\n"},
        Case{{"eval", "1/X"}, 0, "errore\n0.5\n", "0\n2\n"},
        Case{{"eval", "X*X"}, 0, "! Floating point overflow\n4\n", "1e200\n2\n"},
        Case{{"eval", "--table", "X*2"}, 0,
             "-1\t-2\n0x10\t32\n! not a number: x\n1.25\t2.5\n",
             "-1\n 0x10 \nx\n1.25\n"}));

// A line too long to be any number is answered, its text cut short, and
// what follows it is still read: lines before and after a megabyte line.
TEST(EvalStandardInput, VeryLongLineIsCutShortInItsAnswer) {
  const std::string longLine(1 << 20, '7');
  const CliRun run = RunCliWithInput({"eval", "X"}, "1\n" + longLine + "\r\n2\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "1\n! not a number: " + std::string(60, '7') + "...\n2\n");
  EXPECT_EQ(run.err, "");
}

// Into a pipe, each answer is out before the next line is written.
TEST(EvalStandardInput, AnswersEachLineAsItComesThroughAPipe) {
  QProcess process;
  process.start(QStringLiteral(TRACCIAX_CLI_PATH), {QStringLiteral("eval"), QStringLiteral("X*X")});
  for (const auto& [line, answer] : {std::pair{"2\n", "4\n"}, {"\n", ""}, {"x\n", "! not a number: x\n"},
                                     {"3\n", "9\n"}}) {
    process.write(line);
    if (*answer == '\0') continue;
    ASSERT_TRUE(process.waitForReadyRead(10000)) << line;
    while (!process.canReadLine()) process.waitForReadyRead(1000);
    EXPECT_EQ(process.readLine().toStdString(), answer);
  }
  process.closeWriteChannel();
  EXPECT_EQ(Finished(process).status, 0);
}

// Into a file the answers are written in blocks; all of them arrive, in order.
TEST(EvalStandardInput, ManyValuesIntoAFile) {
  const CliRun run = RunCliInShell(
      "seq -50000 50000 | \"$0\" eval --table 'X*2' > \"$1\" && wc -l < \"$1\" && "
      "sed -n '1p;50001p;100001p' \"$1\"",
      {std::string(::testing::TempDir()) + "/eval_table.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "100001\n-50000\t-100000\n0\t0\n50000\t100000\n");
}

// Output that cannot be written: status 74 and a message, whether the
// values come from the command line or from standard input.
TEST(EvalOutput, UnwritableOutputIsStatus74) {
  for (const char* script : {"\"$0\" eval X 1 2 > /dev/full",
                             "seq 1 5 | \"$0\" eval X > /dev/full",
                             "\"$0\" check X > /dev/full"}) {
    const CliRun run = RunCliInShell(script);
    EXPECT_EQ(run.status, 74) << script;
    EXPECT_NE(run.err.find("cannot write the output"), std::string::npos) << run.err;
  }
}

// Standard input that cannot be read (a folder): a message and status 74.
TEST(EvalStandardInput, UnreadableInputIsStatus74) {
  const CliRun run = RunCliInShell("\"$0\" eval X < /");
  EXPECT_EQ(run.status, 74);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("cannot read standard input"), std::string::npos) << run.err;
}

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
  const std::size_t end = run.out.find('\n', third);
  EXPECT_EQ(run.out.substr(third, end - third), GetParam().line);
  // The hint follows it.
  EXPECT_EQ(run.out.compare(end + 1, 6, "hint: "), 0) << run.out;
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
                      std::vector<std::string>{"eval"},
                      std::vector<std::string>{"eval", "--table"},
                      std::vector<std::string>{"eval", "--tabel", "X"},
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
    // Buttons are named as the user sees them, without the access key's "&".
    EXPECT_EQ(run.out.find("&"), std::string::npos) << run.out;
  }
}

}  // namespace
