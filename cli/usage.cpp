/*
 * Holds the help texts of the program and its commands, and the functions that print them. A
 * HelpText lists the usage line, the hint to ask for more, and the details, in that order.
 * UsageError prints the first two on standard error after the problem; ShowHelp prints the first
 * and third on standard output, as the result asked for. The functions return an exit status, so a
 * command can end by returning their result. The texts are plain literals: an option, default,
 * limit or status changed in a command does not change here by itself.
 */
#include "usage.h"

#include <cstdio>

#include "command_line.h"
#include "exit_status.h"
#include "terminal_text.h"
#include "tracciax_version.h"

namespace cli {

// The usage and hint strings carry no line end, because the functions that print them add it. The
// details open with one, which leaves a blank line under the usage, and close with one, which ends
// the output; the other help texts keep this shape. The compiler joins adjacent literals with
// nothing between them, so each printed line needs its own \n. Command names stand both in the
// usage line and in the list, and a new command belongs in both.
const HelpText kProgramHelp = {
    "usage: tracciax-cli check|eval|plot|sheet|sound|derive|study ARGUMENTS...",
    "tracciax-cli --help tells more",
    "\n"
    "  check FORMULA            judge FORMULA as \"Inserisci F(x)\" does\n"
    "  eval [--table] FORMULA [X...]\n"
    "                           the value of FORMULA at each X, or at each x\n"
    "                           read from standard input\n"
    "  plot [options] -o FILE|- [FORMULA...]\n"
    "                           draw the plane, trace each FORMULA, write the\n"
    "                           plot area as a PNG or an SVG\n"
    "  sheet [options] -o FILE|- [FORMULA...]\n"
    "                           the same on an A4 PDF worksheet, with the\n"
    "                           formulas and, with --study, the study\n"
    "  sound [options] -o FILE|- FORMULA\n"
    "                           the curve heard, left to right, as a WAV file\n"
    "  derive [--order 1|2] FORMULA\n"
    "                           the derivative of FORMULA, as a formula\n"
    "  study [--xmin T] [--xmax T] [--json] FORMULA\n"
    "                           the study of the function: domain, zeros, sign,\n"
    "                           asymptotes, extrema, inflections\n"
    "  --help                   this help\n"
    "  --version                the program's version\n"
    "\n"
    "tracciax-cli COMMAND --help tells more about each command.\n"};

// The three forms of the third line are the ones RejectionLine returns, so the wording changes in
// both places together. Doubled backslashes print as one, and the reader sees \t and \x7F just as
// ByteEscape writes them. The two last examples are different input: é typed as UTF-8 is the bytes
// C3 A9 and is shown with U+00E9, while a lone byte E9 only announces a three-byte sequence, fails
// to decode and is shown as \xE9.
const HelpText kCheckHelp = {
    "usage: tracciax-cli check [--] FORMULA",
    "tracciax-cli check --help tells more",
    "\n"
    "Judges FORMULA as \"Inserisci F(x)\" does and prints two lines: the verdict,\n"
    "\"F(x) esatta\" or \"F(x) errata\", and the normalised formula. For a rejected\n"
    "formula a third line tells where the check stopped:\n"
    "  at character N: 'c'       N counts the characters of FORMULA as typed, from 1\n"
    "  brackets do not balance   a \"(\" is still open at the end\n"
    "  empty formula\n"
    "then \"hint: \" and what to do about that fault, and, where rewriting the common\n"
    "forms (x^2, 2x, sen, pi, a decimal comma, blanks) gives a formula the check\n"
    "accepts, \"suggestion: \" and that formula. The verdict is never changed.\n"
    "FORMULA is read as UTF-8. A control character is shown as an escape (\"\\t\",\n"
    "\"\\x7F\"); a character beyond ASCII as it is, with its code point: 'é' (U+00E9);\n"
    "a byte that is no UTF-8 counts as one character and is shown as \"\\xE9\".\n"
    "In the normalised formula too, control characters and bytes that are no\n"
    "UTF-8 are shown as escapes; anything else is printed as it is.\n"
    "\n"
    "Exit status: 0 accepted, 1 rejected, 64 bad usage, 74 output not written.\n"};

// This text contains %.17g, so it must reach printf as an argument and never as the format.
// Seventeen significant digits are enough to read any double back exactly; a smaller --digits can
// lose that. The seq example yields 21 values, from -5 to 5 in steps of 0.5, hence 21 answers.
// Status 2 here means that standard input held no x, whereas for plot, sound and study it means a
// range text that does not convert, so a script must know which command it ran.
const HelpText kEvalHelp = {
    "usage: tracciax-cli eval [--table] [--separator C] [--digits N] [--] FORMULA [X...]",
    "tracciax-cli eval --help tells more",
    "\n"
    "Normalises FORMULA as the check does and evaluates it at each X, whatever the\n"
    "verdict, as the trace does. X is a finite number in the syntax of C's strtod,\n"
    "its decimal separator \".\" or the locale's (\",\" in Italian; the same as\n"
    "plot reads), not both. One line per X, in order: the value (printf \"%.17g\");\n"
    "\"errore\" when the evaluation failed; or \"! \" and the message of the\n"
    "run-time error that ended it.\n"
    "\n"
    "With no X, the x values are read from standard input, one per line, and each\n"
    "line is answered as it is read: seq -5 0.5 5 | tracciax-cli eval 'sin(x)'.\n"
    "Blank lines are skipped; blanks around a number and a CR before the line end\n"
    "are ignored. A line that is no finite number is answered\n"
    "\"! not a number: TEXT\" (or \"! not a finite number: TEXT\" for inf, nan and\n"
    "values beyond the double range), and the lines after it are still read.\n"
    "TEXT shows at most 60 bytes of the line, then \"...\", its control characters\n"
    "as escapes; a line longer than 4096 bytes is taken for no number.\n"
    "Into a terminal or a pipe each answer is written at once; into a file, in\n"
    "blocks.\n"
    "\n"
    "  --table          print each x as typed, a tab, then its answer\n"
    "  --separator C    the decimal separator, \",\" or \".\", of the x values (the\n"
    "                   point is read too) and of the answers\n"
    "  --digits N       significant digits of the answers, 1 to 17 (default 17)\n"
    "\n"
    "Exit status: 0 every line answered, 2 lines came on standard input and not\n"
    "one held an x, 64 bad usage, 74 output not written or standard input not read.\n"};

// The range defaults follow the order of the options: --xmax 1, --xmin 0, --ymax 1, --shift 0, the
// same texts RunSound fills in. Giving only --xmax 5 therefore reads as 5, 0, 1, 0. The colour
// list has seven entries, so the eighth curve is black again. The sheet and sound texts refer to
// this one for the options they share, and a change of meaning here changes what they promise too.
const HelpText kPlotHelp = {
    "usage: tracciax-cli plot [options] -o FILE|- [--] [FORMULA...]",
    "tracciax-cli plot --help tells more",
    "\n"
    "   or: tracciax-cli plot [options] --work WORK -o FILE|-\n"
    "\n"
    "Does what the window does: range entry, plane, then for each FORMULA in order\n"
    "the check and the trace, the curves piling up; writes the plot area as a PNG\n"
    "(the pixels) or an SVG (the same drawing as vectors).\n"
    "\n"
    "  -o FILE         the picture to write (required); \"-\" writes it to\n"
    "                  standard output, unless that is a terminal (bad usage)\n"
    "  --format F      \"png\" or \"svg\"; by default the format FILE's extension\n"
    "                  names (.png, .svg), otherwise PNG\n"
    "  --xmax T, --xmin T, --ymax T, --shift T\n"
    "                  the texts of the four range fields. With none of them the\n"
    "                  plane is drawn with the starting range, as \"Disegna Assi\"\n"
    "                  draws it; with any of them all four are read as\n"
    "                  \"Inserisci   X , Y\" reads them, one left out reading as\n"
    "                  \"1\", \"0\", \"1\" or \"0\" respectively\n"
    "  --separator C   the decimal separator, \",\" or \".\" (default: the locale's)\n"
    "  --size WxH      the plot area's size, 1 to 10000 each (default 600x450)\n"
    "  --colors        each curve in its own colour, as \"Curve a colori\" draws\n"
    "                  them: black, blue, vermilion, green, purple, orange, sky\n"
    "                  blue, then again (default: all black)\n"
    "  --axes-at-origin  the axes through x = 0 and y = 0 (on the nearer edge when\n"
    "                  out of view), labels at round values, as \"Assi nell'origine\"\n"
    "  --gaps          each curve broken where its evaluation fails, as \"Curva\n"
    "                  interrotta dove non è calcolata\" (default: drawn at 0 there)\n"
    "  --work WORK     draws the work saved by the window in WORK (a .tracciax\n"
    "                  file) as opening it there draws it: its range, its curves\n"
    "                  in order, the hidden ones hidden, in colours if it was;\n"
    "                  no FORMULA and no range text beside it\n"
    "  --              every later argument is a FORMULA\n"
    "Options may also be written --name=VALUE. An argument that is not an option\n"
    "is a FORMULA, even when it begins with \"-\" (-X).\n"
    "\n"
    "A rejected formula is reported as \"F(x) errata: FORMULA\" (control characters\n"
    "as escapes) and traced all the same. An error the window would show in its\n"
    "error box is printed with the box's text and ends the run. A picture that\n"
    "cannot be written is reported with the system's reason; an existing FILE\n"
    "is replaced whole or not at all.\n"
    "\n"
    "Exit status: 0 done; 1 the picture could not be written; 2 a range text does\n"
    "not convert (no plane drawn, no picture written); 3 an error ended the run\n"
    "(the picture is written as it stands); 5 the work could not be read or is\n"
    "no good work (the reason on standard error); 64 bad usage; 74 this help not\n"
    "written.\n"};

// Exit statuses are given by reference to plot's, with only the meaning of 1 replaced, so a status
// added to the plot text is promised here as well. The title takes the first FORMULA and the study
// the last: with sin(x) and cos(x) the sheet is headed by the first and studies the second.
const HelpText kSheetHelp = {
    "usage: tracciax-cli sheet [options] -o FILE|- [--] [FORMULA...]",
    "tracciax-cli sheet --help tells more",
    "\n"
    "Does what plot does, then writes an A4 PDF worksheet, as the window's\n"
    "\"Esporta scheda\" does: a title (the first FORMULA, or \"Scheda\"), each\n"
    "FORMULA beside its curve's colour, the plot area as vectors and, with\n"
    "--study, the study of the last FORMULA over X min to X max, as \"Studio di\n"
    "f(x)\" reports it.\n"
    "\n"
    "  -o FILE         the PDF to write (required); \"-\" writes it to standard\n"
    "                  output, unless that is a terminal (bad usage)\n"
    "  --study         the study of the last FORMULA on the sheet (with --work,\n"
    "                  of the formula the work last judged; a rejected one is\n"
    "                  not studied: said on standard error)\n"
    "  --xmax T, --xmin T, --ymax T, --shift T, --separator C, --size WxH,\n"
    "  --colors, --axes-at-origin, --gaps, --work WORK\n"
    "                  as for plot\n"
    "  --              every later argument is a FORMULA\n"
    "\n"
    "Exit status: as plot's, 1 meaning the PDF could not be written.\n"};

// The limits 0.1 and 60 also stand in the message RunSound prints, while ReadSeconds enforces
// kShortestAudioSeconds and kLongestAudioSeconds; all of these have to agree. ReadSeconds accepts
// only digits and a point, whatever --separator says: 2.5 is read, 2,5 is bad usage. From 220 Hz
// to 880 Hz is a factor of four, two octaves. A rejected FORMULA still gives a file and status 0,
// so only the line on standard error tells it from a good one.
const HelpText kSoundHelp = {
    "usage: tracciax-cli sound [options] -o FILE|- [--] FORMULA",
    "tracciax-cli sound --help tells more",
    "\n"
    "Writes the sound the window's \"Ascolta la curva\" plays for FORMULA, sample\n"
    "for sample: a WAV file (PCM, 16-bit stereo, 44.1 kHz) that sweeps the trace's\n"
    "columns from X min, on the left, to X max, on the right. The pitch follows\n"
    "the curve's height in the view, 220 Hz at -Y to 880 Hz at +Y (clamped\n"
    "there); a soft static sounds where the value is below 0; the sound is\n"
    "silent where the formula has no value, and from a run-time error on.\n"
    "\n"
    "  -o FILE         the WAV to write (required); \"-\" writes it to standard\n"
    "                  output, unless that is a terminal (bad usage)\n"
    "  --seconds S     how long the sweep lasts, 0.1 to 60 (default 3), with a\n"
    "                  decimal point\n"
    "  --study         a click at each point the study of FORMULA over X min to\n"
    "                  X max finds: zeros, maxima, minima, inflections\n"
    "  --xmax T, --xmin T, --ymax T, --shift T, --separator C\n"
    "                  as for plot\n"
    "  --              every later argument is the FORMULA\n"
    "\n"
    "A rejected FORMULA is reported as \"F(x) errata: FORMULA\" and heard as\n"
    "silence. An existing FILE is replaced whole or not at all.\n"
    "\n"
    "Exit status: 0 done; 1 the WAV could not be written; 2 a range text does not\n"
    "convert (nothing written); 64 bad usage; 74 this help not written.\n"};

// Statuses 1 and 4 tell two outcomes apart: 1 means the check refused FORMULA and its lines were
// printed, 4 that the derivative could not be worked out or written within the limits. The comma
// in 32,767 groups thousands and is no decimal comma.
const HelpText kDeriveHelp = {
    "usage: tracciax-cli derive [--order 1|2] [--] FORMULA",
    "tracciax-cli derive --help tells more",
    "\n"
    "Prints the derivative of FORMULA on one line, in the formula language, upper\n"
    "case and simplified as a teacher writes it (one fraction over a common\n"
    "denominator): a formula the check accepts, to be evaluated or plotted like any\n"
    "other. It is the derivative of the function FORMULA stands for in mathematics,\n"
    "each function on its whole domain (ARCSIN on [-1,1], no guards); TRONCA and\n"
    "FACT are steps, with derivative 0 between them.\n"
    "A rejected FORMULA is not differentiated: the lines check prints for it are\n"
    "printed instead.\n"
    "\n"
    "  --order N   1, the derivative (the default); 2, the second derivative\n"
    "  --          every later argument is the FORMULA\n"
    "\n"
    "Exit status: 0 printed, 1 rejected, 4 the derivative is too long to write (over\n"
    "32,767 characters, what the formula field holds) or FORMULA is nested too deep\n"
    "or too large to work on, 64 bad usage, 74 output not written.\n"};

// The defaults 0 and 1 are those ReadStudyRange fills in. With --work the view's texts replace
// them one by one, so --xmax 3 alone keeps the view's X min. RunStudy reads the range before it
// judges the formula: when both are bad the status is 2, not 1. The separator is handed to
// StudyReportText but not to StudyJson, which is why the option speaks of the report's numbers
// only.
const HelpText kStudyHelp = {
    "usage: tracciax-cli study [--xmin T] [--xmax T] [--separator C] [--json] [--] FORMULA",
    "tracciax-cli study --help tells more",
    "\n"
    "   or: tracciax-cli study [--xmin T] [--xmax T] [--separator C] [--json] --work WORK\n"
    "\n"
    "Studies the function FORMULA over [X min, X max] from its mathematics, as\n"
    "the window's \"Studio di f(x)\" does: domain, parity, the intersections\n"
    "with the axes, sign, limits, asymptotes, f' with increase and extrema, f''\n"
    "with concavity and inflections, and where the plot differs from the\n"
    "function. Domain, limits and asymptotes are over the whole real line, the\n"
    "points inside the view; a point not proved is marked \"stima\". Prints the\n"
    "Italian report that \"Copia studio\" copies, numbers with 10 significant\n"
    "digits, or one JSON object. A rejected FORMULA is not studied: the lines check prints for it\n"
    "are printed instead.\n"
    "\n"
    "  --xmin T, --xmax T\n"
    "                  the texts of \"Asse X min\" and \"Asse X max\", read as plot\n"
    "                  reads them; one left out reads as \"0\" or \"1\" (the\n"
    "                  starting range)\n"
    "  --separator C   the decimal separator, \",\" or \".\" (default: the\n"
    "                  locale's), of the range texts and of the report's numbers\n"
    "  --work WORK     studies the work saved in WORK as the window would after\n"
    "                  opening it: its formula judged last over its view's X min\n"
    "                  and X max (--xmin and --xmax, when given, in their place)\n"
    "  --json          one JSON object on one line in place of the report, its\n"
    "                  numbers written to read back as the same doubles;\n"
    "                  \"derivative\" and \"second_derivative\" are f' and f'' as\n"
    "                  formulas, or null where they are too long to write; the\n"
    "                  man page lists every field\n"
    "  --              every later argument is the FORMULA\n"
    "Options may also be written --name=VALUE.\n"
    "\n"
    "Exit status: 0 studied; 1 rejected; 2 a range text does not convert (the\n"
    "error box's text on standard error); 3 the study spent the evaluations or\n"
    "the 2 seconds one study may take before it was complete (nothing\n"
    "printed); 5 the work could not be read, is no good work or has no\n"
    "formula; 64 bad usage; 74 output not written.\n"};

// Writes to standard error, so standard output stays empty for whatever reads it. The caller
// passes its own command's help, which decides the usage line and the hint shown. The problem is a
// single line without the program's name or a line end, as both are added here; a line end inside
// a quoted argument comes out as \n and cannot split the message.
int UsageError(const std::string& problem, const HelpText& help) {
  // The problem quotes the argument at fault as it was given.
  std::fprintf(stderr, "tracciax-cli: %s\n%s\n(%s)\n", TerminalText(problem).c_str(), help.usage,
               help.helpHint);
  // Commands return this value directly, so nothing after the failed test runs.
  return kExitUsage;
}

// Help that was asked for is a result, not an error: it goes to standard output, where it can be
// piped to a pager, and the hint is left out because the details follow.
int ShowHelp(const HelpText& help) {
  // Both strings are arguments to %s, since the details of eval hold a percent sign that a format
  // would interpret.
  std::printf("%s\n%s", help.usage, help.details);
  // printf may only fill a buffer, and a full disk can show as late as the flush, so the status
  // goes through FlushedStatus, as RunStudy does after its report.
  return FlushedStatus(kExitOk);
}

// Prints one line, the program's name and its version, with no usage or hint around it.
int ShowVersion() {
  // The version is joined to the text at compile time, so TRACCIAX_VERSION has to be a string
  // literal; a number or a variable would not compile here. fputs adds no line end of its own.
  std::fputs("tracciax-cli " TRACCIAX_VERSION "\n", stdout);
  return FlushedStatus(kExitOk);
}

}  // namespace cli
