// What the window says to a screen reader: the decimal separator and the
// curves' colours in words, the summary of what the plot area shows, the
// names of the parts Qt makes inside the controls, and the events that
// make a change heard. Texts only, from the session's state; nothing is
// drawn.
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/study_report.h"
#include "plot/session.h"

class QWidget;

namespace utracciax {

// "la virgola", "il punto", or the character itself in quotes.
QString SeparatorInWords(char decimalSeparator);

// The Italian name of the colour "Disegna" gives curve `colourIndex`:
// "nero" with colours off, else the palette's (plot/curve_colours.h).
QString ColourName(std::size_t colourIndex, bool colours);

// The plot area's accessible description: the range, each curve in order
// with its number, colour and formula as typed (and whether it is hidden
// or was rejected), then the study's points when they are marked
// (`studyLines`, the report's rows; only those with a point are told).
QString PlotDescription(const plot::Session& session,
                        const std::vector<analysis::ReportLine>& studyLines,
                        char decimalSeparator);

// What kind of point a report's row speaks of, as heard before its
// numbers: "massimo relativo", "zero", "asintoto verticale", "flesso
// obliquo", "intersezione con l'asse y".
QString PointKind(const std::string& rowText);

// A name for every widget under `root` that has none: the parts Qt makes
// inside the controls (scroll bars, viewports, headers, the tab bar and
// its arrows, the pages of a stack) are named after what they are and
// whose they are, so that no nameless object is left in the tree a screen
// reader walks.
void NameInnerParts(QWidget* root);

// Makes a status's new text heard: the field's name carries it, and a
// value change is sent as for any field whose value changes.
void AnnounceStatus(QWidget* status, const QString& name, const QString& text);

}  // namespace utracciax
