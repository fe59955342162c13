#!/usr/bin/env bash
# Unpacks the Debian package into a scratch root (dpkg -x) and checks what a
# user gets: the files, the derived Depends, and that the installed program
# runs against the system's Qt with no help from the build tree.
# Usage: check_package.sh DEB VERSION_TEXT DESKTOP_ENTRY...
set -uo pipefail
deb=$1 version=$2; shift 2
fail=0
say() { echo "FAIL: $*"; fail=1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root" || { say "dpkg -x $deb"; exit 1; }

expected=(usr/bin/vantalo
  usr/share/icons/hicolor/scalable/apps/vantalo.svg
  usr/share/metainfo/net.vantalo.Vantalo.metainfo.xml
  usr/share/man/man1/vantalo.1.gz
  usr/share/doc/vantalo/copyright
  usr/share/doc/vantalo/changelog.gz)
for size in 16 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/vantalo.png")
done
for entry in "$@"; do expected+=("usr/share/applications/$(basename "$entry")"); done
for f in "${expected[@]}"; do [[ -f "$root/$f" ]] || say "the package lacks /$f"; done
for size in 16 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/vantalo.png"
  [[ -f "$png" ]] && { file -b "$png" | grep -q "PNG image data, $size x $size," ||
    say "the ${size}x${size} icon is $(file -b "$png")"; }
done

# Libraries from dpkg-shlibdeps, plug-ins and data from the hand-written part.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6widgets6 libqt6multimedia6 libc6 qt6-qpa-plugins gstreamer1.0-plugins-good; do
  grep -q -e "\b$p\b" <<<"$depends" || say "Depends lacks $p: $depends"
done

# Wayland desktops get the native platform plug-in unless the user declines.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q -e "\bqt6-wayland\b" <<<"$recommends" || say "Recommends lacks qt6-wayland: $recommends"

out=$(env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=no-such-platform "$root/usr/bin/vantalo" --version 2>&1)
[[ $? -eq 0 && "$(head -n1 <<<"$out")" == "Vantalo $version" ]] || say "the installed program's --version said: $out"
exit $fail
