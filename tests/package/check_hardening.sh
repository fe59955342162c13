#!/usr/bin/env bash
# The packaged program as a distribution wants it: built with the hardening
# flags (hardening-check: PIE, stack protector, fortify, RELRO, BIND_NOW),
# stripped, its debug symbols in the dbgsym package under its build ID, and
# no build folder named in either.
# Usage: check_hardening.sh DEB DBGSYM BUILD_PATH...
set -uo pipefail
deb=$1 dbgsym=$2; shift 2
fail=0
say() { echo "FAIL: $*"; fail=1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root/main" || { say "dpkg -x $deb"; exit 1; }
dpkg -x "$dbgsym" "$root/dbg" || { say "dpkg -x $dbgsym"; exit 1; }
program="$root/main/usr/bin/vantalo"

# Control-flow protection is not among the distribution's flags here (its
# compiler adds none on amd64), so it is the one check left out.
hardening-check --nocfprotection "$program" || say "hardening-check"
for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
               "Read-only relocations" "Immediate binding"; do
  hardening-check --nocfprotection "$program" | grep -q "$feature: yes" || say "$feature is not yes"
done

file -b "$program" | grep -q ", stripped" || say "the packaged program is not stripped: $(file -b "$program")"
build_id=$(readelf -n "$program" | sed -n 's/.*Build ID: \([0-9a-f]*\).*/\1/p')
[[ -n "$build_id" ]] || say "the program has no build ID"
debug="$root/dbg/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
[[ -f "$debug" ]] || say "the dbgsym package lacks ${debug#"$root/dbg"}"
[[ -f "$debug" ]] && { readelf -S "$debug" | grep -q '\.debug_info' || say "$debug has no .debug_info"; }

[[ "$(dpkg-deb -f "$dbgsym" Package)" == vantalo-dbgsym ]] || say "the dbgsym package is not vantalo-dbgsym"
version=$(dpkg-deb -f "$deb" Version)
grep -q "vantalo (= $version)" <<<"$(dpkg-deb -f "$dbgsym" Depends)" ||
  say "vantalo-dbgsym does not depend on vantalo (= $version)"

for path in "$@"; do
  for f in "$program" "$debug"; do
    [[ -f "$f" ]] || continue
    if grep -q -a -F "$path" "$f"; then say "${f#"$root"/} names the build folder $path"; fi
  done
done
exit $fail
