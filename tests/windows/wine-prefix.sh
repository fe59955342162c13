# Sourced by the Windows test scripts: a Wine prefix of their own
# ($WINEPREFIX, set by the caller), made on first use without a display,
# one wineserver for the whole run (stopped at exit), and one program run
# alone first: right after a prefix is made, the first programs started
# side by side were seen to hang or fail to start.
export WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: the prefix is made without asking to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null || true' EXIT
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  echo "Making the Wine prefix $WINEPREFIX"
  wine wineboot --init
  wineserver -w
fi
# Tahoma, a font every Windows has, which the program asks for by name:
# Wine's own copy (fonts-wine) into the prefix's Fonts folder.
for f in /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf; do
  [[ -f $f && ! -f "$WINEPREFIX/drive_c/windows/Fonts/${f##*/}" ]] && cp "$f" "$WINEPREFIX/drive_c/windows/Fonts/"
done
wineserver -p
wine cmd /c exit 0 >/dev/null 2>&1 || true
