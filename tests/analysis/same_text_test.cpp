// The texts worked out with GiNaC, f′ and f″ and the study's report with
// its exact domain ends and limits, depend on the formula alone. GiNaC
// orders terms by hashes seeded from where its objects lie in memory, so
// this executable runs itself again as a child under several address
// layouts and requires every child to print the same bytes.
//
// The layouts: address randomisation off (setarch -R) with three stack
// limits, which move where the libraries are mapped by a fixed amount, so
// the layouts differ even on a machine that randomises nothing; then plain
// runs, each randomised, with environments of different sizes.
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <ginac/ginac.h>

#include "analysis/study.h"
#include "analysis/study_report.h"
#include "analysis/teacher_form.h"
#include "engine/fcalcd.h"

namespace {

constexpr const char* kChild = "--print-texts";

// Products, quotients, roots, ABS and exponentials whose simplified forms
// GiNaC's order used to shape: signs of sums, gathered numerators, EXP(2*X)
// against EXP(-2*X).
const char* const kDerived[] = {
    "EXP(X)*SIN(X)/(X^(2)+1)",
    "SIN(X)*COS(X)*X^(2)",
    "(X^(3)-2*X)/(X^(2)-1)",
    "LN(X^(2)+1)*EXP(-X)",
    "X^(2/3)*(X-5)",
    "1/(SIN(X)+COS(X))",
    "(EXP(X)-EXP(-X))/(EXP(X)+EXP(-X))",
    "EXP(X)/(X^(2)-3*X+2)",
    "ABS(X^(2)-4)*X",
    "ARCSIN(2*X/(1+X^(2)))",
    "SQRT(X^(2)-4)/(X-3)",
    "X^(3)*EXP(-X)*COS(X)",
    "COS(X)^(3)-SIN(X)^(3)",
    "(X-1)^(2)*(X+3)^(3)",
    "X^(1/3)*(X-1)^(2/3)",
};

// Exact domain ends (1 ± √2), periodic gaps, limits and asymptotes.
const char* const kStudied[] = {
    "LN(X^(2)-2*X-1)",
    "(X^(2)+1)/(X-1)",
    "TAN(2*X)",
    "ARCSIN(X/2)+SQRT(3-X)",
};

// What the child prints: a line naming where GiNaC's type names lie this
// run, then the texts.
int PrintTexts() {
  std::cout << "layout " << reinterpret_cast<std::uintptr_t>(typeid(GiNaC::add).name()) << "\n";
  for (const char* formula : kDerived) {
    const fcalcd::Formula checked = fcalcd::CheckSyntax(formula);
    for (int order : {1, 2})
      std::cout << formula << " " << order << ": "
                << analysis::DeriveAsTeacher(checked, order).text << "\n";
  }
  // Two runs compared on a busy machine: the clock must stop neither.
  analysis::StudyOptions untimed;
  untimed.maxSeconds = 600;
  for (const char* formula : kStudied) {
    const analysis::Study study =
        analysis::StudyFunction(fcalcd::CheckSyntax(formula), -5, 5, untimed);
    std::cout << analysis::StudyReportText(study, '.');
  }
  return std::cout.flush() ? 0 : 1;
}

std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct Child {
  std::string layout;
  std::string texts;
  int status = -1;
};

Child RunChild(const std::string& command) {
  Child child;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return child;
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  child.status = pclose(pipe);
  const std::size_t firstLine = out.find('\n');
  if (firstLine != std::string::npos) {
    child.layout = out.substr(0, firstLine);
    child.texts = out.substr(firstLine + 1);
  }
  return child;
}

// The first line where `a` and `b` part, as "a | b"; "" where they agree.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "";
  const std::size_t start = i == 0 ? 0 : a.rfind('\n', i - 1) + 1;
  const auto line = [start](const std::string& s) { return s.substr(start, s.find('\n', start) - start); };
  return line(a) + " | " + line(b);
}

std::string self;

TEST(SameText, UnderEveryAddressLayout) {
  utsname machine{};
  ASSERT_EQ(uname(&machine), 0);
  const std::string program = Quoted(self) + " " + kChild;
  // Where setarch is missing or not allowed, the stack limits alone still
  // move the randomised layouts.
  const std::string setarch = "setarch " + Quoted(machine.machine) + " -R ";
  const bool fixable = std::system((setarch + "true >/dev/null 2>&1").c_str()) == 0;
  const std::string fixed = (fixable ? setarch : "") + program;
  std::vector<std::string> commands;
  for (const char* stack : {"", "ulimit -s 262144 2>/dev/null; ", "ulimit -s 524288 2>/dev/null; "})
    commands.push_back(stack + fixed);
  for (std::size_t padding : {0, 1000, 50000})
    commands.push_back("TRACCIAX_PADDING=" + std::string(padding, 'p') + " " + program);

  std::set<std::string> layouts;
  std::string first;
  for (const std::string& command : commands) {
    const Child child = RunChild(command);
    ASSERT_EQ(child.status, 0) << command.substr(0, 80);
    ASSERT_NE(child.texts, "") << command.substr(0, 80);
    if (first.empty()) first = child.texts;
    EXPECT_EQ(FirstDifference(child.texts, first), "") << command.substr(0, 80);
    layouts.insert(child.layout);
  }
  // Otherwise the runs above proved nothing.
  EXPECT_GE(layouts.size(), 2u);
}

}  // namespace

int main(int argc, char** argv) {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  self = length > 0 ? std::string(path, static_cast<std::size_t>(length)) : argv[0];
  if (argc == 2 && std::strcmp(argv[1], kChild) == 0) return PrintTexts();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
