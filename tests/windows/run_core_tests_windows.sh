#!/usr/bin/env bash
# Runs the core's unit tests, cross-built for 64-bit Windows in BUILD_DIR
# (scripts/build-windows), under Wine, in a Wine prefix inside BUILD_DIR.
# No display needed.
# Usage: run_core_tests_windows.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
export WINEPREFIX="$build/wine-prefix"
# shellcheck source=wine-prefix.sh
source "$src/tests/windows/wine-prefix.sh"
# A test that still hangs or fails to start is given one more try, after a
# time-out well under ctest's.
ctest --test-dir "$build" -j 2 --output-on-failure --timeout 120 --repeat until-pass:2
