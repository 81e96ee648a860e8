#include "layout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>
#include <utility>
#include <vector>

#include "platform/fonts.h"
#include "window/frm_funzioni.h"
#include "plot/plane.h"
#include "platform/locale_separator.h"
#include "accessibility.h"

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
  // What a screen reader says for it: the caption as it is meant to be
  // heard, its capitals, spaces and slips of the pen left out.
  const char* accessibleName;
};

// The ownership notice at the foot of the window.
constexpr const char* kOwnershipNotice = "© Tracciax — software libero";

const LabelRow kLabels[] = {
    {&TfrmFunzioni::lblFunzioni, "lblFunzioni", 136, 32,
     "Programma di sviluppo di Funzioni ad una variabile y=f(x)", {"Arial", 19, true, false},
     kRed, {},
     "Programma di sviluppo di funzioni ad una variabile y = f(x)"},
    {&TfrmFunzioni::lblFunzioni8, "lblFunzioni8", 216, 56,
     "con la possibiltà di sovrapposizione di più tracciati ", kNoteFont, kMaroon, {},
     "con la possibilità di sovrapporre più tracciati"},
    {&TfrmFunzioni::lblFunzioni16, "lblFunzioni16", 152, 72,
     "(scrivendo in sequenza più funzioni ma mantenendo fisse le coordinate)", kNoteFont, {},
     {},
     "scrivendo in sequenza più funzioni ma mantenendo fisse le coordinate"},
    {&TfrmFunzioni::lblFunzioni7, "lblFunzioni7", 720, 96,
     "Oltre alle comuni espressioni algebriche,", {"Arial", 12, false, false}, kBlue, {},
     "Oltre alle comuni espressioni algebriche,"},
    {&TfrmFunzioni::lblFunzione, "lblFunzione", 16, 104, "Scrivi la F(x):", kWindowFontBold, {},
     {},
     "Scrivi la F(x):"},
    {&TfrmFunzioni::lblFunzioni1, "lblFunzioni1", 720, 112,
     "sono implementate le seguenti funzioni:", {"Arial", 13, false, false}, kBlue, {},
     "sono implementate le seguenti funzioni:"},
    {&TfrmFunzioni::lblFunzioni2, "lblFunzioni2", 720, 128,
     "sin(x); cos(x); tan(x); sinh(x); cosh(x); tanh(x);", kFunctionListFont, kBlue, {},
     "sin(x); cos(x); tan(x); sinh(x); cosh(x); tanh(x);"},
    {&TfrmFunzioni::lblFunzioni3, "lblFunzioni3", 720, 144,
     "ln(x); log(x); log2(x); exp(x); sqr(x); sqrt(x); (x)^(x);", kFunctionListFont, kBlue, {},
     "ln(x); log(x); log2(x); exp(x); sqr(x); sqrt(x); (x)^(x);"},
    {&TfrmFunzioni::lblFunzioni4, "lblFunzioni4", 720, 160, "arcsin(x); arccos(x); arctan(x);",
     kFunctionListFont, kBlue, {},
     "arcsin(x); arccos(x); arctan(x);"},
    {&TfrmFunzioni::lblFunzioni6, "lblFunzioni6", 720, 176,
     "arcsinh(x); arccosh(x); arctanh(x);", kFunctionListFont, kBlue, {},
     "arcsinh(x); arccosh(x); arctanh(x);"},
    {&TfrmFunzioni::lblFunzioni5, "lblFunzioni5", 720, 192, "e combinazioni di esse,",
     kFunctionListFont, kBlue, {},
     "e combinazioni di esse,"},
    {&TfrmFunzioni::lblFunzioni9, "lblFunzioni9", 720, 208,
     "nonché la forma (x)^(x) che racchiude ", kNoteFont, kBlue, {},
     "nonché la forma (x)^(x) che racchiude"},
    {&TfrmFunzioni::lblFunzioni10, "lblFunzioni10", 720, 224, "tutti gli esponenziali",
     kNoteFont, kBlue, {},
     "tutti gli esponenziali"},
    {&TfrmFunzioni::lblValX, "lblValX", 16, 200, "Valori di X:", kWindowFont, {}, {},
     "Valori di X:"},
    {&TfrmFunzioni::lblAsseXmax, "lblAsseXmax", 16, 216, "Asse X max:", kWindowFont, {}, {},
     "Asse X max:"},
    {&TfrmFunzioni::lblAsseXmin, "lblAsseXmin", 16, 256, "Asse X min:", kWindowFont, {}, {},
     "Asse X min:"},
    {&TfrmFunzioni::lblAsseYmax, "lblAsseYmax", 16, 296, "Asse Y:", kWindowFont, {}, {},
     "Asse Y:"},
    {&TfrmFunzioni::lblSpostamento, "lblSpostamento", 8, 336, "Spostamento Y:", kWindowFont, {},
     {},
     "Spostamento Y:"},
    {&TfrmFunzioni::lblFunzioni15, "lblFunzioni15", 8, 592,
     "PORRE MOLTA ATTENZIONE ALLA SCRITTURA DELLA FUNZIONE!", {"MS Sans Serif", 11, true, true},
     kRed, kYellow,
     "Porre molta attenzione alla scrittura della funzione!"},
    {&TfrmFunzioni::lblFunzioni14, "lblFunzioni14", 8, 608,
     "la somma algebrica delle parentesi aperte e chiuse deve essere ZERO", kWindowFontBold, {},
     {},
     "La somma algebrica delle parentesi aperte e chiuse deve essere zero"},
    {&TfrmFunzioni::lblFunzioni12, "lblFunzioni12", 8, 624,
     "i decimali nella funzione sono rappresentati dal PUNTO \".\"", kWindowFontBold, {}, {},
     "I decimali nella funzione sono rappresentati dal punto"},
    {&TfrmFunzioni::lblFunzioni13, "lblFunzioni13", 8, 640,
     "i decimali nelle coordinate sono rappresentia dalla VIRGOLA \",\"", kWindowFontBold, {},
     {},
     "I decimali nelle coordinate sono rappresentati dalla virgola"},
    // Its colour is the window's face, named all the same.
    {&TfrmFunzioni::lblFunzioni11, "lblFunzioni11", 8, 656,
     "Seguire le operazioni cliccando in sequenza sui tasti dall'alto verso il basso",
     kWindowFontBold, kRed, {},
     "Seguire le operazioni cliccando in sequenza sui tasti dall'alto verso il basso"},
    {&TfrmFunzioni::lblNome, "lblNome", 8, 680, kOwnershipNotice,
     {"MS Sans Serif", 11, false, true}, {}, kSkyBlue,
     "Tracciax, software libero"},
};

struct EditRow {
  QLineEdit* TfrmFunzioni::*control;
  const char* name;
  int left, top, width, height;
  const char* text;
  QRgb background;
  FontChoice font;
  // What a screen reader says for it, and what it is for; "%1" in a range
  // field's description is the locale's decimal separator in words, since
  // nothing on the field itself says which one is read.
  const char* accessibleName;
  const char* accessibleDescription;
};

const EditRow kEdits[] = {
    {&TfrmFunzioni::txtFunzione, "txtFunzione", 104, 96, 601, 27, "", kAqua,
     {"Times New Roman", 16, true, false}, "Formula f(x)",
     "Scrivere la formula in X, per esempio sin(x); poi Inserisci F(x)"},
    {&TfrmFunzioni::txtValidita, "txtValidita", 8, 168, 81, 21, "", kYellow, kWindowFont,
     "Verdetto sulla formula", "Dice se la formula è esatta o errata dopo Inserisci F(x)"},
    {&TfrmFunzioni::txtAsseXmax, "txtAsseXmax", 8, 232, 81, 21, "", kMoneyGreen, kWindowFont,
     "Asse X massimo", "Il valore più grande di x nel piano; i decimali con %1"},
    {&TfrmFunzioni::txtAsseXmin, "txtAsseXmin", 8, 272, 81, 21, "", kMoneyGreen, kWindowFont,
     "Asse X minimo", "Il valore più piccolo di x nel piano; i decimali con %1"},
    {&TfrmFunzioni::txtAsseYmax, "txtAsseYmax", 8, 312, 81, 21, "", kMoneyGreen, kWindowFont,
     "Asse Y", "Il piano va da meno Y a più Y; i decimali con %1"},
    {&TfrmFunzioni::txtSpostamentoY, "txtSpostamentoY", 8, 352, 81, 21, "0", kMoneyGreen,
     kWindowFont, "Spostamento Y",
     "Di quanto la curva sale (o scende, se negativo); i decimali con %1"},
};

// "&" marks the access key: Alt with the following letter clicks the button.
struct ButtonRow {
  QPushButton* TfrmFunzioni::*control;
  const char* name;
  int left, top, width, height;
  const char* caption;
  FontChoice font;
  void (TfrmFunzioni::*handler)();
  // The caption as heard (no "&", no gap the face needed), and what the
  // button does.
  const char* accessibleName;
  const char* accessibleDescription;
};

const ButtonRow kButtons[] = {
    {&TfrmFunzioni::btnInserisciFn, "btnInserisciFn", 8, 128, 81, 33, "&Inserisci F(x)",
     kWindowFontBold, &TfrmFunzioni::btnInserisciFnClick, "Inserisci F(x)",
     "Giudica la formula scritta: il verdetto va nel campo sotto"},
    {&TfrmFunzioni::btnInserisciXY, "btnInserisciXY", 8, 384, 81, 41, "I&nserisci   X , Y",
     kWindowFont, &TfrmFunzioni::btnInserisciXYClick, "Inserisci X, Y",
     "Disegna il piano cartesiano con i valori di X, Y e lo spostamento"},
    {&TfrmFunzioni::btnDisegna, "btnDisegna", 8, 440, 81, 41, "&Disegna", kWindowFontBold,
     &TfrmFunzioni::btnDisegnaClick, "Disegna",
     "Traccia la curva della formula giudicata sul piano"},
    {&TfrmFunzioni::btnCancella, "btnCancella", 8, 496, 81, 25, "&Cancella Funz.", kWindowFont,
     &TfrmFunzioni::btnCancellaClick, "Cancella funzioni",
     "Cancella le curve e ridisegna il piano vuoto"},
    {&TfrmFunzioni::btnEsci, "btnEsci", 8, 536, 81, 41, "&Esci", kWindowFont,
     &TfrmFunzioni::btnEsciClick, "Esci",
     "Chiude il programma"},
    {&TfrmFunzioni::btnAssi, "btnAssi", 8, 56, 81, 33, "Disegna &Assi", kWindowFont,
     &TfrmFunzioni::btnAssiClick, "Disegna assi",
     "Ridisegna il piano vuoto, senza curve"},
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
    label->setAccessibleName(QString::fromUtf8(row.accessibleName));
    window.*row.control = label;
  }

  window.pntPianoCartesiano = new PlotArea(content);
  window.pntPianoCartesiano->setObjectName(QStringLiteral("pntPianoCartesiano"));
  window.pntPianoCartesiano->setGeometry(104, 128, 600, 450);
  window.pntPianoCartesiano->setFont(platform::PlotAreaFont());
  // Its description, what is drawn, is the window's to keep up to date.
  window.pntPianoCartesiano->setAccessibleName(QStringLiteral("Piano cartesiano"));

  for (const EditRow& row : kEdits) {
    auto* edit = new QLineEdit(QString::fromLatin1(row.text), content);
    edit->setObjectName(QString::fromLatin1(row.name));
    edit->setFont(Resolve(row.font));
    SetColour(edit, QPalette::Base, row.background);
    // Its face is its own, light whatever the desktop: so is its text, or a
    // dark or high-contrast desktop's white would vanish on it.
    SetColour(edit, QPalette::Text, qRgb(0, 0, 0));
    edit->setGeometry(row.left, row.top, row.width, row.height);
    edit->setAccessibleName(QString::fromUtf8(row.accessibleName));
    QString description = QString::fromUtf8(row.accessibleDescription);
    if (description.contains(QLatin1String("%1")))
      description = description.arg(SeparatorInWords(platform::DecimalSeparator()));
    edit->setAccessibleDescription(description);
    window.*row.control = edit;
  }
  // The captions that name a field are its labels for a screen reader too;
  // none has an access key, so no key changes.
  for (auto [label, field] : {std::pair{window.lblFunzione, window.txtFunzione},
                              {window.lblAsseXmax, window.txtAsseXmax},
                              {window.lblAsseXmin, window.txtAsseXmin},
                              {window.lblAsseYmax, window.txtAsseYmax},
                              {window.lblSpostamento, window.txtSpostamentoY}})
    label->setBuddy(field);

  for (const ButtonRow& row : kButtons) {
    auto* button = new QPushButton(QString::fromLatin1(row.caption), content);
    button->setObjectName(QString::fromLatin1(row.name));
    button->setFont(CaptionFont(Resolve(row.font), button->text(), row.width));
    // No default button: Enter in a field clicks nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(row.left, row.top, row.width, row.height);
    button->setAccessibleName(QString::fromUtf8(row.accessibleName));
    button->setAccessibleDescription(QString::fromUtf8(row.accessibleDescription));
    window.*row.control = button;
    connect(button, row.handler);
  }

  const std::vector<QWidget*> order = TabOrder(window);
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace utracciax
