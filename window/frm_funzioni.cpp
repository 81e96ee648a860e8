#include "window/frm_funzioni.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>

#include "window/error_box.h"
#include "accessible_controls.h"
#include "desktop_follower.h"
#include "field_limit.h"
#include "formula_help.h"
#include "layout.h"
#include "platform/locale_separator.h"
#include "picture_controller.h"
#include "readout_controller.h"
#include "settings.h"
#include "study_controller.h"
#include "study_panel.h"
#include "verdict_controller.h"
#include "trace_controller.h"
#include "view_controller.h"
#include "work_controller.h"

namespace utracciax {

TfrmFunzioni* frmFunzioni = nullptr;

TfrmFunzioni::TfrmFunzioni(QWidget* parent) : QMainWindow(parent) {
  frmFunzioni = this;
  setObjectName(QStringLiteral("frmFunzioni"));
  setWindowTitle(QString::fromUtf8(" - #QrW# - Grafici di più funzioni"));

  scroller_ = new QScrollArea(this);
  scroller_->setFrameShape(QFrame::NoFrame);
  // Only the controls take the focus: Tab from the last one comes back to
  // the first.
  scroller_->setFocusPolicy(Qt::NoFocus);
  scroller_->setWidgetResizable(false);
  scroller_->viewport()->setBackgroundRole(QPalette::Window);
  page_ = new QWidget;
  content_ = new QWidget(page_);
  content_->setFont(WindowFont());
  CreateControls(*this, content_, [this](QPushButton* button, void (TfrmFunzioni::*handler)()) {
    ConnectButton(button, handler);
  });
  // The content is as large as the extent of its controls: a smaller window
  // scrolls it, a larger one leaves the controls where they are.
  const QRect extent = content_->childrenRect();
  content_->setFixedSize(extent.right() + 1, extent.bottom() + 1);
  CreateReadout();
  CreateCurvePanel();
  CreateStudyPanel();
  look_ = new DesktopFollower(session_,
                              {page_, content_, lblLettura, lblErroreFormula, lblTestoTroncato_,
                               lblFormulaModificata, formulaHelp, tabPannello, pnlStudio},
                              this);
  look_->Follow();
  accessible_ = std::make_unique<AccessibleControls>(
      session_, AccessibleControls::Parts{this, scroller_, page_, content_, pntPianoCartesiano,
                                          pnlStudio});
  CreateViewActions();
  CreatePictureActions();
  CreateStudyAction();
  CreateTraceAction();
  CreateWorkActions();
  CreateSoundAction();
  scroller_->setWidget(page_);
  setCentralWidget(scroller_);

  resize(kRestoredClientWidth, kRestoredClientHeight);
  move(kRestoredLeft, kRestoredTop);
  txtFunzione->setFocus(Qt::OtherFocusReason);

  accessible_->NameLaterControls();
  // The verdict is heard when it changes, as a sighted user sees it change.
  connect(txtValidita, &QLineEdit::textChanged, this,
          [this](const QString& verdict) { verdict_->Announce(verdict); });

  FormCreate();
  // "Curve a colori" and the other switches of the view as they were left.
  const QSettings settings = WindowSettings();
  session_->SetColours(settings.value(QLatin1String(kColoursSetting), false).toBool());
  session_->SetAxesAtOrigin(settings.value(QLatin1String(kAxesAtOriginSetting), false).toBool());
  session_->SetGaps(settings.value(QLatin1String(kGapsSetting), false).toBool());
  AfterCommand();
}

TfrmFunzioni::~TfrmFunzioni() {
  // A work still being opened is dropped, its thread waited for.
  if (works_ != nullptr) works_->Stop();
  // The focus moves as the controls go: the readout must not be told.
  pntPianoCartesiano->SetTracing(false);
  pntPianoCartesiano->ShowCanvas(nullptr);
  // The plain controllers go before the controls: nothing a control says
  // on its way out may reach them.
  for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
  if (frmFunzioni == this) frmFunzioni = nullptr;
}

// The readout and the formula's fault stand in the free space right of the
// plot area, below the list of functions; on the page, not among the
// controls, and out of the tab order. Their fonts, colours and places
// follow the desktop (desktop_follower.h).
void TfrmFunzioni::CreateReadout() {
  lblLettura = new QLabel(page_);
  lblLettura->setObjectName(QStringLiteral("lblLettura"));
  lblLettura->setTextFormat(Qt::PlainText);
  lblLettura->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  lblErroreFormula = new QLabel(page_);
  lblErroreFormula->setObjectName(QStringLiteral("lblErroreFormula"));
  lblErroreFormula->setTextFormat(Qt::PlainText);
  lblErroreFormula->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblErroreFormula->setWordWrap(true);

  // Right of the formula field, above the list of functions: the column
  // right of the plot area has no free row left, and the note is about the
  // field.
  lblFormulaModificata = new QLabel(page_);
  lblFormulaModificata->setObjectName(QStringLiteral("lblFormulaModificata"));
  lblFormulaModificata->setAccessibleName(QStringLiteral("Formula modificata"));
  lblFormulaModificata->setTextFormat(Qt::PlainText);
  lblFormulaModificata->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblFormulaModificata->setWordWrap(true);
  lblFormulaModificata->setText(
      QStringLiteral("Formula modificata: premere Inserisci F(x) per giudicarla"));
  lblFormulaModificata->hide();

  formulaHelp = new FormulaHelp(page_);
  verdict_ = std::make_unique<VerdictController>(
      session_, VerdictController::Parts{txtFunzione, txtValidita, lblErroreFormula, formulaHelp,
                                         lblFormulaModificata});
  connect(txtFunzione, &QLineEdit::textChanged, this, [this] { verdict_->ShowWhetherModified(); });
  connect(formulaHelp, &FormulaHelp::SuggestionTaken, this, [this](const QString& formula) {
    // Typed into the field, not judged: the user presses "Inserisci F(x)".
    txtFunzione->setText(formula);
    txtFunzione->setFocus(Qt::OtherFocusReason);
  });

  // A text cut to a field's length is told below the formula's help.
  lblTestoTroncato_ = LimitFieldLengths({txtFunzione, txtValidita, txtAsseXmax, txtAsseXmin,
                                         txtAsseYmax, txtSpostamentoY},
                                        lblErroreFormula, QRect());
}

// The legend's panel, below the readout and the formula's fault, leaving
// room between them for notes on the formula; down to the foot of the
// restored window.
void TfrmFunzioni::CreateCurvePanel() {
  // Below the formula's help and the note on a text cut to a field's length.
  // Its boxes are wired with the view commands, which draw again.
  tabPannello = new CurvePanel(page_);

  // The readout and the legend's values follow the mouse over the plot.
  readout_ = std::make_unique<ReadoutController>(
      session_, ReadoutController::Parts{lblLettura, tabPannello});
  connect(pntPianoCartesiano, &PlotArea::PointerAt, this,
          [this](QPoint pixel) { readout_->ShowAt(pixel); });
  connect(pntPianoCartesiano, &PlotArea::PointerLeft, this, [this] { readout_->Clear(); });
}

void TfrmFunzioni::CreatePictureActions() {
  pictures_ = std::make_unique<PictureController>(
      session_, PictureController::Parts{this, pntPianoCartesiano, pnlStudio});
  struct ActionRow {
    QAction* TfrmFunzioni::*action;
    const char* name;
    const char* text;  // UTF-8
    QKeySequence shortcut;
    void (PictureController::*command)() const;
  };
  const ActionRow rows[] = {
      {&TfrmFunzioni::actCopiaImmagine, "actCopiaImmagine", "Copia immagine",
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &PictureController::Copy},
      {&TfrmFunzioni::actSalvaImmagine, "actSalvaImmagine", "Salva immagine…",
       QKeySequence(Qt::CTRL | Qt::Key_S), &PictureController::AskAndSave},
      {&TfrmFunzioni::actStampa, "actStampa", "Stampa…", QKeySequence(Qt::CTRL | Qt::Key_P),
       &PictureController::AskAndPrint},
  };
  pntPianoCartesiano->setContextMenuPolicy(Qt::ActionsContextMenu);
  const PictureController* pictures = pictures_.get();
  for (const ActionRow& row : rows) {
    this->*row.action = AddCommand(row.name, row.text, {row.shortcut},
                                   [pictures, command = row.command] { (pictures->*command)(); });
    pntPianoCartesiano->addAction(this->*row.action);
  }
  // The worksheet takes more than the picture, so it stands before the
  // picture's own commands, which end the menu; no key of its own.
  actEsportaScheda = AddCommand("actEsportaScheda", "Esporta scheda…", {},
                                [pictures] { pictures->AskAndExportSheet(); });
  pntPianoCartesiano->insertAction(actCopiaImmagine, actEsportaScheda);
}

QAction* TfrmFunzioni::AddCommand(const char* name, const char* text,
                                  const QList<QKeySequence>& keys, std::function<void()> run) {
  auto* action = new QAction(QString::fromUtf8(text), this);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);  // anywhere in the window
  action->setEnabled(false);                       // nothing drawn yet
  connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
    RunCommand(this, [this, &run] {
      ShowPendingView();
      run();
    });
  });
  addAction(action);
  return action;
}

void TfrmFunzioni::ConnectButton(QPushButton* button, void (TfrmFunzioni::*handler)()) {
  connect(button, &QPushButton::clicked, this, [this, handler] {
    RunCommand(this, [this, handler] {
      // The plot area shows what the handler drew, also when an error stops
      // it half way (before the error box opens).
      struct Refresh {
        TfrmFunzioni* window;
        ~Refresh() { window->AfterCommand(); }
      } refresh{this};
      ShowPendingView();
      (this->*handler)();
    });
  });
}

void TfrmFunzioni::AfterCommand() {
  pntPianoCartesiano->update();
  const bool drawn = !session_->Canvas().Drawing().Empty();
  for (QAction* action : {actCopiaImmagine, actSalvaImmagine, actStampa, actEsportaScheda})
    action->setEnabled(drawn);
  actStudio->setEnabled(session_->PlaneDrawn());
  actAscolta->setEnabled(!session_->Curves().empty());
  views_->UpdateActions();
  tabPannello->ShowCurves(*session_);
  readout_->Refresh();  // the range or the formula may have changed
  verdict_->ShowWhetherModified();
  actEsploraCurva->setEnabled(session_->PlaneDrawn() && !session_->Curves().empty());
  trace_->FollowCommand();
  accessible_->DescribePlot();
}

void TfrmFunzioni::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The window has no font or palette of its own: a change of its is the
  // application's, that is the desktop's.
  // Nothing follows before the controls beyond the 37 are made: they are
  // made in the desktop's look.
  if (look_ != nullptr &&
      (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange))
    look_->FollowLater();
}

QColor TfrmFunzioni::WindowColour() const { return content_->palette().color(QPalette::Window); }

void TfrmFunzioni::FormCreate() {
  // The picture starts as the window's colour; the plane's brush is white.
  session_ = std::make_unique<plot::Session>(
      plot::PlaneGeometryFor(pntPianoCartesiano->width(), pntPianoCartesiano->height()),
      WindowColour().rgb());
  pntPianoCartesiano->ShowCanvas(&session_->Canvas());
  navigator_ = std::make_unique<plot::Navigator>(session_->Geometry());
}

void TfrmFunzioni::btnInserisciFnClick() {
  verdict_->Judged(session_->Check(FieldText(txtFunzione)));
}

void TfrmFunzioni::btnInserisciXYClick() {
  const plot::RangeTexts texts{FieldText(txtAsseXmax), FieldText(txtAsseXmin),
                               FieldText(txtAsseYmax), FieldText(txtSpostamentoY)};
  session_->EnterRange(texts, platform::DecimalSeparator());
  // A view like any other, and the one "Intervallo inserito" comes back to.
  navigator_->RangeEntered(texts);
  StudyFollowsView();
}

void TfrmFunzioni::btnAssiClick() {
  study_->Dismiss();
  session_->DrawAxes(platform::DecimalSeparator());
}

void TfrmFunzioni::btnCancellaClick() {
  // The area shows the window's colour at once, as a repaint by the system
  // leaves it, before the plane is drawn again.
  study_->Dismiss();
  session_->Clear(WindowColour().rgb(), platform::DecimalSeparator(),
                  [this] { pntPianoCartesiano->repaint(); });
  SetFocus(txtAsseXmax);
}

void TfrmFunzioni::btnDisegnaClick() { session_->TraceFormula(); }

void TfrmFunzioni::btnEsciClick() {
  // The program's exit waits for no thread: a study's is stopped first.
  // The work is kept first, so the next start can take it up again.
  study_->StopAll();
  works_->Stop();
  works_->Keep();
  Halt(0);
}

void TfrmFunzioni::SaveImageTo(const QString& fileName, platform::PictureFormat format) {
  pictures_->SaveTo(fileName, format);
}

void TfrmFunzioni::ExportSheetTo(const QString& fileName) { pictures_->ExportSheetTo(fileName); }

platform::Canvas TfrmFunzioni::PictureOut() const { return pictures_->Out(); }

}  // namespace utracciax
