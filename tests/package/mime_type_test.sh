#!/usr/bin/env bash
# The work's file type as a desktop learns it: the shared-mime-info XML is
# valid against its schema (xmllint, when installed), update-mime-database
# takes it, and a file named *.tracciax, or one that begins as a work does,
# is application/x-tracciax; the desktop entry opens that type.
#   mime_type_test.sh MIME.xml ENTRY.desktop
set -uo pipefail
mime=$1 desktop=$2
status=0
fail() { echo "FAIL: $*"; status=1; }

schema=/usr/share/shared-mime-info/shared-mime-info.xsd
if command -v xmllint >/dev/null; then
  if [ -f "$schema" ]; then
    xmllint --noout --schema "$schema" "$mime" || fail "xmllint --schema $mime"
  else
    xmllint --noout "$mime" || fail "xmllint $mime"
  fi
fi

grep -qx 'MimeType=application/x-tracciax;' "$desktop" || fail "$desktop lists no application/x-tracciax"
grep -qE '^Exec=tracciax %[fF]$' "$desktop" || fail "$desktop does not hand a file to tracciax"

if command -v update-mime-database >/dev/null; then
  share=$(mktemp -d)
  trap 'rm -rf "$share"' EXIT
  mkdir -p "$share/mime/packages"
  cp "$mime" "$share/mime/packages/tracciax.xml"
  update-mime-database "$share/mime" >/dev/null 2>&1 || fail "update-mime-database refuses $mime"
  grep -q '^application/x-tracciax:\*\.tracciax$' "$share/mime/globs" ||
    fail "the glob *.tracciax is not application/x-tracciax"
  grep -q 'application/x-tracciax' "$share/mime/magic" ||
    fail "no magic for application/x-tracciax"
  grep -q '^application/x-tracciax:io.github.tracciax.Tracciax$' "$share/mime/icons" ||
    fail "application/x-tracciax has not the program's icon"
fi
exit $status
