; The per-user installer of Vantalo for Windows: no administrator rights,
; a Start-menu entry, an uninstaller, and the wa:// link handler when no
; other program handles those links yet. Uninstalling removes all of it;
; the settings (HKCU\Software\Vantalo) stay unless the user asks.
; makensis -DVERSION=x.y.z.w -DSTAGE=<folder with vantalo.exe> -DICON=<.ico> -DOUTFILE=<setup.exe>
; A 64-bit installer for the 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantalo"
!define LINK_KEY "Software\Classes\wa"

Name "Vantalo ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Vantalo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "Vantalo"
VIAddVersionKey "FileDescription" "Vantalo setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "GPL-3.0-or-later"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles
LicenseData "${STAGE}\LICENSE.txt"

Section "Vantalo"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\vantalo.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Vantalo.lnk" "$INSTDIR\vantalo.exe" "" "$INSTDIR\vantalo.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vantalo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vantalo.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Vantalo developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ; wa:// links: ours only when nobody handles them yet (the game itself
  ; may): no open command in the user's classes nor in the machine's.
  ReadRegStr $0 HKCU "${LINK_KEY}\shell\open\command" ""
  StrCmp $0 "" 0 link_done
  ReadRegStr $0 HKCR "wa\shell\open\command" ""
  StrCmp $0 "" 0 link_done
  WriteRegStr HKCU "${LINK_KEY}" "" "URL:WormNET game link"
  WriteRegStr HKCU "${LINK_KEY}" "URL Protocol" ""
  WriteRegStr HKCU "${LINK_KEY}\DefaultIcon" "" "$INSTDIR\vantalo.exe,0"
  WriteRegStr HKCU "${LINK_KEY}\shell\open\command" "" '"$INSTDIR\vantalo.exe" --open-link "%1"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "LinkHandler" 1
  DetailPrint "wa:// links open with Vantalo"
  link_done:
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; The handler goes only if it is still ours.
  ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" "LinkHandler"
  StrCmp $0 1 0 handler_done
  ReadRegStr $1 HKCU "${LINK_KEY}\shell\open\command" ""
  StrCmp $1 '"$INSTDIR\vantalo.exe" --open-link "%1"' 0 handler_done
  DeleteRegKey HKCU "${LINK_KEY}"
  handler_done:
  Delete "$SMPROGRAMS\Vantalo.lnk"
  Delete "$INSTDIR\vantalo.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  MessageBox MB_YESNO|MB_ICONQUESTION "Remove your Vantalo settings too?" /SD IDNO IDNO keep_settings
  DeleteRegKey HKCU "Software\Vantalo"
  keep_settings:
SectionEnd
