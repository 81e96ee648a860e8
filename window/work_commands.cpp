// The user's work kept in a file: saved and opened from the plot area's
// context menu, the recent ones a submenu away, and the work at "Esci"
// kept for "Riprendi il lavoro precedente". Opening replays the work with
// the session's commands that the buttons run ("Inserisci X , Y", then
// "Inserisci F(x)" and "Disegna" for each curve, the hidden ones hidden as
// the legend hides them), so the picture is the one typing it would give;
// that runs on a thread of its own (work_loader.h), and the window shows
// the result in one step.
#include <QAction>
#include <QCheckBox>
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
#include "study_panel.h"
#include "work_loader.h"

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

  workLoader_ = new WorkLoader([this](OpenedWork& opened) { ShowOpenedWork(opened); }, this);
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
  plot::Work work =
      plot::WorkOf(*session_, *navigator_, platform::DecimalSeparator(), Utf8(txtFunzione),
                   {Utf8(txtAsseXmax), Utf8(txtAsseXmin), Utf8(txtAsseYmax),
                    Utf8(txtSpostamentoY)});
  work.studyMarks = pnlStudio->chkIncludiSegni->isChecked();
  return work;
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

void TfrmFunzioni::OpenWork(const QString& fileName) {
  WorkRequest request;
  request.fileName = fileName;
  request.geometry = session_->Geometry();
  request.background = WindowColour().rgb();
  request.separator = platform::DecimalSeparator();
  request.axesAtOrigin = session_->AxesAtOrigin();
  request.gaps = session_->Gaps();
  if (!workLoader_->Loading()) readoutBeforeOpening_ = lblLettura->text();
  workLoader_->Start(request);
  Say(QStringLiteral("Apertura del lavoro «%1»…").arg(QFileInfo(fileName).fileName()));
}

bool TfrmFunzioni::OpeningWork() const { return workLoader_->Loading(); }

void TfrmFunzioni::ShowOpenedWork(OpenedWork& opened) {
  // The note of the opening goes, unless the mouse has said something since.
  if (lblLettura->text().startsWith(QStringLiteral("Apertura del lavoro")))
    Say(readoutBeforeOpening_);
  if (!opened.refusal.isEmpty()) {
    ShowErrorText(this, opened.refusal);
    emit WorkOpened(opened.fileName, false);
    return;
  }
  RunCommand(this, [this, &opened] {
    const plot::Work& work = opened.work;
    // As a window just started: the plot area drawn apart, no study, the
    // views of the work.
    ShowPendingView();
    DismissStudy();
    session_ = std::move(opened.session);
    pntPianoCartesiano->ShowCanvas(&session_->Canvas());
    navigator_ = std::make_unique<plot::Navigator>(session_->Geometry());
    // "Curve a colori" as the legend's box sets it, remembered as it is.
    WindowSettings().setValue(QLatin1String(kColoursSetting), work.colours);
    // So are the view's switches, where the work keeps them.
    WindowSettings().setValue(QLatin1String(kAxesAtOriginSetting), session_->AxesAtOrigin());
    WindowSettings().setValue(QLatin1String(kGapsSetting), session_->Gaps());
    pnlStudio->chkIncludiSegni->setChecked(work.studyMarks);

    // The verdict on the formula judged last, as "Inserisci F(x)" gives it;
    // the focus goes to the formula if any was rejected on the way.
    const fcalcd::Formula& formula = session_->Formula();
    const std::string& typed = formula.Typed();
    rejection_ = RejectionText(
        formula.Where(), QString::fromLatin1(typed.data(), static_cast<qsizetype>(typed.size())));
    lblErroreFormula->setText(rejection_);
    formulaHelp->ShowFor(formula);
    if (!opened.replayed.judged)
      txtValidita->clear();
    else
      txtValidita->setText(formula.SyntaxError() == 1 ? QStringLiteral("F(x) errata")
                                                      : QStringLiteral("F(x) esatta"));
    if (opened.replayed.rejected) SetFocus(txtFunzione);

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
    // A curve that stopped on a run-time error is said once all are drawn,
    // as a view that redraws says it: a box per curve would only repeat it.
    if (opened.replayed.firstError) {
      try {
        std::rethrow_exception(opened.replayed.firstError);
      } catch (const std::exception& error) {
        Say(RedrawErrorText(error));
      }
    }
    RememberWork(opened.fileName);
  });
  emit WorkOpened(opened.fileName, true);
}

}  // namespace utracciax
