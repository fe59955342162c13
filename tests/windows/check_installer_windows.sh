#!/usr/bin/env bash
# The Windows installer in a scratch Wine prefix: a silent install (/S)
# without administrator rights, the installed program's --version, the
# Start-menu entry and the wa:// handler in the registry; a silent uninstall
# that leaves nothing but the settings key; and a second install that keeps
# another program's wa:// handler as it is.
# Usage: check_installer_windows.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
src=$1 build=$2 version=$3
setup="$build/vantalo-$version-setup.exe"
[[ -f $setup ]] || { echo "no installer: $setup (makensis missing?)" >&2; exit 1; }
export WINEPREFIX="$build/installer-prefix"
rm -rf "$WINEPREFIX"
# shellcheck source=wine-prefix.sh
source "$src/tests/windows/wine-prefix.sh"

fail() { echo "FAILED: $*" >&2; exit 1; }
user_dir=$(ls -d "$WINEPREFIX"/drive_c/users/*/ | grep -v /Public/ | head -n1)
programs="$user_dir/AppData/Local/Programs/Vantalo"
menu_entry="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vantalo.lnk"
query() { wine reg query "$@" 2>/dev/null | tr -d '\r' || true; }
has_key() { wine reg query "$1" >/dev/null 2>&1; }
install() { wine "$setup" /S; }
uninstall() {
  # The uninstaller runs a copy of itself and returns at once.
  wine "$programs/uninstall.exe" /S
  for _ in $(seq 60); do [[ -e $programs/vantalo.exe ]] || break; sleep 1; done
}

echo "== install"
install
[[ -f $programs/vantalo.exe ]] || fail "vantalo.exe not installed in $programs"
[[ -f $menu_entry ]] || fail "no Start-menu entry"
out=$(wine "$programs/vantalo.exe" --version | tr -d '\r')
echo "$out" | head -n1
[[ $out == *"${version%.*}"* ]] || fail "--version says: $out"
cmd=$(query 'HKCU\Software\Classes\wa\shell\open\command' /ve)
[[ $cmd == *'vantalo.exe" --open-link "%1"'* ]] || fail "wa:// handler: $cmd"
[[ $(query 'HKCU\Software\Classes\wa' /v 'URL Protocol') == *"URL Protocol"* ]] || fail "no URL Protocol value"
has_key 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantalo' || fail "no uninstall entry"

echo "== uninstall, keeping the settings"
wine reg add 'HKCU\Software\Vantalo' /v Username /d Irma /f >/dev/null
uninstall
[[ ! -e $programs ]] || fail "left behind: $(ls -A "$programs")"
[[ ! -e $menu_entry ]] || fail "Start-menu entry left"
! has_key 'HKCU\Software\Classes\wa' || fail "wa:// handler left"
! has_key 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantalo' || fail "uninstall entry left"
[[ $(query 'HKCU\Software\Vantalo' /v Username) == *Irma* ]] || fail "the settings key was removed"

echo "== another program's handler stays"
wine reg add 'HKCU\Software\Classes\wa' /v 'URL Protocol' /d '' /f >/dev/null
wine reg add 'HKCU\Software\Classes\wa\shell\open\command' /ve /d '"C:\Games\WA\WA.exe" "%1"' /f >/dev/null
install
[[ $(query 'HKCU\Software\Classes\wa\shell\open\command' /ve) == *'Games\WA\WA.exe'* ]] || fail "handler replaced"
uninstall
[[ $(query 'HKCU\Software\Classes\wa\shell\open\command' /ve) == *'Games\WA\WA.exe'* ]] || fail "handler removed"
echo "installer_windows: passed"
