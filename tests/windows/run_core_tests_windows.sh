#!/usr/bin/env bash
# Cross-builds the core and its unit tests for 64-bit Windows (mingw-w64,
# GoogleTest from its source package) into BUILD_DIR and runs them under
# Wine, in a Wine prefix of their own inside BUILD_DIR. No display needed.
# Usage: run_core_tests_windows.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2

export WINEPREFIX="$build/wine-prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: the prefix is made without asking to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v wine)" \
    -DVANTALO_BUILD_APP=OFF -DVANTALO_BUILD_BENCH=OFF -DVANTALO_BUILD_FUZZ=OFF
fi
cmake --build "$build" -j 2

# The prefix's wineserver goes when the tests are done, passed or not.
trap 'wineserver -k 2>/dev/null || true' EXIT
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  echo "Making the Wine prefix $WINEPREFIX"
  wine wineboot --init
  wineserver -w
fi
# One wineserver for the whole run, up before the tests, and one program run
# alone first: right after the prefix was made, the first programs started
# side by side were seen to hang or fail to start. A test that still does is
# given one more try, after a time-out well under ctest's.
wineserver -p
wine cmd /c exit 0 >/dev/null 2>&1 || true
ctest --test-dir "$build" -j 2 --output-on-failure --timeout 120 --repeat until-pass:2
