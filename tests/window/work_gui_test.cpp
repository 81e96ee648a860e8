// The work kept in a file, as the user meets it: saved, then opened in a
// fresh window with the same picture, fields, legend and views; a file
// that cannot be opened said in a box and nothing changed; the work at
// "Esci" kept and brought back only on request.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

#include "study_panel.h"
#include "study_runner.h"
#include "window/curve_panel.h"
#include "run_cli.h"
#include "window_driver.h"
#include "plot/marks.h"
#include "plot/work_file.h"

namespace {

// What the user sees of a work.
struct Seen {
  QImage picture;
  QStringList fields;
  QStringList legend;  // formula and check state of each row
  bool colours = false;
  bool studyMarks = false;  // "Includi i segni dello studio"
  bool axesAtOrigin = false, gaps = false;  // the view's switches
  std::optional<plot::RangeTexts> previous, next;
  bool operator==(const Seen& o) const {
    return picture == o.picture && fields == o.fields && legend == o.legend &&
           colours == o.colours && studyMarks == o.studyMarks &&
           axesAtOrigin == o.axesAtOrigin && gaps == o.gaps && previous == o.previous &&
           next == o.next;
  }
};

class Work : public WindowDriver {
protected:
  void SetUp() override {
    QFile::remove(utracciax::KeptWorkFile());
    WindowDriver::SetUp();
  }
  void TearDown() override {
    WindowDriver::TearDown();
    QFile::remove(utracciax::KeptWorkFile());
  }

  // A window as the program starts it, with nothing remembered but what
  // the last one left in the settings and the data folder.
  void FreshWindow() {
    window = std::make_unique<utracciax::TfrmFunzioni>();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // Waits for the opening under way to end (it runs apart from the
  // window's thread); whether the work was shown.
  bool WaitForOpening() {
    QSignalSpy opened(window.get(), &utracciax::TfrmFunzioni::WorkOpened);
    if (!window->OpeningWork()) return false;
    if (!opened.wait(60000)) return false;
    EXPECT_FALSE(window->OpeningWork());
    return opened.constFirst().at(1).toBool();
  }

  bool Open(const QString& file) {
    window->OpenWork(file);
    return WaitForOpening();
  }

  Seen Look() const {
    Seen seen;
    seen.picture = window->PlotImage();
    for (const QLineEdit* field : {window->txtFunzione, window->txtValidita, window->txtAsseXmax,
                                   window->txtAsseXmin, window->txtAsseYmax,
                                   window->txtSpostamentoY})
      seen.fields << field->text();
    const QTreeWidget* list = window->tabPannello->CurveList();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      seen.legend << list->topLevelItem(i)->text(0) + QString::number(list->topLevelItem(i)->checkState(0));
    seen.colours = window->tabPannello->ColoursBox()->isChecked();
    seen.studyMarks = window->pnlStudio->chkIncludiSegni->isChecked();
    seen.axesAtOrigin = window->tabPannello->AxesAtOriginBox()->isChecked();
    seen.gaps = window->tabPannello->GapsBox()->isChecked();
    seen.previous = window->History().Previous();
    seen.next = window->History().Next();
    return seen;
  }

  // Curves in colours, the axes through the origin, one curve rejected,
  // one hidden, a zoom gone back from, a formula judged after the last
  // curve, and one typed and not judged.
  void MakeWork() {
    EnterRange("6,28", "-6,28", "1,5", "0");
    window->tabPannello->ColoursBox()->click();
    window->tabPannello->AxesAtOriginBox()->click();
    for (const char* f : {"sin(x)", "x^2", "cos(x)*exp(0-abs(x)/3)"}) {
      EnterFormula(f);
      Click(window->btnDisegna);
    }
    window->tabPannello->CurveList()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    window->actIngrandisci->trigger();
    window->actIngrandisci->trigger();
    window->actVistaPrecedente->trigger();
    EnterFormula("x/4");
    Type(window->txtFunzione, "tan(x");
    window->pnlStudio->chkIncludiSegni->click();
  }

  QTemporaryDir dir;
};

TEST_F(Work, OpensInAFreshWindowAsItWasSaved) {
  MakeWork();
  const Seen saved = Look();
  ASSERT_TRUE(saved.previous && saved.next);
  const QString file = dir.filePath(QStringLiteral("lavoro.tracciax"));
  ASSERT_TRUE(window->SaveWorkTo(file));

  utracciax::WindowSettings().clear();  // the colours and the switches come from the work
  FreshWindow();
  ASSERT_TRUE(Open(file));
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(Look() == saved);
  // The formula judged last is the one the study and the readout take.
  EXPECT_EQ(window->Session().Formula().Typed(), "x/4");
  EXPECT_EQ(utracciax::RecentWorks(), QStringList{file});

  // The views' history goes on as it went: forward to the zoom, back twice.
  window->actVistaSuccessiva->trigger();
  const QImage zoomed = window->PlotImage();
  window->actVistaPrecedente->trigger();
  EXPECT_EQ(window->PlotImage(), saved.picture);
  EXPECT_NE(zoomed, saved.picture);
}

TEST_F(Work, OpensOverAnotherWorkAsInAFreshWindow) {
  EnterRange("1", "0", "1", "0");
  const QString empty = dir.filePath(QStringLiteral("vuoto.tracciax"));
  ASSERT_TRUE(window->SaveWorkTo(empty));  // the plane alone, nothing judged
  const Seen plane = Look();
  MakeWork();
  const QString full = dir.filePath(QStringLiteral("pieno.tracciax"));
  ASSERT_TRUE(window->SaveWorkTo(full));
  const Seen made = Look();

  ASSERT_TRUE(Open(empty));
  EXPECT_TRUE(Look() == plane);
  ASSERT_TRUE(Open(full));
  EXPECT_TRUE(Look() == made);
  EXPECT_EQ(utracciax::RecentWorks(), (QStringList{full, empty}));

  // The recent works' submenu opens them, the latest first.
  const QList<QAction*> entries = window->mnuLavoriRecenti->actions();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_TRUE(entries[0]->text().endsWith(QStringLiteral("pieno.tracciax")));
  entries[1]->trigger();
  ASSERT_TRUE(WaitForOpening());
  EXPECT_TRUE(Look() == plane);
  EXPECT_TRUE(boxes.empty());
}

// Formulas as long as a field holds, as a user could paste them: sums of
// terms, each curve its own.
QString FullField(int curve) {
  const QStringList terms = {"sin(x)", "x^(2)/9", "cos(x/2)", "ln(abs(x)+1)", "exp(0-x/10)"};
  QString sum = terms[curve % terms.size()];
  for (int i = curve + 1;; ++i) {
    const QString term = terms[i % terms.size()];
    if (sum.size() + 1 + term.size() > 32767) break;
    sum += '+' + term;
  }
  return sum;
}

TEST_F(Work, ALargeWorkOpensAsTypedWhileTheWindowKeepsWhatItShows) {
  // Three curves of 32,767 characters, the middle one hidden, the last one
  // rejected (a bracket left open at its end), typed by hand.
  EnterRange("30", "-30", "3000", "0");
  for (int k = 0; k < 3; ++k) {
    QString formula = FullField(k);
    if (k == 2) formula.replace(formula.size() - 1, 1, QStringLiteral("("));
    window->txtFunzione->setText(formula);
    Click(window->btnInserisciFn);
    Click(window->btnDisegna);
  }
  EXPECT_EQ(window->txtValidita->text(), QStringLiteral("F(x) errata"));
  window->tabPannello->CurveList()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  window->pnlStudio->chkIncludiSegni->click();
  const Seen typed = Look();
  const QString file = dir.filePath(QStringLiteral("grande.tracciax"));
  ASSERT_TRUE(window->SaveWorkTo(file));

  utracciax::WindowSettings().clear();
  FreshWindow();
  EnterRange("1", "0", "1", "0");
  const Seen before = Look();
  window->OpenWork(file);
  // Until the work is whole, the window shows what it showed, and says why
  // it waits.
  EXPECT_TRUE(window->OpeningWork());
  EXPECT_TRUE(Look() == before);
  EXPECT_TRUE(window->lblLettura->text().startsWith(QStringLiteral("Apertura del lavoro")))
      << window->lblLettura->text().toStdString();
  ASSERT_TRUE(WaitForOpening());
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(Look() == typed);
  EXPECT_FALSE(window->lblLettura->text().startsWith(QStringLiteral("Apertura del lavoro")));
  // The verdict is the last curve's, and the focus waits in its field.
  EXPECT_EQ(window->txtValidita->text(), QStringLiteral("F(x) errata"));
  EXPECT_EQ(QApplication::focusWidget(), window->txtFunzione);
}

// Opening another work drops the one under way; "Esci" and closing while a
// work opens neither wait for it nor show it.
TEST_F(Work, ALaterOpeningOrTheWindowClosingDropsTheOneUnderWay) {
  EnterRange("30", "-30", "3000", "0");
  for (int k = 0; k < 4; ++k) {
    window->txtFunzione->setText(FullField(k));
    Click(window->btnInserisciFn);
    Click(window->btnDisegna);
  }
  const QString large = dir.filePath(QStringLiteral("grande.tracciax"));
  ASSERT_TRUE(window->SaveWorkTo(large));
  EnterRange("1", "0", "1", "0");
  EnterFormula("x");
  Click(window->btnDisegna);
  const QString small = dir.filePath(QStringLiteral("piccolo.tracciax"));
  ASSERT_TRUE(window->SaveWorkTo(small));
  const Seen smallSeen = Look();

  FreshWindow();
  QSignalSpy opened(window.get(), &utracciax::TfrmFunzioni::WorkOpened);
  window->OpenWork(large);
  window->OpenWork(small);
  ASSERT_TRUE(opened.wait(60000));
  EXPECT_EQ(opened.constFirst().at(0).toString(), small);
  EXPECT_TRUE(Look() == smallSeen);
  // The large one, cancelled, is never told nor shown.
  QTest::qWait(300);
  EXPECT_EQ(opened.size(), 1);
  EXPECT_TRUE(Look() == smallSeen);
  EXPECT_FALSE(window->OpeningWork());

  // "Esci" keeps the work shown, not the one being opened.
  window->OpenWork(large);
  Click(window->btnEsci);
  EXPECT_EQ(halts, std::vector<int>{0});
  EXPECT_FALSE(window->OpeningWork());
  plot::Work kept;
  plot::WorkProblem problem;
  ASSERT_TRUE(plot::ReadWorkFile(utracciax::KeptWorkFile(), kept, problem)) << problem.detail;
  ASSERT_EQ(kept.curves.size(), 1u);
  EXPECT_EQ(kept.curves[0].typed, "x");

  // The window goes while a work opens: its thread goes with it.
  window->OpenWork(large);
  window.reset();
  QTest::qWait(50);
  FreshWindow();
  EXPECT_TRUE(boxes.empty());
}

struct BadFile {
  const char* name;
  QByteArray bytes;
  const char* said;  // a part of the box's text
};

TEST_F(Work, AFileThatCannotBeOpenedIsSaidAndChangesNothing) {
  MakeWork();
  const QString good = dir.filePath(QStringLiteral("buono.tracciax"));
  ASSERT_TRUE(window->SaveWorkTo(good));
  QFile goodFile(good);
  ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
  const QByteArray work = goodFile.readAll();
  const Seen before = Look();

  // The current view's X max no longer a number.
  QByteArray unreadableView = work;
  const qsizetype view = unreadableView.indexOf("\nvista: ") + 8;
  unreadableView.replace(view, unreadableView.indexOf(';', view) - view, "sei");
  QByteArray hugeFormula = work;
  hugeFormula.replace("\nfine\n", "\ncurva: 3;mostrata;" + QByteArray(1000000, 'x') + "\nfine\n");
  const BadFile cases[] = {
      {"not a work", "P3\n1 1\n255\n0 0 0\n", "non è un lavoro di Tracciax"},
      {"cut short", work.left(work.size() / 2), "è troncato"},
      {"newer", "tracciax-lavoro 7\n", "versione più recente"},
      {"control bytes", work.left(work.indexOf("\ncurva:")) + "\ncurva: 3;mostrata;\x1b[2J\nfine\n",
       "alla riga"},
      {"a million characters", hugeFormula, "più di 32767 caratteri"},
      {"an unreadable view", unreadableView, "la sua vista non si legge"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = dir.filePath(QStringLiteral("cattivo.tracciax"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(c.bytes);
    out.close();
    boxes.clear();
    EXPECT_FALSE(Open(file));
    ASSERT_EQ(boxes.size(), 1u);
    const QString box = QString::fromStdString(boxes[0]);
    EXPECT_TRUE(box.contains(file)) << box.toStdString();
    EXPECT_TRUE(box.contains(QString::fromUtf8(c.said))) << box.toStdString();
    EXPECT_TRUE(Look() == before);
  }
  EXPECT_EQ(utracciax::RecentWorks(), QStringList{good});
}

TEST_F(Work, EsciKeepsTheWorkAndOnlyRiprendiBringsItBack) {
  EXPECT_FALSE(window->actRiprendiLavoro->isEnabled());
  MakeWork();
  const Seen left = Look();
  Click(window->btnEsci);
  EXPECT_EQ(halts, std::vector<int>{0});
  ASSERT_TRUE(QFile::exists(utracciax::KeptWorkFile()));

  FreshWindow();
  // The start-up picture stays as it always was.
  const Seen started = Look();
  EXPECT_FALSE(started == left);
  EXPECT_TRUE(started.legend.isEmpty());
  ASSERT_TRUE(window->actRiprendiLavoro->isEnabled());
  window->actRiprendiLavoro->trigger();
  ASSERT_TRUE(WaitForOpening());
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(Look() == left);
  // The kept work is no recent work of the user's.
  EXPECT_TRUE(utracciax::RecentWorks().isEmpty());
}

// tracciax-cli draws a saved work as the window shows it, and studies the
// formula the window's study takes, over its view.
TEST_F(Work, TheCommandLineDrawsAndStudiesTheSavedWork) {
  MakeWork();
  const QString file = dir.filePath(QStringLiteral("lavoro.tracciax"));
  ASSERT_TRUE(window->SaveWorkTo(file));
  const std::string picture = dir.filePath(QStringLiteral("lavoro.png")).toStdString();
  const CliRun plot =
      RunCli({"plot", "--separator", ",", "--work", file.toStdString(), "-o", picture});
  EXPECT_EQ(plot.status, 0) << plot.err;
  EXPECT_EQ(plot.err, "F(x) errata: x^2\n");
  EXPECT_EQ(QImage(QString::fromStdString(picture)).convertToFormat(QImage::Format_RGB32),
            window->PlotImage().convertToFormat(QImage::Format_RGB32));

  ASSERT_TRUE(window->History().Current());
  const CliRun byWork = RunCli({"study", "--separator", ",", "--work", file.toStdString()});
  const CliRun byHand = RunCli({"study", "--separator", ",", "--xmin",
                                window->History().Current()->XMin, "--xmax",
                                window->History().Current()->XMax, "x/4"});
  EXPECT_EQ(byWork.status, 0) << byWork.err;
  EXPECT_EQ(byWork.out, byHand.out);

  // A file that is no work is said, naming it, and nothing is written.
  const std::string notAWork = dir.filePath(QStringLiteral("nota.tracciax")).toStdString();
  QFile(QString::fromStdString(notAWork)).open(QIODevice::WriteOnly);
  EXPECT_EQ(RunCli({"plot", "--work", notAWork, "-o", picture + "2"}).status, 5);
  const CliRun refused = RunCli({"study", "--work", notAWork});
  EXPECT_EQ(refused.status, 5);
  EXPECT_EQ(refused.err, "tracciax-cli: Il file «" + notAWork +
                             "» è vuoto: non è un lavoro di Tracciax.\n");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(picture + "2")));
}

// The study, exploring the curve and the curve heard take the work just
// opened, not the one it replaced: the window hands them its new session.
TEST_F(Work, TheCommandsTakeTheOpenedWork) {
  EnterRange("3", "-3", "4", "0");
  EnterFormula("x");
  Click(window->btnDisegna);
  const QString line = dir.filePath(QStringLiteral("retta.tracciax"));
  ASSERT_TRUE(window->SaveWorkTo(line));
  // Another range and two other curves shown when the work is opened.
  EnterRange("2", "-2", "3", "0");
  for (const char* f : {"sqr(x)-1", "sqr(x)-2"}) {
    EnterFormula(f);
    Click(window->btnDisegna);
  }
  ASSERT_TRUE(Open(line));
  const plot::Session& opened = window->Session();

  window->actStudio->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Studies().Studying(); }, 30'000));
  // The line's zero at the origin of -3 .. 3 and its ends; none of the
  // parabolas' points.
  const auto byPlace = [](QPoint a, QPoint b) {
    return std::pair{a.x(), a.y()} < std::pair{b.x(), b.y()};
  };
  std::vector<QPoint> expected;
  for (double x : {0.0, 3.0, -3.0}) {
    const std::optional<QPoint> pixel = plot::MarkPixel(opened.Geometry(), opened.Range(), x, x);
    ASSERT_TRUE(pixel);
    expected.push_back(*pixel);
  }
  std::vector<QPoint> marks = window->pntPianoCartesiano->Marks();
  std::sort(expected.begin(), expected.end(), byPlace);
  std::sort(marks.begin(), marks.end(), byPlace);
  EXPECT_EQ(marks, expected);

  QTest::keyClick(window->txtFunzione, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(window->Tracing());
  EXPECT_TRUE(window->lblLettura->text().startsWith(QStringLiteral("Curva 1: x\n")))
      << window->lblLettura->text().toStdString();
  QTest::keyClick(window->pntPianoCartesiano, Qt::Key_Escape);

  EXPECT_EQ(window->CurveToHear(), std::optional<std::size_t>(0));
  window->actAscolta->trigger();
  EXPECT_FALSE(window->SoundBytes().isEmpty());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(Work, CommandsAreInThePlotAreasMenuWithTheirKeys) {
  const QList<QAction*> menu = window->pntPianoCartesiano->actions();
  for (QAction* action : {window->actSalvaLavoro, window->actApriLavoro,
                          window->mnuLavoriRecenti->menuAction(), window->actRiprendiLavoro})
    EXPECT_TRUE(menu.contains(action)) << action->text().toStdString();
  EXPECT_EQ(window->actSalvaLavoro->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  EXPECT_EQ(window->actApriLavoro->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_TRUE(window->actSalvaLavoro->isEnabled());
  EXPECT_FALSE(window->mnuLavoriRecenti->menuAction()->isEnabled());  // none yet
  EXPECT_EQ(window->mnuLavoriRecenti->accessibleName(), QStringLiteral("Lavori recenti"));
}

}  // namespace
