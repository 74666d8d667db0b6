; The Windows installer of Zennovar, made by build-windows.sh with makensis:
;   makensis -DVERSION=1.0.0 -DSTAGE=folder -DFILES=list.nsh -DOUTFILE=setup.exe zennovar.nsi
; STAGE holds what is installed (the program, its sound files, fonts, icon and licences); FILES
; lists them for the uninstaller, which removes only what was installed. A 64-bit installer, for
; Program Files; /S installs and uninstalls silently.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zennovar"

Name "Zennovar"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Zennovar"
Icon "${STAGE}\zennovar.ico"
UninstallIcon "${STAGE}\zennovar.ico"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Zennovar"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Zennovar installer"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 the Zennovar authors, MIT licence"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Zennovar"
  SetRegView 64
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The shortcut starts the game in its own folder, where its sound files are: the working
  ; folder of a shortcut is the output path at its making.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Zennovar.lnk" "$INSTDIR\zennovar.exe" "" "$INSTDIR\zennovar.ico" 0
  WriteRegStr HKLM "${KEY}" "DisplayName" "Zennovar"
  WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\zennovar.ico"
  WriteRegStr HKLM "${KEY}" "Publisher" "Zennovar"
  WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\Zennovar.lnk"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  ; Only emptied folders go: anything the player put there stays.
  RMDir "$INSTDIR\fonts"
  RMDir "$INSTDIR\licences"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${KEY}"
SectionEnd
