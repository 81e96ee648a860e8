// The work file: what is written reads back as it was, every text whatever
// its characters; and every file that is not a good work is refused with
// its reason, quickly, the record left untouched.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <sys/stat.h>

#include "plot/work_file.h"

namespace {

using Kind = plot::WorkProblem::Kind;

plot::Work Sample() {
  plot::Work work;
  work.separator = ',';
  work.colours = true;
  work.studyMarks = true;
  work.axesAtOrigin = true;
  work.gaps = false;
  // Every character a field may hold: escapes, the view's ';', a tab, a
  // C1 control, Latin-1 letters and, in a field, beyond Latin-1.
  work.formulaField = "sin(x);\\n\t\x7f" "\xc3\xa8 \xe2\x80\x8b \xf0\x9f\x98\x80";
  work.rangeFields = {"10", "-10", "2,5", "0"};
  work.plane = plot::WorkPlane::View;
  work.behind = {{"1", "0", "1", "0"}, {"5", "-5", "2", "0"}};
  work.current = plot::RangeTexts{"10", "-10", "2,5", "0"};
  work.ahead = {{"3;", "\\", "1\n", "\x85\xe8"}};
  work.entered = plot::RangeTexts{"5", "-5", "2", "0"};
  work.judged = "x^(2)";
  work.curves = {{"sin(x)", 0, true}, {"x^2", 1, false}, {"", 2, true}, {"\t\r\x01\xff", 3, true}};
  return work;
}

void ExpectSame(const plot::Work& a, const plot::Work& b) {
  EXPECT_EQ(a.separator, b.separator);
  EXPECT_EQ(a.colours, b.colours);
  EXPECT_EQ(a.studyMarks, b.studyMarks);
  EXPECT_EQ(a.axesAtOrigin, b.axesAtOrigin);
  EXPECT_EQ(a.gaps, b.gaps);
  EXPECT_EQ(a.formulaField, b.formulaField);
  EXPECT_EQ(a.rangeFields, b.rangeFields);
  EXPECT_EQ(a.plane, b.plane);
  EXPECT_EQ(a.behind, b.behind);
  EXPECT_EQ(a.current, b.current);
  EXPECT_EQ(a.ahead, b.ahead);
  EXPECT_EQ(a.entered, b.entered);
  EXPECT_EQ(a.judged, b.judged);
  ASSERT_EQ(a.curves.size(), b.curves.size());
  for (std::size_t i = 0; i < a.curves.size(); ++i) {
    EXPECT_EQ(a.curves[i].typed, b.curves[i].typed) << i;
    EXPECT_EQ(a.curves[i].colourIndex, b.curves[i].colourIndex) << i;
    EXPECT_EQ(a.curves[i].shown, b.curves[i].shown) << i;
  }
}

TEST(WorkFile, ReadsBackWhatItWrote) {
  const plot::Work work = Sample();
  const std::string text = plot::WorkText(work);
  // One line per value, no control byte in it: a text to read and to mail.
  for (char c : text) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
  EXPECT_EQ(text.rfind("tracciax-lavoro 3\n", 0), 0u);
  EXPECT_NE(text.find("\nsegni-dello-studio: sì\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nassi-nell-origine: sì\ncurva-interrotta: no\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\ncurva: 1;nascosta;x^2\n"), std::string::npos) << text;
  plot::Work read;
  plot::WorkProblem problem;
  ASSERT_TRUE(plot::ParseWork(text, read, problem)) << problem.line << ": " << problem.detail;
  ExpectSame(read, work);

  // An editor that ends its lines with "\r\n" changes nothing.
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  plot::Work fromCrlf;
  ASSERT_TRUE(plot::ParseWork(crlf, fromCrlf, problem)) << problem.detail;
  ExpectSame(fromCrlf, work);
}

// A work saved before the study's marks were kept: it reads as it always
// did, the marks off; and format 2 without the line reads the same way. A
// work saved before the view's switches were kept has none: the window
// keeps its own.
TEST(WorkFile, ReadsTheFormerFormatWithTheMarksOff) {
  plot::Work saved = Sample();
  saved.studyMarks = false;
  saved.axesAtOrigin.reset();
  saved.gaps.reset();
  std::string text = plot::WorkText(saved);
  const std::string marks = "segni-dello-studio: no\n";
  ASSERT_NE(text.find(marks), std::string::npos);
  text.erase(text.find(marks), marks.size());
  for (const char* head : {"tracciax-lavoro 1\n", "tracciax-lavoro 2\n", "tracciax-lavoro 01\n",
                           "tracciax-lavoro 3\n"}) {
    SCOPED_TRACE(head);
    text.replace(0, text.find('\n') + 1, head);
    plot::Work read;
    read.studyMarks = true;
    plot::WorkProblem problem;
    ASSERT_TRUE(plot::ParseWork(text, read, problem)) << problem.line << ": " << problem.detail;
    ExpectSame(read, saved);
  }
}

const std::string kHead = "tracciax-lavoro 1\n";
const std::string kBody =
    "separatore: ,\ncurve-a-colori: no\ncampo-funzione: x\ncampo-x-max: 1\ncampo-x-min: 0\n"
    "campo-y: 1\ncampo-spostamento-y: 0\npiano: nessuno\n";

struct Refused {
  const char* name;
  std::string text;
  Kind kind;
  std::size_t line;  // for a damaged one
};

TEST(WorkFile, RefusesWhatIsNoGoodWork) {
  const std::string deep(32767, '(');
  const Refused cases[] = {
      {"empty", "", Kind::Empty, 0},
      {"png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", Kind::NotAWork, 0},
      {"other text", "separatore: ,\nfine\n", Kind::NotAWork, 0},
      {"format zero", "tracciax-lavoro 0\nfine\n", Kind::NotAWork, 0},
      {"format not a number", "tracciax-lavoro 1a\nfine\n", Kind::NotAWork, 0},
      {"newer", "tracciax-lavoro 4\nqualcosa: di nuovo\n", Kind::Newer, 0},
      {"format 10", "tracciax-lavoro 10\nfine\n", Kind::Newer, 0},
      {"much newer", "tracciax-lavoro 99999999999999999999999\n", Kind::Newer, 0},
      {"cut in the header", "tracciax-lav", Kind::NotAWork, 0},
      {"cut short", kHead + kBody, Kind::CutShort, 0},
      {"cut in the end", kHead + kBody + "fin", Kind::CutShort, 0},
      {"header only", kHead, Kind::CutShort, 0},
      {"after the end", kHead + kBody + "fine\ncurva: 0;mostrata;x\n", Kind::CutShort, 0},
      {"missing name", kHead + "separatore: ,\nfine\n", Kind::Damaged, 3},
      {"unknown name", kHead + kBody + "colore-sfondo: rosso\nfine\n", Kind::Damaged, 10},
      {"twice", kHead + kBody + "campo-y: 2\nfine\n", Kind::Damaged, 10},
      {"no colon", kHead + kBody + "curva\nfine\n", Kind::Damaged, 10},
      {"raw control byte", kHead + kBody + "funzione-giudicata: x\x1b[2J\nfine\n", Kind::Damaged, 10},
      {"raw nul", kHead + kBody + "funzione-giudicata: x" + std::string(1, '\0') + "\nfine\n",
       Kind::Damaged, 10},
      {"not utf-8", kHead + kBody + "funzione-giudicata: \xe8\nfine\n", Kind::Damaged, 10},
      {"overlong utf-8", kHead + kBody + "funzione-giudicata: \xc0\xaf\nfine\n", Kind::Damaged, 10},
      {"unknown escape", kHead + kBody + "funzione-giudicata: \\q\nfine\n", Kind::Damaged, 10},
      {"cut escape", kHead + kBody + "funzione-giudicata: x\\\nfine\n", Kind::Damaged, 10},
      {"bad hex", kHead + kBody + "funzione-giudicata: \\xZ1\nfine\n", Kind::Damaged, 10},
      {"beyond latin-1", kHead + kBody + "curva: 0;mostrata;\xe2\x82\xac\nfine\n", Kind::Damaged, 10},
      {"field too long", kHead + kBody + "funzione-giudicata: " + std::string(32768, 'x') + "\nfine\n",
       Kind::Damaged, 10},
      {"view of three", kHead + kBody + "vista: 1;0;1\nfine\n", Kind::Damaged, 10},
      {"view without plane's", kHead + kBody + "vista-precedente: 1;0;1;0\nfine\n", Kind::Damaged, 11},
      {"plane without view", kHead + "separatore: ,\ncurve-a-colori: no\ncampo-funzione: x\n"
       "campo-x-max: 1\ncampo-x-min: 0\ncampo-y: 1\ncampo-spostamento-y: 0\npiano: vista\nfine\n",
       Kind::Damaged, 10},
      {"curve out of place", kHead + kBody + "curva: 3;mostrata;x\nfine\n", Kind::Damaged, 10},
      {"curve neither", kHead + kBody + "curva: 0;forse;x\nfine\n", Kind::Damaged, 10},
      {"colours maybe", kHead + "separatore: ,\ncurve-a-colori: forse\nfine\n", Kind::Damaged, 3},
      {"separator of two", kHead + "separatore: ,,\nfine\n", Kind::Damaged, 2},
      // The study's marks came with format 2: a format 1 file never has them.
      {"marks in format 1", kHead + kBody + "segni-dello-studio: sì\nfine\n", Kind::Damaged, 10},
      {"marks maybe", "tracciax-lavoro 2\n" + kBody + "segni-dello-studio: forse\nfine\n",
       Kind::Damaged, 10},
      {"marks twice", "tracciax-lavoro 2\n" + kBody +
       "segni-dello-studio: no\nsegni-dello-studio: no\nfine\n", Kind::Damaged, 11},
      // The view's switches came with format 3.
      {"axes in format 2", "tracciax-lavoro 2\n" + kBody + "assi-nell-origine: sì\nfine\n",
       Kind::Damaged, 10},
      {"gaps maybe", "tracciax-lavoro 3\n" + kBody + "curva-interrotta: forse\nfine\n",
       Kind::Damaged, 10},
  };
  for (const Refused& c : cases) {
    plot::Work work = Sample();
    plot::WorkProblem problem;
    EXPECT_FALSE(plot::ParseWork(c.text, work, problem)) << c.name;
    EXPECT_EQ(problem.kind, c.kind) << c.name << ": " << problem.detail;
    if (c.kind == Kind::Damaged) {
      EXPECT_EQ(problem.line, c.line) << c.name << ": " << problem.detail;
    }
    ExpectSame(work, Sample());  // nothing read is kept
    // Said in full, the file named.
    const QString said = plot::WorkProblemText(QStringLiteral("a.tracciax"), problem);
    EXPECT_TRUE(said.contains(QStringLiteral("«a.tracciax»"))) << c.name;
  }
  // A formula nested as deep as a field allows is only text here.
  plot::Work work;
  plot::WorkProblem problem;
  EXPECT_TRUE(plot::ParseWork(kHead + kBody + "curva: 0;mostrata;" + deep + "\nfine\n", work, problem))
      << problem.detail;
}

TEST(WorkFile, SaysWhatIsWrongInItalian) {
  plot::WorkProblem newer;
  newer.kind = Kind::Newer;
  newer.format = "4";
  EXPECT_EQ(plot::WorkProblemText(QStringLiteral("/tmp/a.tracciax"), newer).toStdString(),
            "Il lavoro «/tmp/a.tracciax» è stato salvato da una versione più recente di Tracciax "
            "(formato 4): questa versione legge il formato 3.");
  plot::WorkProblem damaged;
  damaged.line = 7;
  damaged.detail = "il nome «x» non è di un lavoro";
  EXPECT_EQ(plot::WorkProblemText(QStringLiteral("b"), damaged).toStdString(),
            "Il lavoro «b» è danneggiato alla riga 7: il nome «x» non è di un lavoro.");
}

// The size is judged before a byte is read: a sparse gigabyte is refused
// at once, and a pipe is never read (it could keep the window waiting).
TEST(WorkFile, RefusesLargeFilesAndNonFilesWithoutReadingThem) {
  QTemporaryDir dir;
  const QString huge = dir.filePath(QStringLiteral("enorme.tracciax"));
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64{1} << 30));
  }
  plot::Work work;
  plot::WorkProblem problem;
  EXPECT_FALSE(plot::ReadWorkFile(huge, work, problem));
  EXPECT_EQ(problem.kind, Kind::TooLarge);
  EXPECT_EQ(plot::WorkProblemText(QStringLiteral("e"), problem).toStdString(),
            "Il file «e» è troppo grande per essere un lavoro di Tracciax (1,0 GB; un lavoro "
            "non supera i 4,0 MB).");

  const QString pipe = dir.filePath(QStringLiteral("tubo.tracciax"));
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  EXPECT_FALSE(plot::ReadWorkFile(pipe, work, problem));
  EXPECT_EQ(problem.kind, Kind::NotAFile);
  EXPECT_FALSE(plot::ReadWorkFile(dir.path(), work, problem));
  EXPECT_EQ(problem.kind, Kind::NotAFile);
  EXPECT_FALSE(plot::ReadWorkFile(dir.filePath(QStringLiteral("manca.tracciax")), work, problem));
  EXPECT_EQ(problem.kind, Kind::Unreadable);

  // Saving goes through the whole-file write; reading it back gives it.
  const QString saved = dir.filePath(QStringLiteral("lavoro.tracciax"));
  QString reason;
  ASSERT_TRUE(plot::WriteWorkFile(saved, Sample(), reason)) << reason.toStdString();
  ASSERT_TRUE(plot::ReadWorkFile(saved, work, problem)) << problem.detail;
  ExpectSame(work, Sample());
}

TEST(WorkFile, SwapsTheSeparatorOfRangeTextsOnly) {
  plot::Work work = Sample();
  plot::UseSeparator(work, '.');
  EXPECT_EQ(work.separator, '.');
  EXPECT_EQ(work.current->YMax, "2.5");
  EXPECT_EQ(work.rangeFields.YMax, "2.5");
  EXPECT_EQ(work.curves[0].typed, "sin(x)");
  EXPECT_EQ(work.formulaField, Sample().formulaField);
}

}  // namespace
