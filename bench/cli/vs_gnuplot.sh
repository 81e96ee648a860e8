#!/usr/bin/env bash
# tracciax-cli against gnuplot 5.4 on the same picture: sin(x) from -10 to 10
# over -2 .. 2, 601 samples, a 600 x 450 PNG. Both are timed as whole
# processes with hyperfine, in rounds that alternate which goes first, so a
# busy moment of the machine falls on both. Prints each round's medians and
# their ratio, then the median ratio over the rounds.
#
#   bash bench/cli/vs_gnuplot.sh [TRACCIAX_CLI] [ROUNDS] [RUNS_PER_ROUND]
#
# TRACCIAX_CLI defaults to build/cli/tracciax-cli; ROUNDS to 10; RUNS to 20.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
cli=$(realpath "${1:-$here/build/cli/tracciax-cli}")
rounds=${2:-10}
runs=${3:-20}

for tool in gnuplot hyperfine; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install gnuplot-nox hyperfine)" >&2; exit 69; }
done
[ -x "$cli" ] || { echo "no tracciax-cli at $cli (build it first)" >&2; exit 69; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

gnuplot_cmd="gnuplot -e 'set terminal png size 600,450; set output \"g.png\"; set samples 601; set xrange [-10:10]; set yrange [-2:2]; plot sin(x)'"
ours_cmd="$cli plot --xmax 10 --xmin -10 --ymax 2 'sin(x)' -o out.png"

# One round: both commands, gnuplot first when $1 is 1; prints
# "gnuplot_ms ours_ms", the median of each.
round() {
  local gnuplot_first=$1
  if ((gnuplot_first)); then set -- "$gnuplot_cmd" "$ours_cmd"; else set -- "$ours_cmd" "$gnuplot_cmd"; fi
  hyperfine -N --style none --warmup 3 --runs "$runs" --export-csv r.csv "$1" "$2" >/dev/null
  # Rows in the order given: command,mean,stddev,median,user,system,min,max
  # in seconds; counted from the end, as the command may hold commas.
  awk -F, -v gf="$gnuplot_first" 'NR > 1 { med[NR - 1] = $(NF - 4) * 1000 }
       END { if (gf) printf "%.2f %.2f\n", med[1], med[2]; else printf "%.2f %.2f\n", med[2], med[1] }' r.csv
}

printf '%-6s %12s %15s %8s\n' round "gnuplot ms" "tracciax ms" ratio
ratios=()
for ((r = 1; r <= rounds; ++r)); do
  times=$(round $((r % 2)))
  read -r gp us <<<"$times"
  ratio=$(awk -v a="$us" -v b="$gp" 'BEGIN { printf "%.3f", a / b }')
  ratios+=("$ratio")
  printf '%-6s %12s %15s %8s\n' "$r" "$gp" "$us" "$ratio"
done
median=$(printf '%s\n' "${ratios[@]}" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }')
echo "median ratio tracciax-cli / gnuplot: $median (below 1: tracciax-cli is faster)"
