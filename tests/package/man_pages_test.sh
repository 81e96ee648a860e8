#!/usr/bin/env bash
# Each man page renders without a single warning from man and groff, and
# tracciax-cli's eval --table example keeps the tab between x and answer.
#   man_pages_test.sh PAGE...
set -uo pipefail
status=0
for page in "$@"; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
             man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [ $? -ne 0 ] || [ -n "$warnings" ]; then
    echo "$page:"
    echo "$warnings"
    status=1
  fi
done
for page in "$@"; do
  case $page in
    *tracciax-cli.1)
      if ! LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null |
           grep -Eq '^ +0\.5 +0\.25$'; then
        echo "$page: the eval --table example lost its tab"
        status=1
      fi
      ;;
  esac
done
exit $status
