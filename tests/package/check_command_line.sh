#!/usr/bin/env bash
# The program's --version, --help and a mistaken option, run the way a
# shell without a display runs them: no window system may be needed.
# Usage: check_command_line.sh PROGRAM VERSION_TEXT MAN_PAGE
set -uo pipefail
program=$1 version=$2 man_page=$3
fail=0
run() { # run ARGS...: sets out, err, code
  local errfile; errfile=$(mktemp)
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$program" "$@" 2>"$errfile")
  code=$?
  err=$(cat "$errfile"); rm -f "$errfile"
}
check() { # check WHAT CONDITION...
  local what=$1; shift
  if ! "$@"; then echo "FAIL: $what (exit $code)"; echo "stdout: $out"; echo "stderr: $err"; fail=1; fi
}

run --version
check "--version prints the version" test "$code" = 0 -a "$(head -n1 <<<"$out")" = "Vantalo $version" -a -z "$err"
check "--version names the licence" grep -q "^License GPL-3.0-or-later " <<<"$out"

run --help
check "--help exits 0 quietly on stderr" test "$code" = 0 -a -z "$err"
for word in --help --version VANTALO_CONFIG_DIR VANTALO_LOBBY WINEPREFIX VANTALO_WININI; do
  check "--help names $word" grep -q -e "$word" <<<"$out"
done

# The manual page documents every option and variable --help names.
for word in $(grep -o -e '^  --[a-z-]*' -e '^  [A-Z_]\{4,\}' <<<"$out"); do
  check "the manual page names $word" grep -q -e "$(sed 's/-/\\\\-/g' <<<"$word")" "$man_page"
done

run --no-such-option
check "a wrong option exits 2 with a message on stderr" \
  test "$code" = 2 -a -z "$out" -a -n "$err"
# Without any display: a game link (from a desktop that went away) and a
# plain start say so on stderr and end with 1, never with an abort.
run_bare() { # run with no display and no platform chosen
  local errfile; errfile=$(mktemp)
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" 2>"$errfile")
  code=$?
  err=$(cat "$errfile"); rm -f "$errfile"
}
for args in "--open-link wa://127.0.0.1?gameid=1" ""; do
  # shellcheck disable=SC2086
  run_bare $args
  check "no display ($args): exit 1 with a message" \
    test "$code" = 1 -a -n "$err"
  check "no display ($args): the message says why" grep -q -e "display" <<<"$err"
done
exit $fail
