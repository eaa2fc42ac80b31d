#!/bin/sh
# Installs the Debian packages the build, the demo content and the tests need; with "bench", also the other PNG
# decoders the benchmarks compare with (the program never needs them).
set -e
PACKAGES="cmake make g++ pkg-config qt6-base-dev libgl-dev libinih-dev libdeflate-dev fonts-liberation fonts-liberation2 libgtest-dev libgmock-dev libbenchmark-dev qt6-translations-l10n"
BENCH_PACKAGES="libspng-dev libstb-dev"
[ "$1" = bench ] && PACKAGES="$PACKAGES $BENCH_PACKAGES"
missing=""
for p in $PACKAGES; do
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
