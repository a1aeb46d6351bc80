#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test.
#   scripts/test.sh          the developer build (build/dev)
#   scripts/test.sh asan     the AddressSanitizer + UBSan build (build/asan)
#   scripts/test.sh web      the browser build (out/web) in headless chromium (tests/web)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"

if [ "$preset" = web ]; then
  # The browser build needs the desktop build's pictures and its program (the native
  # screenshots the browser's are compared with).
  scripts/web.sh --build
  cmake --build build/dev --target salon
  exec node --test tests/web/
fi

scripts/setup.sh
# SALON_JOBS caps the build's jobs on a shared machine; else the cores, at most 8.
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
jobs="${SALON_JOBS:-$jobs}"

cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
# Half as many tests at once as build jobs, at least 2: each GL test also runs llvmpipe's own
# rasteriser threads.
test_jobs=$((jobs / 2))
[ "$test_jobs" -lt 2 ] && test_jobs=2
ctest --preset "$preset" -j "$test_jobs"
