#!/usr/bin/env bash
# Tracciax build driver.
#   bash build.sh run     build and start the plotter
#   bash build.sh test    build and run every test (plain, then under ASan+UBSan)
#   bash build.sh bench   build and run the benchmarks
# Installs the Debian packages it needs when they are missing.
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake g++ qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev zlib1g-dev libgtest-dev googletest
          libbenchmark-dev fonts-liberation fonts-dejavu-core libmuparser-dev
          clang libclang-rt-14-dev)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=; [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

configure_and_build() {  # dir, build type, extra cmake args...
  local dir=$1 type=$2; shift 2
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
  run)
    install_missing
    configure_and_build build Release
    exec ./build/app/tracciax
    ;;
  test)
    install_missing
    configure_and_build build Release
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
    echo "== the same tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
    configure_and_build build-asan Debug -DTRACCIAX_SANITIZE=ON -DTRACCIAX_BENCH=OFF
    (cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
    ;;
  bench)
    install_missing
    configure_and_build build Release
    for b in build/bench/*/*_bench; do "$b" "${@:2}"; done
    ;;
  *)
    sed -n '2,6p' "$0"; exit 64 ;;
esac
