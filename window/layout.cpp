#include "layout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <vector>

#include "platform/fonts.h"
#include "window/frm_funzioni.h"
#include "plot/plane.h"

namespace utracciax {

using plot::kRed;
using plot::kSkyBlue;

namespace {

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

}  // namespace

QFont WindowFont() { return Resolve(kWindowFont); }

void SetColour(QWidget* widget, QPalette::ColorRole role, QRgb colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, QColor(colour));
  widget->setPalette(palette);
}

namespace {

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

}  // namespace

void CreateControls(TfrmFunzioni& window, QWidget* content, const ConnectButton& connect) {
  // Labels first: the fields and buttons stand above them.
  for (const LabelRow& row : kLabels) {
    auto* label = new QLabel(QString::fromUtf8(row.caption), content);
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
    window.*row.control = label;
  }

  window.pntPianoCartesiano = new PlotArea(content);
  window.pntPianoCartesiano->setObjectName(QStringLiteral("pntPianoCartesiano"));
  window.pntPianoCartesiano->setGeometry(104, 128, 600, 450);
  window.pntPianoCartesiano->setFont(platform::PlotAreaFont());

  for (const EditRow& row : kEdits) {
    auto* edit = new QLineEdit(QString::fromLatin1(row.text), content);
    edit->setObjectName(QString::fromLatin1(row.name));
    edit->setFont(Resolve(row.font));
    SetColour(edit, QPalette::Base, row.background);
    edit->setGeometry(row.left, row.top, row.width, row.height);
    window.*row.control = edit;
  }

  for (const ButtonRow& row : kButtons) {
    auto* button = new QPushButton(QString::fromLatin1(row.caption), content);
    button->setObjectName(QString::fromLatin1(row.name));
    button->setFont(CaptionFont(Resolve(row.font), button->text(), row.width));
    // No default button: Enter in a field clicks nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(row.left, row.top, row.width, row.height);
    window.*row.control = button;
    connect(button, row.handler);
  }

  const std::vector<QWidget*> order = TabOrder(window);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace utracciax
