// derive through the built program: the derivative's line, check's lines for
// a rejected formula, and the statuses of bad usage, a derivative too long to
// write and output that cannot be written.
#include <gtest/gtest.h>

#include "run_cli.h"

namespace {

struct Case {
  std::vector<std::string> args;
  std::string out;
};

void PrintTo(const Case& c, std::ostream* os) {
  for (const std::string& a : c.args) *os << "'" << a << "' ";
}

class Derive : public ::testing::TestWithParam<Case> {};

TEST_P(Derive, PrintsTheDerivativeOnOneLine) {
  const CliRun run = RunCli(GetParam().args);
  EXPECT_EQ(run.out, GetParam().out);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, Derive,
    ::testing::Values(
        Case{{"derive", "x*sin(x)"}, "X*COS(X)+SIN(X)\n"},
        // One fraction, the numerator by falling powers, the sign taken into
        // a sum.
        Case{{"derive", "(X^(2)+1)/(X-1)"}, "(X^(2)-2*X-1)/(X-1)^(2)\n"},
        Case{{"derive", "--order=2", "(X^(2)+1)/(X-1)"}, "4/(X-1)^(3)\n"},
        Case{{"derive", "X*EXP(-X)"}, "(1-X)*EXP(-X)\n"},
        Case{{"derive", "X^(2/3)*(X-5)"}, "5*(X-2)/(3*X^(1/3))\n"},
        Case{{"derive", "--order", "1", "x^(3)-2*x"}, "3*X^(2)-2\n"},
        Case{{"derive", "--order", "2", "x*sin(x)"}, "2*COS(X)-X*SIN(X)\n"},
        // The option may follow the formula, and be written with "=".
        Case{{"derive", "x^(3)-2*x", "--order=2"}, "6*X\n"},
        Case{{"derive", "--order", "2", "--order", "1", "LN(X)"}, "1/X\n"},
        // A leading "-" is a formula, not an option; after "--" too.
        Case{{"derive", "-X"}, "-1\n"},
        Case{{"derive", "--", "-SIN(X)"}, "-COS(X)\n"},
        Case{{"derive", "7"}, "0\n"}));

// A rejected formula is not differentiated: derive prints what check prints
// for it, line for line, with check's status.
TEST(DeriveRejected, PrintsCheckLines) {
  for (const char* formula : {"x^2+2x", "", "(X", "SIN(X))", "X\t+1", "--X"}) {
    const CliRun check = RunCli({"check", "--", formula});
    ASSERT_EQ(check.status, 1) << formula;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"derive", "--", formula},
          std::vector<std::string>{"derive", "--order", "2", "--", formula}}) {
      const CliRun run = RunCli(args);
      EXPECT_EQ(run.out, check.out) << formula;
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.status, 1) << formula;
    }
  }
}

// A product of 60 different factors: its second derivative has 1830 terms
// of 60 factors each, past the 32,767 characters the formula field holds.
TEST(DeriveTooLong, SaysSoAndPrintsNothing) {
  std::string product = "SIN(X+1)";
  for (int i = 2; i <= 60; ++i) product += "*SIN(X+" + std::to_string(i) + ")";
  const CliRun run = RunCli({"derive", "--order", "2", product});
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "tracciax-cli: the second derivative is too long to write (over 32,767 "
            "characters); nothing is printed\n");
}

// Powers nested 500 deep, X^(X)^(X)...: refused at once, with the reason.
TEST(DeriveCannot, NestedTooDeepSaysSoAndPrintsNothing) {
  std::string tower = "X";
  for (int i = 0; i < 500; ++i) tower += "^(X)";
  const CliRun run = RunCli({"derive", tower});
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "tracciax-cli: cannot work out the derivative: the formula is nested too deep; "
            "nothing is printed\n");
}

TEST(DeriveOutput, UnwritableStandardOutputIsStatus74) {
  for (const char* script : {"\"$0\" derive 'X*X' > /dev/full", "\"$0\" derive 'X^2' > /dev/full",
                             "\"$0\" derive --order 2 'X*X' >&-"}) {
    const CliRun run = RunCliInShell(script);
    EXPECT_EQ(run.status, 74) << script;
    EXPECT_EQ(run.err, "tracciax-cli: cannot write the output\n") << script;
  }
}

// Bad usage: status 64, the reason and derive's usage line on standard
// error, nothing on standard output.
TEST(DeriveUsage, RefusesWithTheReasonAndTheUsageLine) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"derive"}, "derive needs a FORMULA"},
      {{"derive", "X", "SIN(X)"}, "derive takes one FORMULA (quote it when it has blanks)"},
      {{"derive", "--order", "3", "X"}, "the order is 1 or 2, not '3'"},
      {{"derive", "--order=0", "X"}, "the order is 1 or 2, not '0'"},
      {{"derive", "--order=", "X"}, "the order is 1 or 2, not ''"},
      {{"derive", "--order", "--", "X"}, "the order is 1 or 2, not '--'"},
      {{"derive", "X", "--order"}, "--order needs a value"},
      {{"derive", "--table", "X"}, "unknown option '--table'"},
  };
  for (const auto& [args, problem] : cases) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 64) << problem;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tracciax-cli: " + problem +
                           "\nusage: tracciax-cli derive [--order 1|2] [--] FORMULA\n"
                           "(tracciax-cli derive --help tells more)\n");
  }
}

TEST(DeriveHelp, OnStandardOutput) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"derive", "--help"},
        std::vector<std::string>{"derive", "--help", "--order"}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: tracciax-cli derive [--order 1|2] [--] FORMULA\n", 0), 0u)
        << run.out;
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
