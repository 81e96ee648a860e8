/*
 * Gives the window's later controls and commands their spoken names and tips, and refreshes the
 * plot area's description. Two tables tie object names to texts; NameLaterControls looks each one
 * up under the window, then lets NameInnerParts name what is still nameless. DescribePlot is
 * separate and meant to be repeated: it gathers the current session, the study's rows and the
 * decimal separator, and hands them to PlotDescription. Nothing here listens for changes, so the
 * caller decides when the description is renewed.
 */
#include "accessible_controls.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>

#include "accessibility.h"
#include "formula_help.h"
#include "platform/locale_separator.h"
#include "study_panel.h"
#include "window/plot_area.h"

namespace utracciax {

namespace {

// A control found by its object name: name and description as heard.
struct AccessibleRow {
  // Must match the control's setObjectName exactly, as "chkColori" does in CurvePanel; a row that
  // matches nothing is skipped without a message.
  const char* objectName;
  // Left empty in kCommands, where it is not read: a command is called by its own text.
  const char* name;         // UTF-8
  // Empty but never null, since its first byte is read to see whether there is a description.
  const char* description;  // UTF-8, may be empty
};

// The order of the rows does not matter, as each is looked up on its own. For the three check
// boxes of CurvePanel the name repeats the one set there, and the row adds the description.
const AccessibleRow kControls[] = {
    {"lblLettura", "Lettura del punto",
     "x, y e f(x) del punto sotto il mouse, o del punto esplorato con la tastiera"},
    {"lblErroreFormula", "Errore nella formula", "Dove il controllo della formula si è fermato"},
    {"lblTestoTroncato", "Avviso sul testo troncato", ""},
    {"lblFormulaModificata", "Formula modificata",
     "Il campo della formula contiene un testo non ancora giudicato"},
    {"formulaHelp", "Aiuto per la formula", ""},
    {"lblSuggerimento", "Suggerimento", "Che cosa correggere nella formula errata"},
    {"lblForseIntendevi", "Forse intendevi", "La formula probabilmente voluta"},
    {"btnUsa", "Usa", "Scrive la formula suggerita nel campo della formula"},
    {"chkColori", "Curve a colori", "Ogni curva in un colore diverso"},
    {"chkAssiOrigine", "Assi nell'origine", "Gli assi passano per x = 0 e y = 0"},
    {"chkCurvaInterrotta", "Curva interrotta dove non è calcolata",
     "Dove f non è calcolata la curva si interrompe invece di andare a zero"},
    {"pnlStudio", "Studio", ""},
    {"lstStudio", "Studio di f(x)",
     "Il rapporto dello studio, una riga per voce; una riga con un punto vi porta la lettura"},
    {"lblDerivata", "Derivata prima", ""},
    {"btnDisegnaDerivata", "Disegna f primo",
     "Scrive la derivata prima nel campo della formula, la giudica e la traccia"},
    {"lblDerivataSeconda", "Derivata seconda", ""},
    {"btnDisegnaDerivataSeconda", "Disegna f secondo",
     "Scrive la derivata seconda nel campo della formula, la giudica e la traccia"},
    {"btnCopiaStudio", "Copia studio", "Copia il rapporto dello studio come testo"},
    {"chkIncludiSegni", "Includi i segni dello studio",
     "Copia immagine, Salva immagine e Stampa includono i segni dello studio"},
    {"barStudio", "Avanzamento dello studio", ""},
    {"btnAnnulla", "Annulla lo studio", "Ferma lo studio in corso (Esc)"},
};

// What each command does, for a screen reader (the menu says its name and
// keys already).
const AccessibleRow kCommands[] = {
    {"actIngrandisci", "", "Ingrandisce la vista attorno al centro"},
    {"actRiduci", "", "Riduce la vista attorno al centro"},
    {"actVistaPrecedente", "", "Torna alla vista precedente"},
    {"actVistaSuccessiva", "", "Va alla vista successiva"},
    {"actIntervalloInserito", "", "Torna all'intervallo inserito con Inserisci X, Y"},
    {"actSalvaLavoro", "", "Salva in un file le curve, i campi e le viste"},
    {"actApriLavoro", "", "Apre un lavoro salvato"},
    {"actLavoriRecenti", "", "Gli ultimi lavori aperti o salvati"},
    {"actRiprendiLavoro", "", "Il lavoro com'era quando Esci ha chiuso il programma"},
    {"actEsploraCurva", "",
     "Percorre la curva con le frecce; Pagina su e giù vanno ai punti dello studio; Esc esce"},
    {"actStudio", "", "Studia la formula giudicata nell'intervallo della vista"},
    {"actAscolta", "",
     "Fa ascoltare la curva scelta nella legenda (o l'ultima) da sinistra a destra: "
     "più acuta dove la curva sale"},
    {"actEsportaScheda", "", "Scrive una scheda PDF con le formule, il grafico e lo studio"},
    {"actCopiaImmagine", "", "Copia il grafico negli appunti"},
    {"actSalvaImmagine", "", "Salva il grafico in un file PNG o SVG"},
    {"actStampa", "", "Stampa il grafico"},
};

}  // namespace

// Keeps a reference to the caller's unique_ptr, not to the session inside it, so that pointer must
// outlive this object. The parts are copied as plain pointers and not owned; no widget is touched
// until a method is called, and by then the pointers that method uses must be set.
AccessibleControls::AccessibleControls(const std::unique_ptr<plot::Session>& session,
                                       const Parts& parts)
    : session_(session), parts_(parts) {}

void AccessibleControls::NameLaterControls() const {
  QWidget* window = parts_.window;
  // The large containers are named by hand, ahead of the tables and NameInnerParts, so that plain
  // widgets inside them have an owner to be named after: an unnamed one directly in the scroller
  // is told as "Riquadro di Finestra di Tracciax".
  window->setAccessibleName(QStringLiteral("Tracciax: grafici di più funzioni"));
  parts_.scroller->setAccessibleName(QStringLiteral("Finestra di Tracciax"));
  parts_.page->setAccessibleName(QStringLiteral("Pagina dei comandi"));
  parts_.content->setAccessibleName(QStringLiteral("Comandi"));
  for (const AccessibleRow& row : kControls) {
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(row.objectName));
    if (!control) continue;
    control->setAccessibleName(QString::fromUtf8(row.name));
    // An empty description leaves the control's present one in place, as for "pnlStudio", so a
    // text set elsewhere is not wiped out.
    if (*row.description) control->setAccessibleDescription(QString::fromUtf8(row.description));
  }
  for (const AccessibleRow& row : kCommands) {
    // Commands are looked up as QAction objects, so they must be children of the window at some
    // depth to be found.
    auto* command = window->findChild<QAction*>(QString::fromLatin1(row.objectName));
    if (!command) continue;
    command->setStatusTip(QString::fromUtf8(row.description));
    // Built from the command's text and not from its old tip, so calling again does not pile up
    // descriptions. The text is taken as it is now; if a command is renamed later, its tip keeps
    // the former name until the next call.
    command->setToolTip(command->text() + QStringLiteral(": ") + QString::fromUtf8(row.description));
  }
  // Has to come last: run earlier, it would give the controls in the table generic names, and
  // their inner parts would inherit those and keep them.
  NameInnerParts(window);
}

void AccessibleControls::DescribePlot() const {
  static const std::vector<analysis::ReportLine> kNoStudy;
  // The study's points are told while its report is shown (and its
  // points marked over the picture).
  const bool marked = parts_.study->HasStudy();
  // With no study the empty list is passed, and PlotDescription then leaves out the sentence about
  // points. The session is dereferenced here, so the pointer must hold one at each call; the
  // separator is also asked for anew each time.
  parts_.plotArea->setAccessibleDescription(
      PlotDescription(*session_, marked ? parts_.study->Lines() : kNoStudy,
                      platform::DecimalSeparator()));
}

}  // namespace utracciax
