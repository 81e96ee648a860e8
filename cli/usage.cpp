#include "usage.h"

#include <cstdio>

#include "exit_status.h"
#include "tracciax_version.h"

namespace cli {

const HelpText kProgramHelp = {
    "usage: tracciax-cli check|eval|plot ARGUMENTS...",
    "tracciax-cli --help tells more",
    "\n"
    "  check FORMULA            judge FORMULA as \"&Inserisci F(x)\" does\n"
    "  eval [--table] FORMULA [X...]\n"
    "                           the value of FORMULA at each X, or at each x\n"
    "                           read from standard input\n"
    "  plot [options] -o FILE|- [FORMULA...]\n"
    "                           draw the plane, trace each FORMULA, write the\n"
    "                           plot area as a PNG or an SVG\n"
    "  --help                   this help\n"
    "  --version                the program's version\n"
    "\n"
    "tracciax-cli COMMAND --help tells more about each command.\n"};

const HelpText kCheckHelp = {
    "usage: tracciax-cli check [--] FORMULA",
    "tracciax-cli check --help tells more",
    "\n"
    "Judges FORMULA as \"&Inserisci F(x)\" does and prints two lines: the verdict,\n"
    "\"F(x) esatta\" or \"F(x) errata\", and the normalised formula. For a rejected\n"
    "formula a third line tells where the check stopped:\n"
    "  at character N: 'c'       N counts the characters of FORMULA as typed, from 1\n"
    "  brackets do not balance   a \"(\" is still open at the end\n"
    "  empty formula\n"
    "FORMULA is read as UTF-8. A control character is shown as an escape (\"\\t\",\n"
    "\"\\x7F\"); a character beyond ASCII as it is, with its code point: 'é' (U+00E9);\n"
    "a byte that is no UTF-8 counts as one character and is shown as \"\\xE9\".\n"
    "\n"
    "Exit status: 0 accepted, 1 rejected, 64 bad usage, 74 output not written.\n"};

const HelpText kEvalHelp = {
    "usage: tracciax-cli eval [--table] [--] FORMULA [X...]",
    "tracciax-cli eval --help tells more",
    "\n"
    "Normalises FORMULA as the check does and evaluates it at each X, whatever the\n"
    "verdict, as the trace does. X is a finite number with \".\" as the decimal\n"
    "separator, in the syntax of C's strtod. One line per X, in order: the value\n"
    "(printf \"%.17g\"); \"errore\" when the evaluation failed; or \"! \" and the\n"
    "message of the run-time error that ended it.\n"
    "\n"
    "With no X, the x values are read from standard input, one per line, and each\n"
    "line is answered as it is read: seq -5 0.5 5 | tracciax-cli eval 'sin(x)'.\n"
    "Blank lines are skipped; blanks around a number and a CR before the line end\n"
    "are ignored. A line that is no finite number is answered\n"
    "\"! not a number: TEXT\" (or \"! not a finite number: TEXT\" for inf, nan and\n"
    "values beyond the double range), and the lines after it are still read.\n"
    "TEXT shows at most 60 bytes of the line, then \"...\"; a line longer than\n"
    "4096 bytes is taken for no number.\n"
    "Into a terminal or a pipe each answer is written at once; into a file, in\n"
    "blocks.\n"
    "\n"
    "  --table   print each x as typed, a tab, then its answer\n"
    "\n"
    "Exit status: 0 every line answered, 64 bad usage, 74 output not written or\n"
    "standard input not read.\n"};

const HelpText kPlotHelp = {
    "usage: tracciax-cli plot [options] -o FILE|- [--] [FORMULA...]",
    "tracciax-cli plot --help tells more",
    "\n"
    "Does what the window does: range entry, plane, then for each FORMULA in order\n"
    "the check and the trace, the curves piling up; writes the plot area as a PNG\n"
    "(the pixels) or an SVG (the same drawing as vectors).\n"
    "\n"
    "  -o FILE         the picture to write (required); \"-\" writes it to\n"
    "                  standard output\n"
    "  --format F      \"png\" or \"svg\"; by default the format FILE's extension\n"
    "                  names (.png, .svg), otherwise PNG\n"
    "  --xmax T, --xmin T, --ymax T, --shift T\n"
    "                  the texts of the four range fields. With none of them the\n"
    "                  plane is drawn with the starting range, as \"Disegna &Assi\"\n"
    "                  draws it; with any of them all four are read as\n"
    "                  \"I&nserisci   X , Y\" reads them, one left out reading as\n"
    "                  \"1\", \"0\", \"1\" or \"0\" respectively\n"
    "  --separator C   the decimal separator, \",\" or \".\" (default: the locale's)\n"
    "  --size WxH      the plot area's size, 1 to 10000 each (default 600x450)\n"
    "  --colors        each curve in its own colour, as \"Curve a colori\" draws\n"
    "                  them: black, blue, vermilion, green, purple, orange, sky\n"
    "                  blue, then again (default: all black)\n"
    "  --              every later argument is a FORMULA\n"
    "Options may also be written --name=VALUE. An argument that is not an option\n"
    "is a FORMULA, even when it begins with \"-\" (-X).\n"
    "\n"
    "A rejected formula is reported as \"F(x) errata: FORMULA\" and traced all the\n"
    "same. An error the window would show in its error box is printed with the\n"
    "box's text and ends the run.\n"
    "\n"
    "Exit status: 0 done; 1 the picture could not be written; 2 a range text does\n"
    "not convert (no plane drawn, no picture written); 3 an error ended the run\n"
    "(the picture is written as it stands); 64 bad usage.\n"};

int UsageError(const std::string& problem, const HelpText& help) {
  std::fprintf(stderr, "tracciax-cli: %s\n%s\n(%s)\n", problem.c_str(), help.usage,
               help.helpHint);
  return kExitUsage;
}

int ShowHelp(const HelpText& help) {
  std::printf("%s\n%s", help.usage, help.details);
  return kExitOk;
}

int ShowVersion() {
  std::fputs("tracciax-cli " TRACCIAX_VERSION "\n", stdout);
  return kExitOk;
}

}  // namespace cli
