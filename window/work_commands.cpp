// The user's work kept in a file: saved and opened from the plot area's
// context menu, the recent ones a submenu away, and the work at "Esci"
// kept for "Riprendi il lavoro precedente". Opening replays the work with
// the window's own commands (the fields written, "Inserisci X , Y", then
// "Inserisci F(x)" and "Disegna" for each curve, the hidden ones hidden as
// the legend hides them), so the picture is the one typing it would give.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <exception>

#include "window/curve_panel.h"
#include "window/error_box.h"
#include "formula_help.h"
#include "window/frm_funzioni.h"
#include "platform/locale_separator.h"
#include "readout.h"
#include "settings.h"
#include "plot/work_file.h"

namespace utracciax {

namespace {

const QString kFolderKey = QStringLiteral("lavoro/cartella");
const QString kRecentKey = QStringLiteral("lavoro/recenti");
constexpr int kRecentCount = 6;

QString Filter() { return QStringLiteral("Lavoro di Tracciax (*.tracciax)"); }

QString LastWorkFolder() {
  return WindowSettings()
      .value(kFolderKey, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
      .toString();
}

std::string Utf8(const QLineEdit* field) { return field->text().toStdString(); }

void Write(QLineEdit* field, const std::string& latin1) {
  field->setText(QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())));
}

void WriteUtf8(QLineEdit* field, const std::string& utf8) {
  field->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

}  // namespace

QString KeptWorkFile() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/ultimo.tracciax");
}

QStringList RecentWorks() { return WindowSettings().value(kRecentKey).toStringList(); }

void TfrmFunzioni::CreateWorkActions() {
  actSalvaLavoro = AddCommand("actSalvaLavoro", "Salva lavoro…",
                              {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                              &TfrmFunzioni::actSalvaLavoroTriggered);
  actApriLavoro = AddCommand("actApriLavoro", "Apri lavoro…", {QKeySequence(Qt::CTRL | Qt::Key_O)},
                             &TfrmFunzioni::actApriLavoroTriggered);
  // A work can be saved, or one opened, at any time, also before anything
  // is drawn.
  actSalvaLavoro->setEnabled(true);
  actApriLavoro->setEnabled(true);

  mnuLavoriRecenti = new QMenu(QStringLiteral("Lavori recenti"), this);
  mnuLavoriRecenti->setObjectName(QStringLiteral("mnuLavoriRecenti"));
  mnuLavoriRecenti->setAccessibleName(QStringLiteral("Lavori recenti"));
  mnuLavoriRecenti->menuAction()->setObjectName(QStringLiteral("actLavoriRecenti"));

  actRiprendiLavoro = AddCommand("actRiprendiLavoro", "Riprendi il lavoro precedente", {},
                                 &TfrmFunzioni::actRiprendiLavoroTriggered);
  // Only the work that "Esci" kept; never opened by itself, so the window
  // starts as it always has.
  const QString kept = KeptWorkFile();
  actRiprendiLavoro->setEnabled(!kept.isEmpty() && QFileInfo(kept).isFile());

  // In the menu after the view commands, before the study and the picture.
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  pntPianoCartesiano->insertActions(actStudio, {actSalvaLavoro, actApriLavoro,
                                                mnuLavoriRecenti->menuAction(),
                                                actRiprendiLavoro, separator});
  ShowRecentWorks();
}

void TfrmFunzioni::ShowRecentWorks() {
  mnuLavoriRecenti->clear();
  const QStringList recent = RecentWorks();
  for (int i = 0; i < recent.size(); ++i) {
    const QString fileName = recent[i];
    // "&" in a name would be taken for an access key.
    QString name = QFileInfo(fileName).fileName();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* entry = mnuLavoriRecenti->addAction(QStringLiteral("&%1  %2").arg(i + 1).arg(name));
    entry->setToolTip(QDir::toNativeSeparators(fileName));
    entry->setStatusTip(QDir::toNativeSeparators(fileName));
    connect(entry, &QAction::triggered, this, [this, fileName] {
      RunCommand(this, [this, fileName] {
        ShowPendingView();
        OpenWork(fileName);
      });
    });
  }
  mnuLavoriRecenti->menuAction()->setEnabled(!recent.isEmpty());
}

void TfrmFunzioni::RememberWork(const QString& fileName) {
  const QString absolute = QFileInfo(fileName).absoluteFilePath();
  // The kept work of "Esci" has its own command.
  if (absolute == KeptWorkFile()) return;
  QSettings settings = WindowSettings();
  QStringList recent = settings.value(kRecentKey).toStringList();
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kRecentCount) recent.removeLast();
  settings.setValue(kRecentKey, recent);
  settings.setValue(kFolderKey, QFileInfo(absolute).absolutePath());
  ShowRecentWorks();
}

plot::Work TfrmFunzioni::CurrentWork() const {
  return plot::WorkOf(*session_, *navigator_, platform::DecimalSeparator(), Utf8(txtFunzione),
                      {Utf8(txtAsseXmax), Utf8(txtAsseXmin), Utf8(txtAsseYmax),
                       Utf8(txtSpostamentoY)});
}

void TfrmFunzioni::actSalvaLavoroTriggered() {
  QFileDialog dialog(this, QStringLiteral("Salva lavoro"), LastWorkFolder());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(Filter());
  dialog.setDefaultSuffix(QLatin1String(plot::kWorkSuffix));
  dialog.selectFile(QStringLiteral("lavoro.tracciax"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveWorkTo(dialog.selectedFiles().constFirst());
}

bool TfrmFunzioni::SaveWorkTo(const QString& fileName) {
  QString reason;
  if (!plot::WriteWorkFile(fileName, CurrentWork(), reason)) {
    ShowErrorText(this, QStringLiteral("Impossibile salvare il lavoro in «%1»: %2.")
                            .arg(QDir::toNativeSeparators(fileName), reason));
    return false;
  }
  RememberWork(fileName);
  return true;
}

void TfrmFunzioni::actApriLavoroTriggered() {
  QFileDialog dialog(this, QStringLiteral("Apri lavoro"), LastWorkFolder());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({Filter(), QStringLiteral("Tutti i file (*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenWork(dialog.selectedFiles().constFirst());
}

void TfrmFunzioni::actRiprendiLavoroTriggered() {
  const QString kept = KeptWorkFile();
  if (!kept.isEmpty()) OpenWork(kept);
}

void TfrmFunzioni::KeepWork() {
  // Nothing here may hold "Esci" up or stop it: a work that cannot be kept
  // is not kept.
  const QString kept = KeptWorkFile();
  if (kept.isEmpty() || !QDir().mkpath(QFileInfo(kept).absolutePath())) return;
  QString reason;
  plot::WriteWorkFile(kept, CurrentWork(), reason);
}

bool TfrmFunzioni::OpenWork(const QString& fileName) {
  const QString shownName = QDir::toNativeSeparators(fileName);
  plot::Work work;
  plot::WorkProblem problem;
  if (!plot::ReadWorkFile(fileName, work, problem)) {
    ShowErrorText(this, plot::WorkProblemText(shownName, problem));
    return false;
  }
  // Range texts typed with another separator read as this locale reads them.
  const char separator = platform::DecimalSeparator();
  plot::UseSeparator(work, separator);
  // The plane's view must read before anything on the screen changes.
  if (work.plane == plot::WorkPlane::View) {
    plot::PlotRange range;
    try {
      plot::ReadRange(*work.current, separator, range);
    } catch (const std::exception& error) {
      ShowErrorText(this, QStringLiteral("Il lavoro «%1» non si può aprire: la sua vista non si "
                                         "legge (%2).")
                              .arg(shownName, QString::fromLatin1(error.what())));
      return false;
    }
  }
  ReplayWork(work);
  RememberWork(fileName);
  return true;
}

void TfrmFunzioni::ReplayWork(const plot::Work& work) {
  // As a window just started: a fresh plot area, no study, no views.
  ShowPendingView();
  DismissStudy();
  session_ = std::make_unique<plot::Session>(session_->Geometry(), WindowColour().rgb());
  pntPianoCartesiano->ShowCanvas(&session_->Canvas());
  navigator_ = std::make_unique<plot::Navigator>(session_->Geometry());
  rejection_.clear();
  lblErroreFormula->clear();
  formulaHelp->ShowFor(session_->Formula());
  txtValidita->clear();
  // "Curve a colori" as the legend's box sets it, remembered as it is.
  session_->SetColours(work.colours);
  WindowSettings().setValue(QLatin1String(kColoursSetting), work.colours);

  if (work.plane == plot::WorkPlane::View) {
    const plot::RangeTexts& view = *work.current;
    Write(txtAsseXmax, view.XMax);
    Write(txtAsseXmin, view.XMin);
    Write(txtAsseYmax, view.YMax);
    Write(txtSpostamentoY, view.YShift);
    btnInserisciXYClick();  // read already: it does not fail
  } else if (work.plane == plot::WorkPlane::Axes) {
    btnAssiClick();
  }
  // A curve that stops on a run-time error is said once all are drawn, as
  // a view that redraws says it: a box per curve would only repeat it.
  QString problem;
  for (const plot::WorkCurve& curve : work.curves) {
    Write(txtFunzione, curve.typed);
    btnInserisciFnClick();
    try {
      btnDisegnaClick();
    } catch (const std::exception& error) {
      if (problem.isEmpty()) problem = RedrawErrorText(error);
    }
  }
  const bool anyHidden = std::any_of(work.curves.begin(), work.curves.end(),
                                     [](const plot::WorkCurve& curve) { return !curve.shown; });
  if (anyHidden) {
    for (std::size_t i = 0; i < work.curves.size(); ++i)
      if (!work.curves[i].shown) session_->SetShown(i, false);
    try {
      session_->Redraw(platform::DecimalSeparator());
    } catch (const std::exception& error) {
      if (problem.isEmpty()) problem = RedrawErrorText(error);
    }
  }
  // The formula judged after the last curve, if another one was.
  if (work.judged && (work.curves.empty() || work.curves.back().typed != *work.judged)) {
    Write(txtFunzione, *work.judged);
    btnInserisciFnClick();
  }

  plot::ViewHistory history;
  history.Restore(work.behind, work.current, {work.ahead.rbegin(), work.ahead.rend()});
  navigator_->Restore(history, work.entered);

  // The fields as they were left, typed into or not.
  WriteUtf8(txtFunzione, work.formulaField);
  WriteUtf8(txtAsseXmax, work.rangeFields.XMax);
  WriteUtf8(txtAsseXmin, work.rangeFields.XMin);
  WriteUtf8(txtAsseYmax, work.rangeFields.YMax);
  WriteUtf8(txtSpostamentoY, work.rangeFields.YShift);
  AfterCommand();
  if (!problem.isEmpty()) Say(problem);
}

}  // namespace utracciax
