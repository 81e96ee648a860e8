// The user's work kept in a file: saved and opened through the file dialog,
// the recent ones a submenu away, and the work at "Esci" kept for "Riprendi
// il lavoro precedente". Opening runs on a thread of its own (work_loader.h)
// and the window takes the result in one step; until then the readout says
// it is opening. The window creates the commands and the menu, and wires
// them here.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "plot/navigator.h"
#include "plot/session.h"
#include "plot/work_file.h"

class QLabel;
class QLineEdit;
class QMenu;
class QCheckBox;
class QWidget;

namespace utracciax {

class WorkLoader;
struct OpenedWork;

class WorkController : public QObject {
  Q_OBJECT

public:
  // The window's widgets a work is read from and written back to.
  struct Parts {
    QWidget* window = nullptr;  // the dialogs' and the error box's
    QLineEdit* formula = nullptr;
    QLineEdit* xMax = nullptr;
    QLineEdit* xMin = nullptr;
    QLineEdit* yMax = nullptr;
    QLineEdit* yShift = nullptr;
    QLabel* readout = nullptr;         // "Apertura del lavoro…", a curve's error
    QCheckBox* studyMarks = nullptr;   // "Includi i segni dello studio"
    QMenu* recent = nullptr;           // "Lavori recenti"
  };
  // What only the window does with an opened work.
  struct Hooks {
    // The colour of a plot area before anything is drawn.
    std::function<QRgb()> background;
    // Takes the opened work's session, views and switches in place of its
    // own, with the verdict on its formula; the fields are written after.
    std::function<void(OpenedWork&)> adopt;
    // What follows every command.
    std::function<void()> afterCommand;
  };

  // `session` and `navigator` are the window's, which an opened work
  // replaces: they are read through the pointers each time.
  WorkController(const std::unique_ptr<plot::Session>& session,
                 const std::unique_ptr<plot::Navigator>& navigator, const Parts& parts,
                 Hooks hooks, QObject* parent);

  // "Salva lavoro…", "Apri lavoro…": the file dialog, then SaveTo or Open.
  void AskAndSave();
  void AskAndOpen();
  // "Riprendi il lavoro precedente".
  void OpenKept();
  // Writes the work as it stands to `fileName`; a file that cannot be
  // written gets the error box, and nothing else changes.
  bool SaveTo(const QString& fileName);
  // Starts opening `fileName`, dropping an opening that runs.
  void Open(const QString& fileName);
  bool Opening() const;
  // Drops every opening and waits for their threads.
  void Stop();
  // Writes the work to KeptWorkFile(), if it can; never stops "Esci".
  void Keep();
  // The work as it stands: what "Salva lavoro" and "Esci" write.
  plot::Work Current() const;

signals:
  // One of "Lavori recenti" was chosen.
  void RecentChosen(const QString& fileName);
  // The opening of `fileName` has ended: shown, or refused with its box.
  void Opened(const QString& fileName, bool opened);

private:
  void ShowRecent();
  // `fileName` heads the recent works, and its folder is the dialogs' next.
  void Remember(const QString& fileName);
  // Shows a work opened apart, or its refusal.
  void ShowOpened(OpenedWork& opened);

  const std::unique_ptr<plot::Session>& session_;
  const std::unique_ptr<plot::Navigator>& navigator_;
  Parts parts_;
  Hooks hooks_;
  WorkLoader* loader_ = nullptr;
  // What the readout said before "Apertura del lavoro…", said again after.
  QString readoutBeforeOpening_;
};

}  // namespace utracciax
