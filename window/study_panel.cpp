/*
 * Turns a finished study into list rows, two derivative lines and a text to copy, and turns clicks
 * on them into signals. ShowStudying, ShowMessage and ShowStudy begin with Clear, so nothing of an
 * earlier report survives into the next; ShowCancelled and ShowProgress change what is already
 * shown. A report row carries the index of its line in lines_, and RowChosen and StyleRow go back
 * to the line through that index. ShowDerivative leaves in first_ and second_ the formulas that
 * the two drawing buttons emit.
 */
#include "study_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "accessibility.h"
#include "desktop_look.h"
#include "field_limit.h"
#include "plot/marks.h"
#include "numeric/number_text.h"

namespace utracciax {

namespace {

// A row or a formula longer than this is shown cut, with "…": a list row
// or a label lays out its whole text, and a formula as long as a field
// would keep it busy for nothing. "Copia studio" copies every character.
constexpr int kShownCharacters = 300;

// Qt's item data: the index of the report line a row shows; none for a row
// of the panel's own.
constexpr int kLineRole = Qt::UserRole;

// Cuts by bytes before decoding, so a huge text is not converted whole. 4 * 300 = 1200 bytes of
// UTF-8 give at least about 400 QChars (three-byte characters are the worst case), so a character
// split at the byte cut lies past the 300 that are kept.
QString Shown(const std::string& utf8) {
  const std::size_t bytes = std::min<std::size_t>(utf8.size(), 4 * kShownCharacters);
  const QString head = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(bytes));
  if (bytes == utf8.size() && head.size() <= kShownCharacters) return head;
  return head.left(kShownCharacters) + QChar(0x2026);
}

// A one-line label that cuts its text with "…" to the width it is given,
// the whole text in its tooltip then.
class ElidedLabel : public QLabel {
public:
  explicit ElidedLabel(QWidget* parent) : QLabel(parent) {
    // A formula may hold "<", which automatic detection could take for markup.
    setTextFormat(Qt::PlainText);
    // With the width ignored, the layout may make the label narrower than its text; otherwise a
    // long formula would hold the panel wide and nothing would be cut.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  // The whole text is kept apart from the text shown, so that a wider label can show more of it
  // again.
  void SetWholeText(const QString& text) {
    whole_ = text;
    Elide();
  }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    Elide();
  }

private:
  void Elide() {
    const QString shown = fontMetrics().elidedText(whole_, Qt::ElideRight, width());
    setText(shown);
    setToolTip(shown != whole_ ? whole_ : QString());
  }
  QString whole_;
};

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // Reached by its access key or the mouse; Tab keeps to the 37 controls.
  button->setFocusPolicy(Qt::NoFocus);
  // In a dialog, Enter could otherwise press the button.
  button->setAutoDefault(false);
  return button;
}

// Returned as a plain QLabel, but ShowDerivative casts it back to ElidedLabel without a check:
// both derivative labels have to be made here.
QLabel* FormulaLabel(const char* name, QWidget* parent) {
  auto* label = new ElidedLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

StudyPanel::StudyPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlStudio"));

  lstStudio = new QListWidget(this);
  lstStudio->setObjectName(QStringLiteral("lstStudio"));
  lstStudio->setFocusPolicy(Qt::ClickFocus);
  lstStudio->setUniformItemSizes(true);
  lstStudio->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The first signal also follows the arrow keys; the second is needed for a click on the row that
  // is already current, which changes no row. A click on another row raises both, so PointChosen
  // can come twice for the same line.
  connect(lstStudio, &QListWidget::currentRowChanged, this, &StudyPanel::RowChosen);
  connect(lstStudio, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { RowChosen(lstStudio->row(item)); });

  lblDerivata = FormulaLabel("lblDerivata", this);
  btnDisegnaDerivata = Button(QString::fromUtf8("Disegna &f′"), "btnDisegnaDerivata", this);
  lblDerivataSeconda = FormulaLabel("lblDerivataSeconda", this);
  btnDisegnaDerivataSeconda =
      Button(QString::fromUtf8("Di&segna f″"), "btnDisegnaDerivataSeconda", this);
  // first_ and second_ are read at the click, so these connections, made once, serve whichever
  // study is shown then.
  connect(btnDisegnaDerivata, &QPushButton::clicked, this, [this] { emit DrawAsked(first_); });
  connect(btnDisegnaDerivataSeconda, &QPushButton::clicked, this,
          [this] { emit DrawAsked(second_); });

  btnCopiaStudio = Button(QStringLiteral("C&opia studio"), "btnCopiaStudio", this);
  connect(btnCopiaStudio, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(ReportText()); });
  chkIncludiSegni = new QCheckBox(QStringLiteral("Includi i se&gni dello studio"), this);
  chkIncludiSegni->setObjectName(QStringLiteral("chkIncludiSegni"));
  chkIncludiSegni->setFocusPolicy(Qt::NoFocus);
  chkIncludiSegni->setToolTip(
      QStringLiteral("Copia immagine, Salva immagine e Stampa includono i segni dello studio"));
  connect(chkIncludiSegni, &QCheckBox::toggled, this, &StudyPanel::IncludeMarksChanged);
  barStudio = new QProgressBar(this);
  barStudio->setObjectName(QStringLiteral("barStudio"));
  barStudio->setRange(0, 1000);
  btnAnnulla = Button(QStringLiteral("Annu&lla"), "btnAnnulla", this);
  btnAnnulla->setToolTip(QStringLiteral("Annulla lo studio (Esc)"));
  connect(btnAnnulla, &QPushButton::clicked, this, &StudyPanel::CancelAsked);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  layout->addWidget(lstStudio, 1);
  for (const auto& [label, button] : {std::pair{lblDerivata, btnDisegnaDerivata},
                                      std::pair{lblDerivataSeconda, btnDisegnaDerivataSeconda}}) {
    auto* row = new QHBoxLayout;
    row->addWidget(label, 1);
    row->addWidget(button);
    layout->addLayout(row);
  }
  foot_ = new QStackedWidget(this);
  auto* copyPage = new QWidget(foot_);
  auto* copyRow = new QHBoxLayout(copyPage);
  copyRow->setContentsMargins(0, 0, 0, 0);
  copyRow->addWidget(btnCopiaStudio);
  copyRow->addWidget(chkIncludiSegni, 1);
  auto* progressPage = new QWidget(foot_);
  auto* progressRow = new QHBoxLayout(progressPage);
  progressRow->setContentsMargins(0, 0, 0, 0);
  progressRow->addWidget(barStudio, 1);
  progressRow->addWidget(btnAnnulla);
  foot_->addWidget(copyPage);
  foot_->addWidget(progressPage);
  layout->addWidget(foot_);
  // FitFoot measures page 0 of the stack and Clear goes through the list, the labels and the foot,
  // so both wait until all of these exist.
  FitFoot();
  Clear();
}

// The pages are numbered by the order in which the constructor adds them: 0 copies, 1 shows
// progress. The copy button depends on study_, so this has to be called after study_ is set or
// reset.
void StudyPanel::ShowRunning(bool running) {
  foot_->setCurrentIndex(running ? 1 : 0);
  btnCopiaStudio->setEnabled(!running && study_.has_value());
}

// The lines go before the rows: should the list report a row change while it empties, RowChosen
// finds the index out of range and emits nothing. The check box keeps its state.
void StudyPanel::Clear() {
  study_.reset();
  lines_.clear();
  lstStudio->clear();
  ShowDerivative(lblDerivata, btnDisegnaDerivata, "f′", analysis::DerivativeSource::None, {});
  ShowDerivative(lblDerivataSeconda, btnDisegnaDerivataSeconda, "f″",
                 analysis::DerivativeSource::None, {});
  ShowRunning(false);
}

// These rows get no kLineRole, so StyleRow and RowChosen pass them by.
void StudyPanel::ShowMessage(const QStringList& lines) {
  Clear();
  for (const QString& line : lines) lstStudio->addItem(line);
}

void StudyPanel::ShowStudying(const std::string& formula, double xmin, double xmax,
                              char separator) {
  Clear();
  const auto number = [separator](double v) {
    return QString::fromStdString(numeric::FloatToStrDigits(v, 10, separator));
  };
  // The bounds are put in order for display, so a range given as 5 to -5 reads [-5; 5]. The arg
  // call applies to the interval's literal alone, so a "%" in the formula is not taken for a place
  // marker.
  lstStudio->addItem(QStringLiteral("Studio di f(x) = ") + Shown(formula) +
                     QStringLiteral(" in [%1; %2]").arg(number(std::min(xmin, xmax)),
                                                         number(std::max(xmin, xmax))));
  // This has to stay the second row: ShowCancelled finds it as item 1.
  lstStudio->addItem(QString::fromUtf8("  in corso…"));
  barStudio->setValue(0);
  ShowRunning(true);
}

// Meant to follow ShowStudying, since it rewrites row 1 whatever that row holds. With no second
// row it changes no text. study_ is still empty then, so "Copia studio" stays disabled.
void StudyPanel::ShowCancelled() {
  if (QListWidgetItem* running = lstStudio->item(1))
    running->setText(QStringLiteral("  studio annullato"));
  ShowRunning(false);
}

void StudyPanel::ShowProgress(double fraction) {
  // On the bar's 0 to 1000 scale a fraction of 0.25 becomes 250; the rest is truncated.
  barStudio->setValue(static_cast<int>(fraction * barStudio->maximum()));
}

// The result is copied, so the caller's need not outlive the call. The separator is kept with it,
// so that the copied text writes numbers as the rows do.
void StudyPanel::ShowStudy(const StudyResult& result, char separator) {
  Clear();
  study_ = result;
  separator_ = separator;
  lines_ = analysis::StudyReport(result.study, separator);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const analysis::ReportLine& line = lines_[i];
    auto* item = new QListWidgetItem(Shown(line.text), lstStudio);
    item->setData(kLineRole, static_cast<int>(i));
    if (line.x) item->setToolTip(QStringLiteral("Clic: la lettura va in questo punto"));
    // StyleRow reads the index from the item, so it comes after setData.
    StyleRow(item);
    // f′ and f″ below were written for the panel alone.
    if (i == 0 && result.study.derivativeSource == analysis::DerivativeSource::Apart) {
      lstStudio->addItem(QStringLiteral("  estremi e flessi trovati dalle differenze"));
      lstStudio->addItem(QString::fromUtf8("  di f; f′ e f″ qui sotto scritte a parte"));
    }
  }
  const analysis::Study& s = result.study;
  ShowDerivative(lblDerivata, btnDisegnaDerivata, "f′", s.derivativeSource, s.derivative);
  ShowDerivative(lblDerivataSeconda, btnDisegnaDerivataSeconda, "f″", s.secondDerivativeSource,
                 s.secondDerivative);
  ShowRunning(false);
}

// The colour asks for both x and y, while a click asks for x alone: a row can be chosen without
// being coloured.
void StudyPanel::StyleRow(QListWidgetItem* item) const {
  const QVariant index = item->data(kLineRole);
  if (!index.isValid()) return;
  const analysis::ReportLine& line = lines_[static_cast<std::size_t>(index.toInt())];
  if (line.heading) {
    QFont heading = lstStudio->font();
    heading.setBold(true);
    item->setFont(heading);
  }
  // The rows whose point is marked on the plot, in the marks' colour.
  if (line.x && line.y)
    item->setForeground(
        AccentColour(plot::kMarkColour, lstStudio->palette(), QPalette::Base, QPalette::Text));
}

// The colour set on an item is worked out from the palette of that moment, so it does not follow a
// later change until the rows are styled again.
void StudyPanel::Restyle() {
  for (int row = 0; row < lstStudio->count(); ++row) StyleRow(lstStudio->item(row));
}

// A fixed height keeps the list above from changing size when the progress row takes the place of
// the copy row.
void StudyPanel::FitFoot() {
  // As tall as the row of "Copia studio", whichever row it shows.
  foot_->setFixedHeight(foot_->widget(0)->sizeHint().height());
}

void StudyPanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitFoot();
}

// An empty formula means nothing to draw, and it alone disables the button. None and TooLong leave
// it empty; so does a written derivative over the field's limit, whose text is still shown while
// the tooltip gives the reason.
void StudyPanel::ShowDerivative(QLabel* label, QPushButton* button, const char* name,
                                analysis::DerivativeSource source,
                                const std::string& written) {
  const QString prefix = QString::fromUtf8(name) + QStringLiteral("(x)");
  QString formula, text, why;
  switch (source) {
    case analysis::DerivativeSource::None:
      text = prefix;
      break;
    case analysis::DerivativeSource::TooLong:
      text = prefix + QStringLiteral(": troppo lunga per essere scritta");
      break;
    case analysis::DerivativeSource::Study:
    case analysis::DerivativeSource::Apart:
      // The label's text may be cut by Shown; the formula for the button is taken whole from the
      // same string.
      text = prefix + QStringLiteral(" = ") + Shown(written);
      formula = QString::fromLatin1(written.data(), static_cast<qsizetype>(written.size()));
      // Exactly kFieldMaxLength characters still pass.
      if (formula.size() > kFieldMaxLength) {
        why = QStringLiteral("Troppo lunga per il campo della formula (%1 caratteri, al più %2)")
                  .arg(formula.size())
                  .arg(kFieldMaxLength);
        formula.clear();
      }
      break;
  }
  (button == btnDisegnaDerivata ? first_ : second_) = formula;
  button->setEnabled(!formula.isEmpty());
  button->setToolTip(why);
  static_cast<ElidedLabel*>(label)->SetWholeText(text);
}

// Made from the study and not from the rows, so it has neither their cuts nor the panel's own
// rows. Without a study it is empty.
QString StudyPanel::ReportText() const {
  if (!study_) return QString();
  return QString::fromStdString(analysis::StudyReportText(study_->study, separator_));
}

// Row -1 stands for no current row. The index is checked against lines_ before use, and a line
// without an x, such as one that speaks of no point, emits nothing.
void StudyPanel::RowChosen(int row) {
  const QListWidgetItem* item = row >= 0 ? lstStudio->item(row) : nullptr;
  if (item == nullptr || !item->data(kLineRole).isValid()) return;
  const int line = item->data(kLineRole).toInt();
  if (line >= 0 && line < static_cast<int>(lines_.size()) && lines_[line].x) emit PointChosen(line);
}

}  // namespace utracciax
