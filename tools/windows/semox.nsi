; The Windows installer: the program with its libraries and Qt's plugins, what a new installation
; starts with, a Start-menu entry that starts the program on the shared installation folder, and an
; uninstaller. tools/windows/package defines STAGE (the files, laid out as installed), VERSION and
; OUTPUT.
;   semox-setup.exe [/S] [/FOLDER=shared installation folder] [/D=program folder]
; The shared folder is where the workstations keep the committee's data, often on a file server;
; the uninstaller leaves it alone.

Target amd64-unicode
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define NAME "福委會管理系統"
!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\semox"

Name "${NAME}"
OutFile "${OUTPUT}"
InstallDir "$PROGRAMFILES64\${NAME}"
InstallDirRegKey HKLM "${KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

Var Folder

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_TEXT "共用資料夾"
!define MUI_PAGE_HEADER_SUBTEXT "各工作站共用的系統資料夾,通常在檔案伺服器上。"
!define MUI_DIRECTORYPAGE_TEXT_TOP "請選擇各工作站共用的系統資料夾。資料夾若是新的,第一次執行系統時會建立所需的檔案。"
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "共用資料夾"
!define MUI_DIRECTORYPAGE_VARIABLE $Folder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "TradChinese"

Function .onInit
    SetRegView 64
    ReadRegStr $Folder HKLM "${KEY}" "SharedFolder"
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/FOLDER=" $1
    ${IfNot} ${Errors}
        StrCpy $Folder $1
    ${EndIf}
    ${If} $Folder == ""
        StrCpy $Folder "$WINDIR" 2
        StrCpy $Folder "$Folder\SEMOX"
    ${EndIf}
FunctionEnd

Section
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    CreateDirectory "$SMPROGRAMS\${NAME}"
    CreateShortCut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "$INSTDIR\bin\semox.exe" '"$Folder"' "$INSTDIR\bin\semox.exe" 0
    CreateShortCut "$SMPROGRAMS\${NAME}\解除安裝.lnk" "$INSTDIR\uninstall.exe"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKLM "${KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${KEY}" "SharedFolder" "$Folder"
    WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\bin\semox.exe"
    WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetRegView 64
    SetShellVarContext all
    Delete "$SMPROGRAMS\${NAME}\${NAME}.lnk"
    Delete "$SMPROGRAMS\${NAME}\解除安裝.lnk"
    RMDir "$SMPROGRAMS\${NAME}"
    RMDir /r "$INSTDIR\bin"
    RMDir /r "$INSTDIR\share"
    RMDir /r "$INSTDIR\translations"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${KEY}"
SectionEnd
