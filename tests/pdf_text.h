// The text of a PDF as a reader's tools extract it (pdftotext, from
// poppler-utils), and its page size (pdfinfo): what a worksheet shows,
// checked without trusting our own writer to read it back.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// pdftotext's text of the file, "" when it cannot read it as a PDF.
inline QString PdfText(const QString& file) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                              file, QStringLiteral("-")});
  process.waitForFinished(-1);
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// pdfinfo's "Page size:" line, "" when it cannot read the file.
inline QString PdfPageSize(const QString& file) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {file});
  process.waitForFinished(-1);
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
    if (line.startsWith(QLatin1String("Page size:"))) return line.simplified();
  return {};
}

// Every line of `report` that holds text, its blanks simplified, is in
// `text` (whose blanks are simplified too: pdftotext lays words out by
// their places on the page). Both are compared in compatibility form: the
// font sets "fl" as its ligature, which pdftotext gives as U+FB02.
inline QStringList LinesMissing(const QString& report, const QString& text) {
  const QString flat = text.normalized(QString::NormalizationForm_KC).simplified();
  QStringList missing;
  for (const QString& line : report.normalized(QString::NormalizationForm_KC).split('\n')) {
    const QString wanted = line.simplified();
    if (!wanted.isEmpty() && !flat.contains(wanted)) missing << wanted;
  }
  return missing;
}
