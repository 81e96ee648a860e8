#!/usr/bin/env bash
# Start-up of the plotter against a bare Qt window: each launched in turn,
# A B A B ..., on one X display (a virtual one when none is given), timed
# from launch until its first frame is drawn (app/first_frame.h); prints
# the median of each and the median of the pairs' ratios.
#   startup.sh TRACCIAX BARE_WINDOW [PAIRS]
set -euo pipefail
tracciax=$1 bare=$2 pairs=${3:-15}
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "startup.sh: needs Xvfb (package xvfb)" >&2; exit 2; }
  display=:$((300 + RANDOM % 300))
  Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null; wait 2>/dev/null || true' EXIT
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
export TRACCIAX_EXIT_AFTER_FIRST_FRAME=1 QT_QPA_PLATFORM=xcb
settings=$(mktemp -d)  # the plotter's remembered choices stay out of it
export XDG_CONFIG_HOME=$settings XDG_DATA_HOME=$settings
one() { local t0 t1; t0=$(date +%s%N); "$1" >/dev/null 2>&1; t1=$(date +%s%N); echo $(( (t1 - t0) / 1000 )); }
one "$tracciax" >/dev/null; one "$bare" >/dev/null  # warm the caches
a=() b=()
for _ in $(seq "$pairs"); do a+=("$(one "$tracciax")"); b+=("$(one "$bare")"); done
rm -rf "$settings"
python3 - "${a[*]}" "${b[*]}" <<'PY'
import statistics, sys
a = [int(v) for v in sys.argv[1].split()]
b = [int(v) for v in sys.argv[2].split()]
r = sorted(x / y for x, y in zip(a, b))
print(f"tracciax   median {statistics.median(a)/1000:.1f} ms (min {min(a)/1000:.1f}, max {max(a)/1000:.1f})")
print(f"bare Qt    median {statistics.median(b)/1000:.1f} ms (min {min(b)/1000:.1f}, max {max(b)/1000:.1f})")
print(f"ratio      median {statistics.median(r):.2f} (min {r[0]:.2f}, max {r[-1]:.2f}) over {len(r)} pairs")
PY
