#include "analysis/study_report.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <limits>

#include "limits_text.h"
#include "natural_domain.h"
#include "whole_line.h"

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
  // "-5 ≤ x < 1": a stretch with its ends taken or left out, the ends as
  // written; "x = 2" for a single point.
  static std::string Stretch(const std::string& from, const std::string& to, bool fromClosed,
                             bool toClosed) {
    if (from == to) return "x = " + from;
    return from + (fromClosed ? " ≤ " : " < ") + "x" + (toClosed ? " ≤ " : " < ") + to;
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
    case Extremum::Kind::End: return " (estremo del dominio)";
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

// Which points the report's stretches leave out: a point outside the
// domain (a pole, a gap, an open end of the natural domain, TAN's poles),
// and for the sign also a zero of f. The stretches' ends are doubles found
// near such points, hence the slack, but a gap is the failing doubles
// themselves, so a defined end next to one (SQRT(X^(2)-4) at 2) stays in.
class EndsOfStretches {
public:
  explicit EndsOfStretches(const Study& s)
      : s_(s), slack_(1e-9 * (s.xmax - s.xmin)) {
    if (s.wholeLine && s.wholeLine->domain.outcome == NaturalDomain::Found) {
      for (const DomainInterval& i : s.wholeLine->domain.intervals) {
        if (!i.fromClosed && !i.from.Infinite()) openEnds_.push_back(i.from.value);
        if (!i.toClosed && !i.to.Infinite()) openEnds_.push_back(i.to.value);
        for (const LinePoint* end : {&i.from, &i.to})
          if (!end->Infinite()) domainEnds_.push_back(end);
      }
      for (const PeriodicExclusion& p : s.wholeLine->domain.periodic) {
        const double first = LinePoint::Exactly(p.first).value;
        const double period = LinePoint::Exactly(p.period).value;
        if (!(period > 0) || !std::isfinite(first)) continue;
        const double k0 = std::ceil((s.xmin - slack_ - first) / period);
        const double k1 = std::floor((s.xmax + slack_ - first) / period);
        for (double k = k0; k <= k1 && k - k0 < kMostPoles; ++k) openEnds_.push_back(first + k * period);
      }
    }
  }

  bool Outside(double x) const {
    for (const Interval& g : s_.gaps)
      if (x >= g.from && x <= g.to) return true;
    for (const VerticalAsymptote& a : s_.verticalAsymptotes)
      if (std::fabs(x - a.x) <= slack_) return true;
    for (const double e : openEnds_)
      if (std::fabs(x - e) <= slack_) return true;
    return false;
  }

  // x as the stretch's end is written: a domain's end as the domain writes
  // it (1 − √2, and 0 rather than the least double the values reached),
  // any other with 10 digits.
  std::string Text(double x, const Writer& w) const {
    const std::string digits = w.Number(x);
    for (const LinePoint* end : domainEnds_) {
      if (std::fabs(x - end->value) > slack_) continue;
      if (w.Number(end->value) == digits) return digits;
      return end->isExact ? PointText(*end, w.Separator()) : w.Number(end->value);
    }
    return digits;
  }

  // "-5 ≤ x < 1", the ends taken where f is defined there and, when
  // `strict`, not 0. A stretch that stops on the double next to a plain
  // number stops at that number, left out: TRONCA(X) is 0 for 0 ≤ x < 1,
  // and its last double below 1 would be written "1" (and below 0,
  // "-4,940656458E-324").
  std::string Stretch(double from, double to, bool strict, const Writer& w) const {
    const auto taken = [&](double x) { return !Outside(x) && !(strict && Zero(x)); };
    bool fromTaken = taken(from), toTaken = taken(to);
    if (const double below = std::nextafter(from, -HUGE_VAL); from > s_.xmin && Plainer(below, from, w)) {
      from = below + 0.0;  // -0 is written 0
      fromTaken = false;
    }
    if (const double above = std::nextafter(to, HUGE_VAL); to < s_.xmax && Plainer(above, to, w)) {
      to = above + 0.0;
      toTaken = false;
    }
    return Writer::Stretch(Text(from, w), Text(to, w), fromTaken, toTaken);
  }

  // A stretch of zeros has its ends at the doubles; a single zero, found
  // between doubles, is given the slack.
  bool Zero(double x) const {
    return std::any_of(s_.zeros.begin(), s_.zeros.end(), [&](const analysis::Zero& z) {
      if (z.kind == analysis::Zero::Kind::Interval) return x >= z.x && x <= z.to;
      return x >= z.x - slack_ && x <= z.to + slack_;
    });
  }

private:
  // Whether x is the very number its text says (0, 1, -2.5), and y is not
  // or says it with more digits.
  static bool Plainer(double x, double y, const Writer& w) {
    const auto plain = [&](double v, const std::string& text) {
      std::string read = text;
      std::replace(read.begin(), read.end(), w.Separator(), '.');
      return std::strtod(read.c_str(), nullptr) == v;
    };
    const std::string a = w.Number(x + 0.0), b = w.Number(y);
    return plain(x, a) && (!plain(y, b) || a.size() < b.size());
  }

  static constexpr double kMostPoles = 10'000;
  const Study& s_;
  double slack_;
  std::vector<double> openEnds_;
  std::vector<const LinePoint*> domainEnds_;
};

// The natural domain cut to the view [lo, hi], the view's ends taken; the
// poles of TAN-like exclusions inside the view listed one by one when they
// are few.
NaturalDomain DomainInView(const NaturalDomain& d, double lo, double hi) {
  constexpr int kListedPoles = 8;
  NaturalDomain cut;
  cut.certain = d.certain;
  for (const DomainInterval& i : d.intervals) {
    DomainInterval c = i;
    if (i.to.value < lo || i.from.value > hi) continue;
    if (i.from.value < lo || (i.from.value == lo && i.fromClosed)) {
      c.from = LinePoint::Approximately(lo);
      c.fromClosed = true;
    }
    if (i.to.value > hi || (i.to.value == hi && i.toClosed)) {
      c.to = LinePoint::Approximately(hi);
      c.toClosed = true;
    }
    if (c.from.value > c.to.value ||
        (c.from.value == c.to.value && !(c.fromClosed && c.toClosed)))
      continue;
    cut.intervals.push_back(c);
  }
  for (const PeriodicExclusion& p : d.periodic) {
    const double first = LinePoint::Exactly(p.first).value;
    const double period = LinePoint::Exactly(p.period).value;
    const double k0 = std::ceil((lo - first) / period), k1 = std::floor((hi - first) / period);
    if (!(period > 0) || !std::isfinite(first) || k1 - k0 + 1 > kListedPoles) {
      cut.periodic.push_back(p);
      continue;
    }
    for (double k = k0; k <= k1; ++k) {
      const LinePoint pole = LinePoint::Exactly(p.first + GiNaC::numeric(static_cast<long>(k)) * p.period);
      std::vector<DomainInterval> split;
      for (const DomainInterval& i : cut.intervals) {
        if (pole.value < i.from.value || pole.value > i.to.value) {
          split.push_back(i);
          continue;
        }
        DomainInterval left = i, right = i;
        left.to = pole;
        left.toClosed = false;
        right.from = pole;
        right.fromClosed = false;
        if (left.from.value < left.to.value) split.push_back(left);
        if (right.from.value < right.to.value) split.push_back(right);
      }
      cut.intervals = std::move(split);
    }
  }
  return cut;
}

void WriteDomain(const Study& s, const EndsOfStretches& ends, Writer& w) {
  w.Heading("Dominio");
  const bool found = s.wholeLine && s.wholeLine->domain.outcome == NaturalDomain::Found;
  if (s.wholeLine) {
    // The domain over the real line, as a teacher writes it.
    std::string domain = DomainLine(s.wholeLine->domain, w.Separator());
    const std::string prefix = "Dominio: ";
    if (domain.compare(0, prefix.size(), prefix) == 0) domain = domain.substr(prefix.size());
    if (domain == "ℝ") domain = "ogni x reale";
    w.Row("su ℝ: " + domain);
  }
  if (found && s.wholeLine->domain.certain) {
    const NaturalDomain cut = DomainInView(s.wholeLine->domain, s.xmin, s.xmax);
    w.Row("nell'intervallo: " + (cut.intervals.empty()
                                      ? std::string("vuoto, la funzione non ha valori nell'intervallo")
                                      : NaturalDomainText(cut, w.Separator())));
    return;
  }
  // Where the domain could not be worked out over the line: the stretches
  // where the values were found.
  if (s.domain.empty()) {
    w.Row("nell'intervallo: vuoto, la formula non dà valori nell'intervallo");
    return;
  }
  std::string text;
  for (const Interval& i : s.domain) text += (text.empty() ? "" : " ∨ ") + ends.Stretch(i.from, i.to, false, w);
  w.Row("nell'intervallo: " + text + " (stima)");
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

void WriteIntersections(const Study& s, const EndsOfStretches& ends, Writer& w) {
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
        w.RowAt("f(x) = 0 per " + ends.Stretch(z.x, z.to, false, w) + Estimate(z.certain), z.x, 0.0);
        break;
    }
  }
}

void WriteSign(const Study& s, const EndsOfStretches& ends, Writer& w) {
  w.Heading("Segno");
  if (s.zerosUndetermined)
    w.Row(kUndetermined);
  else if (s.sign.empty())
    w.Row("nessun valore");
  for (const SignInterval& i : s.sign) {
    // A strict sign leaves out the zeros at its ends.
    const char* relation = i.sign > 0 ? "f(x) > 0 per " : i.sign < 0 ? "f(x) < 0 per " : "f(x) = 0 per ";
    w.Row(relation + ends.Stretch(i.from, i.to, i.sign != 0, w));
  }
}

// The limits at the ends of the natural domain, over the whole real line,
// then the view's own discontinuities: jumps and removable points.
void WriteLimits(const Study& s, Writer& w) {
  w.Heading("Limiti");
  const bool found = s.wholeLine && s.wholeLine->domain.outcome == NaturalDomain::Found;
  if (!found)
    w.Row("agli estremi del dominio: non determinati, la formula è troppo complessa");
  else
    for (const Limit& l : s.wholeLine->limits) w.Row(LimitLine(l, w.Separator()));
  for (const Jump& j : s.jumps)
    w.RowAt("salto in x = " + w.Number(j.x) + ": f vale " + w.Number(j.left) + " a sinistra, " +
                w.Number(j.right) + " a destra",
            j.x, std::nullopt);
  for (const Removable& r : s.removable)
    w.RowAt("discontinuità eliminabile in x = " + w.Number(r.x) + ", limite " + w.Number(r.limit),
            r.x, r.limit);
  if (s.jumpsUndetermined) w.Row(std::string("salti: ") + kUndetermined);
}

// The asymptotes over the whole real line, then the vertical ones inside
// the view, each at its x.
void WriteAsymptotes(const Study& s, Writer& w) {
  w.Heading("Asintoti");
  const bool found = s.wholeLine && s.wholeLine->domain.outcome == NaturalDomain::Found;
  if (found) {
    for (const Asymptote& a : s.wholeLine->asymptotes) w.Row(AsymptoteLine(a, w.Separator()));
    if (s.wholeLine->asymptotes.empty() && !s.wholeLine->cancelled) w.Row("nessun asintoto");
  }
  for (const VerticalAsymptote& a : s.verticalAsymptotes)
    w.RowAt("nell'intervallo: asintoto verticale x = " + w.Number(a.x) + Estimate(a.certain) + ", " +
                Side(a.side),
            a.x, std::nullopt);
  // The view's own estimate of the behaviour at ±∞ stands only where the
  // whole line could not be worked out.
  if (found) return;
  for (const int side : {-1, 1}) {
    const char* where = side < 0 ? "a -∞: " : "a +∞: ";
    bool any = false;
    for (const AtInfinity& a : s.atInfinity) {
      if (a.side != side) continue;
      any = true;
      const char* kind = a.kind == AtInfinity::Kind::Horizontal ? "asintoto orizzontale "
                                                                 : "asintoto obliquo ";
      w.Row(std::string(where) + kind + w.Line(a.m, a.q) + " (stima)");
    }
    if (!any) w.Row(std::string(where) + "nessun asintoto stimato");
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
                  const EndsOfStretches& ends, const Writer& w) {
  for (const Interval& i : list)
    rows.push_back({i.from, std::string(name) + ends.Stretch(i.from, i.to, false, w), {}, {}});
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
                   const char* unbounded, const char* bound, Writer& w) {
  switch (a.kind) {
    case AbsoluteExtremum::Kind::Attained: {
      // At an end of the view it is the greatest (least) value seen, not a
      // relative extremum: the curve goes on beyond it. A value held at the
      // largest double is past it, not it.
      const auto at = [&](double x) {
        return "x = " + w.Number(x) + (x == s.xmin || x == s.xmax ? " (all'estremo dell'intervallo)" : "");
      };
      std::string text = std::string(name) + ": f(x) " +
                         (std::fabs(a.y) != std::numeric_limits<double>::max() ? "= "
                          : a.y > 0                                             ? "> "
                                                                                : "< ") +
                         w.Number(a.y) + " in " + at(a.x);
      for (const double x : a.alsoAt) text += "; " + at(x);
      w.RowAt(text, a.x, a.y);
      break;
    }
    case AbsoluteExtremum::Kind::Unbounded:
      w.Row(std::string(name) + ": nessuno, " + unbounded);
      break;
    case AbsoluteExtremum::Kind::Approached:
      w.RowAt(std::string(name) + ": nessuno, " + bound + " " + w.Number(a.y) + " per x → " +
                  w.Number(a.x) + ", non raggiunto",
              a.x, a.y);
      break;
    case AbsoluteExtremum::Kind::None:
      break;
  }
}

void WriteMonotony(const Study& s, const EndsOfStretches& ends, Writer& w) {
  w.Heading("Derivata prima");
  // Only f′ whose signs placed the extrema; one written apart, of a long
  // formula, is for the reader's panel or the JSON, not for the report.
  if (s.derivativeSource == DerivativeSource::Study) w.Row("f′(x) = " + s.derivative);
  std::vector<Row> stretches;
  AddStretches(s.increasing, "crescente per ", stretches, ends, w);
  AddStretches(s.decreasing, "decrescente per ", stretches, ends, w);
  WriteRows(stretches, w);
  std::vector<Row> extrema;
  AddExtrema(s.maxima, "massimo relativo", extrema, w);
  AddExtrema(s.minima, "minimo relativo", extrema, w);
  WriteRows(extrema, w);
  if (s.extremaUndetermined)
    w.Row(std::string("massimi e minimi: ") + kUndetermined);
  else if (s.maxima.empty() && s.minima.empty())
    w.Row("nessun massimo o minimo relativo");
  if (s.absoluteUndetermined) w.Row(std::string("massimo e minimo assoluti: ") + kUndetermined);
  WriteAbsolute(s, s.absoluteMax, "massimo assoluto", "f non è limitata superiormente",
                "estremo superiore", w);
  WriteAbsolute(s, s.absoluteMin, "minimo assoluto", "f non è limitata inferiormente",
                "estremo inferiore", w);
}

void WriteConcavity(const Study& s, const EndsOfStretches& ends, Writer& w) {
  w.Heading("Derivata seconda");
  if (s.secondDerivativeSource == DerivativeSource::Study)
    w.Row("f″(x) = " + s.secondDerivative);
  std::vector<Row> stretches;
  AddStretches(s.concaveUp, "concavità verso l'alto per ", stretches, ends, w);
  AddStretches(s.concaveDown, "concavità verso il basso per ", stretches, ends, w);
  WriteRows(stretches, w);
  for (const Inflection& f : s.inflections) {
    const char* kind = f.kind == Inflection::Kind::Horizontal ? "flesso a tangente orizzontale"
                       : f.kind == Inflection::Kind::Vertical     ? "flesso a tangente verticale"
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
  // The points are the view's; the domain, the limits and the asymptotes
  // the whole line's.
  w.Row("punti nell'intervallo " + w.Span(study.xmin, study.xmax) +
        "; dominio, limiti e asintoti su tutto ℝ");
  const EndsOfStretches ends(study);
  WriteDomain(study, ends, w);
  WriteParity(study, w);
  WriteIntersections(study, ends, w);
  WriteSign(study, ends, w);
  WriteLimits(study, w);
  WriteAsymptotes(study, w);
  WriteMonotony(study, ends, w);
  WriteConcavity(study, ends, w);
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
