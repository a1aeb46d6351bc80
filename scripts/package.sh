#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the release Debian package of the desktop game into out/. As Debian lays out games, the
# program goes to /usr/games (on every user's PATH); its pictures stay in /usr/share/salon.
#   scripts/package.sh            out/salon_<version>_<arch>.deb, then lintian's findings on it
# The Maintainer field comes from $DEBFULLNAME and $DEBEMAIL when both are set (as Debian's own
# tools take it), else from the project's default. Install it with
#   apt-get install ./out/salon_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
umask 022

build=build/package
maintainer_args=()
if [ -n "${DEBFULLNAME:-}" ] && [ -n "${DEBEMAIL:-}" ]; then
  maintainer_args=(-DSALON_PACKAGE_MAINTAINER="$DEBFULLNAME <$DEBEMAIL>")
fi

# Debian's hardening flags (fortified functions, stack protector, read-only relocations, now
# binding), as a Debian package build would use them.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
CPPFLAGS="$(dpkg-buildflags --get CPPFLAGS)"
CFLAGS="$(dpkg-buildflags --get CFLAGS) $CPPFLAGS"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DCMAKE_C_FLAGS_RELEASE="-DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-DNDEBUG" \
  -DCMAKE_C_FLAGS="$CFLAGS" -DCMAKE_CXX_FLAGS="$CXXFLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
  -DSALON_BUILD_TESTS=OFF -DSALON_BUILD_BENCH=OFF \
  -DSALON_LINK_SYSTEM_FONT=ON \
  "${maintainer_args[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6
cmake --build "$build" -j "$jobs"

mkdir -p out
rm -f out/salon_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls out/salon_*.deb)
echo "package: $(pwd)/$deb"
dpkg-deb --field "$deb" Package Version Architecture Maintainer Installed-Size Depends Section Priority Description

if command -v lintian >/dev/null 2>&1; then
  echo "package: lintian's findings (none is an error when it exits 0):"
  lintian --info --tag-display-limit 0 "$deb" || { echo "package: lintian found errors" >&2; exit 1; }
fi
