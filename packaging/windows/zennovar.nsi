; The Windows installer of Zennovar, made by build-windows.sh with makensis:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DSTAGE=folder -DFILES=list.nsh \
;     -DLICENCE=licence.txt -DSIZE_KB=n -DOUTFILE=setup.exe zennovar.nsi
; STAGE holds what is installed (the program, its sound files, fonts, icon, readme and
; licences); FILES lists them for the uninstaller, which removes only what was installed;
; LICENCE is the game's licence (LICENSE) as the licence page shows it. A 64-bit installer on
; Modern UI 2, in English and Russian (the system's language picks one; the uninstaller speaks
; the one of the last install). For the current user by default, for all users when chosen on
; its page (an administrator) or with /AllUsers. A second install goes where the first is. /S
; installs and uninstalls silently, /D=FOLDER names the folder.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define APP_KEY "Software\Zennovar"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zennovar"
!define HOME_PAGE "https://zennovar.org/"
; The game's window, as SDL makes it: its class and its caption.
!define GAME_CLASS "SDL_app"
!define GAME_CAPTION "Vrolde's Zennovar"

Name "Zennovar"
OutFile "${OUTFILE}"
BrandingText "Zennovar ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Zennovar"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Zennovar installer"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 the Zennovar authors, MIT licence"

; Where to install: the current user's programs folder unless the player (or /AllUsers) chooses
; Program Files; where an earlier install of the same kind went, read from its Apps & Features
; entry in the registry of its hive (InstallDirRegKey's work, for either hive; earlier versions
; wrote that entry too); /D= over both.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR "Zennovar"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_FUNCTION KeepCommandLineFolder
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define MUI_ICON "${STAGE}\zennovar.ico"
!define MUI_UNICON "${STAGE}\zennovar.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunGame
; The finish page's second box, meant for a readme, makes the desktop shortcut when ticked.
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "$(DesktopShortcut)"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION MakeDesktopShortcut
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; English first: it is the language for a system whose language is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString DesktopShortcut ${LANG_ENGLISH} "Put a shortcut on the &desktop"
LangString DesktopShortcut ${LANG_RUSSIAN} "Поместить ярлык на &рабочий стол"
LangString GameRunning ${LANG_ENGLISH} \
  "Zennovar is running. End the game (Esc), then press Retry."
LangString GameRunning ${LANG_RUSSIAN} \
  "Zennovar запущен. Закройте игру (Esc) и повторите попытку."
LangString AdminNeeded ${LANG_ENGLISH} \
  "Zennovar is installed for all users of this computer: only an administrator can remove it."
LangString AdminNeeded ${LANG_RUSSIAN} \
  "Zennovar установлен для всех пользователей компьютера: удалить его может только администратор."

Var CommandLineFolder

Function .onInit
  ; $INSTDIR has a value this early only from /D=, which MultiUser.nsh would overwrite.
  StrCpy $CommandLineFolder $INSTDIR
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function KeepCommandLineFolder
  ${If} $CommandLineFolder != ""
    StrCpy $INSTDIR $CommandLineFolder
  ${EndIf}
FunctionEnd

; Waits for the game to end before its files are replaced or removed: its window (by its class
; and caption), or its program that cannot be opened for writing while it runs (a game of another
; session on the same computer, or one not yet showing its window). Silently, it gives up at
; once; otherwise the player ends the game and retries, or cancels.
!macro GAME_ENDED_FUNCTION PREFIX
Function ${PREFIX}WaitForGameEnded
  retry:
  FindWindow $0 "${GAME_CLASS}" "${GAME_CAPTION}"
  ${If} $0 == 0
    ${IfNot} ${FileExists} "$INSTDIR\zennovar.exe"
      Return
    ${EndIf}
    ClearErrors
    FileOpen $1 "$INSTDIR\zennovar.exe" a
    ${IfNot} ${Errors}
      FileClose $1
      Return
    ${EndIf}
  ${EndIf}
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(GameRunning)" /SD IDCANCEL IDRETRY retry
  DetailPrint "$(GameRunning)"
  Abort
FunctionEnd
!macroend
!insertmacro GAME_ENDED_FUNCTION ""
!insertmacro GAME_ENDED_FUNCTION "un."

Section "Zennovar"
  Call WaitForGameEnded
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The shortcut starts the game in its own folder, where its sound files are: the working
  ; folder of a shortcut is the output path at its making.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\Zennovar.lnk" "$INSTDIR\zennovar.exe" "" "$INSTDIR\zennovar.exe" 0
  ; SHCTX: HKEY_CURRENT_USER for the current user's install, HKEY_LOCAL_MACHINE for all users'.
  WriteRegStr SHCTX "${APP_KEY}" "Language" "$LANGUAGE"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Zennovar"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zennovar.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Zennovar"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${HOME_PAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${HOME_PAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Function RunGame
  ; In its own folder, as the shortcut starts it.
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\zennovar.exe"'
FunctionEnd

Function MakeDesktopShortcut
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\Zennovar.lnk" "$INSTDIR\zennovar.exe" "" "$INSTDIR\zennovar.exe" 0
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
  ; The install this uninstaller belongs to is the one whose folder it is in: all users' when
  ; the machine's registry names that folder.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    Call un.MultiUser.InstallMode.AllUsers
    ${If} $MultiUser.InstallMode != "AllUsers"
      MessageBox MB_OK|MB_ICONSTOP "$(AdminNeeded)" /SD IDOK
      Quit
    ${EndIf}
  ${Else}
    Call un.MultiUser.InstallMode.CurrentUser
  ${EndIf}
  ReadRegStr $0 SHCTX "${APP_KEY}" "Language"
  ${If} $0 != ""
    StrCpy $LANGUAGE $0
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Call un.WaitForGameEnded
  Delete "$SMPROGRAMS\Zennovar.lnk"
  Delete "$DESKTOP\Zennovar.lnk"
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  ; Only emptied folders go: anything the player put there stays.
  RMDir "$INSTDIR\fonts"
  RMDir "$INSTDIR\licences"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "${APP_KEY}"
  ; The game's log of its last run is the game's, not the player's: it goes too, from the
  ; uninstalling player's own folder (last, since this changes what SHCTX names).
  SetShellVarContext current
  Delete "$LOCALAPPDATA\Zennovar\zennovar.log"
  RMDir "$LOCALAPPDATA\Zennovar"
SectionEnd
