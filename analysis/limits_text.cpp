/*
 * Turns finished results (a natural domain, limits, asymptotes) into Italian report lines and into
 * JSON text; nothing is computed here beyond numeric values of exact expressions. The two outputs
 * share no formatting: the lines go through PointText and NaturalDomainText with the caller's
 * separator, while the JSON writes its numbers through Number, which knows no locale. Each
 * function builds its string from its arguments alone, so they can be called in any order. Both
 * outputs carry certainty along, as a suffix in the lines and as a "certain" field in the JSON.
 */
#include "limits_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace analysis {

namespace {

const char* const kEstimate = " (stima)";

// Empty for None and Unknown, which have no value to show; LimitLine writes its own words for
// those two before it gets here.
std::string ValueText(const LimitValue& v, char separator) {
  switch (v.kind) {
    case LimitValue::Finite: return PointText(v.value, separator);
    case LimitValue::PlusInfinity: return "+∞";
    case LimitValue::MinusInfinity: return "\u2212∞";
    case LimitValue::None:
    case LimitValue::Unknown: break;
  }
  return "";
}

// y = m·x + q as a teacher writes it: "y = x + 1", "y = −2x", "y = 0",
// "y = (π/2)x − 1".
std::string LineText(const LinePoint& slope, const LinePoint& intercept, char separator) {
  std::string text = "y = ";
  const bool noSlope = slope.value == 0, noIntercept = intercept.value == 0;
  if (!noSlope) {
    const std::string m = PointText(slope, separator);
    // A coefficient of exactly 1 or −1 is left out. Others are bracketed when their text holds a
    // space or a slash, so that π/2 gives (π/2)x and cannot be read as π/(2x).
    if (slope.value == 1) text += "x";
    else if (slope.value == -1) text += "\u2212x";
    else text += (m.find_first_of(" /") != std::string::npos ? "(" + m + ")" : m) + "x";
  }
  // A zero intercept is dropped only beside a slope; with both zero it must stay, or the line
  // would end at "y = ".
  if (noSlope || !noIntercept) {
    std::string q = PointText(intercept, separator);
    const std::string minus = "\u2212";
    // The minus sign takes several bytes in UTF-8, so the prefix is compared and cut by its byte
    // length. After a slope, "−1" becomes " − 1" instead of " + −1".
    if (!noSlope && q.compare(0, minus.size(), minus) == 0)
      text += " \u2212 " + q.substr(minus.size());
    else
      text += (noSlope ? "" : " + ") + q;
  }
  return text;
}

std::string Number(double v) {
  // JSON has no number for infinity, so both infinities become quoted strings.
  if (v == HUGE_VAL) return "\"+inf\"";
  if (v == -HUGE_VAL) return "\"-inf\"";
  char text[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same double,
  // always with a point. It adds no terminator, hence the end taken from result.ptr.
  const auto result = std::to_chars(text, text + sizeof text, v);
  return std::string(text, result.ptr);
}

// A JSON string: the texts are UTF-8 and stay so; quotes, backslashes and
// control characters escaped.
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // A control character becomes a space, so line breaks and tabs are not kept. The cast
      // matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and pass
      // for control characters.
      out += ' ';
    } else {
      out += c;
    }
  }
  return out + "\"";
}

double RealOf(const GiNaC::ex& e) {
  const GiNaC::ex v = GiNaC::evalf(e);
  return GiNaC::is_a<GiNaC::numeric>(v) ? GiNaC::ex_to<GiNaC::numeric>(v).to_double() : NAN;
}

const char* Bool(bool b) { return b ? "true" : "false"; }

const char* SideJson(Side side) {
  return side == Side::Left ? "\"-\"" : side == Side::Right ? "\"+\"" : "\"both\"";
}

}  // namespace

std::string DomainLine(const NaturalDomain& domain, char separator) {
  // Without a found domain there is nothing to estimate, so this line never gets the suffix.
  if (domain.outcome != NaturalDomain::Found) return "Dominio: non determinato";
  return "Dominio: " + NaturalDomainText(domain, separator) + (domain.certain ? "" : kEstimate);
}

std::string LimitLine(const Limit& limit, char separator) {
  std::string at = PointText(limit.at, separator);
  // At an infinity the side is implied by the sign, so no mark is added.
  if (!limit.at.Infinite()) {
    // x→(1 − √2)⁻: the side belongs to the whole point.
    if (limit.side != Side::Both && at.find(' ') != std::string::npos) at = "(" + at + ")";
    if (limit.side == Side::Left) at += "⁻";
    if (limit.side == Side::Right) at += "⁺";
  }
  std::string text = "lim x→" + at + " f(x)";
  if (limit.result.kind == LimitValue::None) text += " non esiste";
  else if (limit.result.kind == LimitValue::Unknown) text += " non determinato";
  else text += " = " + ValueText(limit.result, separator);
  // An undetermined limit is not marked as an estimate, but "non esiste" can be.
  return text + (limit.result.certain || limit.result.kind == LimitValue::Unknown ? "" : kEstimate);
}

std::string AsymptoteLine(const Asymptote& a, char separator) {
  std::string text;
  if (a.kind == Asymptote::Vertical) {
    text = "Asintoto verticale: x = " + PointText(a.at, separator);
    if (a.periodic) {
      // The family of lines is worded by NaturalDomainText: a domain of the whole real line with
      // this one periodic exclusion is built, and what follows the "≠" and its space is kept. This
      // depends on that text having exactly one space after the sign.
      NaturalDomain one;
      one.periodic.push_back(PeriodicExclusion{a.at.exact, a.period});
      one.intervals.push_back(DomainInterval{LinePoint::Infinity(false), LinePoint::Infinity(true)});
      // "x ≠ π/2 + kπ" with its "≠" made an "=".
      const std::string excluded = NaturalDomainText(one, separator);
      text = "Asintoto verticale: x = " + excluded.substr(excluded.find("≠") + std::string("≠").size() + 1);
    }
    if (a.side == Side::Left) text += " (da sinistra)";
    if (a.side == Side::Right) text += " (da destra)";
  } else {
    text = a.kind == Asymptote::Horizontal ? "Asintoto orizzontale" : "Asintoto obliquo";
    text += a.atMinusInfinity && a.atPlusInfinity ? " per x → ±∞"
            : a.atMinusInfinity                   ? " per x → \u2212∞"
                                                  : " per x → +∞";
    text += ": " + LineText(a.slope, a.intercept, separator);
  }
  return text + (a.certain ? "" : kEstimate);
}

std::string NaturalDomainJson(const NaturalDomain& domain) {
  std::string out = "{\"text\": " + Quoted(NaturalDomainText(domain, '.')) + ", \"intervals\": [";
  for (std::size_t i = 0; i < domain.intervals.size(); ++i) {
    const DomainInterval& d = domain.intervals[i];
    out += (i > 0 ? ", [" : "[") + Number(d.from.value) + ", " + Number(d.to.value) + ", " +
           Bool(d.fromClosed) + ", " + Bool(d.toClosed) + "]";
  }
  out += "], \"periodic\": [";
  for (std::size_t i = 0; i < domain.periodic.size(); ++i)
    out += (i > 0 ? ", [" : "[") + Number(RealOf(domain.periodic[i].first)) + ", " +
           Number(RealOf(domain.periodic[i].period)) + "]";
  // An outcome other than Found reports false here, whatever the domain's own flag says.
  return out + "], \"certain\": " + Bool(domain.certain && domain.outcome == NaturalDomain::Found) +
         "}";
}

std::string LimitsJson(const std::vector<Limit>& limits) {
  std::string out = "[";
  for (std::size_t i = 0; i < limits.size(); ++i) {
    const Limit& l = limits[i];
    std::string value;
    switch (l.result.kind) {
      case LimitValue::Finite: value = Number(l.result.value.value); break;
      case LimitValue::PlusInfinity: value = "\"+inf\""; break;
      case LimitValue::MinusInfinity: value = "\"-inf\""; break;
      case LimitValue::None: value = "\"none\""; break;
      case LimitValue::Unknown: value = "null"; break;
    }
    out += (i > 0 ? ", " : "") + std::string("{\"at\": ") + Number(l.at.value) +
           ", \"side\": " + SideJson(l.side) + ", \"value\": " + value +
           ", \"certain\": " + Bool(l.result.certain) + "}";
  }
  return out + "]";
}

std::string AsymptotesJson(const std::vector<Asymptote>& asymptotes) {
  std::string out = "[";
  for (std::size_t i = 0; i < asymptotes.size(); ++i) {
    const Asymptote& a = asymptotes[i];
    out += i > 0 ? ", {" : "{";
    if (a.kind == Asymptote::Vertical) {
      // The period's expression is evaluated only for a periodic asymptote; otherwise the field is
      // null.
      const double period = a.periodic ? RealOf(a.period) : 0;
      out += "\"kind\": \"vertical\", \"x\": " + Number(a.at.value) + ", \"side\": " +
             SideJson(a.side) + ", \"period\": " + (a.periodic ? Number(period) : "null");
    } else {
      out += std::string("\"kind\": ") +
             (a.kind == Asymptote::Horizontal ? "\"horizontal\"" : "\"oblique\"") +
             ", \"slope\": " + Number(a.slope.value) + ", \"intercept\": " +
             Number(a.intercept.value) + ", \"at\": " +
             (a.atMinusInfinity && a.atPlusInfinity ? "\"both\""
              : a.atMinusInfinity                   ? "\"-inf\""
                                                    : "\"+inf\"");
    }
    out += std::string(", \"certain\": ") + Bool(a.certain) + "}";
  }
  return out + "]";
}

}  // namespace analysis
