#!/usr/bin/env bash
# The AppStream metainfo validates, and its screenshots are the pictures in
# docs/ (make screenshots renders them under the same names).
# Usage: check_metainfo.sh METAINFO DOCS_DIR
set -uo pipefail
metainfo=$1 docs=$2
fail=0
appstreamcli validate --no-net "$metainfo" || fail=1
pictures=$(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's|</image>||; s|.*/||')
[[ -n "$pictures" ]] || { echo "FAIL: no screenshots in $metainfo"; fail=1; }
for p in $pictures; do
  [[ -f "$docs/$p" ]] || { echo "FAIL: screenshot $p is not in $docs"; fail=1; }
done
exit $fail
