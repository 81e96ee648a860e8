#include "formula_text.h"

#include <string_view>
#include <vector>

#include "constant.h"

namespace analysis {
namespace {

using Kind = Node::Kind;

bool IsFraction(const Node& node) {
  return node.kind == Kind::Number && node.text.find('/') != std::string::npos;
}

// What a node that reads as negative (a negative constant, a negation, a
// product whose first factor reads as negative) is the negation of; null
// for any other node.
NodePtr Magnitude(const NodePtr& node) {
  switch (node->kind) {
    case Kind::Number:
      return node->value < 0 ? NegatedConstant(*node) : nullptr;
    case Kind::Negate:
      return node->operand;
    case Kind::Product: {
      const Part& first = node->parts.front();
      if (first.inverse) return nullptr;
      NodePtr magnitude = Magnitude(first.node);
      if (!magnitude) return nullptr;
      std::vector<Part> parts = node->parts;
      parts.front().node = magnitude;
      if (IsConstant(*magnitude, 1) && parts.size() > 1 && !parts[1].inverse) parts.erase(parts.begin());
      if (parts.size() == 1 && !parts.front().inverse) return parts.front().node;
      return NewProduct(std::move(parts));
    }
    default:
      return nullptr;
  }
}

class Writer {
public:
  explicit Writer(std::size_t limit) : limit_(limit) {}

  std::string& Text() { return out_; }

  void Put(std::string_view text) {
    if (text.size() > limit_ - out_.size()) throw TextTooLong();
    out_ += text;
  }

  // The whole formula, or the inside of brackets: the one place a "-" may
  // open.
  void Expression(const NodePtr& node) {
    if (NodePtr magnitude = Magnitude(node)) {
      Put("-");
      AfterMinus(magnitude);
    } else if (node->kind == Kind::Sum) {
      Sum(*node);
    } else {
      Term(node);
    }
  }

private:
  // What follows a leading "-", which takes only the first Factor: the base
  // of a power, so a power gets brackets.
  void AfterMinus(const NodePtr& node) {
    switch (node->kind) {
      case Kind::Product:
        Product(*node, true);
        break;
      case Kind::Number:
      case Kind::Variable:
      case Kind::Call:
        FirstFactor(node, true);
        break;
      default:
        Bracketed(node);
    }
  }

  // A term at the start or after "+" or "-"; it does not read as negative.
  void Term(const NodePtr& node) {
    if (node->kind == Kind::Sum) {
      Bracketed(node);
    } else if (node->kind == Kind::Product) {
      Product(*node, false);
    } else {
      FirstFactor(node, false);
    }
  }

  void Sum(const Node& sum) {
    bool first = true;
    for (const Part& part : sum.parts) {
      bool minus = part.inverse;
      NodePtr term = part.node;
      if (NodePtr magnitude = Magnitude(term)) {
        minus = !minus;
        term = magnitude;
      }
      if (first) {
        if (minus) {
          Put("-");
          AfterMinus(term);
        } else {
          Term(term);
        }
        first = false;
      } else {
        Put(minus ? "-" : "+");
        Term(term);
      }
    }
  }

  void Product(const Node& product, bool afterMinus) {
    const std::vector<Part>& parts = product.parts;
    if (FractionOverOneDivisor(product, afterMinus) || UnitFraction(product, afterMinus)) return;
    bool opened = false;  // something is written, so the next factor needs its operator
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const Part& part = parts[i];
      if (!opened) {
        if (part.inverse) {
          Put("1/");
          Factor(part.node);
        } else if (IsConstant(*part.node, 1) && i + 1 < parts.size() && !parts[i + 1].inverse) {
          continue;  // no "1*"
        } else {
          FirstFactor(part.node, afterMinus);
        }
        opened = true;
      } else {
        Put(part.inverse ? "/" : "*");
        Factor(part.node);
      }
    }
  }

  // p/q*N/D written p*N/(q*D), as 1/(2*SQRT(X)): the same value, and the
  // divisor q*D is refused only where D is nearer 0 than 10^-6 / q.
  bool FractionOverOneDivisor(const Node& product, bool afterMinus) {
    const std::vector<Part>& parts = product.parts;
    const Node& coefficient = *parts.front().node;
    if (parts.front().inverse || !IsFraction(coefficient) || !coefficient.exact || coefficient.value < 0)
      return false;
    const Part* divisor = nullptr;
    std::vector<const Part*> multiplied;
    for (std::size_t i = 1; i < parts.size(); ++i) {
      if (!parts[i].inverse) {
        multiplied.push_back(&parts[i]);
      } else if (divisor) {
        return false;
      } else {
        divisor = &parts[i];
      }
    }
    if (!divisor) return false;
    bool opened = false;
    if (coefficient.exact->num != 1 || multiplied.empty()) {
      Put(std::to_string(coefficient.exact->num));
      opened = true;
    }
    for (const Part* part : multiplied) {
      if (opened) {
        Put("*");
        Factor(part->node);
      } else {
        FirstFactor(part->node, afterMinus);
        opened = true;
      }
    }
    Put("/(" + std::to_string(coefficient.exact->den) + "*");
    Factor(divisor->node);
    Put(")");
    return true;
  }

  // 1/q*N written N/q, as X/2.
  bool UnitFraction(const Node& product, bool afterMinus) {
    const std::vector<Part>& parts = product.parts;
    const Node& coefficient = *parts.front().node;
    if (parts.size() < 2 || parts.front().inverse || !IsFraction(coefficient) || !coefficient.exact ||
        coefficient.exact->num != 1)
      return false;
    for (std::size_t i = 1; i < parts.size(); ++i)
      if (parts[i].inverse) return false;
    for (std::size_t i = 1; i < parts.size(); ++i) {
      if (i == 1) {
        FirstFactor(parts[i].node, afterMinus);
      } else {
        Put("*");
        Factor(parts[i].node);
      }
    }
    Put("/" + std::to_string(coefficient.exact->den));
    return true;
  }

  // The first factor of a term; after a leading "-" a power needs brackets.
  void FirstFactor(const NodePtr& node, bool afterMinus) {
    if (node->kind == Kind::Number && node->value >= 0) {
      Put(node->text);
    } else if (node->kind == Kind::Power && afterMinus) {
      Bracketed(node);
    } else {
      Factor(node);
    }
  }

  // An operand of "*" or "/": one Power, with no sign of its own.
  void Factor(const NodePtr& node) {
    switch (node->kind) {
      case Kind::Number:
        if (node->value < 0 || IsFraction(*node))
          Bracketed(node);
        else
          Put(node->text);
        break;
      case Kind::Variable:
        Put("X");
        break;
      case Kind::Power:
        Power(*node);
        break;
      case Kind::Call:
        Call(*node);
        break;
      case Kind::Product:
        // A product written as one factor is read as several unless
        // bracketed; so is any node that reads as negative.
      case Kind::Negate:
      case Kind::Sum:
        Bracketed(node);
        break;
    }
  }

  // The base of a power: X, a constant, a function, or brackets.
  void Base(const NodePtr& node) {
    const bool plain = node->kind == Kind::Variable || node->kind == Kind::Call ||
                       (node->kind == Kind::Number && node->value >= 0 && !IsFraction(*node));
    if (plain)
      Factor(node);
    else
      Bracketed(node);
  }

  void Power(const Node& power) {
    const std::size_t start = out_.size();
    Base(power.operand);
    const std::size_t at = out_.size();
    Put("^(");
    Expression(power.exponent);
    Put(")");
    // The text just written must give a negative base the sign the tree
    // means; a power that fails for a negative base may be written with
    // any exponent that agrees elsewhere.
    if (power.exponentClass == fcalcd::NoRealPower || ClassAt(at) == power.exponentClass) return;
    // Brackets the tree does not keep can decide it: (22478/(3)*5) has one
    // "/" before its first ")", 22478/3*5 an operator. Then the exponent is
    // written as the formula wrote it.
    if (WholeGroup(power.text)) {
      out_.resize(at);
      Put("^");
      Put(power.text);
      if (ClassAt(at) == power.exponentClass) return;
    }
    // Failing that, the sign is written out: |u|^e, or u/|u|·|u|^e (which
    // fails within 10^-6 of u = 0 as the division does).
    out_.resize(start);
    const NodePtr magnitude = NewCall(fcalcd::Function::Abs, power.operand);
    const NodePtr even = NewPower(magnitude, power.exponent, fcalcd::NoRealPower);
    if (power.exponentClass == fcalcd::PositivePower)
      Factor(even);
    else
      Bracketed(NewProduct({{false, power.operand}, {true, magnitude}, {false, even}}));
  }

  // A bracketed group, whole: brackets that balance, closing at its end.
  static bool WholeGroup(const std::string& text) {
    if (text.empty() || text.front() != '(') return false;
    long depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
      if (text[i] == '$' || (depth == 0 && i + 1 < text.size())) return false;
    }
    return depth == 0;
  }

  void Call(const Node& call) {
    Put(fcalcd::NameOf(call.function));
    Put("(");
    Expression(call.operand);
    Put(")");
  }

  void Bracketed(const NodePtr& node) {
    Put("(");
    Expression(node);
    Put(")");
  }

public:
  // The class of the exponent after the "^" written at `at`.
  fcalcd::ExponentClass ClassAt(std::size_t at) const {
    return fcalcd::ClassifyExponent(out_.data() + at, out_.data() + out_.size());
  }

private:
  std::size_t limit_;
  std::string out_;
};

}  // namespace

std::string FormulaText(const NodePtr& node, std::size_t limit) {
  Writer writer(limit);
  writer.Expression(node);
  return std::move(writer.Text());
}

fcalcd::ExponentClass ClassOfExponent(const NodePtr& exponent) {
  Writer writer(std::numeric_limits<std::size_t>::max());
  writer.Put("^(");
  writer.Expression(exponent);
  writer.Put(")");
  return writer.ClassAt(0);
}

}  // namespace analysis
