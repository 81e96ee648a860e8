#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo as the validators judge them:
# not a single error, warning or hint from desktop-file-validate, and no error
# or warning from appstreamcli.
#   metadata_test.sh ENTRY.desktop METAINFO.xml
set -uo pipefail
desktop=$1 metainfo=$2
status=0

if ! report=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$report" ]; then
  echo "desktop-file-validate $desktop:"
  echo "$report"
  status=1
fi

if ! appstreamcli validate --no-net --no-color "$metainfo"; then
  echo "appstreamcli validate $metainfo failed"
  status=1
fi
exit $status
