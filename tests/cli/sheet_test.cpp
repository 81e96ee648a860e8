// sheet: the worksheet PDF from the command line, read back with poppler's
// own tools: it opens, it is A4, and its text holds the formulas and every
// line that study prints for the last one.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "../pdf_text.h"
#include "run_cli.h"

namespace {

TEST(Sheet, HoldsTheFormulasThePictureAndTheStudy) {
  QTemporaryDir dir;
  const QString file = dir.filePath("scheda.pdf");
  const CliRun sheet = RunCli({"sheet", "--separator", ".", "--xmax", "3", "--xmin", "-3",
                               "--ymax", "4", "--colors", "--study", "-o", file.toStdString(),
                               "sin(x)", "x/(x-1)"});
  ASSERT_EQ(sheet.status, 0) << sheet.err;
  EXPECT_EQ(sheet.err, "");
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_TRUE(PdfPageSize(file).contains("(A4)")) << PdfPageSize(file).toStdString();

  const QString text = PdfText(file);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_TRUE(text.contains("sin(x)"));
  EXPECT_TRUE(text.contains("x/(x-1)"));
  // The picture's labels are text too: the vector picture, not an image.
  EXPECT_TRUE(text.contains("-1.8"));
  const CliRun study =
      RunCli({"study", "--separator", ".", "--xmax", "3", "--xmin", "-3", "x/(x-1)"});
  ASSERT_EQ(study.status, 0);
  EXPECT_EQ(LinesMissing(QString::fromUtf8(study.out.c_str()), text), QStringList());
}

TEST(Sheet, WithoutFormulasOrStudy) {
  QTemporaryDir dir;
  const QString file = dir.filePath("vuota.pdf");
  ASSERT_EQ(RunCli({"sheet", "-o", file.toStdString()}).status, 0);
  const QString text = PdfText(file);
  EXPECT_TRUE(text.contains("Scheda"));
  EXPECT_FALSE(text.contains("Dominio"));

  // A formula without --study: no report; a rejected one with it: none
  // either, and a word why.
  const QString plain = dir.filePath("senza.pdf");
  ASSERT_EQ(RunCli({"sheet", "-o", plain.toStdString(), "sqrt(x)"}).status, 0);
  EXPECT_FALSE(PdfText(plain).contains("Dominio"));
  const CliRun rejected = RunCli({"sheet", "--study", "-o", plain.toStdString(), "x^2"});
  EXPECT_EQ(rejected.status, 0);
  EXPECT_NE(rejected.err.find("not studied"), std::string::npos) << rejected.err;
  EXPECT_TRUE(PdfText(plain).contains("x^2"));
}

TEST(Sheet, BadUsage) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"sheet", "X"}, {"sheet", "--format", "png", "-o", "a.pdf"},
        {"sheet", "--study=yes", "-o", "a.pdf"}, {"plot", "--study", "-o", "a.png"}})
    EXPECT_EQ(RunCli(args).status, 64) << args[1];
}

}  // namespace
