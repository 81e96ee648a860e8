#!/usr/bin/env bash
# The tree `cmake --install` makes under /usr, as the package holds it: each
# file a desktop, man and bash look for, at its place, and nothing else; the
# PNG icons at the sizes their folders say; AppStream's check of the tree as
# a whole (metainfo, desktop entry and icons together); the newest release in
# the metainfo and in the Debian changelog being the project's version.
#   installed_tree_test.sh BUILD_DIR APP_ID VERSION
set -uo pipefail
build=$1 id=$2 version=$3
sizes=(16 22 24 32 48 64 128 256)
status=0
fail() { echo "FAIL: $*"; status=1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null || exit 1

expected=(
  usr/bin/tracciax
  usr/bin/tracciax-cli
  usr/share/applications/$id.desktop
  usr/share/bash-completion/completions/tracciax-cli
  usr/share/doc/tracciax/changelog.gz
  usr/share/doc/tracciax/copyright
  usr/share/icons/hicolor/scalable/apps/$id.svg
  usr/share/man/man1/tracciax-cli.1.gz
  usr/share/man/man1/tracciax.1.gz
  usr/share/metainfo/$id.metainfo.xml
  usr/share/mime/packages/$id.xml
)
for size in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${size}x$size/apps/$id.png"); done
installed=$(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
if [ "$installed" != "$wanted" ]; then
  fail "installed files differ from the list (< installed, > expected):"
  diff <(echo "$installed") <(echo "$wanted") | grep '^[<>]'
fi

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in "${sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png
  [ -f "$png" ] || continue
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
  width=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))
  height=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
  [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
    fail "$png is ${width}x$height, not ${size}x$size"
done

if ! appstreamcli validate-tree --no-net --no-color "$root"; then
  fail "appstreamcli validate-tree"
fi

release=$(grep -oE '<release version="[^"]+"' "$root/usr/share/metainfo/$id.metainfo.xml" |
          head -n 1 | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the metainfo's newest release is '$release', not $version"
entry=$(zcat "$root/usr/share/doc/tracciax/changelog.gz" | head -n 1)
[[ $entry == "tracciax ($version) "* ]] || fail "the changelog's newest entry is '$entry', not $version"
exit $status
