#!/usr/bin/env bash
# Every command and option that tracciax-cli's own help lists is offered by
# its bash completion and named in its man page: neither may fall behind the
# program.
#   cli_documented_test.sh TRACCIAX_CLI COMPLETION_FILE MAN_PAGE
set -uo pipefail
cli=$1 completion=$2 page=$3
source "$completion" || exit 1
status=0

# What completing the last WORD offers, one per line.
offers() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _tracciax_cli
  printf '%s\n' "${COMPREPLY[@]}"
}

# The man page as plain text, on lines long enough not to be hyphenated.
manual=$(LC_ALL=C MANWIDTH=1000 man -l "$page" 2>/dev/null | col -b)
named_in_manual() {
  grep -qE "(^|[^[:alnum:]-])$1([^[:alnum:]-]|$)" <<<"$manual"
}

# The options on the help's option lines (those that begin with blanks and
# "-"), and the commands on the lines that begin with two blanks and a word.
options_in_help() {
  "$cli" "$@" --help | grep -E '^ +-' | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,'
}
commands=$("$cli" --help | grep -E '^  [a-z]+ ' | awk '{print $1}')
if [ -z "$commands" ]; then
  echo "FAIL: no commands found in tracciax-cli --help"
  exit 1
fi

check() {  # WHAT, COMPLETION OFFERS, WORD
  if ! grep -qxF -- "$3" <<<"$2"; then
    echo "FAIL: completion does not offer $1 '$3'"
    status=1
  fi
  if ! named_in_manual "$3"; then
    echo "FAIL: the man page does not name $1 '$3'"
    status=1
  fi
}

top=$(offers tracciax-cli "")
for command in $commands; do check "the command" "$top" "$command"; done
for option in $(options_in_help); do check "the option" "$top" "$option"; done

for command in $commands; do
  offered=$(offers tracciax-cli "$command" -)
  for option in --help $(options_in_help "$command"); do
    check "$command's option" "$offered" "$option"
  done
done
exit $status
