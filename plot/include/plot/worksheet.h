// A worksheet: one A4 PDF with what a student hands in, laid out the same
// for the window's "Esporta scheda…" and for tracciax-cli sheet. A title
// (the first formula, or "Scheda"), the formulas each beside its colour,
// the picture as vectors (the drawing list, as "Stampa…" prints it), and
// the study's report when there is one. Made with QPdfWriter, which is Qt
// Gui's: neither front end needs Widgets or the printing module for it.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <vector>

#include "platform/canvas.h"
#include "plot/session.h"

namespace plot {

struct WorksheetFormula {
  QString text;  // as typed
  QRgb colour;   // the colour its curve is drawn in
  bool rejected; // the check rejected it (it is traced all the same)
};

struct Worksheet {
  QString title;
  std::vector<WorksheetFormula> formulas;
  const platform::Drawing* picture = nullptr;
  QString study;  // the report's text, as "Copia studio" copies it; empty for none
};

// The worksheet of a session: its curves in order, shown or hidden (the
// hidden ones are not in the picture, so not on the sheet either), the
// picture, and `study`.
Worksheet WorksheetOf(const Session& session, const QString& study);

// The sheet as PDF bytes: one A4 page, more when the study runs past its
// foot. Empty when the PDF could not be made.
QByteArray WorksheetPdf(const Worksheet& sheet);

}  // namespace plot
