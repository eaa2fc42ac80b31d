#!/bin/sh
# Installs the Debian packages that one or more purposes need:
#   run      building the program and poster-tool, making the demo content, running them
#   test     run + GoogleTest and GoogleMock
#   bench    run + Google Benchmark and the picture decoders the benchmarks compare with
#   package  run + what CPack needs for a .deb (dpkg-shlibdeps, file)
#   ci       the checks of the package in .ci/run (lintian, appstreamcli, desktop-file-validate), and the
#            PostgreSQL server the central journal's tests start a throw-away cluster of
#   fuzz     test + Clang 14 with its sanitizer and libFuzzer runtimes (make fuzz, make test-asan)
# Usage: scripts/install-deps.sh [PURPOSE ...]   (run when none is given)
set -e
RUN="cmake make g++ pkg-config qt6-base-dev libgl-dev libinih-dev libdeflate-dev qt6-translations-l10n"
RUN="$RUN fonts-liberation fonts-liberation2"
# The results journal: Qt SQL and its SQLite driver.
RUN="$RUN libqt6sql6-sqlite"
# The driver of the central journal (PostgreSQL); the program runs without it, poster-tool names it when missing.
RUN="$RUN libqt6sql6-psql"
PACKAGES=""
[ $# -gt 0 ] || set -- run
for purpose in "$@"; do
    case $purpose in
    run) PACKAGES="$PACKAGES $RUN" ;;
    test) PACKAGES="$PACKAGES $RUN libgtest-dev libgmock-dev" ;;
    bench) PACKAGES="$PACKAGES $RUN libbenchmark-dev libspng-dev libstb-dev xvfb xauth" ;;
    package) PACKAGES="$PACKAGES $RUN dpkg-dev file" ;;
    ci) PACKAGES="$PACKAGES lintian appstream desktop-file-utils postgresql" ;;
    fuzz) PACKAGES="$PACKAGES $RUN libgtest-dev libgmock-dev clang-14 libclang-rt-14-dev" ;;
    *) echo "install-deps.sh: unknown purpose $purpose (run, test, bench, package, ci, fuzz)" >&2; exit 2 ;;
    esac
done
missing=""
for p in $PACKAGES; do
    case " $missing " in *" $p "*) continue ;; esac
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y$missing"
    exit 1
fi
