; The Windows installer: imaview.exe in Program Files, a Start-menu shortcut that starts it in
; the user's Documents folder, and an uninstaller in Add/Remove Programs that takes back
; exactly these. scripts/package-windows.sh runs makensis on it with:
;   /DVERSION=<project version>  /DPROGRAM=<path of imaview.exe>
;   /DPROGRAM_KB=<its size in KiB>  /DOUTFILE=<path of the setup .exe>
;   /DICON=<path of imaview.ico>  /DPUBLISHER=<copyright holder>  /DDESCRIPTION=<one line>
;   /DYEAR=<the release's year>
; Publisher and description are the Debian package's and the exe's VERSIONINFO's.
!ifndef VERSION | PROGRAM | PROGRAM_KB | OUTFILE | ICON | PUBLISHER | DESCRIPTION | YEAR
  !error "makensis needs /DVERSION, /DPROGRAM, /DPROGRAM_KB, /DOUTFILE, /DICON, /DPUBLISHER, /DDESCRIPTION and /DYEAR"
!endif

; The program is 64-bit only, and so is the Wine the tests run in.
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma

Name "imaview"
OutFile "${OUTFILE}"
; The installer and the uninstaller show the program's icon, at every size the ico holds.
Icon "${ICON}"
UninstallIcon "${ICON}"
; The setup program's own version information, as the exe's.
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "imaview"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "imaview setup: ${DESCRIPTION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) ${YEAR} ${PUBLISHER}, MIT licence"
RequestExecutionLevel admin
InstallDir "$PROGRAMFILES64\imaview"
ShowInstDetails show
ShowUninstDetails show

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\imaview"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The uninstall entry belongs in the 64-bit view of the registry, beside the program's own.
Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "imaview"
  ; The shortcut and its working folder are the installing user's, not the public ones.
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=imaview.exe" "${PROGRAM}"
  ; The exe holds only the small window icon; the shortcut and Apps use this one.
  File "/oname=imaview.ico" "${ICON}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The program reads 1.ima from the folder it starts in, and NSIS gives the shortcut the
  ; output folder as its working folder.
  SetOutPath "$DOCUMENTS"
  CreateShortcut "$SMPROGRAMS\imaview.lnk" "$INSTDIR\imaview.exe" "" "$INSTDIR\imaview.ico" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "imaview"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\imaview.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Comments" "${DESCRIPTION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${PROGRAM_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the section above made: anything else in the folder (a 1.ima put there, say)
; stays, and so does the folder then.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\imaview.lnk"
  Delete "$INSTDIR\imaview.exe"
  Delete "$INSTDIR\imaview.ico"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
