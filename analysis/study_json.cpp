/*
 * Turns a finished Study into one JSON object, built as a string in a fixed field order. Small
 * helpers each return a complete JSON value or a fragment of an object, and StudyJson joins them
 * through a local lambda that handles names and commas. Text from formulas and text from the
 * report take different escaping paths because their encodings differ. Nothing is kept between
 * calls, and the Study is only read.
 */
#include "analysis/study_json.h"
#include "whole_line.h"

#include <charconv>
#include <cstdio>

namespace analysis {
namespace {

// Without a precision, to_chars writes the shortest digits that read back as the same double, with
// a point whatever the locale: 0.1 stays 0.1. The longest such text has 24 characters, so 32 are
// enough. No terminating null is written, so the string must end at result.ptr.
std::string Number(double v) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, v);
  return std::string(text, result.ptr);
}

// A JSON string of a formula's Latin-1 text: quotes, backslashes and
// control characters escaped, bytes beyond ASCII as the code points of the
// same number.
std::string Text(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      // Six characters and the terminating null need seven bytes, and a byte's value never takes
      // more than the four hex digits.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// A JSON string of the report's own UTF-8 text ("≤", "è"): it stays UTF-8;
// quotes, backslashes and control characters escaped.
std::string Utf8Text(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Joins the items into a JSON array; an empty vector gives []. The write callback must return
// finished JSON for one item, since nothing is quoted or escaped here.
template <typename T, typename Write>
std::string List(const std::vector<T>& items, Write write) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    out += write(items[i]);
  }
  return out + "]";
}

// Each interval becomes a two-element array, so the stretches from 0 to 1 and from 2 to 3 give
// [[0, 1], [2, 3]]. Whether the ends belong to them is not recorded.
std::string Pairs(const std::vector<Interval>& intervals) {
  return List(intervals, [](const Interval& i) { return "[" + Number(i.from) + ", " + Number(i.to) + "]"; });
}

const char* Kind(Extremum::Kind kind) {
  switch (kind) {
    case Extremum::Kind::Smooth: return "smooth";
    case Extremum::Kind::Corner: return "corner";
    case Extremum::Kind::Flat: return "flat";
    case Extremum::Kind::End: return "end";
  }
  return "";
}

// The fragment starts with its own comma, so it must follow at least one member of an object that
// is still open.
std::string Certain(bool certain) { return certain ? ", \"certain\": true" : ", \"certain\": false"; }

std::string Extrema(const std::vector<Extremum>& list) {
  return List(list, [](const Extremum& e) {
    return "{\"x\": " + Number(e.x) + ", \"y\": " + Number(e.y) + ", \"kind\": \"" + Kind(e.kind) +
           "\"" + Certain(e.certain) + "}";
  });
}

// {"x": N, "y": N} where the greatest (least) value is attained;
// {"x": N, "y": N, "attained": false} where y is only approached, as f's
// limit at the hole x; null where f grows without bound on that side or has
// no value in the range.
std::string Absolute(const AbsoluteExtremum& a) {
  // Approached is tested first because it also carries x and y; after it, whatever is not
  // Attained, Unbounded included, becomes null.
  if (a.kind == AbsoluteExtremum::Kind::Approached)
    return "{\"x\": " + Number(a.x) + ", \"y\": " + Number(a.y) + ", \"attained\": false}";
  if (a.kind != AbsoluteExtremum::Kind::Attained) return "null";
  std::string text = "{\"x\": " + Number(a.x) + ", \"y\": " + Number(a.y);
  // The other points where the same value is proved, only where there are.
  if (!a.alsoAt.empty()) {
    text += ", \"also_at\": [";
    for (std::size_t i = 0; i < a.alsoAt.size(); ++i) text += (i ? ", " : "") + Number(a.alsoAt[i]);
    text += "]";
  }
  return text + "}";
}

}  // namespace

std::string StudyJson(const Study& s) {
  std::string out = "{";
  // The value is inserted as it stands, so callers pass finished JSON, with strings already
  // quoted. The name is not escaped either, and must be a plain literal.
  const auto field = [&](const char* name, const std::string& value) {
    // The text holds only the opening brace before the first field, so a length above 1 means a
    // field is already there and a comma is due.
    if (out.size() > 1) out += ", ";
    out += "\"";
    out += name;
    out += "\": ";
    out += value;
  };
  field("formula", Text(s.formula));
  field("xmin", Number(s.xmin));
  field("xmax", Number(s.xmax));
  field("domain", Pairs(s.domain));
  field("gaps", Pairs(s.gaps));
  field("parity", s.parity == Parity::Even ? "\"even\"" : s.parity == Parity::Odd ? "\"odd\"" : "\"none\"");
  // The test is for presence, not for value: a curve through the origin gives 0, and null means
  // that no intercept was found.
  field("y_intercept", s.yIntercept ? Number(*s.yIntercept) : "null");
  field("zeros", List(s.zeros, [](const Zero& z) {
          const char* kind = z.kind == Zero::Kind::Crossing ? "crossing"
                             : z.kind == Zero::Kind::Touch  ? "touch"
                                                            : "interval";
          std::string item = "{\"x\": " + Number(z.x) + ", \"kind\": \"" + kind + "\"";
          // Only a stretch of zeros has an end of its own to report; for a crossing or a touch, x
          // says it all and "to" is left out.
          if (z.kind == Zero::Kind::Interval) item += ", \"to\": " + Number(z.to);
          return item + Certain(z.certain) + "}";
        }));
  field("sign", List(s.sign, [](const SignInterval& i) {
          // Only the sign of the number counts, not its size, and a stretch where f is 0 is
          // written as the string "0".
          const char* sign = i.sign > 0 ? "+" : i.sign < 0 ? "-" : "0";
          return "{\"from\": " + Number(i.from) + ", \"to\": " + Number(i.to) + ", \"sign\": \"" +
                 sign + "\"}";
        }));
  field("vertical_asymptotes", List(s.verticalAsymptotes, [](const VerticalAsymptote& a) {
          const char* side = a.side == VerticalAsymptote::Side::Left    ? "left"
                             : a.side == VerticalAsymptote::Side::Right ? "right"
                                                                        : "both";
          return "{\"x\": " + Number(a.x) + ", \"side\": \"" + side + "\"" + Certain(a.certain) + "}";
        }));
  field("jumps", List(s.jumps, [](const Jump& j) {
          return "{\"x\": " + Number(j.x) + ", \"left\": " + Number(j.left) + ", \"right\": " +
                 Number(j.right) + "}";
        }));
  field("removable", List(s.removable, [](const Removable& r) {
          return "{\"x\": " + Number(r.x) + ", \"limit\": " + Number(r.limit) + "}";
        }));
  field("at_infinity", List(s.atInfinity, [](const AtInfinity& a) {
          // The explicit std::string is needed because two C strings cannot be added; from there
          // on each + appends to a string.
          return std::string("{\"side\": \"") + (a.side < 0 ? "-" : "+") + "\", \"kind\": \"" +
                 (a.kind == AtInfinity::Kind::Horizontal ? "horizontal" : "oblique") +
                 "\", \"m\": " + Number(a.m) + ", \"q\": " + Number(a.q) + "}";
        }));
  field("maxima", Extrema(s.maxima));
  field("minima", Extrema(s.minima));
  field("increasing", Pairs(s.increasing));
  field("decreasing", Pairs(s.decreasing));
  field("inflections", List(s.inflections, [](const Inflection& f) {
          return "{\"x\": " + Number(f.x) + ", \"y\": " + Number(f.y) + ", \"kind\": \"" +
                 (f.kind == Inflection::Kind::Horizontal ? "horizontal"
                  : f.kind == Inflection::Kind::Vertical ? "vertical"
                                                         : "oblique") + "\"" +
                 Certain(f.certain) + "}";
        }));
  field("concave_up", Pairs(s.concaveUp));
  field("concave_down", Pairs(s.concaveDown));
  // An empty text means there is no written derivative, and readers get null rather than an empty
  // string.
  field("derivative", s.derivative.empty() ? "null" : Text(s.derivative));
  field("second_derivative", s.secondDerivative.empty() ? "null" : Text(s.secondDerivative));
  // Last, so that the fields before keep their places for readers that
  // came before these.
  field("absolute_max", Absolute(s.absoluteMax));
  field("absolute_min", Absolute(s.absoluteMin));
  field("plot_differs", List(s.plotDiffers, [](const PlotDifference& d) {
          // The sentence is always written with a decimal point, unlike the report, where the
          // separator is the caller's choice. It goes through Utf8Text because it may hold
          // characters outside ASCII. An absent exception is an explicit null, so every item has
          // the same keys.
          return "{\"from\": " + Number(d.from) + ", \"to\": " + Number(d.to) + ", \"cause\": \"" +
                 CauseName(d.cause) + "\", \"text\": " + Utf8Text(PlotDifferenceText(d, '.')) +
                 ", \"except\": " + (d.except ? Number(*d.except) : std::string("null")) +
                 ", \"at_columns_only\": " + (d.atColumnsOnly ? "true" : "false") + "}";
        }));
  // What could not be told at the proofs' resolution: the list above is
  // then empty, not a part of the whole.
  std::vector<std::string> undetermined;
  // The names carry their quotes already, which is why the callback below returns them unchanged.
  // With zeros and jumps unsettled the field reads ["zeros", "jumps"]; with everything settled it
  // is [].
  if (s.zerosUndetermined) undetermined.push_back("\"zeros\"");
  if (s.jumpsUndetermined) undetermined.push_back("\"jumps\"");
  if (s.extremaUndetermined) undetermined.push_back("\"extrema\"");
  if (s.inflectionsUndetermined) undetermined.push_back("\"inflections\"");
  if (s.absoluteUndetermined) undetermined.push_back("\"absolute\"");
  field("undetermined", List(undetermined, [](const std::string& name) { return name; }));
  // These fields arrive as ready "name": value text and so bypass the lambda. The comma is added
  // here unconditionally, which is correct because the fields above are always written first.
  // Without whole-line results the keys are absent, not null.
  if (s.wholeLine) out += ", " + WholeLineJsonFields(*s.wholeLine);
  return out + "}";
}

}  // namespace analysis
