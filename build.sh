#!/usr/bin/env bash
# Tracciax build driver.
#   bash build.sh run       build and start the plotter
#   bash build.sh test      build and run every test (plain, then under ASan+UBSan)
#   bash build.sh bench     build and run the benchmarks
#   bash build.sh package   build the Debian package build/tracciax_<version>_amd64.deb
#                           (package --lintian: then check it with lintian)
# Installs the Debian packages it needs when they are missing.
set -euo pipefail
cd "$(dirname "$0")"

# What building and running the programs needs.
run_packages=(build-essential cmake g++ qt6-base-dev libgl-dev
              qt6-svg-dev qt6-translations-l10n libpng-dev
              fonts-liberation fonts-dejavu-core libboost-math-dev
              libginac-dev libflint-arb-dev qt6-multimedia-dev)
# What the tests, the benchmarks and the fuzzers add; the last line is for
# reading the window as a screen reader does (tests/a11y): a virtual display,
# a session bus, the accessibility bus and Debian's python3 with pyatspi.
test_packages=(libgtest-dev googletest
               libbenchmark-dev libmuparser-dev
               clang libclang-rt-14-dev
               desktop-file-utils appstream man-db locales
               poppler-utils
               xvfb dbus-daemon at-spi2-core python3-pyatspi)
# What making the Debian package adds (dpkg-shlibdeps comes with build-essential;
# CPack needs file to find the programs).
package_packages=(file)
# What the whole-process comparison of tracciax-cli with gnuplot adds.
bench_packages=(hyperfine gnuplot-nox)
lint_packages=(lintian)

install_missing() {  # package...
  local missing=()
  for p in "$@"; do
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

# The programs alone, or with every test and benchmark.
without_tests=(-DBUILD_TESTING=OFF -DTRACCIAX_BENCH=OFF)
with_tests=(-DBUILD_TESTING=ON -DTRACCIAX_BENCH=ON)

case "${1:-}" in
  run)
    install_missing "${run_packages[@]}"
    configure_and_build build Release "${without_tests[@]}"
    exec ./build/app/tracciax
    ;;
  test)
    install_missing "${run_packages[@]}" "${test_packages[@]}"
    configure_and_build build Release "${with_tests[@]}"
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
    echo "== the same tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
    configure_and_build build-asan Debug -DTRACCIAX_SANITIZE=ON -DBUILD_TESTING=ON \
      -DTRACCIAX_BENCH=OFF
    # CLN and GiNaC keep memory of their own that is no leak of ours
    # (tests/lsan.supp); the tests read the programs' standard error, where
    # the list of suppressions used would otherwise be printed.
    suppressions="$PWD/tests/lsan.supp"
    (cd build-asan && QT_QPA_PLATFORM=offscreen \
      LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0" \
      ctest --output-on-failure -j "$jobs")
    ;;
  bench)
    install_missing "${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}"
    configure_and_build build Release "${with_tests[@]}"
    for b in build/bench/*/*_bench; do "$b" "${@:2}"; done
    bash bench/cli/vs_gnuplot.sh build/cli/tracciax-cli
    ;;
  package)
    lint=false
    case "${2:-}" in
      "") ;;
      --lintian) lint=true ;;
      *) sed -n '2,8p' "$0"; exit 64 ;;
    esac
    install_missing "${run_packages[@]}" "${package_packages[@]}"
    $lint && install_missing "${lint_packages[@]}"
    configure_and_build build Release "${without_tests[@]}"
    deb=$(cd build && cpack -G DEB | sed -n 's|^CPack: - package: .*/\(.*\) generated\.$|build/\1|p')
    echo "built $deb; install it with: sudo apt install ./$deb"
    if $lint; then
      echo "== lintian =="
      lintian --fail-on error,warning "$deb"
    fi
    ;;
  *)
    sed -n '2,8p' "$0"; exit 64 ;;
esac
