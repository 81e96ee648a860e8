#!/usr/bin/env python3
"""How far `tracciax-cli study` agrees with a computer-algebra reference.

A table of textbook functions, as a liceo teacher assigns them for the
"studio di funzione", each with its formula in the plotter's language, the
same function for sympy and a view that shows its interesting points. For
each, the study's JSON is set against what sympy (solveset, limit, diff,
with 50-digit evaluation where a sign or a side has to be read) says of:

  - the natural domain over the whole line (intervals, ends taken or not;
    for a periodic domain, the part inside the view),
  - the zeros inside the view, and whether each crosses or touches,
  - the relative extrema inside the view (x to 1e-7, maximum or minimum,
    smooth, corner or end of the domain),
  - the inflections inside the view,
  - the vertical asymptotes inside the view and their sides,
  - the limits at -inf and +inf and at each side of every end of the
    domain inside the view,
  - the horizontal or oblique asymptote at each infinite end.

An item "agrees" when the study states it right (an estimate, "certain":
false, still agrees and is counted apart as stima), is "wrong" when the
study states something false (a wrong value or kind, or a point that is
not there), "missing" when the study leaves it out. Where sympy cannot
settle an item, the item is not compared.

    python3 bench/analysis/textbook_agreement.py [TRACCIAX_CLI] [-v | -vv]

-v adds what was not compared, -vv every item that agrees; ONLY="F1;F2"
in the environment measures those formulas alone.

TRACCIAX_CLI defaults to build/cli/tracciax-cli. A measuring tool: sympy
(python3-sympy) is needed here only, not by the build.
"""

import json
import os
import re
import signal
import subprocess
import sys

import sympy as sp
from sympy import S, oo
from sympy.calculus.util import continuous_domain

x = sp.Symbol("x", real=True)
R = sp.Rational

# The real cube root, as the plotter reads (X)^(1/3): its sign from the base.
# Written in pieces, since sign() would bring DiracDelta into the derivatives.
cbrt = sp.Lambda(x, sp.Piecewise((x ** R(1, 3), x >= 0), (-((-x) ** R(1, 3)), True)))

# (formula, sympy, view min, view max, options). "domain" gives the natural
# domain where sympy's continuous_domain cannot tell it.
CASES = [
    # Polynomials
    ("X^(3)-3*X", "x**3-3*x", -3, 3, {}),
    ("X^(4)-2*X^(2)", "x**4-2*x**2", -2.5, 2.5, {}),
    ("X^(3)-3*X^(2)+4", "x**3-3*x**2+4", -2, 4, {}),
    ("(X-1)^(2)*(X+2)", "(x-1)**2*(x+2)", -4, 3, {}),
    ("X^(4)-4*X^(3)", "x**4-4*x**3", -2, 5, {}),
    ("2*X^(3)-9*X^(2)+12*X", "2*x**3-9*x**2+12*x", -1, 4, {}),
    ("X^(5)-5*X", "x**5-5*x", -2, 2, {}),
    ("-(X^(4))+4*X^(2)", "-x**4+4*x**2", -3, 3, {}),
    ("X^(3)", "x**3", -2, 2.5, {}),
    ("X^(4)", "x**4", -2, 2.5, {}),
    # Rational functions
    ("1/X", "1/x", -5, 5, {}),
    ("(X+1)/(X-2)", "(x+1)/(x-2)", -6, 8, {}),
    ("X/(X^(2)+1)", "x/(x**2+1)", -6, 6, {}),
    ("X^(2)/(X-1)", "x**2/(x-1)", -4, 6, {}),
    ("(X^(2)-4)/(X^(2)-1)", "(x**2-4)/(x**2-1)", -5, 5, {}),
    ("1/(X^(2)-4)", "1/(x**2-4)", -5, 5, {}),
    ("(X^(2)+1)/X", "(x**2+1)/x", -5, 5, {}),
    ("X^(3)/(X^(2)-1)", "x**3/(x**2-1)", -5, 5, {}),
    ("(X^(2)-3*X+2)/(X^(2)+1)", "(x**2-3*x+2)/(x**2+1)", -6, 8, {}),
    ("1/(X^(2)+1)", "1/(x**2+1)", -4, 4, {}),
    ("(X-1)/X^(2)", "(x-1)/x**2", -4, 6, {}),
    ("(X^(2)+X+1)/(X+1)", "(x**2+x+1)/(x+1)", -5, 4, {}),
    ("(X^(2)-1)/(X-1)", "(x**2-1)/(x-1)", -3, 3.5, {}),
    ("2*X^(2)/(X^(2)-4)", "2*x**2/(x**2-4)", -5, 5, {}),
    ("X^(3)/(X-1)^(2)", "x**3/(x-1)**2", -4, 6, {}),
    ("(X^(2)-2*X)/(X+1)^(2)", "(x**2-2*x)/(x+1)**2", -6, 6, {}),
    # Roots
    ("SQRT(X^(2)-4)", "sqrt(x**2-4)", -5, 5, {}),
    ("SQRT(4-X^(2))", "sqrt(4-x**2)", -3, 3, {}),
    ("X*SQRT(1-X^(2))", "x*sqrt(1-x**2)", -1.5, 1.5, {}),
    ("SQRT(X)-X", "sqrt(x)-x", -1, 4, {}),
    ("(X)^(1/3)", "cbrt(x)", -3, 3.5, {"domain": S.Reals}),
    ("X^(2/3)", "Abs(x)**Rational(2,3)", -3, 3.5, {}),
    ("X*SQRT(X+3)", "x*sqrt(x+3)", -4, 2, {}),
    ("SQRT(X^(2)+1)-X", "sqrt(x**2+1)-x", -5, 5, {}),
    ("SQRT((X-1)/(X+1))", "sqrt((x-1)/(x+1))", -5, 5, {}),
    ("X-2*SQRT(X)", "x-2*sqrt(x)", -1, 6, {}),
    ("SQRT(X^(2)-X)", "sqrt(x**2-x)", -3, 4, {}),
    ("X/SQRT(X^(2)-1)", "x/sqrt(x**2-1)", -4, 4, {}),
    # Exponentials
    ("X*EXP(X)", "x*exp(x)", -6, 2, {}),
    ("X*EXP(-X)", "x*exp(-x)", -2, 6, {}),
    ("EXP(-(X^(2)))", "exp(-x**2)", -3, 3, {}),
    ("X^(2)*EXP(-X)", "x**2*exp(-x)", -2, 8, {}),
    ("EXP(X)/X", "exp(x)/x", -4, 4, {}),
    ("EXP(1/X)", "exp(1/x)", -4, 4, {}),
    ("EXP(X)/(X-1)", "exp(x)/(x-1)", -4, 4, {}),
    ("X^(2)*EXP(X)", "x**2*exp(x)", -6, 1, {}),
    ("EXP(X)-X", "exp(x)-x", -3, 3, {}),
    ("(X^(2)-3)*EXP(X)", "(x**2-3)*exp(x)", -6, 3, {}),
    ("X*EXP(1/X)", "x*exp(1/x)", -4, 4, {}),
    ("EXP(X)/(EXP(X)+1)", "exp(x)/(exp(x)+1)", -6, 6, {}),
    ("(1-X)*EXP(X)", "(1-x)*exp(x)", -4, 3, {}),
    ("(EXP(X)-1)/X", "(exp(x)-1)/x", -4, 4, {}),
    ("1/(1-EXP(X))", "1/(1-exp(x))", -4, 4, {}),
    ("X^(2)*EXP(1/X)", "x**2*exp(1/x)", -4, 4, {}),
    # Logarithms
    ("LN(X)/X", "log(x)/x", -1, 8, {}),
    ("X*LN(X)", "x*log(x)", -1, 3, {}),
    ("LN(X^(2)-1)", "log(x**2-1)", -4, 4, {}),
    ("X^(2)*LN(X)", "x**2*log(x)", -1, 2, {}),
    ("SQR(LN(X))", "log(x)**2", -1, 5, {}),
    ("LN(X^(2)+1)", "log(x**2+1)", -4, 4, {}),
    ("X-LN(X)", "x-log(x)", -1, 4, {}),
    ("LN((X+1)/(X-1))", "log((x+1)/(x-1))", -4, 4, {}),
    ("1/LN(X)", "1/log(x)", -1, 4, {}),
    ("X/LN(X)", "x/log(x)", -1, 8, {}),
    ("LN(4-X^(2))", "log(4-x**2)", -3, 3, {}),
    ("LN(ABS(X))", "log(Abs(x))", -4, 4, {}),
    ("LN(EXP(X)+1)", "log(exp(x)+1)", -5, 5, {}),
    ("LN(X)/X^(2)", "log(x)/x**2", -1, 5, {}),
    ("LN(X)/(X-1)", "log(x)/(x-1)", -1, 5, {}),
    ("LN(1+X)/X", "log(1+x)/x", -2, 4, {}),
    # Trigonometric functions
    ("SIN(X)+COS(X)", "sin(x)+cos(x)", -4, 4, {}),
    ("SQR(SIN(X))", "sin(x)**2", -4, 4, {}),
    ("TAN(X)", "tan(x)", -3, 3, {}),
    ("X+SIN(X)", "x+sin(x)", -4, 4, {}),
    ("SIN(X)/X", "sin(x)/x", -10, 10, {}),
    ("(1-COS(X))/X^(2)", "(1-cos(x))/x**2", -10, 10, {}),
    ("X-2*ARCTAN(X)", "x-2*atan(x)", -4, 4, {}),
    ("EXP(SIN(X))", "exp(sin(x))", -4, 4, {}),
    ("SIN(2*X)+2*COS(X)", "sin(2*x)+2*cos(x)", -4, 4, {}),
    ("ARCTAN(1/X)", "atan(1/x)", -4, 4, {}),
    # (sympy 1.11's continuous_domain does not restrict asin.)
    ("ARCSIN(2*X-1)", "asin(2*x-1)", -1, 2, {"domain": sp.Interval(0, 1)}),
    ("COS(X)/(1+SIN(X))", "cos(x)/(1+sin(x))", -4, 4, {}),
    ("SIN(X)/(1+COS(X))", "sin(x)/(1+cos(x))", -4, 4, {}),
    ("1/(1-COS(X))", "1/(1-cos(x))", -4, 4, {}),
    ("1/SIN(X)", "1/sin(x)", -4, 4, {}),
    # Absolute values
    ("ABS(X^(2)-4)", "Abs(x**2-4)", -4, 4, {}),
    ("X^(2)-2*ABS(X)", "x**2-2*Abs(x)", -3, 3, {}),
    ("X*ABS(X)", "x*Abs(x)", -2, 2.5, {}),
    ("ABS(LN(X))", "Abs(log(x))", -1, 4, {}),
    ("EXP(-ABS(X))", "exp(-Abs(x))", -3, 3.5, {}),
    ("SQRT(ABS(X))", "sqrt(Abs(x))", -3, 3.5, {}),
    ("ABS(X)/(X-2)", "Abs(x)/(x-2)", -5, 6, {}),
]

TIMEOUT = 20  # seconds for one sympy question
XTOL = 1e-7   # points' x, relative to max(1, |x|)
VTOL = 1e-7   # values (limits, asymptotes' m and q, extrema's y)
DIGITS = 50


class Unsettled(Exception):
    """sympy could not settle an item: it is left out of the comparison."""


def _alarm(signum, frame):
    raise Unsettled("time")


def ask(fn, *args, **kwargs):
    """One sympy question under a time limit; Unsettled where it fails."""
    signal.signal(signal.SIGALRM, _alarm)
    signal.alarm(TIMEOUT)
    try:
        return fn(*args, **kwargs)
    except Unsettled:
        raise
    except Exception as e:  # sympy's NotImplementedError, ValueError, ...
        raise Unsettled(type(e).__name__) from e
    finally:
        signal.alarm(0)


def num(expr, at):
    """expr at x = at to DIGITS digits, or None where it is not a finite real."""
    try:
        v = sp.N(expr.subs(x, at), DIGITS)
    except Exception:
        return None
    if v.has(sp.zoo, sp.nan, oo, -oo) or not v.is_number:
        return None
    re_, im_ = v.as_real_imag()
    if abs(im_) > 10 ** (-DIGITS + 10) * (1 + abs(re_)):
        return None
    try:
        return sp.Float(re_, DIGITS)
    except Exception:
        return None


def close(a, b, tol):
    return abs(float(a) - float(b)) <= tol * max(1.0, abs(float(b)))


def floats(points):
    out = []
    for p in points:
        v = complex(sp.N(p, DIGITS))
        if abs(v.imag) < 1e-30 * max(1, abs(v.real)):
            out.append(sp.Float(sp.re(sp.N(p, DIGITS)), DIGITS))
    return sorted(out)


# ---------------------------------------------------------------- reference


def finite_points(expr, a, b):
    """The points of [a, b] where expr = 0, as 50-digit floats."""
    s = ask(sp.solveset, expr, x, sp.Interval(a, b))
    if isinstance(s, sp.FiniteSet):
        return floats(s.args)
    if s is S.EmptySet:
        return []
    if isinstance(s, sp.Union) and all(isinstance(p, sp.FiniteSet) for p in s.args):
        return floats(sp.FiniteSet(*[q for p in s.args for q in p.args]).args)
    if isinstance(s, sp.Intersection) and any(isinstance(p, sp.FiniteSet) for p in s.args):
        # Cubic roots in radicals that sympy leaves unfiltered: read each.
        pts = [q for p in s.args if isinstance(p, sp.FiniteSet) for q in p.args]
        return [q for q in floats(pts) if a <= q <= b]
    if sp.cancel(sp.together(expr)) == 0:
        return []  # zero wherever defined: no isolated point
    if not s.has(sp.ConditionSet):
        raise Unsettled("zero on an interval")
    try:
        return numeric_roots(expr, a, b)
    except Unsettled:
        raise
    except Exception as e:
        raise Unsettled("numeric " + type(e).__name__) from e


def numeric_roots(expr, a, b):
    """Where solveset gives up (x cos x = sin x): the sign changes of expr over
    a fine grid, each refined to 50 digits."""
    f = sp.lambdify(x, expr, "mpmath")
    import mpmath
    mpmath.mp.dps = DIGITS
    n = 4000
    grid = [mpmath.mpf(a) + (mpmath.mpf(b) - a) * k / n for k in range(n + 1)]
    vals = []
    for g in grid:
        try:
            v = f(g)
            vals.append(v if mpmath.isfinite(v) and abs(mpmath.im(v)) == 0 else None)
        except Exception:
            vals.append(None)
    roots = []
    for k in range(n):
        u, v = vals[k], vals[k + 1]
        if u is None or v is None:
            continue
        if u == 0:
            roots.append(grid[k])
        elif u * v < 0:
            # A sign change across a pole is no root: keep only a bracket
            # whose refined point is a zero.
            try:
                r = mpmath.findroot(f, (grid[k], grid[k + 1]), solver="illinois")
            except (ZeroDivisionError, ValueError):
                continue
            if grid[k] <= r <= grid[k + 1] and abs(f(r)) < mpmath.mpf(10) ** (-DIGITS // 2):
                roots.append(r)
    # Points where the grid shows a touching zero would need another reading;
    # a numeric fallback only trusts crossings, so an even one stays unsettled.
    for k in range(1, n):
        u, v, w = vals[k - 1], vals[k], vals[k + 1]
        if None in (u, v, w) or v == 0:
            continue
        if abs(v) < abs(u) and abs(v) < abs(w) and u * v > 0 and v * w > 0 and abs(v) < 1e-6:
            raise Unsettled("even root")
    return sorted(sp.Float(str(r), DIGITS) for r in roots)


def domain_intervals(d):
    """A sympy set of reals as [(a, b, a_closed, b_closed)]; Unsettled if not intervals."""
    parts = d.args if isinstance(d, sp.Union) else (d,)
    out = []
    for p in parts:
        if p is S.Reals:
            out.append((-oo, oo, False, False))
        elif isinstance(p, sp.Interval):
            out.append((p.start, p.end, not p.left_open and p.start != -oo,
                        not p.right_open and p.end != oo))
        else:
            raise Unsettled("domain " + str(p))
    return sorted(out, key=lambda t: float(t[0]))


def special_points(expr, a, b):
    """Where f may fail to be differentiable: zeros of ABS's argument and of a
    fractional power's base, inside [a, b]."""
    pts = []
    for node in sp.preorder_traversal(expr):
        arg = None
        if isinstance(node, sp.Abs) or isinstance(node, sp.sign):
            arg = node.args[0]
        elif isinstance(node, sp.Pow) and not node.exp.is_integer:
            arg = node.base
        elif isinstance(node, (sp.asin, sp.acos)):
            pts += finite_points(node.args[0] - 1, a, b) + finite_points(node.args[0] + 1, a, b)
        if arg is not None and arg.has(x):
            pts += finite_points(arg, a, b)
    return pts


def smooth_part(d):
    """A derivative with the terms that live only where ABS's argument is 0
    (DiracDelta, the derivative of sign) taken out: the special points are
    read with one-sided limits instead."""
    d = d.replace(lambda e: isinstance(e, sp.Derivative) and e.expr.func == sp.sign, lambda e: S.Zero)
    return d.replace(lambda e: isinstance(e, sp.DiracDelta), lambda e: S.Zero)


class Reference:
    def __init__(self, expr, a, b, options):
        self.f = expr
        self.a, self.b = a, b
        self.d1 = smooth_part(sp.diff(expr, x))
        self.d2 = smooth_part(sp.diff(self.d1, x))
        self.options = options

    def defined(self, at):
        # Membership first: sympy makes 1/LN(0) a 0 and 0/SQRT(-1) a 0.
        if self.view_domain().contains(at) != S.true:
            return False
        return num(self.f, at) is not None

    def h(self, at):
        return sp.Float("1e-6", DIGITS) * max(1, abs(float(at)))

    def domain(self):
        if "domain" in self.options:
            return self.options["domain"]
        return ask(continuous_domain, self.f, x, S.Reals)

    def view_domain(self):
        if not hasattr(self, "_view_domain"):
            if "domain" in self.options:
                self._view_domain = sp.Intersection(self.options["domain"], sp.Interval(self.a, self.b))
            else:
                self._view_domain = ask(continuous_domain, self.f, x, sp.Interval(self.a, self.b))
        return self._view_domain

    def inside(self, p):
        a, b = self.a, self.b
        m = 1e-6 * max(1, abs(a), abs(b))
        return a + m < float(p) < b - m

    def zeros(self):
        out = []
        for p in finite_points(self.f, self.a, self.b):
            if not self.inside(p) or not self.defined(p):
                continue
            h = self.h(p)
            left, right = num(self.f, p - h), num(self.f, p + h)
            if left is None or right is None:
                kind = None  # a zero at an end of the domain: one side only
            else:
                kind = "crossing" if left * right < 0 else "touch"
            out.append((p, kind))
        return out

    def candidates(self):
        pts = finite_points(self.d1, self.a, self.b)
        stationary = [p for p in pts if self.inside(p) and self.defined(p)]
        rough = [p for p in special_points(self.f, self.a, self.b) if self.inside(p) and self.defined(p)]
        ends = []
        vd = self.view_domain()
        for p in vd.boundary:
            if p.is_number and self.inside(p) and self.defined(p):
                ends.append(sp.Float(sp.N(p, DIGITS), DIGITS))
        return stationary, rough, ends

    def extrema(self):
        stationary, rough, ends = self.candidates()
        out, seen = [], []
        for group, kind in ((ends, "end"), (rough, "corner"), (stationary, "smooth")):
            for p in group:
                if any(close(p, q, 1e-12) for q in seen):
                    continue
                seen.append(p)
                y = num(self.f, p)
                sides = []
                for s in (-1, 1):
                    # Several steps: the first side value may still round to y.
                    v = None
                    for k in (6, 5, 4):
                        v = num(self.f, p + s * sp.Float(10.0 ** -k, DIGITS) * max(1, abs(float(p))))
                        if v is not None and v != y:
                            break
                    if v is not None:
                        sides.append(v)
                if not sides:
                    continue
                if kind != "end" and len(sides) == 1:
                    kind_here = "end"
                elif kind == "end" and len(sides) == 2:
                    kind_here = "corner"
                else:
                    kind_here = kind
                if all(y > v for v in sides):
                    out.append(("max", p, y, kind_here))
                elif all(y < v for v in sides):
                    out.append(("min", p, y, kind_here))
        return out

    def inflections(self):
        pts = [p for p in finite_points(self.d2, self.a, self.b) if self.inside(p) and self.defined(p)]
        pts += [p for p in special_points(self.f, self.a, self.b) if self.inside(p) and self.defined(p)]
        out, seen = [], []
        for p in pts:
            if any(close(p, q, 1e-12) for q in seen):
                continue
            seen.append(p)
            h = self.h(p)
            l, r = num(self.d2, p - h), num(self.d2, p + h)
            if l is None or r is None or l * r >= 0:
                continue
            if not (self.defined(p - h) and self.defined(p + h)):
                continue
            # An inflection has a tangent: the slopes from either side agree,
            # or both grow without bound the same way; a corner is none.
            sl = one_sided(self.d1, p, "-")
            sr = one_sided(self.d1, p, "+")
            if sl in (oo, -oo) or sr in (oo, -oo):
                if sl != sr:
                    continue
                kind = "vertical"
            else:
                if not (sl.is_number and sr.is_number) or abs(sp.N(sl - sr, DIGITS)) > 1e-30:
                    continue
                kind = "horizontal" if abs(sp.N(sl, DIGITS)) < 1e-30 else "oblique"
            out.append((p, kind))
        return out

    def poles_and_ends(self):
        """The finite ends of the domain inside the view, each with the
        sides on which f is defined near it."""
        vd = self.view_domain()
        out = []
        for p in sorted(vd.boundary, key=lambda q: float(q)) if vd.boundary.is_FiniteSet else []:
            if not self.inside(p):
                continue
            sides = []
            for s, name in ((-1, "-"), (1, "+")):
                probe = p + s * sp.Float("1e-9", DIGITS) * max(1, abs(float(p)))
                if vd.contains(probe) == S.true:
                    sides.append(name)
            out.append((p, sides))
        if not vd.boundary.is_FiniteSet:
            raise Unsettled("boundary")
        return out


def one_sided(expr, at, side):
    """The limit at a finite point from one side, as x = at -/+ t with t > 0:
    a Piecewise then takes its piece before the limit is sought."""
    t = sp.Symbol("t", positive=True)
    at = sp.nsimplify(at) if isinstance(at, sp.Float) else at
    return ask(sp.limit, expr.subs(x, at + (t if side == "+" else -t)), t, 0, "+")


def limit_value(expr, at, side):
    if at in (oo, -oo):
        # Far out x has one sign: said so, sympy picks the piece of a
        # Piecewise and opens an ABS, which its limit cannot do itself.
        # (x = -t with t > 0 growing; sympy's limit to -oo of a negative
        # symbol goes wrong.)
        t = sp.Symbol("t", positive=True)
        v = ask(sp.limit, expr.subs(x, t if at == oo else -t), t, oo)
    else:
        v = one_sided(expr, at, side)
    if v in (oo, -oo):
        return v
    if isinstance(v, sp.AccumBounds) or v is S.NaN or v is sp.zoo:
        return "none"
    if v.is_number and v.is_real:
        return sp.Float(sp.N(v, DIGITS), DIGITS)
    raise Unsettled("limit " + str(v))


# ---------------------------------------------------------------- the study


def run_study(cli, formula, a, b):
    out = subprocess.run([cli, "study", "--json", "--xmin", repr(a), "--xmax", repr(b), formula],
                         capture_output=True, text=True, timeout=60)
    if out.returncode != 0:
        raise RuntimeError(out.stderr.strip() or out.stdout.strip())
    # Infinite numbers are written bare (inf, -inf); JSON reads Infinity.
    text = re.sub(r'(?<=[\[,:\s])(-?)inf(?=[\],}\s])', r"\1Infinity", out.stdout)
    return json.loads(text)


# ---------------------------------------------------------------- comparing


class Tally:
    def __init__(self):
        self.compared = self.agree = self.wrong = self.missing = self.stima = self.skipped = 0
        self.notes = []
        self.skips = []
        self.agreed = []

    def ok(self, what, certain=True):
        self.compared += 1
        self.agreed.append(what + ("" if certain else " (stima)"))
        self.agree += 1
        if not certain:
            self.stima += 1

    def bad(self, note):
        self.compared += 1
        self.wrong += 1
        self.notes.append(note)

    def lack(self, note):
        self.compared += 1
        self.missing += 1
        self.notes.append(note)

    def skip(self, what, why):
        self.skipped += 1
        self.skips.append(f"{what} ({why})")


def g(v):
    if v in (oo, -oo):
        return "+inf" if v == oo else "-inf"
    if isinstance(v, str):
        return v
    return f"{float(v):.10g}"


def study_value(v):
    if v == "+inf" or v == float("inf"):
        return oo
    if v == "-inf" or v == float("-inf"):
        return -oo
    return v


def same_value(ref, got):
    got = study_value(got)
    if ref in (oo, -oo) or got in (oo, -oo):
        return ref == got
    if isinstance(ref, str) or isinstance(got, str):
        return ref == got
    return close(got, ref, VTOL)


def compare_domain(t, study, ref):
    try:
        d = ref.domain()
        nd = study["natural_domain"]
        certain = nd.get("certain", True)
        if d.has(sp.ImageSet) or nd.get("periodic"):
            # Periodic exclusions: compare inside the view.
            a, b = ref.a, ref.b
            want = domain_intervals(ref.view_domain())
            got = study_view_domain(nd, a, b)
        else:
            want = domain_intervals(d)
            got = [(t_[0], t_[1], t_[2], t_[3]) for t_ in nd["intervals"]]
    except Unsettled as e:
        t.skip("domain", e)
        return
    if same_intervals(want, got):
        t.ok(f"domain {show_intervals(got)}", certain)
    else:
        t.bad(f"domain {show_intervals(got)} != {show_intervals(want)}")


def study_view_domain(nd, a, b):
    import math
    cuts = []
    for first, period in nd.get("periodic", []):
        k = math.ceil((a - first) / period)
        while first + k * period < b:
            cuts.append(first + k * period)
            k += 1
    out = []
    for lo, hi, lc, hc in nd["intervals"]:
        lo, hi = float(study_value(lo)), float(study_value(hi))
        lo2, hi2 = max(lo, a), min(hi, b)
        if lo2 > hi2:
            continue
        lc2 = lc if lo2 == lo else True
        hc2 = hc if hi2 == hi else True
        pts = sorted(c for c in cuts if lo2 < c < hi2)
        ends = [(lo2, lc2)] + [(c, False) for c in pts]
        for i, (s, sc) in enumerate(ends):
            e, ec = (pts[i], False) if i < len(pts) else (hi2, hc2)
            out.append((s, e, sc, ec))
    return out


def same_intervals(want, got):
    if len(want) != len(got):
        return False
    for (a, b, ac, bc), (c, d, cc, dc) in zip(want, got):
        for r, s, rc, sc in ((a, c, ac, cc), (b, d, bc, dc)):
            if r in (oo, -oo):
                if study_value(s) != r:
                    return False
            else:
                if s in (float("inf"), float("-inf")) or not close(s, sp.N(r), 1e-9):
                    return False
                if bool(rc) != bool(sc):
                    return False
    return True


def show_intervals(iv):
    def end(v, closed, left):
        return ("[" if closed else "(") if left else ("]" if closed else ")")
    return " U ".join(f"{end(0, ac, True)}{g(study_value(a) if not isinstance(a, sp.Basic) else a)}, "
                      f"{g(study_value(b) if not isinstance(b, sp.Basic) else b)}{end(0, bc, False)}"
                      for a, b, ac, bc in iv) or "{}"


def in_view(study, px):
    a, b = study["xmin"], study["xmax"]
    m = 1e-9 * max(1, abs(a), abs(b))
    return a + m < px < b - m


def match_by_x(want_xs, got_xs):
    """Each wanted x paired with the first point of got_xs within XTOL not
    paired yet: the index or None per wanted x, and the indices paired."""
    used = set()
    matches = []
    for px in want_xs:
        match = next((i for i, x in enumerate(got_xs) if i not in used and close(x, px, XTOL)), None)
        if match is not None:
            used.add(match)
        matches.append(match)
    return matches, used


def compare_points(t, label, want, got, study, kind_of, certain_of=lambda p: p.get("certain", True)):
    """want: [(x, kind or None)]; got: the study's list of dicts."""
    got = [p for p in got if in_view(study, p["x"])]
    matches, used = match_by_x([px for px, _ in want], [p["x"] for p in got])
    for (px, kind), match in zip(want, matches):
        if match is None:
            t.lack(f"{label} at {g(px)} missing")
            continue
        p = got[match]
        if kind is not None and kind_of(p) != kind:
            t.bad(f"{label} at {g(px)} is {kind_of(p)}, not {kind}")
        else:
            t.ok(f"{label} at {g(px)} {kind_of(p)}", certain_of(p))
    for i, p in enumerate(got):
        if i not in used:
            t.bad(f"{label} at {g(p['x'])} not there ({kind_of(p)})")


def compare_zeros(t, study, ref):
    # Where the study says the zeros are undetermined its list is empty:
    # each reference zero counts as missing.
    try:
        want = ref.zeros()
    except Unsettled as e:
        t.skip("zeros", e)
        return
    compare_points(t, "zero", want, study["zeros"], study, lambda p: p["kind"])


def compare_extrema(t, study, ref):
    try:
        want = ref.extrema()
    except Unsettled as e:
        t.skip("extrema", e)
        return
    got = [("max", p) for p in study["maxima"]] + [("min", p) for p in study["minima"]]
    got = [(w, p) for w, p in got if in_view(study, p["x"])]
    matches, used = match_by_x([px for _, px, _, _ in want], [p["x"] for _, p in got])
    for (which, px, py, kind), match in zip(want, matches):
        if match is None:
            t.lack(f"{which} at {g(px)} ({kind}) missing")
            continue
        w, p = got[match]
        problems = []
        if w != which:
            problems.append(f"a {w}")
        if p["kind"] != kind:
            problems.append(f"kind {p['kind']} not {kind}")
        if not close(p["y"], py, VTOL):
            problems.append(f"y {g(p['y'])} not {g(py)}")
        if problems:
            t.bad(f"{which} at {g(px)}: " + ", ".join(problems))
        else:
            t.ok(f"{which} at {g(px)} {kind} y {g(py)}", p.get("certain", True))
    for i, (w, p) in enumerate(got):
        if i not in used:
            t.bad(f"{w} at {g(p['x'])} not there ({p['kind']})")


def compare_inflections(t, study, ref):
    try:
        want = ref.inflections()
    except Unsettled as e:
        t.skip("inflections", e)
        return
    compare_points(t, "inflection", want, study["inflections"], study, lambda p: p["kind"])


def same_point(at, p, periods):
    if close(at, p, XTOL):
        return True
    for period in periods:
        k = round((float(p) - at) / period)
        if k != 0 and close(at + k * period, p, XTOL):
            return True
    return False


def v_of(r, wanted):
    return next(v for p, v in wanted if close(r["x"], p, XTOL))


def jump_agrees(j, wanted):
    return any(close(j["x"], p, XTOL) and close(j["left"], l, VTOL) and close(j["right"], r, VTOL)
               for p, l, r in wanted)


def jump_text(j, wanted):
    p, l, r = next(w for w in wanted if close(j["x"], w[0], XTOL))
    return f"{g(l)} to {g(r)}"


def compare_poles_and_limits(t, study, ref):
    try:
        ends = ref.poles_and_ends()
    except Unsettled as e:
        t.skip("vertical asymptotes and limits at the domain's ends", e)
        return
    limits = study.get("limits", [])
    # A periodic domain's limits are written once, at the first excluded
    # point: they stand for every point of the period.
    periods = [period for _, period in study["natural_domain"].get("periodic", [])]
    want_va, want_removable, want_jumps = [], [], []
    for p, sides in ends:
        values = {}
        for side in sides:
            try:
                values[side] = limit_value(ref.f, p, side)
            except Unsettled as e:
                t.skip(f"limit at {g(p)}{side}", e)
                continue
            finite = [l for l in limits if not isinstance(l["at"], str) and l["side"] in (side, "both")]
            got = [l for l in finite if close(l["at"], p, XTOL)]
            if not got and any(same_point(l["at"], p, periods) for l in finite):
                # A periodic pole's limits are written at its first point
                # alone; there they are compared, not carried to the others
                # (1/SIN(X) changes sign from one to the next).
                t.skip(f"limit at {g(p)}{side}", "periodic, written at another point")
                continue
            if not got or got[0]["value"] is None:
                t.lack(f"limit at {g(p)}{side} = {g(values[side])} missing")
            elif same_value(values[side], got[0]["value"]):
                t.ok(f"limit at {g(p)}{side} = {g(values[side])}", got[0].get("certain", True))
            else:
                t.bad(f"limit at {g(p)}{side} is {g(got[0]['value'])}, not {g(values[side])}")
        finite = [v for v in values.values() if v not in (oo, -oo, "none")]
        if len(sides) == 2 and len(finite) == 2:
            if close(finite[0], finite[1], VTOL):
                want_removable.append((p, finite[0]))
            else:
                want_jumps.append((p, values["-"], values["+"]))
        inf_sides = [s for s, v in values.items() if v in (oo, -oo)]
        if len(inf_sides) == len(values) == len(sides) and len(sides) == 2:
            want_va.append((p, "both"))
        elif inf_sides == ["-"] and "+" not in values:
            want_va.append((p, "left" if len(sides) == 1 else None))
        elif inf_sides == ["+"] and "-" not in values:
            want_va.append((p, "right" if len(sides) == 1 else None))
        elif len(inf_sides) == 1:
            want_va.append((p, "left" if inf_sides == ["-"] else "right"))
    compare_points(t, "vertical asymptote", want_va, study["vertical_asymptotes"], study,
                   lambda p: p["side"])
    # A point where both sides' limits are finite: removable where they
    # agree (the study's "removable" with that limit), a jump where not.
    compare_points(t, "removable point", [(p, g(v)) for p, v in want_removable], study["removable"],
                   study, lambda r: g(r["limit"]) if not any(close(r["limit"], v, VTOL) for p, v in want_removable
                                                            if close(r["x"], p, XTOL)) else g(v_of(r, want_removable)))
    compare_points(t, "jump", [(p, f"{g(l)} to {g(r)}") for p, l, r in want_jumps], study["jumps"], study,
                   lambda j: f"{g(j['left'])} to {g(j['right'])}" if not jump_agrees(j, want_jumps)
                   else jump_text(j, want_jumps))
    # The whole line's list, periodic ones repeated over the view, says the
    # same of the view's points: "+"/"-" for right/left.
    names = {"-": "left", "+": "right", "both": "both"}
    line = []
    for a in study.get("asymptotes_line", []):
        if a["kind"] != "vertical":
            continue
        at, period = a["x"], a.get("period")
        points = [at]
        if period:
            k0 = int((study["xmin"] - at) // period)
            points = [at + k * period for k in range(k0, k0 + int((study["xmax"] - study["xmin"]) / period) + 3)]
        line += [{"x": q, "side": names[a["side"]], "certain": a.get("certain", True)} for q in points]
    compare_points(t, "vertical asymptote (whole line)", want_va, line, study, lambda p: p["side"])


def compare_infinity(t, study, ref):
    try:
        d = ref.domain()
    except Unsettled as e:
        t.skip("limits at infinity", e)
        return
    limits = study.get("limits", [])
    for at, side, name in ((-oo, "-", "-inf"), (oo, "+", "+inf")):
        if d.contains(sp.Float(1e30 if at == oo else -1e30)) != S.true and not d.has(sp.ImageSet):
            continue
        try:
            v = limit_value(ref.f, at, None)
        except Unsettled as e:
            t.skip(f"limit at {name}", e)
            continue
        got = [l for l in limits if study_value(l["at"]) == at]
        if not got or got[0]["value"] is None:
            t.lack(f"limit at {name} = {g(v)} missing")
        elif same_value(v, got[0]["value"]):
            t.ok(f"limit at {name} = {g(v)}", got[0].get("certain", True))
        else:
            t.bad(f"limit at {name} is {g(got[0]['value'])}, not {g(v)}")
        # The asymptote on that side.
        try:
            if v not in (oo, -oo) and v != "none":
                want = ("horizontal", 0, v)
            elif v == "none":
                want = None
            else:
                m = limit_value(ref.f / x, at, None)
                if m in (oo, -oo) or m == "none" or m == 0:
                    want = None
                else:
                    q = limit_value(ref.f - m * x, at, None)
                    want = None if q in (oo, -oo) or q == "none" else ("oblique", m, q)
        except Unsettled as e:
            t.skip(f"asymptote at {name}", e)
            continue
        have = [a for a in study["at_infinity"] if a["side"] == side]
        if want is None:
            if have:
                a = have[0]
                t.bad(f"asymptote at {name} y = {g(a['m'])}x + {g(a['q'])} not there")
            else:
                t.ok(f"no asymptote at {name}")
        elif not have:
            t.lack(f"{want[0]} asymptote at {name} y = {g(want[1])}x + {g(want[2])} missing")
        else:
            a = have[0]
            if a["kind"] == want[0] and close(a["m"], want[1], VTOL) and close(a["q"], want[2], VTOL):
                t.ok(f"{want[0]} asymptote at {name} y = {g(want[1])}x + {g(want[2])}",
                     line_certain(study, side))
            else:
                t.bad(f"asymptote at {name} is y = {g(a['m'])}x + {g(a['q'])}, "
                      f"not y = {g(want[1])}x + {g(want[2])}")


def line_certain(study, side):
    for a in study.get("asymptotes_line", []):
        if a["kind"] != "vertical" and a["at"] in ("both", side + "inf"):
            return a.get("certain", True)
    return True


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("-")]
    verbose = "-v" in sys.argv[1:] or "-vv" in sys.argv[1:]
    only = os.environ.get("ONLY")
    here = os.path.dirname(os.path.abspath(__file__))
    cli = args[0] if args else os.path.join(here, "..", "..", "build", "cli", "tracciax-cli")
    total = Tally()
    agreeing = measured = 0
    namespace = {"x": x, "cbrt": cbrt, "Rational": R}
    for formula, text, a, b, options in CASES:
        if only and formula not in only.split(";"):
            continue
        t = Tally()
        measured += 1
        expr = sp.sympify(text, locals=namespace)
        try:
            study = run_study(cli, formula, a, b)
        except Exception as e:
            print(f"{formula} [{a}, {b}]: NO STUDY: {e}")
            continue
        ref = Reference(expr, a, b, options)
        compare_domain(t, study, ref)
        compare_zeros(t, study, ref)
        compare_extrema(t, study, ref)
        compare_inflections(t, study, ref)
        compare_poles_and_limits(t, study, ref)
        compare_infinity(t, study, ref)
        if t.wrong == 0 and t.missing == 0:
            agreeing += 1
            line = "OK"
        else:
            line = "; ".join(t.notes)
        extra = f"  [not compared: {', '.join(t.skips)}]" if t.skips and verbose else ""
        stima = f" ({t.stima} stima)" if t.stima else ""
        print(f"{formula} [{a}, {b}]: {line}{stima}{extra}", flush=True)
        if "-vv" in sys.argv[1:]:
            for what in t.agreed:
                print(f"    agrees: {what}")
        for k in ("compared", "agree", "wrong", "missing", "stima", "skipped"):
            setattr(total, k, getattr(total, k) + getattr(t, k))
    print()
    print(f"sympy {sp.__version__}")
    print(f"functions agreeing completely: {agreeing} of {measured}")
    print(f"items compared {total.compared}: agree {total.agree} (stima {total.stima}), "
          f"wrong {total.wrong}, missing {total.missing}; not compared {total.skipped}")


if __name__ == "__main__":
    main()
