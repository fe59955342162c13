#!/usr/bin/env bash
# Makes vantalo-dbgsym, the debug symbols of the packaged program, the way
# Debian's tools make a -dbgsym package: the symbols under their build ID
# in /usr/lib/debug/.build-id/, the doc folder a link to the program's,
# the file times those of SOURCE_DATE_EPOCH.
# Usage: make-dbgsym.sh UNSTRIPPED_PROGRAM MAIN_DEB OUTPUT_DEB
set -euo pipefail
program=$1 main=$2 out=$3

build_id=$(readelf -n "$program" | sed -n 's/.*Build ID: \([0-9a-f]*\).*/\1/p')
[[ -n "$build_id" ]] || { echo "make-dbgsym: $program has no build ID" >&2; exit 1; }
field() { dpkg-deb -f "$main" "$1"; }
package=$(field Package) version=$(field Version) arch=$(field Architecture)

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
debug="usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
mkdir -p "$root/DEBIAN" "$(dirname "$root/$debug")" "$root/usr/share/doc"
objcopy --only-keep-debug --compress-debug-sections "$program" "$root/$debug"
chmod 0644 "$root/$debug"
ln -s "$package" "$root/usr/share/doc/$package-dbgsym"
cat >"$root/DEBIAN/control" <<CONTROL
Package: $package-dbgsym
Source: $(field Source)
Version: $version
Architecture: $arch
Maintainer: $(field Maintainer)
Installed-Size: $(du -k -s --apparent-size "$root/usr" | cut -f1)
Depends: $package (= $version)
Section: debug
Priority: optional
Auto-Built-Package: debug-symbols
Build-Ids: $build_id
Description: debug symbols for $package
CONTROL
(cd "$root" && md5sum "$debug") >"$root/DEBIAN/md5sums"
if [[ -n "${SOURCE_DATE_EPOCH:-}" ]]; then
  find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
fi
find "$root" -type d -exec chmod 0755 {} +
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
dpkg-deb --root-owner-group -Zxz --build "$root" "$out" >/dev/null
