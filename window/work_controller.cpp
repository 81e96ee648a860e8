/*
 * Moves the user's work between the window and its files. Saving gathers session, views and fields
 * into one plain value and writes it at once; opening hands a request to the loader's thread and
 * returns, and the result comes back later, on the window's thread, to ShowOpened. Both successful
 * paths end by putting the file at the head of the recent list, which lives in the settings and
 * from which the submenu is rebuilt. The session is reached through the window's own pointer,
 * because adopting a work replaces it.
 */
#include "work_controller.h"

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
#include <exception>

#include "platform/locale_separator.h"
#include "readout.h"
#include "settings.h"
#include "window/error_box.h"
#include "window/frm_funzioni.h"
#include "work_loader.h"

namespace utracciax {

namespace {

const QString kFolderKey = QStringLiteral("lavoro/cartella");
const QString kRecentKey = QStringLiteral("lavoro/recenti");
// With six entries at most, the submenu's numbers stay single digits, so each can be an access
// key.
constexpr int kRecentCount = 6;

QString Filter() { return QStringLiteral("Lavoro di Tracciax (*.tracciax)"); }

// The documents folder serves until Remember has stored a first folder.
QString LastWorkFolder() {
  return WindowSettings()
      .value(kFolderKey, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
      .toString();
}

std::string Utf8(const QLineEdit* field) { return field->text().toStdString(); }

// The length is passed along, so a zero byte inside the text does not cut it short.
void WriteUtf8(QLineEdit* field, const std::string& utf8) {
  field->setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

}  // namespace

// Empty when the system names no folder for application data; Keep and OpenKept then do nothing.
QString KeptWorkFile() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/ultimo.tracciax");
}

QStringList RecentWorks() { return WindowSettings().value(kRecentKey).toStringList(); }

WorkController::WorkController(const std::unique_ptr<plot::Session>& session,
                               const std::unique_ptr<plot::Navigator>& navigator,
                               const Parts& parts, Hooks hooks, QObject* parent)
    : QObject(parent),
      session_(session),
      navigator_(navigator),
      parts_(parts),
      hooks_(std::move(hooks)),
      loader_(new WorkLoader([this](OpenedWork& opened) { ShowOpened(opened); }, this)) {
  // Fills the submenu at once, so the caller must have created the menu before this object.
  ShowRecent();
}

// Rebuilds the whole submenu from the settings; clearing it also deletes the old entries, which
// the menu owns.
void WorkController::ShowRecent() {
  QMenu* menu = parts_.recent;
  menu->clear();
  const QStringList recent = RecentWorks();
  for (int i = 0; i < recent.size(); ++i) {
    const QString fileName = recent[i];
    // "&" in a name would be taken for an access key.
    QString name = QFileInfo(fileName).fileName();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The name goes in last, so a "%1" inside a file name is not taken for a placeholder.
    QAction* entry = menu->addAction(QStringLiteral("&%1  %2").arg(i + 1).arg(name));
    entry->setToolTip(QDir::toNativeSeparators(fileName));
    entry->setStatusTip(QDir::toNativeSeparators(fileName));
    connect(entry, &QAction::triggered, this, [this, fileName] { emit RecentChosen(fileName); });
  }
  menu->menuAction()->setEnabled(!recent.isEmpty());
}

void WorkController::Remember(const QString& fileName) {
  const QString absolute = QFileInfo(fileName).absoluteFilePath();
  // The kept work of "Esci" has its own command.
  if (absolute == KeptWorkFile()) return;
  QSettings settings = WindowSettings();
  QStringList recent = settings.value(kRecentKey).toStringList();
  // Removing before prepending moves a known file up instead of listing it twice: A, B, C with B
  // used again becomes B, A, C.
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kRecentCount) recent.removeLast();
  // Stored before ShowRecent, which reads the list back from the settings.
  settings.setValue(kRecentKey, recent);
  settings.setValue(kFolderKey, QFileInfo(absolute).absolutePath());
  ShowRecent();
}

// The range texts are given by position, so their order here must stay that of the work's range
// fields, or a maximum would be saved as a minimum. The texts are taken as typed, even if never
// entered.
plot::Work WorkController::Current() const {
  plot::Work work = plot::WorkOf(*session_, *navigator_, platform::DecimalSeparator(),
                                 Utf8(parts_.formula),
                                 {Utf8(parts_.xMax), Utf8(parts_.xMin), Utf8(parts_.yMax),
                                  Utf8(parts_.yShift)});
  work.studyMarks = parts_.studyMarks->isChecked();
  return work;
}

void WorkController::AskAndSave() {
  QFileDialog dialog(parts_.window, QStringLiteral("Salva lavoro"), LastWorkFolder());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(Filter());
  dialog.setDefaultSuffix(QLatin1String(plot::kWorkSuffix));
  dialog.selectFile(QStringLiteral("lavoro.tracciax"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveTo(dialog.selectedFiles().constFirst());
}

bool WorkController::SaveTo(const QString& fileName) {
  QString reason;
  if (!plot::WriteWorkFile(fileName, Current(), reason)) {
    ShowErrorText(parts_.window, QStringLiteral("Impossibile salvare il lavoro in «%1»: %2.")
                                     .arg(QDir::toNativeSeparators(fileName), reason));
    return false;
  }
  // Reached only after a successful write, so a failed save leaves the recent list and the folder
  // alone.
  Remember(fileName);
  return true;
}

void WorkController::AskAndOpen() {
  QFileDialog dialog(parts_.window, QStringLiteral("Apri lavoro"), LastWorkFolder());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({Filter(), QStringLiteral("Tutti i file (*)")});
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  Open(dialog.selectedFiles().constFirst());
}

void WorkController::OpenKept() {
  const QString kept = KeptWorkFile();
  if (!kept.isEmpty()) Open(kept);
}

void WorkController::Keep() {
  // Nothing here may hold "Esci" up or stop it: a work that cannot be kept
  // is not kept.
  const QString kept = KeptWorkFile();
  if (kept.isEmpty() || !QDir().mkpath(QFileInfo(kept).absolutePath())) return;
  QString reason;
  plot::WriteWorkFile(kept, Current(), reason);
}

void WorkController::Open(const QString& fileName) {
  WorkRequest request;
  request.fileName = fileName;
  // Everything the thread needs is copied into the request here, so it never touches the window's
  // session.
  request.geometry = session_->Geometry();
  request.background = hooks_.background();
  request.separator = platform::DecimalSeparator();
  request.axesAtOrigin = session_->AxesAtOrigin();
  request.gaps = session_->Gaps();
  // Asked before Start, which makes Loading true. When a second opening overtakes a first, the
  // readout already holds the first one's note, and saving that would bring it back at the end.
  if (!loader_->Loading()) readoutBeforeOpening_ = parts_.readout->text();
  loader_->Start(request);
  parts_.readout->setText(
      QStringLiteral("Apertura del lavoro «%1»…").arg(QFileInfo(fileName).fileName()));
}

bool WorkController::Opening() const { return loader_->Loading(); }

// An end already queued is dropped too: the loader's current id becomes 0, and ids start at 1.
void WorkController::Stop() { loader_->Stop(); }

void WorkController::ShowOpened(OpenedWork& opened) {
  // The note of the opening goes, unless the mouse has said something since.
  if (parts_.readout->text().startsWith(QStringLiteral("Apertura del lavoro")))
    parts_.readout->setText(readoutBeforeOpening_);
  // A refused work has no session, so it must not reach the adopt hook.
  if (!opened.refusal.isEmpty()) {
    ShowErrorText(parts_.window, opened.refusal);
    emit Opened(opened.fileName, false);
    return;
  }
  RunCommand(parts_.window, [this, &opened] {
    // Moves the session out of the opened work; its texts and replay results remain and are read
    // below.
    hooks_.adopt(opened);
    // The fields as they were left, typed into or not.
    const plot::Work& work = opened.work;
    WriteUtf8(parts_.formula, work.formulaField);
    WriteUtf8(parts_.xMax, work.rangeFields.XMax);
    WriteUtf8(parts_.xMin, work.rangeFields.XMin);
    WriteUtf8(parts_.yMax, work.rangeFields.YMax);
    WriteUtf8(parts_.yShift, work.rangeFields.YShift);
    hooks_.afterCommand();
    // A curve that stopped on a run-time error is said once all are drawn,
    // as a view that redraws says it: a box per curve would only repeat it.
    if (opened.replayed.firstError) {
      // The error was carried over from the loader's thread as an exception pointer, whose text
      // can only be reached by throwing it again.
      try {
        std::rethrow_exception(opened.replayed.firstError);
      } catch (const std::exception& error) {
        parts_.readout->setText(RedrawErrorText(error));
      }
    }
    Remember(opened.fileName);
  });
  emit Opened(opened.fileName, true);
}

}  // namespace utracciax
