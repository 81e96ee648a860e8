#!/usr/bin/env bash
# tracciax-cli's bash completion, sourced on its own and called as bash calls
# it: COMP_WORDS and COMP_CWORD set, the offers read back from COMPREPLY.
#   completion_test.sh COMPLETION_FILE
set -uo pipefail
source "$1" || exit 1

status=0
# expect "OFFERS" WORD... : completing the last WORD (the one under the
# cursor, "" when nothing is typed yet) offers OFFERS, sorted, "|" between.
expect() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _tracciax_cli
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd '|')
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $* -> '$got', expected '$expected'"
    status=1
  fi
}

if [ "$(complete -p tracciax-cli)" != "complete -F _tracciax_cli tracciax-cli" ]; then
  echo "FAIL: not registered for tracciax-cli: $(complete -p tracciax-cli 2>&1)"
  status=1
fi

# Commands, and the program's own options.
expect "plot" tracciax-cli pl
expect "check" tracciax-cli c
expect "sheet|sound|study" tracciax-cli s
expect "study" tracciax-cli st
expect "--help|--version|check|derive|eval|plot|sheet|sound|study" tracciax-cli ""
expect "--help|--version" tracciax-cli --
expect "" tracciax-cli frobnicate -

# Each command's options, offered where an option may stand.
expect "--|--help" tracciax-cli check -
expect "--|--digits|--help|--separator|--table" tracciax-cli eval 'X*X' -
expect "--|--axes-at-origin|--colors|--format|--gaps|--help|--separator|--shift|--size|--work|--xmax|--xmin|--ymax|-o" tracciax-cli plot -
expect "--|--axes-at-origin|--colors|--gaps|--help|--separator|--shift|--size|--study|--work|--xmax|--xmin|--ymax|-o" tracciax-cli sheet -
expect "--separator|--shift|--size" tracciax-cli plot --s
expect "--|--help|--seconds|--separator|--shift|--study|--xmax|--xmin|--ymax|-o" tracciax-cli sound -
expect "--seconds|--separator|--shift|--study" tracciax-cli sound 'X' --s
expect "" tracciax-cli sound --seconds -
expect "--xmax|--xmin" tracciax-cli plot 'sin(x)' --x
expect "--|--help|--order" tracciax-cli derive -
expect "--order" tracciax-cli derive 'X*X' --o
expect "--|--help|--json|--separator|--work|--xmax|--xmin" tracciax-cli study -
expect "--xmax|--xmin" tracciax-cli study --json --x
expect "--json" tracciax-cli study 'SQR(X)' --j
# --colors takes no value: the word after it is an option again.
expect "--xmax|--xmin" tracciax-cli plot --colors --x

# Formulas, X values, range texts and sizes are the user's own, even when
# they begin with "-"; so is everything after "--".
expect "" tracciax-cli plot si
expect "" tracciax-cli eval -- -
expect "" tracciax-cli plot -- --x
expect "" tracciax-cli plot --xmax -
expect "" tracciax-cli plot --size ""
expect "" tracciax-cli plot --size = ""
# "-o" as the value of --xmax is a range text, not the output option.
expect "--separator|--shift|--size" tracciax-cli plot --xmax -o --s
expect "" tracciax-cli plot --xmax -o ""
expect "" tracciax-cli study --xmin -
expect "" tracciax-cli study -- -

# The two separators, also after "=" (bash makes "--separator=" two words).
expect ",|." tracciax-cli plot --separator ""
expect ",|." tracciax-cli plot --separator =
expect ",|." tracciax-cli plot --separator = ""
expect ",|." tracciax-cli eval --separator ""
expect "" tracciax-cli eval --digits ""
expect ",|." tracciax-cli study --separator ""
expect "." tracciax-cli study --xmin -0.5 --separator = .
expect "," tracciax-cli plot --separator = ,

# The two orders of derive, also after "=".
expect "1|2" tracciax-cli derive --order ""
expect "2" tracciax-cli derive 'X*X' --order = 2
expect "" tracciax-cli derive -- --order ""

# The two formats, also after "=".
expect "png|svg" tracciax-cli plot --format ""
expect "svg" tracciax-cli plot --format = s

# File names after -o, wherever it stands.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir plots
touch plot.png other.txt "with space.png"
expect "plot.png|plots" tracciax-cli plot -o pl
expect "plot.png|plots" tracciax-cli plot --size 400x300 'sin(x)' -o pl
expect "with space.png" tracciax-cli plot -o w
expect "" tracciax-cli check -o pl

# Saved works after --work: works and folders, not other files.
touch lavoro.tracciax lavagna.txt
mkdir lavori
expect "lavori|lavoro.tracciax" tracciax-cli plot --work la
expect "lavori|lavoro.tracciax" tracciax-cli study --json --work = la

exit $status
