#include "frm_funzioni.h"

#include <QAction>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <optional>
#include <vector>

#include "error_box.h"
#include "fcalcd.h"
#include "field_limit.h"
#include "fonts.h"
#include "locale_separator.h"
#include "picture_commands.h"
#include "plane.h"
#include "readout.h"
#include "trace.h"

namespace utracciax {

TfrmFunzioni* frmFunzioni = nullptr;

namespace {

// The window's place and size when restored: outer 1046 x 733 at 186, 139,
// that is a client area of 1038 x 706 inside a frame of 4 pixels and a
// 23-pixel caption.
constexpr int kLeft = 186;
constexpr int kTop = 139;
constexpr int kClientWidth = 1038;
constexpr int kClientHeight = 706;

constexpr QRgb kAqua = qRgb(0, 255, 255);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kMoneyGreen = qRgb(192, 220, 192);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kMaroon = qRgb(128, 0, 0);


// A font of the layout: family as the layout names it, character height in
// pixels.
struct FontChoice {
  const char* family;
  int pixels;
  bool bold;
  bool italic;
};

constexpr FontChoice kWindowFont{"MS Sans Serif", 11, false, false};
constexpr FontChoice kWindowFontBold{"MS Sans Serif", 11, true, false};
constexpr FontChoice kNoteFont{"MS Sans Serif", 13, true, false};
constexpr FontChoice kFunctionListFont{"Arial", 13, true, false};

QFont Resolve(const FontChoice& choice) {
  return platform::LayoutFont(QString::fromLatin1(choice.family), choice.pixels, choice.bold,
                              choice.italic);
}

// Labels size themselves to their text. A colour left out is the system's:
// the window's text colour, the window's face.
struct LabelRow {
  QLabel* TfrmFunzioni::*control;
  const char* name;
  int left, top;
  const char* caption;  // UTF-8 source text
  FontChoice font;
  std::optional<QRgb> textColour;
  std::optional<QRgb> background;
};

// The ownership notice at the foot of the window.
constexpr const char* kOwnershipNotice = "© Tracciax — software libero";

const LabelRow kLabels[] = {
    {&TfrmFunzioni::lblFunzioni, "lblFunzioni", 136, 32,
     "Programma di sviluppo di Funzioni ad una variabile y=f(x)", {"Arial", 19, true, false},
     kRed, {}},
    {&TfrmFunzioni::lblFunzioni8, "lblFunzioni8", 216, 56,
     "con la possibiltà di sovrapposizione di più tracciati ", kNoteFont, kMaroon, {}},
    {&TfrmFunzioni::lblFunzioni16, "lblFunzioni16", 152, 72,
     "(scrivendo in sequenza più funzioni ma mantenendo fisse le coordinate)", kNoteFont, {},
     {}},
    {&TfrmFunzioni::lblFunzioni7, "lblFunzioni7", 720, 96,
     "Oltre alle comuni espressioni algebriche,", {"Arial", 12, false, false}, kBlue, {}},
    {&TfrmFunzioni::lblFunzione, "lblFunzione", 16, 104, "Scrivi la F(x):", kWindowFontBold, {},
     {}},
    {&TfrmFunzioni::lblFunzioni1, "lblFunzioni1", 720, 112,
     "sono implementate le seguenti funzioni:", {"Arial", 13, false, false}, kBlue, {}},
    {&TfrmFunzioni::lblFunzioni2, "lblFunzioni2", 720, 128,
     "sin(x); cos(x); tan(x); sinh(x); cosh(x); tanh(x);", kFunctionListFont, kBlue, {}},
    {&TfrmFunzioni::lblFunzioni3, "lblFunzioni3", 720, 144,
     "ln(x); log(x); log2(x); exp(x); sqr(x); sqrt(x); (x)^(x);", kFunctionListFont, kBlue, {}},
    {&TfrmFunzioni::lblFunzioni4, "lblFunzioni4", 720, 160, "arcsin(x); arccos(x); arctan(x);",
     kFunctionListFont, kBlue, {}},
    {&TfrmFunzioni::lblFunzioni6, "lblFunzioni6", 720, 176,
     "arcsinh(x); arccosh(x); arctanh(x);", kFunctionListFont, kBlue, {}},
    {&TfrmFunzioni::lblFunzioni5, "lblFunzioni5", 720, 192, "e combinazioni di esse,",
     kFunctionListFont, kBlue, {}},
    {&TfrmFunzioni::lblFunzioni9, "lblFunzioni9", 720, 208,
     "nonché la forma (x)^(x) che racchiude ", kNoteFont, kBlue, {}},
    {&TfrmFunzioni::lblFunzioni10, "lblFunzioni10", 720, 224, "tutti gli esponenziali",
     kNoteFont, kBlue, {}},
    {&TfrmFunzioni::lblValX, "lblValX", 16, 200, "Valori di X:", kWindowFont, {}, {}},
    {&TfrmFunzioni::lblAsseXmax, "lblAsseXmax", 16, 216, "Asse X max:", kWindowFont, {}, {}},
    {&TfrmFunzioni::lblAsseXmin, "lblAsseXmin", 16, 256, "Asse X min:", kWindowFont, {}, {}},
    {&TfrmFunzioni::lblAsseYmax, "lblAsseYmax", 16, 296, "Asse Y:", kWindowFont, {}, {}},
    {&TfrmFunzioni::lblSpostamento, "lblSpostamento", 8, 336, "Spostamento Y:", kWindowFont, {},
     {}},
    {&TfrmFunzioni::lblFunzioni15, "lblFunzioni15", 8, 592,
     "PORRE MOLTA ATTENZIONE ALLA SCRITTURA DELLA FUNZIONE!", {"MS Sans Serif", 11, true, true},
     kRed, kYellow},
    {&TfrmFunzioni::lblFunzioni14, "lblFunzioni14", 8, 608,
     "la somma algebrica delle parentesi aperte e chiuse deve essere ZERO", kWindowFontBold, {},
     {}},
    {&TfrmFunzioni::lblFunzioni12, "lblFunzioni12", 8, 624,
     "i decimali nella funzione sono rappresentati dal PUNTO \".\"", kWindowFontBold, {}, {}},
    {&TfrmFunzioni::lblFunzioni13, "lblFunzioni13", 8, 640,
     "i decimali nelle coordinate sono rappresentia dalla VIRGOLA \",\"", kWindowFontBold, {},
     {}},
    // Its colour is the window's face, named all the same.
    {&TfrmFunzioni::lblFunzioni11, "lblFunzioni11", 8, 656,
     "Seguire le operazioni cliccando in sequenza sui tasti dall'alto verso il basso",
     kWindowFontBold, kRed, {}},
    {&TfrmFunzioni::lblNome, "lblNome", 8, 680, kOwnershipNotice,
     {"MS Sans Serif", 11, false, true}, {}, kSkyBlue},
};

struct EditRow {
  QLineEdit* TfrmFunzioni::*control;
  const char* name;
  int left, top, width, height;
  const char* text;
  QRgb background;
  FontChoice font;
};

const EditRow kEdits[] = {
    {&TfrmFunzioni::txtFunzione, "txtFunzione", 104, 96, 601, 27, "", kAqua,
     {"Times New Roman", 16, true, false}},
    {&TfrmFunzioni::txtValidita, "txtValidita", 8, 168, 81, 21, "", kYellow, kWindowFont},
    {&TfrmFunzioni::txtAsseXmax, "txtAsseXmax", 8, 232, 81, 21, "", kMoneyGreen, kWindowFont},
    {&TfrmFunzioni::txtAsseXmin, "txtAsseXmin", 8, 272, 81, 21, "", kMoneyGreen, kWindowFont},
    {&TfrmFunzioni::txtAsseYmax, "txtAsseYmax", 8, 312, 81, 21, "", kMoneyGreen, kWindowFont},
    {&TfrmFunzioni::txtSpostamentoY, "txtSpostamentoY", 8, 352, 81, 21, "0", kMoneyGreen,
     kWindowFont},
};

// "&" marks the access key: Alt with the following letter clicks the button.
struct ButtonRow {
  QPushButton* TfrmFunzioni::*control;
  const char* name;
  int left, top, width, height;
  const char* caption;
  FontChoice font;
  void (TfrmFunzioni::*handler)();
};

const ButtonRow kButtons[] = {
    {&TfrmFunzioni::btnInserisciFn, "btnInserisciFn", 8, 128, 81, 33, "&Inserisci F(x)",
     kWindowFontBold, &TfrmFunzioni::btnInserisciFnClick},
    {&TfrmFunzioni::btnInserisciXY, "btnInserisciXY", 8, 384, 81, 41, "I&nserisci   X , Y",
     kWindowFont, &TfrmFunzioni::btnInserisciXYClick},
    {&TfrmFunzioni::btnDisegna, "btnDisegna", 8, 440, 81, 41, "&Disegna", kWindowFontBold,
     &TfrmFunzioni::btnDisegnaClick},
    {&TfrmFunzioni::btnCancella, "btnCancella", 8, 496, 81, 25, "&Cancella Funz.", kWindowFont,
     &TfrmFunzioni::btnCancellaClick},
    {&TfrmFunzioni::btnEsci, "btnEsci", 8, 536, 81, 41, "&Esci", kWindowFont,
     &TfrmFunzioni::btnEsciClick},
    {&TfrmFunzioni::btnAssi, "btnAssi", 8, 56, 81, 33, "Disegna &Assi", kWindowFont,
     &TfrmFunzioni::btnAssiClick},
};

// The tab order, from the first control, which has the focus at start.
std::vector<QWidget*> TabOrder(const TfrmFunzioni& w) {
  return {w.txtFunzione, w.btnInserisciFn,  w.txtValidita, w.txtAsseXmax,
          w.txtAsseXmin, w.txtAsseYmax,     w.btnInserisciXY, w.btnDisegna,
          w.btnCancella, w.btnEsci,         w.txtSpostamentoY, w.btnAssi};
}

// The installed stand-in for the layout's narrow sans serif may run wider
// than the buttons it was drawn for: such a caption gets a condensed face
// rather than losing its first and last letters at the button's edges.
QFont CaptionFont(QFont font, QString caption, int buttonWidth) {
  constexpr int kEdges = 8;  // the button's frame and a little air
  caption.remove(QLatin1Char('&'));
  for (int stretch = 100; stretch >= 80; stretch -= 5) {
    font.setStretch(stretch);
    if (QFontMetrics(font).horizontalAdvance(caption) <= buttonWidth - kEdges) break;
  }
  return font;
}

void SetColour(QWidget* widget, QPalette::ColorRole role, QRgb colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, QColor(colour));
  widget->setPalette(palette);
}

std::string Latin1(const QLineEdit* field) {
  // A character beyond Latin-1 becomes "?", which no number and no formula
  // accepts.
  return field->text().toLatin1().toStdString();
}

}  // namespace

void SetFocus(QLineEdit* field) {
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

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
  content_->setFont(Resolve(kWindowFont));
  CreateControls();
  // The content is as large as the extent of its controls: a smaller window
  // scrolls it, a larger one leaves the controls where they are.
  const QRect extent = content_->childrenRect();
  content_->setFixedSize(extent.right() + 1, extent.bottom() + 1);
  page_->setFixedSize(content_->size());
  CreateReadout();
  CreatePictureActions();
  scroller_->setWidget(page_);
  setCentralWidget(scroller_);

  resize(kClientWidth, kClientHeight);
  move(kLeft, kTop);
  txtFunzione->setFocus(Qt::OtherFocusReason);

  FormCreate();
}

TfrmFunzioni::~TfrmFunzioni() {
  pntPianoCartesiano->ShowCanvas(nullptr);
  if (frmFunzioni == this) frmFunzioni = nullptr;
}

void TfrmFunzioni::CreateControls() {
  // Labels first: the fields and buttons stand above them.
  for (const LabelRow& row : kLabels) {
    auto* label = new QLabel(QString::fromUtf8(row.caption), content_);
    label->setObjectName(QString::fromLatin1(row.name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(Resolve(row.font));
    if (row.textColour) SetColour(label, QPalette::WindowText, *row.textColour);
    if (row.background) {
      SetColour(label, QPalette::Window, *row.background);
      label->setAutoFillBackground(true);
    }
    label->move(row.left, row.top);
    label->adjustSize();
    this->*row.control = label;
  }

  pntPianoCartesiano = new PlotArea(content_);
  pntPianoCartesiano->setObjectName(QStringLiteral("pntPianoCartesiano"));
  pntPianoCartesiano->setGeometry(104, 128, 600, 450);
  pntPianoCartesiano->setFont(platform::PlotAreaFont());

  for (const EditRow& row : kEdits) {
    auto* edit = new QLineEdit(QString::fromLatin1(row.text), content_);
    edit->setObjectName(QString::fromLatin1(row.name));
    edit->setFont(Resolve(row.font));
    SetColour(edit, QPalette::Base, row.background);
    edit->setGeometry(row.left, row.top, row.width, row.height);
    this->*row.control = edit;
  }

  for (const ButtonRow& row : kButtons) {
    auto* button = new QPushButton(QString::fromLatin1(row.caption), content_);
    button->setObjectName(QString::fromLatin1(row.name));
    button->setFont(CaptionFont(Resolve(row.font), button->text(), row.width));
    // No default button: Enter in a field clicks nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(row.left, row.top, row.width, row.height);
    this->*row.control = button;
    ConnectButton(button, row.handler);
  }

  const std::vector<QWidget*> order = TabOrder(*this);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// The readout and the formula's fault stand in the free space right of the
// plot area, below the list of functions; on the page, not among the
// controls, and out of the tab order.
void TfrmFunzioni::CreateReadout() {
  lblLettura = new QLabel(page_);
  lblLettura->setObjectName(QStringLiteral("lblLettura"));
  lblLettura->setFont(platform::LayoutFont(QStringLiteral("MS Sans Serif"), 13));
  lblLettura->setTextFormat(Qt::PlainText);
  lblLettura->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblLettura->setGeometry(720, 256, 310, 56);

  lblErroreFormula = new QLabel(page_);
  lblErroreFormula->setObjectName(QStringLiteral("lblErroreFormula"));
  lblErroreFormula->setFont(platform::LayoutFont(QStringLiteral("MS Sans Serif"), 13, true));
  SetColour(lblErroreFormula, QPalette::WindowText, kRed);
  lblErroreFormula->setTextFormat(Qt::PlainText);
  lblErroreFormula->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblErroreFormula->setWordWrap(true);
  lblErroreFormula->setGeometry(720, 320, 310, 40);
  // A text cut to a field's length is told below the formula's faults.
  std::vector<QLineEdit*> fields;
  for (const EditRow& row : kEdits) fields.push_back(this->*row.control);
  LimitFieldLengths(fields, lblErroreFormula, QRect(720, 368, 310, 40));

  connect(pntPianoCartesiano, &PlotArea::PointerAt, this, &TfrmFunzioni::ShowReading);
  connect(pntPianoCartesiano, &PlotArea::PointerLeft, this, &TfrmFunzioni::ClearReading);
}

void TfrmFunzioni::CreatePictureActions() {
  struct ActionRow {
    QAction* TfrmFunzioni::*action;
    const char* name;
    const char* text;  // UTF-8
    QKeySequence shortcut;
    void (TfrmFunzioni::*handler)();
  };
  const ActionRow rows[] = {
      {&TfrmFunzioni::actCopiaImmagine, "actCopiaImmagine", "Copia immagine",
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &TfrmFunzioni::actCopiaImmagineTriggered},
      {&TfrmFunzioni::actSalvaImmagine, "actSalvaImmagine", "Salva immagine…",
       QKeySequence(Qt::CTRL | Qt::Key_S), &TfrmFunzioni::actSalvaImmagineTriggered},
      {&TfrmFunzioni::actStampa, "actStampa", "Stampa…", QKeySequence(Qt::CTRL | Qt::Key_P),
       &TfrmFunzioni::actStampaTriggered},
  };
  pntPianoCartesiano->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (const ActionRow& row : rows) {
    auto* action = new QAction(QString::fromUtf8(row.text), this);
    action->setObjectName(QString::fromLatin1(row.name));
    action->setShortcut(row.shortcut);
    action->setShortcutContext(Qt::WindowShortcut);  // anywhere in the window
    action->setEnabled(false);                       // nothing drawn yet
    const auto handler = row.handler;
    connect(action, &QAction::triggered, this, [this, handler] {
      platform::RunCommand(this, [this, handler] { (this->*handler)(); });
    });
    addAction(action);
    pntPianoCartesiano->addAction(action);
    this->*row.action = action;
  }
}

void TfrmFunzioni::ConnectButton(QPushButton* button, void (TfrmFunzioni::*handler)()) {
  connect(button, &QPushButton::clicked, this, [this, handler] {
    platform::RunCommand(this, [this, handler] {
      // The plot area shows what the handler drew, also when an error stops
      // it half way (before the error box opens).
      struct Refresh {
        TfrmFunzioni* window;
        ~Refresh() { window->AfterCommand(); }
      } refresh{this};
      (this->*handler)();
    });
  });
}

void TfrmFunzioni::AfterCommand() {
  pntPianoCartesiano->update();
  const bool drawn = !canvas_->Drawing().Empty();
  for (QAction* action : {actCopiaImmagine, actSalvaImmagine, actStampa})
    action->setEnabled(drawn);
  if (pointer_) ShowReading(*pointer_);  // the range or the formula may have changed
}

QColor TfrmFunzioni::WindowColour() const { return content_->palette().color(QPalette::Window); }

void TfrmFunzioni::FormCreate() {
  ModuleState& m = Module();
  m.PlaneGeometry = PlaneGeometryFor(pntPianoCartesiano->width(), pntPianoCartesiano->height());
  // The picture starts as the window's colour; the plane's brush is white.
  canvas_ = std::make_unique<platform::Canvas>(m.PlaneGeometry.PlotWidth,
                                               m.PlaneGeometry.PlotHeight, WindowColour().rgb());
  canvas_->SetBrushColor(kWhite);
  canvas_->SetFont(platform::PlotAreaFont());
  pntPianoCartesiano->ShowCanvas(canvas_.get());
}

void TfrmFunzioni::btnInserisciFnClick() {
  ModuleState& m = Module();
  m.SyntaxError = 0;
  m.FunctionText = Latin1(txtFunzione);
  const fcalcd::Rejection where = fcalcd::CheckSyntax(m.FunctionText, m.SyntaxError);
  lblErroreFormula->setText(RejectionText(where, txtFunzione->text()));
  if (m.SyntaxError == 1) {
    txtValidita->setText(QStringLiteral("F(x) errata"));
    SetFocus(txtFunzione);
  } else {
    txtValidita->setText(QStringLiteral("F(x) esatta"));
  }
}

void TfrmFunzioni::btnInserisciXYClick() {
  ModuleState& m = Module();
  const char separator = platform::DecimalSeparator();
  const RangeTexts texts{Latin1(txtAsseXmax), Latin1(txtAsseXmin), Latin1(txtAsseYmax),
                         Latin1(txtSpostamentoY)};
  ReadRange(texts, separator, m.PlotRange);
  DrawGrid(*canvas_, m.PlaneGeometry, m.PlotRange, separator);
  planeDrawn_ = true;
}

void TfrmFunzioni::btnAssiClick() {
  const ModuleState& m = Module();
  DrawAxesCommand(*canvas_, m.PlaneGeometry, m.PlotRange, platform::DecimalSeparator());
  planeDrawn_ = true;
}

void TfrmFunzioni::btnCancellaClick() {
  const ModuleState& m = Module();
  // What a repaint by the system does: the area shows the window's colour at
  // once, and the canvas gets back its own font and white brush.
  canvas_->Erase(WindowColour().rgb(), platform::PlotAreaFont(), kWhite);
  pntPianoCartesiano->repaint();
  canvas_->Rectangle(0, 0, m.PlaneGeometry.PlotWidth, m.PlaneGeometry.PlotHeight);
  DrawGrid(*canvas_, m.PlaneGeometry, m.PlotRange, platform::DecimalSeparator());
  planeDrawn_ = true;
  SetFocus(txtAsseXmax);
}

void TfrmFunzioni::btnDisegnaClick() {
  ModuleState& m = Module();
  TraceCurve(*canvas_, m.PlaneGeometry, m.PlotRange, m.Trace);
}

void TfrmFunzioni::btnEsciClick() { platform::Halt(0); }

void TfrmFunzioni::actCopiaImmagineTriggered() { CopyPicture(*canvas_); }

void TfrmFunzioni::actSalvaImmagineTriggered() {
  static const QString kPng = QStringLiteral("Immagine PNG (*.png)");
  static const QString kSvg = QStringLiteral("Immagine SVG, vettoriale (*.svg)");
  if (lastSaveFolder_.isEmpty())
    lastSaveFolder_ = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  // Qt's own dialog, so that it speaks Italian like the rest of the window.
  QFileDialog dialog(this, QStringLiteral("Salva immagine"), lastSaveFolder_);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({kPng, kSvg});
  dialog.setDefaultSuffix(QStringLiteral("png"));
  dialog.selectFile(QStringLiteral("grafico.png"));
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(filter == kSvg ? QStringLiteral("svg") : QStringLiteral("png"));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString fileName = dialog.selectedFiles().constFirst();
  lastSaveFolder_ = dialog.directory().absolutePath();
  // The name's own extension wins; otherwise the filter chosen says.
  const platform::PictureFormat byFilter = dialog.selectedNameFilter() == kSvg
                                               ? platform::PictureFormat::Svg
                                               : platform::PictureFormat::Png;
  SaveImageTo(fileName, platform::FormatOfName(fileName, byFilter));
}

void TfrmFunzioni::SaveImageTo(const QString& fileName, platform::PictureFormat format) {
  QString reason;
  if (!SavePicture(*canvas_, fileName, format, reason))
    platform::ShowErrorText(this, SaveFailedText(fileName, reason));
}

void TfrmFunzioni::actStampaTriggered() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Tracciax"));
  printer.setPageOrientation(QPageLayout::Landscape);  // the plane is wider than tall
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Stampa"));
  if (dialog.exec() != QDialog::Accepted) return;
  QString reason;
  if (!PrintPicture(*canvas_, printer, reason))
    platform::ShowErrorText(this, PrintFailedText(printer, reason));
}

void TfrmFunzioni::ShowReading(QPoint pixel) {
  pointer_ = pixel;
  if (!planeDrawn_) return;
  const ModuleState& m = Module();
  lblLettura->setText(PointReading(pixel.x(), pixel.y(), m.PlaneGeometry, m.PlotRange,
                                   platform::DecimalSeparator()));
}

void TfrmFunzioni::ClearReading() {
  pointer_.reset();
  lblLettura->clear();
}

}  // namespace utracciax
