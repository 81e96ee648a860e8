#!/usr/bin/env python3
"""How long the derivatives `tracciax-cli derive` writes are, beside a
computer-algebra system's simplified form of the same derivative.

For each textbook function of textbook_agreement.py, f' and f'' are taken
from `tracciax-cli derive --order 1|2` and from sympy: diff, then the
shortest of its forms after cancel, together, factor and simplify, written
in the plotter's language by the printer below (X^(2), EXP(...), ABS(...),
upper case, no spaces), so that the two lengths count the same things. The
ratio ours / sympy is printed for each, then the largest and the median.
The target: no derivative longer than twice sympy's, and the median no
longer than 1.

    python3 bench/analysis/derivative_lengths.py [TRACCIAX_CLI] [-v]

-v prints both texts for every derivative over 1.5 times sympy's. A
measuring tool: sympy (python3-sympy) is needed here only.
"""

import os
import statistics
import subprocess
import sys

import sympy as sp
from sympy.printing.str import StrPrinter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import textbook_agreement as ta  # noqa: E402

NAMES = {
    "exp": "EXP", "log": "LN", "sin": "SIN", "cos": "COS", "tan": "TAN",
    "asin": "ARCSIN", "acos": "ARCCOS", "atan": "ARCTAN", "sinh": "SINH",
    "cosh": "COSH", "tanh": "TANH", "asinh": "ARCSINH", "acosh": "ARCCOSH",
    "atanh": "ARCTANH", "Abs": "ABS", "sign": "SIGN",
}


class PlotterPrinter(StrPrinter):
    """sympy's expressions in the plotter's language, for their length."""

    def _print_Symbol(self, expr):
        return "X"

    def _print_Pow(self, expr, rational=False):
        base, e = expr.as_base_exp()
        if e == sp.Rational(1, 2):
            return "SQRT(%s)" % self._print(base)
        if e == -1:
            return "1/%s" % self.parenthesize(base, 100)
        if e.is_number and e < 0:
            return "1/%s^(%s)" % (self.parenthesize(base, 100), self._print(-e))
        return "%s^(%s)" % (self.parenthesize(base, 100), self._print(e))

    def _print_Function(self, expr):
        name = NAMES.get(type(expr).__name__, type(expr).__name__.upper())
        return "%s(%s)" % (name, ",".join(self._print(a) for a in expr.args))

    def _print_Exp1(self, expr):
        return "EXP(1)"

    def _print_Pi(self, expr):
        return "PI"


def written(expr):
    return PlotterPrinter().doprint(expr).replace(" ", "")


def shortest_form(expr):
    forms = [expr]
    for step in (sp.cancel, sp.together, sp.factor, sp.simplify):
        try:
            forms.append(step(expr))
        except Exception:  # noqa: BLE001 - a form sympy cannot make is left out
            pass
    return min((written(f) for f in forms), key=len)


def ours(cli, formula, order):
    out = subprocess.run([cli, "derive", "--order", str(order), "--", formula],
                         capture_output=True, text=True, timeout=60)
    return out.stdout.strip() if out.returncode == 0 else None


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("-")]
    verbose = "-v" in sys.argv[1:]
    cli = args[0] if args else "build/cli/tracciax-cli"
    namespace = {"x": ta.x, "cbrt": ta.cbrt, "Rational": ta.R}
    ratios = []
    over = []
    for formula, text, *_ in ta.CASES:
        f = sp.sympify(text, locals=namespace)
        for order in (1, 2):
            mine = ours(cli, formula, order)
            if not mine:
                continue
            try:
                theirs = ta.ask(lambda: shortest_form(sp.diff(f, ta.x, order)))
            except Exception:  # noqa: BLE001 - sympy could not, not compared
                theirs = None
            if not theirs:
                continue
            ratio = len(mine) / max(1, len(theirs))
            ratios.append(ratio)
            if ratio > 2:
                over.append((formula, order, mine, theirs))
            if verbose and ratio > 1.5:
                print("%s f%s: %.2f\n  ours:  %s\n  sympy: %s" %
                      (formula, "'" * order, ratio, mine, theirs))
    print("derivatives compared: %d" % len(ratios))
    print("ours / sympy: median %.2f, largest %.2f, over twice: %d" %
          (statistics.median(ratios), max(ratios), len(over)))
    for formula, order, mine, theirs in over:
        print("  over twice: %s f%s (%d / %d chars)" % (formula, "'" * order, len(mine), len(theirs)))


if __name__ == "__main__":
    main()
