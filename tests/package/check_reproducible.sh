#!/usr/bin/env bash
# Packaging the same build again gives the same bytes, and every file in the
# package carries the time of the last commit (SOURCE_DATE_EPOCH), not the
# time it was built. A rebuild from scratch in another folder is
# scripts/check-reproducible (too slow for every test run).
# Usage: check_reproducible.sh CPACK CPACK_CONFIG DEB DBGSYM
set -uo pipefail
cpack=$1 config=$2 deb=$3 dbgsym=$4
fail=0
say() { echo "FAIL: $*"; fail=1; }

again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT
"$cpack" --config "$config" -B "$again" >/dev/null || { say "the second cpack run failed"; exit 1; }
for f in "$deb" "$dbgsym"; do
  copy="$again/$(basename "$f")"
  [[ -f "$copy" ]] || { say "the second run made no $(basename "$f")"; continue; }
  cmp -s "$f" "$copy" || say "$(basename "$f") differs between two runs"
done

epoch=${SOURCE_DATE_EPOCH:-$(git -C "$(dirname "$config")" log -1 --format=%ct 2>/dev/null)}
[[ -n "$epoch" ]] || { echo "no commit time known: time stamps not checked"; exit $fail; }
for f in "$deb" "$dbgsym"; do
  others=$(dpkg-deb --fsys-tarfile "$f" | TZ=UTC tar -t -v --full-time -f - |
             awk '{print $4 " " $5}' | sort -u | grep -v -x -F "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')")
  [[ -z "$others" ]] || say "$(basename "$f") holds files with other times: $others"
done
exit $fail
