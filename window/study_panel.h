// The study's panel: the report of the last study in rows (Italian, in the
// textbook's order), f′ and f″ with a button each that draws them as
// curves, "Copia studio", whether saved pictures include the study's marks,
// and, while a study runs, its progress and "Annulla". It shows; the window
// runs the studies and acts on what is chosen here. Nothing of it takes
// the focus by Tab: the list takes it when clicked, the buttons never.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "study_job.h"
#include "analysis/study_report.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace utracciax {

class StudyPanel : public QWidget {
  Q_OBJECT

public:
  explicit StudyPanel(QWidget* parent = nullptr);

  QListWidget* lstStudio = nullptr;            // the report's rows
  QLabel* lblDerivata = nullptr;               // "f′(x) = …"
  QPushButton* btnDisegnaDerivata = nullptr;   // "Disegna f′" (Alt+F)
  QLabel* lblDerivataSeconda = nullptr;        // "f″(x) = …"
  QPushButton* btnDisegnaDerivataSeconda = nullptr;  // "Disegna f″" (Alt+S)
  QPushButton* btnCopiaStudio = nullptr;       // "Copia studio" (Alt+O)
  QCheckBox* chkIncludiSegni = nullptr;        // "Includi i segni dello studio" (Alt+G)
  QProgressBar* barStudio = nullptr;           // while a study runs
  QPushButton* btnAnnulla = nullptr;           // "Annulla" (Alt+L; Esc in the window)

  // A study of `formula` over [xmin, xmax] has started: the rows say so, the
  // progress bar and "Annulla" stand in for "Copia studio".
  void ShowStudying(const std::string& formula, double xmin, double xmax, char separator);
  void ShowProgress(double fraction);
  // The study's report, numbers with `separator`, and its f′ and f″.
  void ShowStudy(const StudyResult& result, char separator);
  // The study that runs was cancelled: the rows say so.
  void ShowCancelled();
  // No study: the rows say why (a rejected formula).
  void ShowMessage(const QStringList& lines);
  // Empty, as at the start.
  void Clear();

  // The rows' heading fonts and colours again, for the panel's font and
  // palette as they are now.
  void Restyle();

  // A study's report is shown.
  bool HasStudy() const { return study_.has_value(); }
  // The report's rows, as shown (none unless HasStudy).
  const std::vector<analysis::ReportLine>& Lines() const { return lines_; }
  // What "Copia studio" copies: the report's text.
  QString ReportText() const;

signals:
  // Row `line` of Lines(), which speaks of a point, was chosen.
  void PointChosen(int line);
  // The formula of f′ or f″, to be drawn.
  void DrawAsked(const QString& formula);
  // "Annulla".
  void CancelAsked();
  // "Includi i segni dello studio" was switched.
  void IncludeMarksChanged(bool include);

protected:
  void changeEvent(QEvent* event) override;

private:
  void ShowDerivative(QLabel* label, QPushButton* button, const char* name,
                      analysis::DerivativeSource source, const std::string& written);
  void ShowRunning(bool running);
  void RowChosen(int row);
  // A report's row in bold when it heads a part, in the marks' colour when
  // its point is marked; a row of the panel's own stays plain.
  void StyleRow(QListWidgetItem* item) const;
  // The foot as tall as its row for the font.
  void FitFoot();

  std::optional<StudyResult> study_;
  std::vector<analysis::ReportLine> lines_;
  char separator_ = ',';
  QStackedWidget* foot_ = nullptr;  // "Copia studio" or the progress
  QString first_, second_;          // the derivatives' formulas, to be drawn
};

}  // namespace utracciax
