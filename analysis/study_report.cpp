#include "analysis/study_report.h"
#include "whole_line.h"

#include <algorithm>
#include <cmath>

#include "numeric/number_text.h"

namespace analysis {
namespace {

constexpr int kDigits = 10;

// After a point that the proofs did not settle.
const char* Estimate(bool certain) { return certain ? "" : " (stima)"; }

constexpr const char* kUndetermined = "non determinabile a questa risoluzione";

class Writer {
public:
  explicit Writer(char separator) : separator_(separator) {}

  std::string Number(double v) const { return numeric::FloatToStrDigits(v, kDigits, separator_); }
  std::string Span(const Interval& i) const { return Span(i.from, i.to); }
  std::string Span(double from, double to) const {
    return "[" + Number(from) + "; " + Number(to) + "]";
  }
  // y = m·x + q, with the sign of q in front of it.
  std::string Line(double m, double q) const {
    std::string text = "y = ";
    if (m != 0) text += Number(m) + "·x";
    if (q != 0 || m == 0) {
      if (m != 0) text += q < 0 ? " - " : " + ";
      text += Number(m != 0 ? std::fabs(q) : q);
    }
    return text;
  }

  char Separator() const { return separator_; }
  std::string Difference(const PlotDifference& d) const { return PlotDifferenceText(d, separator_); }

  void Heading(const std::string& text) { lines_.push_back({text, std::nullopt, std::nullopt, true}); }
  void Row(const std::string& text) { lines_.push_back({"  " + text, std::nullopt, std::nullopt, false}); }
  void RowAt(const std::string& text, double x, std::optional<double> y) {
    lines_.push_back({"  " + text, x, y, false});
  }
  std::vector<ReportLine> Lines() { return std::move(lines_); }

private:
  char separator_;
  std::vector<ReportLine> lines_;
};

const char* ExtremumKind(Extremum::Kind kind) {
  switch (kind) {
    case Extremum::Kind::Smooth: return "";
    case Extremum::Kind::Corner: return " (punto angoloso)";
    case Extremum::Kind::Flat: return " (tratto costante)";
    case Extremum::Kind::End: return " (estremo)";
  }
  return "";
}

const char* Side(VerticalAsymptote::Side side) {
  switch (side) {
    case VerticalAsymptote::Side::Left: return "da sinistra";
    case VerticalAsymptote::Side::Right: return "da destra";
    case VerticalAsymptote::Side::Both: return "da sinistra e da destra";
  }
  return "";
}

void WriteDomain(const Study& s, Writer& w) {
  w.Heading("Dominio");
  if (s.wholeLine) {
    // The first line is the domain over the real line, as a teacher writes it.
    const std::vector<std::string> lines = WholeLineLines(*s.wholeLine, w.Separator());
    std::string domain = lines.empty() ? std::string() : lines.front();
    const std::string prefix = "Dominio: ";
    if (domain.compare(0, prefix.size(), prefix) == 0) domain = domain.substr(prefix.size());
    if (!domain.empty()) w.Row("su ℝ: " + domain);
    w.Row("nell'intervallo:");
  }
  if (s.domain.empty()) w.Row("vuoto: la formula non dà valori nell'intervallo");
  for (const Interval& i : s.domain) w.Row(w.Span(i));
  for (const Interval& g : s.gaps) w.Row("escluso " + w.Span(g));
}

void WriteParity(const Study& s, Writer& w) {
  w.Heading("Parità");
  const std::string points = std::to_string(s.parityPoints);
  if (s.parityPoints == 0) {
    w.Row(s.xmin < 0 && s.xmax > 0 ? "né pari né dispari: il dominio non è simmetrico"
                                   : "non verificabile: l'intervallo non contiene x e -x");
  } else if (s.parity == Parity::Even) {
    w.Row("pari (verificata in " + points + " punti)");
  } else if (s.parity == Parity::Odd) {
    w.Row("dispari (verificata in " + points + " punti)");
  } else {
    w.Row("né pari né dispari (" + points + " punti confrontati)");
  }
}

void WriteIntersections(const Study& s, Writer& w) {
  w.Heading("Intersezioni con gli assi");
  if (s.yIntercept)
    w.RowAt("asse y: f(0) = " + w.Number(*s.yIntercept), 0, *s.yIntercept);
  else if (s.xmin <= 0 && s.xmax >= 0)
    w.Row("asse y: nessuna, 0 è fuori dal dominio");
  else
    w.Row("asse y: nessuna nell'intervallo");
  if (s.zerosUndetermined)
    w.Row(std::string("asse x: ") + kUndetermined);
  else if (s.zeros.empty())
    w.Row("asse x: nessuno zero");
  for (const Zero& z : s.zeros) {
    switch (z.kind) {
      case Zero::Kind::Crossing:
        w.RowAt("zero in x = " + w.Number(z.x) + " (attraversa l'asse)" + Estimate(z.certain), z.x, 0.0);
        break;
      case Zero::Kind::Touch:
        w.RowAt("zero in x = " + w.Number(z.x) + " (tocca l'asse)" + Estimate(z.certain), z.x, 0.0);
        break;
      case Zero::Kind::Interval:
        w.RowAt("f(x) = 0 in " + w.Span(z.x, z.to) + Estimate(z.certain), z.x, 0.0);
        break;
    }
  }
}

void WriteSign(const Study& s, Writer& w) {
  w.Heading("Segno");
  if (s.zerosUndetermined)
    w.Row(kUndetermined);
  else if (s.sign.empty())
    w.Row("nessun valore");
  for (const SignInterval& i : s.sign) {
    const char* relation = i.sign > 0 ? "f(x) > 0 in " : i.sign < 0 ? "f(x) < 0 in " : "f(x) = 0 in ";
    w.Row(relation + w.Span(i.from, i.to));
  }
}

// The limits at the ends of the natural domain and the asymptotes, over the
// whole real line.
void WriteLimits(const Study& s, Writer& w) {
  if (!s.wholeLine) return;
  const std::vector<std::string> lines = WholeLineLines(*s.wholeLine, w.Separator());
  w.Heading("Limiti e asintoti");
  for (std::size_t i = 1; i < lines.size(); ++i) w.Row(lines[i]);
}

void WriteDiscontinuities(const Study& s, Writer& w) {
  w.Heading(s.wholeLine ? "Discontinuità nell'intervallo" : "Asintoti e discontinuità");
  for (const VerticalAsymptote& a : s.verticalAsymptotes)
    w.RowAt("asintoto verticale x = " + w.Number(a.x) + Estimate(a.certain) + ", " + Side(a.side),
            a.x, std::nullopt);
  for (const Jump& j : s.jumps)
    w.RowAt("salto in x = " + w.Number(j.x) + ": f vale " + w.Number(j.left) + " a sinistra, " +
                w.Number(j.right) + " a destra",
            j.x, std::nullopt);
  for (const Removable& r : s.removable)
    w.RowAt("discontinuità eliminabile in x = " + w.Number(r.x) + ", limite " + w.Number(r.limit),
            r.x, r.limit);
  if (s.verticalAsymptotes.empty() && s.jumps.empty() && s.removable.empty())
    w.Row("nessun asintoto verticale, nessuna discontinuità");
  // The behaviour at ±∞ is told with the limits, over the whole real line;
  // the view's own estimate stands only where that could not be worked out.
  if (s.wholeLine) return;
  for (const int side : {-1, 1}) {
    const char* where = side < 0 ? "a -∞: " : "a +∞: ";
    bool found = false;
    for (const AtInfinity& a : s.atInfinity) {
      if (a.side != side) continue;
      found = true;
      const char* kind = a.kind == AtInfinity::Kind::Horizontal ? "asintoto orizzontale "
                                                                 : "asintoto obliquo ";
      w.Row(std::string(where) + kind + w.Line(a.m, a.q) + " (stima)");
    }
    if (!found) w.Row(std::string(where) + "nessun asintoto stimato");
  }
}

// Rows in the order of x, whatever list they come from.
struct Row {
  double x;
  std::string text;
  std::optional<double> at;
  std::optional<double> y;
};

void WriteRows(std::vector<Row> rows, Writer& w) {
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.x < b.x; });
  for (Row& r : rows) {
    if (r.at)
      w.RowAt(r.text, *r.at, r.y);
    else
      w.Row(r.text);
  }
}

void AddStretches(const std::vector<Interval>& list, const char* name, std::vector<Row>& rows,
                  const Writer& w) {
  for (const Interval& i : list) rows.push_back({i.from, std::string(name) + w.Span(i), {}, {}});
}

void AddExtrema(const std::vector<Extremum>& list, const char* name, std::vector<Row>& rows,
                const Writer& w) {
  for (const Extremum& e : list)
    rows.push_back({e.x,
                    std::string(name) + " in x = " + w.Number(e.x) + ": f(x) = " + w.Number(e.y) +
                        ExtremumKind(e.kind) + Estimate(e.certain),
                    e.x, e.y});
}

void WriteAbsolute(const Study& s, const AbsoluteExtremum& a, const char* name,
                   const char* unbounded, Writer& w) {
  switch (a.kind) {
    case AbsoluteExtremum::Kind::Attained:
      // At an end of the view it is the greatest (least) value seen, not a
      // relative extremum: the curve goes on beyond it.
      w.RowAt(std::string(name) + ": f(x) = " + w.Number(a.y) + " in x = " + w.Number(a.x) +
                  (a.x == s.xmin || a.x == s.xmax ? " (all'estremo dell'intervallo)" : ""),
              a.x, a.y);
      break;
    case AbsoluteExtremum::Kind::Unbounded:
      w.Row(std::string(name) + ": nessuno, " + unbounded);
      break;
    case AbsoluteExtremum::Kind::None:
      break;
  }
}

void WriteMonotony(const Study& s, Writer& w) {
  w.Heading("Crescenza, massimi e minimi");
  // Only f′ whose signs placed the extrema; one written apart, of a long
  // formula, is for the reader's panel or the JSON, not for the report.
  if (s.derivativeSource == DerivativeSource::Study) w.Row("f′(x) = " + s.derivative);
  std::vector<Row> stretches;
  AddStretches(s.increasing, "crescente in ", stretches, w);
  AddStretches(s.decreasing, "decrescente in ", stretches, w);
  WriteRows(stretches, w);
  std::vector<Row> extrema;
  AddExtrema(s.maxima, "massimo relativo", extrema, w);
  AddExtrema(s.minima, "minimo relativo", extrema, w);
  WriteRows(extrema, w);
  if (s.extremaUndetermined)
    w.Row(std::string("massimi e minimi: ") + kUndetermined);
  else if (s.maxima.empty() && s.minima.empty())
    w.Row("nessun massimo o minimo relativo");
  WriteAbsolute(s, s.absoluteMax, "massimo assoluto", "f non è limitata superiormente", w);
  WriteAbsolute(s, s.absoluteMin, "minimo assoluto", "f non è limitata inferiormente", w);
}

void WriteConcavity(const Study& s, Writer& w) {
  w.Heading("Concavità e flessi");
  if (s.secondDerivativeSource == DerivativeSource::Study)
    w.Row("f″(x) = " + s.secondDerivative);
  std::vector<Row> stretches;
  AddStretches(s.concaveUp, "concavità verso l'alto in ", stretches, w);
  AddStretches(s.concaveDown, "concavità verso il basso in ", stretches, w);
  WriteRows(stretches, w);
  for (const Inflection& f : s.inflections) {
    const char* kind = f.kind == Inflection::Kind::Horizontal ? "flesso a tangente orizzontale"
                                                              : "flesso obliquo";
    w.RowAt(std::string(kind) + " in x = " + w.Number(f.x) + ": f(x) = " + w.Number(f.y) +
                Estimate(f.certain),
            f.x, f.y);
  }
  if (s.inflectionsUndetermined)
    w.Row(std::string("flessi: ") + kUndetermined);
  else if (s.inflections.empty())
    w.Row("nessun flesso");
}

}  // namespace

// Where the picture differs from the function, stretch by stretch; the only
// place of the report that speaks of the program's own limits.
void WritePlotDifferences(const Study& s, Writer& w) {
  w.Heading("Il grafico e la funzione");
  if (s.plotDiffers.empty()) {
    w.Row("nell'intervallo il grafico mostra la funzione");
    return;
  }
  for (const PlotDifference& d : s.plotDiffers) w.Row(w.Difference(d));
}

std::vector<ReportLine> StudyReport(const Study& study, char decimalSeparator) {
  Writer w(decimalSeparator);
  w.Heading("Studio di f(x) = " + study.formula + " in " + w.Span(study.xmin, study.xmax));
  switch (study.outcome) {
    case StudyOutcome::Complete:
      break;
    case StudyOutcome::Rejected:
      w.Row("formula non accettata: nessuno studio");
      return w.Lines();
    case StudyOutcome::Cancelled:
      w.Row("studio annullato");
      return w.Lines();
    case StudyOutcome::OutOfEvaluations:
      w.Row("studio interrotto dopo " + std::to_string(study.evaluations) + " valutazioni");
      return w.Lines();
    case StudyOutcome::OutOfTime:
      w.Row("studio interrotto: la formula chiede più tempo di quello concesso");
      return w.Lines();
  }
  WriteDomain(study, w);
  WriteParity(study, w);
  WriteIntersections(study, w);
  WriteSign(study, w);
  WriteLimits(study, w);
  WriteDiscontinuities(study, w);
  WriteMonotony(study, w);
  WriteConcavity(study, w);
  WritePlotDifferences(study, w);
  return w.Lines();
}

std::string StudyReportText(const Study& study, char decimalSeparator) {
  std::string text;
  for (const ReportLine& line : StudyReport(study, decimalSeparator)) {
    text += line.text;
    text += '\n';
  }
  return text;
}

}  // namespace analysis
