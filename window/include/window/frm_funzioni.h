// The main window: the plot area, the formula and range fields, the command
// buttons and the notes, at fixed places; its methods are the handlers of
// the window's creation and of the six buttons. The commands beyond the
// buttons are created and wired here; each family's logic and state live
// in a class of its own (the study, exploring a curve, the views, the
// works, the curve heard, the picture out of the window, the readout, the
// verdict on the formula, the desktop's look, what a screen reader hears),
// and the thin functions below forward to them where they are asked for
// from outside.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QMainWindow>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/canvas.h"
#include "window/curve_panel.h"
#include "platform/picture_files.h"
#include "window/plot_area.h"
#include "plot/session.h"
#include "plot/view.h"
#include "plot/navigator.h"

class QAction;
class QMenu;
class QLabel;
class QTabWidget;

namespace plot {
struct Work;
}

namespace utracciax {
class AccessibleControls;
class DesktopFollower;
class FormulaHelp;
class VerdictController;
class PictureController;
class ReadoutController;
class SoundController;
class StudyController;
class StudyPanel;
class StudyRunner;
class TraceController;
class ViewController;
class WorkController;
struct OpenedWork;
}
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace utracciax {

class TfrmFunzioni : public QMainWindow {
  Q_OBJECT

public:
  explicit TfrmFunzioni(QWidget* parent = nullptr);
  ~TfrmFunzioni() override;

  // The controls, owned by the window.
  PlotArea* pntPianoCartesiano = nullptr;
  QLineEdit* txtFunzione = nullptr;
  QPushButton* btnInserisciFn = nullptr;
  QLineEdit* txtValidita = nullptr;
  QLineEdit* txtAsseXmax = nullptr;
  QLineEdit* txtAsseXmin = nullptr;
  QLineEdit* txtAsseYmax = nullptr;
  QPushButton* btnInserisciXY = nullptr;
  QPushButton* btnDisegna = nullptr;
  QPushButton* btnCancella = nullptr;
  QPushButton* btnEsci = nullptr;
  QLineEdit* txtSpostamentoY = nullptr;
  QPushButton* btnAssi = nullptr;
  QLabel* lblFunzioni = nullptr;
  QLabel* lblFunzioni8 = nullptr;
  QLabel* lblFunzioni16 = nullptr;
  QLabel* lblFunzioni7 = nullptr;
  QLabel* lblFunzione = nullptr;
  QLabel* lblFunzioni1 = nullptr;
  QLabel* lblFunzioni2 = nullptr;
  QLabel* lblFunzioni3 = nullptr;
  QLabel* lblFunzioni4 = nullptr;
  QLabel* lblFunzioni6 = nullptr;
  QLabel* lblFunzioni5 = nullptr;
  QLabel* lblFunzioni9 = nullptr;
  QLabel* lblFunzioni10 = nullptr;
  QLabel* lblValX = nullptr;
  QLabel* lblAsseXmax = nullptr;
  QLabel* lblAsseXmin = nullptr;
  QLabel* lblAsseYmax = nullptr;
  QLabel* lblSpostamento = nullptr;
  QLabel* lblFunzioni15 = nullptr;
  QLabel* lblFunzioni14 = nullptr;
  QLabel* lblFunzioni12 = nullptr;
  QLabel* lblFunzioni13 = nullptr;
  QLabel* lblFunzioni11 = nullptr;
  QLabel* lblNome = nullptr;

  // Beside the 37 controls, on the free space right of the plot area: the
  // readout of the point under the mouse, and where a rejected formula went
  // wrong. Neither takes the focus.
  QLabel* lblLettura = nullptr;
  QLabel* lblErroreFormula = nullptr;
  // "Formula modificata: …" while the formula field holds another text than
  // the one last judged, which is the one "Disegna" draws.
  QLabel* lblFormulaModificata = nullptr;
  // Below them, the hint for a rejected formula and the form probably meant.
  FormulaHelp* formulaHelp = nullptr;

  // Below the readout: a panel of tabs, the legend of the curves with
  // "Curve a colori" ("Curve"), and the study's report ("Studio").
  CurvePanel* tabPannello = nullptr;

  // The view, from the plot area's context menu and from the keyboard
  // anywhere in the window; each enabled where it would change the view.
  QAction* actIngrandisci = nullptr;         // Ctrl++: zoom in about the centre
  QAction* actRiduci = nullptr;              // Ctrl+-: zoom out about the centre
  QAction* actVistaPrecedente = nullptr;     // Alt+Left
  QAction* actVistaSuccessiva = nullptr;     // Alt+Right
  QAction* actIntervalloInserito = nullptr;  // Ctrl+0: the range last entered

  // The picture out of the window, from the plot area's context menu and
  // from the keyboard anywhere in the window; enabled once something has
  // been drawn.
  QAction* actCopiaImmagine = nullptr;  // Ctrl+Shift+C
  QAction* actSalvaImmagine = nullptr;  // Ctrl+S
  QAction* actStampa = nullptr;         // Ctrl+P
  // The worksheet: an A4 PDF of the formulas, the picture and the study
  // shown (plot/worksheet.h). From the context menu only.
  QAction* actEsportaScheda = nullptr;

  // The study of the formula last judged over the current view: the
  // command (Ctrl+T, and in the plot area's context menu once a plane is
  // drawn), and the panel of its report, a tab of the panel below the
  // readout.
  QAction* actStudio = nullptr;
  StudyPanel* pnlStudio = nullptr;

  // Exploring a curve from the keyboard (Ctrl+Shift+T, and "Esplora la
  // curva" in the plot area's context menu once a curve is traced): the
  // plot area takes the focus, Left and Right move a point column by column
  // along the legend's selected curve (else the last one), Page Up and Page
  // Down go to the study's points, Esc leaves. Each point is said on the
  // readout's lines and to a screen reader.
  QAction* actEsploraCurva = nullptr;

  // The work kept in a file (work_file.h), from the plot area's context
  // menu and from the keyboard anywhere in the window: saved, opened, one
  // of the last ones opened or saved again, and the one "Esci" kept.
  QAction* actSalvaLavoro = nullptr;     // Ctrl+Shift+S
  QAction* actApriLavoro = nullptr;      // Ctrl+O
  QMenu* mnuLavoriRecenti = nullptr;     // "Lavori recenti"
  QAction* actRiprendiLavoro = nullptr;  // enabled when "Esci" kept a work

  // "Ascolta la curva" (Ctrl+Shift+L, and in the plot area's context menu):
  // the curve chosen in the legend, or else the last one, heard left to
  // right (plot/audio_trace.h), with a click at each point of the study
  // shown when it is that curve's over this view. Enabled once a curve is
  // drawn. Without an audio device the readout says so.
  QAction* actAscolta = nullptr;

  // The handlers. Each may raise the run time's errors; a button click runs
  // its handler through the error box, so the window stays usable.
  void FormCreate();
  void btnInserisciFnClick();
  void btnInserisciXYClick();
  void btnAssiClick();
  void btnCancellaClick();
  void btnDisegnaClick();
  void btnEsciClick();

  // The work commands (work_controller.h). Writes the work as it stands to `fileName`; a file that cannot be
  // written gets the error box, and nothing else changes.
  bool SaveWorkTo(const QString& fileName);
  // Opens the work in `fileName`: the fields, the plane, the curves, the
  // colours, "Includi i segni dello studio" and the views' history as the
  // file has them, drawn as typing them would draw them. The file is read
  // and drawn away from the window's thread, so the window answers
  // meanwhile and keeps what it shows; the work replaces it in one step
  // when ready, and WorkOpened tells it. A file that cannot be opened gets
  // the error box naming it and what is wrong, and nothing on the screen
  // changes. Opening another work first drops this one.
  void OpenWork(const QString& fileName);
  // A work is being opened.
  bool OpeningWork() const;

  // Exploring a curve from the keyboard (trace_controller.h).
  bool Tracing() const { return pntPianoCartesiano->Tracing(); }

  // The picture commands (picture_controller.h). Writes the picture to
  // `fileName`; a file that cannot be written gets the error box, and
  // nothing else changes.
  void SaveImageTo(const QString& fileName, platform::PictureFormat format);
  // Writes the worksheet to `fileName`, whole or not at all; one that
  // cannot be written gets the error box.
  void ExportSheetTo(const QString& fileName);

  // "Studio di f(x)" (study_controller.h): the formula last judged studied
  // over [X min, X max] on the study's worker thread. Stops the study that runs ("Annulla", Esc).
  void CancelStudy();
  // A new view: the study shown, or running, is made again over the current
  // range; a panel without a study is emptied. Called wherever the range
  // changes.
  void StudyFollowsView();
  // The studies running, cancelled ones included.
  const StudyRunner& Studies() const;

  // The picture that leaves the window (copy, save, print): the plot area's,
  // with the study's marks when "Includi i segni dello studio" is checked.
  platform::Canvas PictureOut() const;

  // "Ascolta la curva" (sound_controller.h). The curve "Ascolta la curva" plays: of Curves(), none without curves.
  std::optional<std::size_t> CurveToHear() const;
  // The sound last made for "Ascolta la curva", played or not: its samples
  // as bytes, interleaved left, right, 16-bit in the machine's order.
  const QByteArray& SoundBytes() const;

  // The view commands (view_controller.h). The wheel's notches and a pan's moves write their view into the fields
  // at once and draw it at the event loop's next turn, once for all that
  // arrived meanwhile; this draws it now. Every other command draws what
  // is pending first.
  void ShowPendingView();

  // The legend's check box of curve `index`: hidden or shown; the plane
  // and the shown curves are drawn again.
  void ShowCurve(int index, bool shown);

  // The views shown, for going back and forth.
  const plot::ViewHistory& History() const { return navigator_->History(); }

  // What the commands work on: the range, the formula last checked, the
  // curves, and the plot area's picture.
  const plot::Session& Session() const { return *session_; }

  // The picture of the plot area (the window's colour until the first plane).
  const platform::Canvas& PlotCanvas() const { return session_->Canvas(); }
  const QImage& PlotImage() const { return session_->Canvas().Image(); }

  // clBtnFace: the colour of the window's face, shown by the plot area
  // before anything is drawn and after it has been erased.
  QColor WindowColour() const;

  // The widget that holds the controls at their places; it scrolls when the
  // window is smaller.
  QWidget* Content() const { return content_; }

signals:
  // The opening of `fileName` has ended: shown, or refused with its box.
  void WorkOpened(const QString& fileName, bool opened);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  // A new font or palette from the desktop is followed (desktop_follower.h).
  void changeEvent(QEvent* event) override;

private:
  void CreateReadout();
  void CreateStudyPanel();
  void CreateStudyAction();
  // "Disegna f′", "Disegna f″": typed, judged and traced as by hand.
  void DrawDerivative(const QString& formula);
  void CreateCurvePanel();
  void CreateTraceAction();
  void CreateViewActions();
  void CreatePictureActions();
  void CreateWorkActions();
  void CreateSoundAction();
  // Takes an opened work's session, views and switches in place of the
  // ones shown, with the verdict on its formula.
  void AdoptWork(OpenedWork& opened);
  // A command beyond the buttons: reached from the keyboard anywhere in the
  // window by `keys` (the first is the one a menu shows), run through the
  // error box as a button's handler is, disabled until a command enables it.
  QAction* AddCommand(const char* name, const char* text, const QList<QKeySequence>& keys,
                      std::function<void()> run);
  void ConnectButton(QPushButton* button, void (TfrmFunzioni::*handler)());
  // After every command: the actions follow the picture, the readout the
  // state.
  void AfterCommand();

  QScrollArea* scroller_ = nullptr;
  QWidget* page_ = nullptr;     // what scrolls: the controls, then the readout
  QWidget* content_ = nullptr;  // the 37 controls at their places
  std::unique_ptr<plot::Session> session_;
  // The readout and the legend's values under the mouse.
  std::unique_ptr<ReadoutController> readout_;
  // Copy, save, print and the worksheet.
  std::unique_ptr<PictureController> pictures_;
  // The verdict on the formula, its fault and "Formula modificata".
  std::unique_ptr<VerdictController> verdict_;

  std::unique_ptr<plot::Navigator> navigator_;
  QLabel* lblTestoTroncato_ = nullptr;  // a text cut to a field's length

  // The command families. They read the session and the navigator through
  // the members above, so an opened work that replaces them is what they
  // see next.
  StudyController* study_ = nullptr;   // the study shown or running, its marks
  TraceController* trace_ = nullptr;   // exploring a curve from the keyboard
  ViewController* views_ = nullptr;    // zoom, pan, history, a view drawn later
  WorkController* works_ = nullptr;    // saved, opened, recent and kept works
  SoundController* sound_ = nullptr;   // the curve heard
  DesktopFollower* look_ = nullptr;    // the desktop's font and colours
  // What a screen reader hears of the controls beyond the 37 and of the
  // plot.
  std::unique_ptr<AccessibleControls> accessible_;
};

// The one main window, set while it exists.
extern TfrmFunzioni* frmFunzioni;

// Where "Esci" keeps the work for "Riprendi il lavoro precedente": in the
// user's data folder (empty when the system has none).
QString KeptWorkFile();
// The works last opened or saved, the latest first.
QStringList RecentWorks();


}  // namespace utracciax
