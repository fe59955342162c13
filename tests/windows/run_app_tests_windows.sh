#!/usr/bin/env bash
# Runs app_tests_windows, the Windows program's own tests (cross-built in
# BUILD_DIR by scripts/build-windows), under Wine, offscreen, against the
# local lobby: devlobby from the Linux build LINUX_BUILD and ngircd, both on
# 127.0.0.1 (scripts/local-lobby, which stops them afterwards).
# Usage: run_app_tests_windows.sh SOURCE_DIR BUILD_DIR LINUX_BUILD
set -euo pipefail
src=$1 build=$2 linux=$3
export WINEPREFIX="$build/wine-prefix"
# shellcheck source=wine-prefix.sh
source "$src/tests/windows/wine-prefix.sh"
export QT_QPA_PLATFORM=offscreen
"$src/scripts/local-lobby" "$linux" -- \
  timeout 900 wine "$build/tests/app_tests_windows.exe" --gtest_color=no
