// The picture out of the window: copied, saved as PNG and SVG, printed; and
// the window's picture and controls untouched by all of it.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include <cerrno>
#include <cstring>

#include "../file_size_limit.h"
#include "picture_commands.h"
#include "platform/picture_files.h"
#include "whole_pdf.h"
#include "window_driver.h"

namespace {

using platform::PictureFormat;

class PictureOut : public WindowDriver {
protected:
  // sin(x) and x/4 over -10 .. 10 and -2 .. 2.
  void DrawTwoCurves() {
    EnterRange("10", "-10", "2", "0");
    EnterFormula("sin(x)");
    Click(window->btnDisegna);
    EnterFormula("x/4");
    Click(window->btnDisegna);
  }

  const QImage& Raster() const { return window->PlotImage(); }

  QByteArray Read(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Runs `answer` on the modal dialog that `open` brings up, once it is up.
  void WithDialog(const std::function<void()>& open, const std::function<void(QWidget*)>& answer) {
    // The window is active again after the last dialog, as a desktop makes it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    bool answered = false;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      answer(dialog);
      answered = true;
    });
    open();
    EXPECT_TRUE(answered);
  }

  QTemporaryDir folder;
};

TEST_F(PictureOut, ActionsWaitForSomethingDrawn) {
  const QList<QAction*> actions = {window->actCopiaImmagine, window->actSalvaImmagine,
                                   window->actStampa};
  for (QAction* a : actions) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  Click(window->btnInserisciXY);  // nothing typed: the box, no plane
  ASSERT_EQ(boxes.size(), 1u);
  for (QAction* a : actions) EXPECT_FALSE(a->isEnabled());
  Click(window->btnAssi);
  for (QAction* a : actions) EXPECT_TRUE(a->isEnabled());

  // Their texts, keys, and the plot area's context menu.
  EXPECT_EQ(window->actCopiaImmagine->text(), "Copia immagine");
  EXPECT_EQ(window->actSalvaImmagine->text(), QString::fromUtf8("Salva immagine…"));
  EXPECT_EQ(window->actStampa->text(), QString::fromUtf8("Stampa…"));
  EXPECT_EQ(window->actCopiaImmagine->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
  EXPECT_EQ(window->actSalvaImmagine->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(window->actStampa->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
  EXPECT_EQ(window->pntPianoCartesiano->contextMenuPolicy(), Qt::ActionsContextMenu);
  // The menu ends with them, after the view's commands.
  EXPECT_EQ(window->pntPianoCartesiano->actions().mid(window->pntPianoCartesiano->actions().size() - 3),
            actions);
}

TEST_F(PictureOut, CopyPutsTheRasterOnTheClipboard) {
  DrawTwoCurves();
  QApplication::clipboard()->clear();
  // From the keyboard, in a field: the shortcut works anywhere in the window.
  window->txtFunzione->setFocus();
  QTest::keyClick(window->txtFunzione, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
            Raster());
  EXPECT_TRUE(QSvgRenderer(data->data(QStringLiteral("image/svg+xml"))).isValid());
  EXPECT_EQ(window->txtFunzione->text(), "x/4");  // the field took no key
}

TEST_F(PictureOut, SavesThePixelsAsPngAndTheDrawingAsSvg) {
  DrawTwoCurves();
  const QString png = folder.filePath("grafico.png");
  const QString svg = folder.filePath("grafico.svg");
  window->SaveImageTo(png, PictureFormat::Png);
  window->SaveImageTo(svg, PictureFormat::Svg);
  EXPECT_TRUE(boxes.empty());

  QImage saved;
  ASSERT_TRUE(saved.load(png, "PNG"));
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), Raster());

  const QByteArray vector = Read(svg);
  QSvgRenderer renderer(vector);
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 600, 450));
  EXPECT_EQ(vector.count("<polyline"), 2);  // one per curve
  EXPECT_GT(vector.count("<text"), 16);     // the labels, as text
}

// Through the file dialog: the name's extension wins; without one, the
// filter chosen gives the format and the extension.
TEST_F(PictureOut, SaveAsksForAFileAndFollowsTheFilter) {
  DrawTwoCurves();
  struct Case {
    const char* typed;
    int filter;  // 0 PNG, 1 SVG
    const char* written;
    const char* magic;
  };
  const Case cases[] = {
      {"a", 0, "a.png", "\x89PNG"},
      {"b", 1, "b.svg", "<?xml"},
      {"c.svg", 0, "c.svg", "<?xml"},
      {"d.PNG", 1, "d.PNG", "\x89PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WithDialog([&] { QTest::keyClick(window->txtAsseXmax, Qt::Key_S, Qt::ControlModifier); },
               [&](QWidget* w) {
                 auto* dialog = qobject_cast<QFileDialog*>(w);
                 ASSERT_NE(dialog, nullptr);
                 EXPECT_EQ(dialog->windowTitle(), "Salva immagine");
                 dialog->setDirectory(folder.path());
                 // The user picks the filter from the dialog's list.
                 auto* filters = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                 ASSERT_NE(filters, nullptr);
                 while (filters->currentIndex() < c.filter) QTest::keyClick(filters, Qt::Key_Down);
                 while (filters->currentIndex() > c.filter) QTest::keyClick(filters, Qt::Key_Up);
                 ASSERT_EQ(dialog->selectedNameFilter(), dialog->nameFilters().at(c.filter));
                 dialog->selectFile(QString::fromLatin1(c.typed));
                 static_cast<QDialog*>(dialog)->accept();  // as the Save button does
               });
    EXPECT_TRUE(Read(folder.filePath(QString::fromLatin1(c.written))).startsWith(c.magic));
  }
  EXPECT_TRUE(boxes.empty());

  // Cancelled: nothing written.
  const int before = QDir(folder.path()).count();
  WithDialog([&] { window->actSalvaImmagine->trigger(); }, [](QWidget* w) {
    qobject_cast<QDialog*>(w)->reject();
  });
  EXPECT_EQ(QDir(folder.path()).count(), before);
}

TEST_F(PictureOut, FileThatCannotBeWrittenGetsTheBoxAndLeavesNothing) {
  DrawTwoCurves();
  const QImage before = Raster();
  QFile plain(folder.filePath("file"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  const QString paths[] = {
      folder.filePath("missing/grafico.png"),  // no such folder
      folder.filePath("file/grafico.png"),     // a file where a folder should be
      folder.path(),                           // a folder where the file should be
  };
  for (const QString& path : paths) {
    SCOPED_TRACE(path.toStdString());
    boxes.clear();
    window->SaveImageTo(path, PictureFormat::Png);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Impossibile salvare l'immagine in \xc2\xab" + path.toStdString() +
                                 "\xc2\xbb: ",
                             0),
              0u)
        << boxes[0];
  }
  EXPECT_FALSE(QFile::exists(paths[0]));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList{"file"});
  EXPECT_EQ(Raster(), before);

  // An existing picture is replaced whole.
  const QString png = folder.filePath("old.png");
  QFile old(png);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write(QByteArray(100000, 'x'));
  old.close();
  window->SaveImageTo(png, PictureFormat::Png);
  QImage saved;
  ASSERT_TRUE(saved.load(png, "PNG"));
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), Raster());
}

TEST_F(PictureOut, PrintsOnePageToPdf) {
  DrawTwoCurves();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = folder.filePath("grafico.pdf");
  printer.setOutputFileName(pdf);
  ASSERT_TRUE(utracciax::PrintPicture(window->PlotCanvas(), printer));
  const QByteArray bytes = Read(pdf);
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                bytes.count("/Type /Page/") + bytes.count("/Type /Page "),
            1)
      << bytes.left(2000).toStdString();

  // A file that cannot be written: false, nothing left behind.
  QPrinter unwritable(QPrinter::HighResolution);
  unwritable.setOutputFormat(QPrinter::PdfFormat);
  unwritable.setOutputFileName(folder.filePath("missing/grafico.pdf"));
  EXPECT_FALSE(utracciax::PrintPicture(window->PlotCanvas(), unwritable));
}

// Writes that fail part way, under a file size limit of 4 KB as a full
// disk would make them fail: the box names the file and the reason, and the
// old file stays byte for byte as it was, with nothing left beside it.
TEST_F(PictureOut, WritesThatFailPartWayKeepTheOldFile) {
  DrawTwoCurves();
  const QByteArray old(5000, 'o');
  for (const char* name : {"old.png", "old.svg", "old.pdf"}) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
  }
  const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
  {
    const FileSizeLimit limit(4096);
    window->SaveImageTo(folder.filePath("old.png"), PictureFormat::Png);
    window->SaveImageTo(folder.filePath("old.svg"), PictureFormat::Svg);
  }
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& [box, name] : {std::pair{boxes[0], "old.png"}, {boxes[1], "old.svg"}})
    EXPECT_EQ(QString::fromStdString(box),
              utracciax::SaveFailedText(folder.filePath(name), tooLarge));

  // "Stampa" on the PDF printer, as the print dialog leaves it.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder.filePath("old.pdf"));
  QString reason;
  bool printed;
  {
    const FileSizeLimit limit(4096);
    printed = utracciax::PrintPicture(window->PlotCanvas(), printer, reason);
  }
  EXPECT_FALSE(printed);
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_EQ(utracciax::PrintFailedText(printer, reason),
            QString::fromUtf8("Impossibile stampare l'immagine in «%1»: %2.")
                .arg(folder.filePath("old.pdf"), reason));

  for (const char* name : {"old.png", "old.svg", "old.pdf"}) EXPECT_EQ(Read(folder.filePath(name)), old) << name;
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"old.pdf", "old.png", "old.svg"}));

  // Without the limit the same PDF is replaced whole.
  ASSERT_TRUE(utracciax::PrintPicture(window->PlotCanvas(), printer, reason)) << reason.toStdString();
  EXPECT_TRUE(utracciax::IsWholePdf(Read(folder.filePath("old.pdf"))));
}

// A PDF is whole when its end points at its cross-reference table.
TEST(WholePdf, TellsAWholePdfFromOneCutShortOrWithABlockMissing) {
  const QByteArray whole = "%PDF-1.4\n1 0 obj\n<<>>\nendobj\nxref\n0 1\ntrailer\n<<>>\n"
                           "startxref\n29\n%%EOF\n";
  ASSERT_EQ(whole.indexOf("xref"), 29);
  EXPECT_TRUE(utracciax::IsWholePdf(whole));
  EXPECT_FALSE(utracciax::IsWholePdf(whole.left(whole.size() - 8)));
  EXPECT_FALSE(utracciax::IsWholePdf(whole.left(10) + whole.mid(14)));  // 4 bytes missing
  EXPECT_FALSE(utracciax::IsWholePdf(""));
}

TEST_F(PictureOut, PrintAsksWithThePrintDialog) {
  DrawTwoCurves();
  WithDialog([&] { QTest::keyClick(window->txtAsseYmax, Qt::Key_P, Qt::ControlModifier); },
             [](QWidget* w) {
               EXPECT_NE(qobject_cast<QDialog*>(w), nullptr);
               EXPECT_TRUE(w->inherits("QPrintDialog"));
               qobject_cast<QDialog*>(w)->reject();
             });
  EXPECT_TRUE(boxes.empty());
}

// The save dialog opens where the last picture went, with its name and
// format, also after the program has started again; printing to a file
// proposes the same name.
TEST_F(PictureOut, SaveRemembersTheLastFolderAndName) {
  DrawTwoCurves();
  const auto saveAs = [&](const QString& name) {
    WithDialog([&] { window->actSalvaImmagine->trigger(); }, [&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      dialog->setDirectory(folder.path());
      dialog->selectFile(name);
      static_cast<QDialog*>(dialog)->accept();  // as the Save button does
    });
  };
  const auto expectProposed = [&](const QString& name, const QString& filter) {
    WithDialog([&] { window->actSalvaImmagine->trigger(); }, [&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
      auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(field->text(), name);
      EXPECT_EQ(dialog->selectedNameFilter(), filter);
      dialog->reject();
    });
  };
  saveAs(QStringLiteral("seno.svg"));
  expectProposed(QStringLiteral("seno.svg"), QStringLiteral("Immagine SVG, vettoriale (*.svg)"));

  // A new start of the program remembers it too.
  window.reset();
  window = std::make_unique<utracciax::TfrmFunzioni>();
  window->show();
  DrawTwoCurves();
  expectProposed(QStringLiteral("seno.svg"), QStringLiteral("Immagine SVG, vettoriale (*.svg)"));
  WithDialog([&] { window->actStampa->trigger(); }, [](QWidget* w) {
    auto* dialog = qobject_cast<QPrintDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->printer()->docName(), "seno");
    dialog->reject();
  });
  EXPECT_TRUE(boxes.empty());
}

// Nothing of this changes the picture, the plot area on the screen or the
// controls.
TEST_F(PictureOut, PictureAndControlsStayAsTheyWere) {
  DrawTwoCurves();
  const QImage before = Raster();
  const auto children = window->Content()->children();
  window->actCopiaImmagine->trigger();
  window->SaveImageTo(folder.filePath("x.svg"), PictureFormat::Svg);
  window->SaveImageTo(folder.filePath("x.png"), PictureFormat::Png);
  for (int x = 0; x < 600; x += 37) MoveOverPlot(x, x * 3 / 4);
  EnterFormula("sin(x))");  // the rejection's message
  EXPECT_EQ(Raster(), before);
  EXPECT_EQ(window->pntPianoCartesiano->grab().toImage().convertToFormat(QImage::Format_RGB32),
            before);
  EXPECT_EQ(window->Content()->children(), children);
  EXPECT_EQ(window->Content()->children().size(), 37);
  EXPECT_EQ(window->pntPianoCartesiano->mapTo(window.get(), QPoint(0, 0)), QPoint(104, 128));
}

}  // namespace
