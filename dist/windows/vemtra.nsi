; The Windows installer: the program into Program Files\Vemtra with its pictures and
; music in resources\ (so the installed program keeps each user's files in
; %LOCALAPPDATA%\Vemtra), a Start-menu entry, and an uninstaller registered with Windows
; that removes the program and leaves the users' own folders. /S installs silently.
; makensis -DVERSION=... -DSTAGE=<the zip's folder> -DOUTFILE=<setup.exe> -DICON=<vemtra.ico>
Unicode true
; A 64-bit installer for a 64-bit program (and for Wine without its 32-bit part).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

Name "Vemtra ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Vemtra"
InstallDirRegKey HKLM "Software\Vemtra" "InstallDir"
ShowInstDetails show

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vemtra"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Vemtra"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}\vemtra.exe"
  File "${STAGE}\README.txt"
  SetOutPath "$INSTDIR\resources\textures"
  File "${STAGE}\data\textures\*.jpg"
  SetOutPath "$INSTDIR\resources\music"
  File "${STAGE}\data\music\*.mp3"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Vemtra.lnk" "$INSTDIR\vemtra.exe" "" "$INSTDIR\vemtra.exe" 0
  WriteRegStr HKLM "Software\Vemtra" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Vemtra"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Vemtra"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vemtra.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there: a user's %LOCALAPPDATA%\Vemtra stays.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Vemtra.lnk"
  Delete "$INSTDIR\vemtra.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\resources\textures\*.jpg"
  Delete "$INSTDIR\resources\music\*.mp3"
  RMDir "$INSTDIR\resources\textures"
  RMDir "$INSTDIR\resources\music"
  RMDir "$INSTDIR\resources"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Vemtra"
SectionEnd
