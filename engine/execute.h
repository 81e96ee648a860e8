// One instruction of a program, worked out: taken in line by the program's
// loops and by the folding of constants, so a folded constant is exactly the
// value the loop would give. Each call is written out per function, so the
// compiler calls the function's own code with no second dispatch.
#pragma once

#include "operations.h"
#include "program.h"

namespace fcalcd {

#define FCALCD_CALL(F) \
  case static_cast<int>(CallCode(Function::F)): return CallValue(Function::F, a, failed);

// The value of `instruction` with operand values a and b (b unused by the
// unary ones); a failure sets `failed` and gives 0; run-time errors raise.
FCALCD_INLINE double Execute(const Instruction& instruction, double a, double b, bool& failed) {
  switch (static_cast<int>(instruction.code)) {
    case static_cast<int>(Code::Negate): return -a;
    case static_cast<int>(Code::Add): return AddValues(a, b);
    case static_cast<int>(Code::Subtract): return SubtractValues(a, b);
    case static_cast<int>(Code::Multiply): return MultiplyValues(a, b);
    case static_cast<int>(Code::Divide): return DivideValues(a, b, failed);
    case static_cast<int>(Code::PowerCheck):
      if (a < 0) failed = true;
      return 0.0;
    case static_cast<int>(Code::Power): return RaiseValues(a, b, static_cast<ExponentClass>(instruction.aux), failed);
    case static_cast<int>(Code::Fail): return Fail(failed);
    case static_cast<int>(Code::Overflow): throw numeric::EOverflow();
    FCALCD_CALL(ArcTanh)
    FCALCD_CALL(ArcSinh)
    FCALCD_CALL(ArcCosh)
    FCALCD_CALL(ArcTan)
    FCALCD_CALL(ArcSin)
    FCALCD_CALL(ArcCos)
    FCALCD_CALL(Tanh)
    FCALCD_CALL(Sinh)
    FCALCD_CALL(Cosh)
    FCALCD_CALL(Tan)
    FCALCD_CALL(Sin)
    FCALCD_CALL(Cos)
    FCALCD_CALL(Sqrt)
    FCALCD_CALL(Sqr)
    FCALCD_CALL(Exp)
    FCALCD_CALL(LogDue)
    FCALCD_CALL(Log)
    FCALCD_CALL(Ln)
    FCALCD_CALL(Abs)
    FCALCD_CALL(Fact)
    FCALCD_CALL(Tronca)
    default: return Fail(failed);
  }
}

#undef FCALCD_CALL

}  // namespace fcalcd
