// The evaluator, bit for bit, at the places where it reads fast: literals
// read in integers, names told apart letter by letter, exponents judged from
// their text, texts that end early. The values were recorded from the plain
// reading (every literal's mantissa in extended, every name looked up in a
// table); a quicker reading must give the same bits, the same flag and the
// same run-time error.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iomanip>
#include <iterator>
#include <string>

#include "eval_cases.h"

namespace {

using evaltest::kInvalidOp;
using evaltest::kOverflow;
using evaltest::kZeroDivide;

// A text, X, and what the evaluation gave: a value (exact), the flag with
// +0.0, or a run-time error.
struct Recorded {
  std::string exprText;
  double x;
  double value;
  bool evalError = false;
  const char* error = nullptr;  // the error's message; none: the evaluation returns
};

std::uint64_t Bits(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// The text for a failure message: at most 40 characters, a NUL shown as \0.
std::string Shown(const std::string& text) {
  std::string shown;
  for (char c : text.substr(0, 40)) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
  return text.size() > 40 ? shown + "..." : shown;
}

void ExpectRecorded(const Recorded* begin, const Recorded* end) {
  for (const Recorded* r = begin; r != end; ++r) {
    const std::string where = Shown(r->exprText) + " at X = " + std::to_string(r->x);
    if (r->error != nullptr) {
      EXPECT_EQ(evaltest::RunTimeError(r->exprText, r->x), r->error) << where;
      continue;
    }
    const evaltest::Outcome got = evaltest::Eval(r->exprText, r->x);
    EXPECT_EQ(got.evalError, r->evalError) << where;
    EXPECT_EQ(Bits(got.value), Bits(r->value))
        << where << ": " << std::hexfloat << got.value << " instead of " << r->value;
  }
}

// Literals: a quotient formed in extended and rounded again to double (so
// not always the nearest double to the decimal: 0.513488), whole numbers
// around 2^53, 2^63 and 2^64, 19 digits and 20, a point and no point,
// malformed runs, and literals past the double and the extended range.
const Recorded kLiterals[] = {
    {"$0.513488$", 0, 0x1.06e7e62dc6e2ap-1},
    {"$8.137683$", 0, 0x1.0467e62dc6e2ap+3},
    {"$4127.568804$", 0, 0x1.01f919d2391d6p+12},
    {"$4761550198.291924$", 0, 0x1.1bcf7d764abb8p+32},
    {"$0.1$", 0, 0x1.999999999999ap-4},
    {"$2.675$", 0, 0x1.5666666666666p+1},
    {"$1.7976931348623157$", 0, 0x1.cc359e067a348p+0},
    {"$9007199254740993$", 0, 0x1p+53},
    {"$9999999999999999999$", 0, 0x1.158e460913dp+63},
    {"$9223372036854775809$", 0, 0x1p+63},
    {"$18446744073709551617$", 0, 0x1p+64},
    {"$1844674407370955161.7$", 0, 0x1.999999999999ap+60},
    {"$.1234567890123456789$", 0, 0x1.f9add3746f65fp-4},
    {"$.12345678901234567891$", 0, 0x1.f9add3746f65fp-4},
    {"$0000000000000000000001.5$", 0, 0x1.8p+0},
    {"$0.00000000000000000000000000001$", 0, 0x1.95a5efea6b347p-97},
    {"$1.$", 0, 0x1p+0},
    {"$.$", 0, 0x0p+0},
    {"$1.2.3$", 0, 0x1.8p+3},
    {"$12X$", 0, 0x1.8p+3},
    {"$1.5X7$", 0, 0x1.ep+3},
    {"$.X$", 0, 0x0p+0},
    {"$" + std::string(400, '9') + "$", 0, 0, false, kOverflow},
    {"$" + std::string(5000, '9') + "$", 0, 0, false, kOverflow},
    {"$0." + std::string(5000, '9') + "$", 0, 0x1p+0},
};

// Every name, names that start a longer one, and names cut short or run
// into what follows.
const Recorded kNames[] = {
    {"$ARCTANH(X/4)$", -2.5, -0x1.7761ddbb61597p-1},
    {"$ARCTANH(X/4)$", 0.7, 0x1.6a209d5d9bf2ap-3},
    {"$ARCTANH(X/4)$", 3, 0x1.f2272ae325a57p-1},
    {"$ARCTAN(X)$", -2.5, -0x1.30b6d796a4da8p+0},
    {"$ARCTAN(X)$", 0.7, 0x1.38b112d7bd4adp-1},
    {"$ARCTAN(X)$", 3, 0x1.3fc176b7a856p+0},
    {"$ARCSINH(X)$", -2.5, -0x1.a5b0f0be9dcf6p+0},
    {"$ARCSINH(X)$", 0.7, 0x1.4e2a4fe9085ddp-1},
    {"$ARCSINH(X)$", 3, 0x1.d185b507edc0ep+0},
    {"$ARCSIN(X/4)$", -2.5, -0x1.59aad71ced00fp-1},
    {"$ARCSIN(X/4)$", 0.7, 0x1.6841488b8700cp-3},
    {"$ARCSIN(X/4)$", 3, 0x1.b235315c680dcp-1},
    {"$ARCCOSH(X)$", -2.5, 0x0p+0},
    {"$ARCCOSH(X)$", 0.7, 0x0p+0},
    {"$ARCCOSH(X)$", 3, 0x1.c34366179d427p+0},
    {"$ARCCOS(X/4)$", -2.5, 0x1.1f7a906a3e2c7p+1},
    {"$ARCCOS(X/4)$", 0.7, 0x1.65178c32d1f17p+0},
    {"$ARCCOS(X/4)$", 3, 0x1.720a392c1d955p-1},
    {"$LOGDUE(X)$", -2.5, 0, true},
    {"$LOGDUE(X)$", 0.7, -0x1.0776228967d13p-1},
    {"$LOGDUE(X)$", 3, 0x1.95c01a39fbd68p+0},
    {"$LOG(X)$", -2.5, 0, true},
    {"$LOG(X)$", 0.7, -0x1.3d3d3d21ccf04p-3},
    {"$LOG(X)$", 3, 0x1.e8927964fd5fdp-2},
    {"$TRONCA(X)$", -2.5, -0x1.8p+1},
    {"$TRONCA(X)$", 0.7, 0x0p+0},
    {"$TRONCA(X)$", 3, 0x1.8p+1},
    {"$SINH(X)$", -2.5, -0x1.83368cdb0b6d3p+2},
    {"$SINH(X)$", 0.7, 0x1.8465153d5bdbdp-1},
    {"$SINH(X)$", 3, 0x1.40926e70949aep+3},
    {"$COSH(X)$", -2.5, 0x1.88776e4b30aa3p+2},
    {"$COSH(X)$", 0.7, 0x1.4152c1862342fp+0},
    {"$COSH(X)$", 3, 0x1.422a497d6185ep+3},
    {"$TANH(X)$", -2.5, -0x1.f9258260a71c2p-1},
    {"$TANH(X)$", 0.7, 0x1.356fb17af2e91p-1},
    {"$TANH(X)$", 3, 0x1.fd77d111a0bp-1},
    {"$SQRT(X)$", -2.5, 0, true},
    {"$SQRT(X)$", 0.7, 0x1.ac5eb3f7ab2f8p-1},
    {"$SQRT(X)$", 3, 0x1.bb67ae8584caap+0},
    {"$FACT(X+4)$", -2.5, 0x1p+0},
    {"$FACT(X+4)$", 0.7, 0x1.8p+4},
    {"$FACT(X+4)$", 3, 0x1.3bp+12},
    {"$SQR(X)$", -2.5, 0x1.9p+2},
    {"$SQR(X)$", 0.7, 0x1.f5c28f5c28f5bp-2},
    {"$SQR(X)$", 3, 0x1.2p+3},
    {"$SIN(X)$", -2.5, -0x1.326af0dcfcab1p-1},
    {"$SIN(X)$", 0.7, 0x1.49d6e694619b8p-1},
    {"$SIN(X)$", 3, 0x1.210386db6d55bp-3},
    {"$COS(X)$", -2.5, -0x1.9a2f7ef858b7dp-1},
    {"$COS(X)$", 0.7, 0x1.87996529f9d93p-1},
    {"$COS(X)$", 3, -0x1.fae04be85e5d2p-1},
    {"$TAN(X)$", -2.5, 0x1.7e79b4e00bb15p-1},
    {"$TAN(X)$", 0.7, 0x1.af406c2fc78aep-1},
    {"$TAN(X)$", 3, -0x1.23ef71254b86fp-3},
    {"$EXP(X)$", -2.5, 0x1.50385c094f425p-4},
    {"$EXP(X)$", 0.7, 0x1.01c2a61268987p+1},
    {"$EXP(X)$", 3, 0x1.415e5bf6fb106p+4},
    {"$ABS(X)$", -2.5, 0x1.4p+1},
    {"$ABS(X)$", 0.7, 0x1.6666666666666p-1},
    {"$ABS(X)$", 3, 0x1.8p+1},
    {"$LN(X)$", -2.5, 0, true},
    {"$LN(X)$", 0.7, -0x1.6d3c324e13f5p-2},
    {"$LN(X)$", 3, 0x1.193ea7aad030bp+0},
    {"$SINHX$", 0, 0x0p+0},
    {"$SQRTX$", 0, 0x0p+0},
    {"$LOGDUEX$", 0, 0, true},
    {"$LOGDX$", 0, 0, true},
    {"$ARCTX$", 0, 0, true},
    {"$SI(X)$", 0, 0, true},
    {"$LNX$", 0, 0, true},
    {"$ABSABS-X$", -2.5, 0, true},
    {"$ARCTA", 0, 0, true},
    {"$SIN", 0, 0, true},
};

// The run-time errors that leave through the functions: a logarithm of 0,
// truncation out of range, overflow.
const Recorded kRunTimeErrors[] = {
    {"$ARCSINH(X)$", -4e+09, -0x1.62e42fefa39efp+4},
    {"$ARCSINH(X)$", -1e+10, 0, false, kZeroDivide},
    {"$FACT(X)$", 1e+19, 0, false, kInvalidOp},
    {"$TRONCA(X)$", -1e+19, 0, false, kInvalidOp},
    {"$SINH(X)$", 12000, 0, false, kOverflow},
    {"$FACT(X)$", 171, 0, false, kOverflow},
};

// Powers of negative bases, judged from the exponent's text.
const Recorded kExponents[] = {
    {"$(X)^(3)$", -2.5, -0x1.f4p+3},
    {"$(X)^(3)$", 0.7, 0x1.5f3b645a1cabfp-2},
    {"$(X)^(3)$", 3, 0x1.bp+4},
    {"$(X)^(1/3)$", -2.5, -0x1.5b7209557b0edp+0},
    {"$(X)^(1/3)$", 0.7, 0x1.c69b5a72f1a99p-1},
    {"$(X)^(1/3)$", 3, 0x1.7137449123ef6p+0},
    {"$(X)^(2/3)$", -2.5, 0x1.d78e581a0c12fp+0},
    {"$(X)^(2/3)$", 0.7, 0x1.93a5b18b2c259p-1},
    {"$(X)^(2/3)$", 3, 0x1.0a402fcc79298p+1},
    {"$(X)^(1/2)$", -2.5, 0, true},
    {"$(X)^(1/2)$", 0.7, 0x1.ac5eb3f7ab2f8p-1},
    {"$(X)^(1/2)$", 3, 0x1.bb67ae8584caap+0},
    {"$(X)^(-1)$", -2.5, -0x1.999999999999ap-2},
    {"$(X)^(-1)$", 0.7, 0x1.6db6db6db6db7p+0},
    {"$(X)^(-1)$", 3, 0x1.5555555555555p-2},
    {"$(X)^(X)$", -2.5, 0, true},
    {"$(X)^(X)$", 0.7, 0x1.8ee06aa5599bp-1},
    {"$(X)^(X)$", 3, 0x1.bp+4},
    {"$(X)^(3$", -2.5, 0, true},
    {"$(X)^(3$", 0.7, 0x1.5f3b645a1cabfp-2},
    {"$(X)^(3$", 3, 0x1.bp+4},
};

// Texts without their markers, with a NUL inside, empty.
const Recorded kTexts[] = {
    {"X+1", -2.5, 0, true},
    {"X+1", 0.7, 0, true},
    {"X+1", 3, 0, true},
    {std::string("$X\0+1$", 6), 0.7, 0x1.6666666666666p-1},
    {"", 0, 0, true},
    {"$", 0, 0, true},
    {"$X", 0.7, 0x1.6666666666666p-1},
};

TEST(EvaluatorBits, Literals) { ExpectRecorded(std::begin(kLiterals), std::end(kLiterals)); }

TEST(EvaluatorBits, Names) { ExpectRecorded(std::begin(kNames), std::end(kNames)); }

TEST(EvaluatorBits, RunTimeErrors) {
  ExpectRecorded(std::begin(kRunTimeErrors), std::end(kRunTimeErrors));
}

TEST(EvaluatorBits, Exponents) { ExpectRecorded(std::begin(kExponents), std::end(kExponents)); }

TEST(EvaluatorBits, Texts) { ExpectRecorded(std::begin(kTexts), std::end(kTexts)); }

}  // namespace
