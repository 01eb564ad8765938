; The Windows installer: the program with its libraries and Qt's plugins, what a new installation
; starts with, a Start-menu entry (and, if wished, one on the desktop) that starts the program, and an
; uninstaller. tools/windows/package defines STAGE (the files, laid out as installed), PRODUCT (the
; build's product.nsh: VERSION, PUBLISHER, NUMBERS), ICON, SIDE (the picture beside the first and the
; last page) and OUTPUT.
;   semox-setup.exe [/S] [/FOLDER=shared installation folder] [/DESKTOP] [/D=program folder]
; The shared folder is where the workstations keep the committee's data, often on a file server. It is
; recorded where the program looks for it when started without a folder, and that record outlives an
; uninstallation, so that installing again offers the same folder; the uninstaller leaves the folder
; itself alone.
; While the program of this installation runs, neither the installer nor the uninstaller changes
; anything: they ask for it to be closed, and a silent run ends with exit code 2.

Target amd64-unicode
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include "${PRODUCT}"

!define NAME "福委會管理系統"
!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\semox"
; Also read by the program (recordKey in workstation.h).
!define RECORD "Software\semox"
!define PROGRAM "$INSTDIR\bin\semox.exe"

Name "${NAME}"
OutFile "${OUTPUT}"
InstallDir "$PROGRAMFILES64\${NAME}"
InstallDirRegKey HKLM "${KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true
SetCompressor /SOLID lzma
BrandingText "${NAME} ${VERSION}"
; A file that cannot be written stops the installation rather than leaving a mixture of versions.
AllowSkipFiles off

; The version resource names no copyright holder: the program states none.
!pragma warning disable 9100
VIProductVersion "${NUMBERS}"
VIAddVersionKey /LANG=1028 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1028 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1028 "FileDescription" "${NAME} 安裝程式"
VIAddVersionKey /LANG=1028 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1028 "ProductVersion" "${VERSION}"

Var Folder
Var WantsDesktop

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "這個程式會在本工作站安裝 ${NAME} ${VERSION}。$\r$\n$\r$\n若本系統已在執行,請先結束本系統再繼續。$\r$\n$\r$\n按 [下一步(N)] 繼續。"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_TEXT "共用資料夾"
!define MUI_PAGE_HEADER_SUBTEXT "各工作站共用的系統資料夾,通常在檔案伺服器上。"
!define MUI_DIRECTORYPAGE_TEXT_TOP "請選擇各工作站共用的系統資料夾。資料夾若是新的,第一次執行系統時會建立所需的檔案。"
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "共用資料夾"
!define MUI_DIRECTORYPAGE_VARIABLE $Folder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "立即執行"
!define MUI_FINISHPAGE_RUN_FUNCTION RunProgram
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "在桌面建立捷徑"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION MakeDesktopShortcut
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "TradChinese"

; Waits until the program of this installation no longer runs, or stops the run without a change. A
; running program holds its file open, so it cannot be opened for writing.
!macro WaitForProgram un
Function ${un}WaitForProgram
    ${Do}
        ${IfNot} ${FileExists} "${PROGRAM}"
            Return
        ${EndIf}
        ClearErrors
        FileOpen $0 "${PROGRAM}" a
        ${IfNot} ${Errors}
            FileClose $0
            Return
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${NAME}正在本工作站執行中,無法更新或移除它的檔案。$\r$\n$\r$\n請先結束本系統(關閉它的所有視窗),再按 [重試];按 [取消] 則停止,不做任何變更。" /SD IDCANCEL IDRETRY again
        SetErrorLevel 2
        Quit
        again:
    ${Loop}
FunctionEnd
!macroend
!insertmacro WaitForProgram ""
!insertmacro WaitForProgram "un."

Function .onInit
    SetRegView 64
    SetShellVarContext all
    ReadRegStr $Folder HKLM "${RECORD}" "SharedFolder"
    ${If} $Folder == ""
        ReadRegStr $Folder HKLM "${KEY}" "SharedFolder" ; where earlier versions recorded it
    ${EndIf}
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/FOLDER=" $1
    ${IfNot} ${Errors}
        StrCpy $Folder $1
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/DESKTOP" $1
    ${IfNot} ${Errors}
        StrCpy $WantsDesktop 1
    ${EndIf}
    ${If} $Folder == ""
        StrCpy $Folder "$WINDIR" 2
        StrCpy $Folder "$Folder\SEMOX"
    ${EndIf}
FunctionEnd

Function RunProgram
    Exec '"${PROGRAM}"'
FunctionEnd

Function MakeDesktopShortcut
    CreateShortCut "$DESKTOP\${NAME}.lnk" "${PROGRAM}" "" "${PROGRAM}" 0
FunctionEnd

Section
    Call WaitForProgram
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    SetOutPath "$INSTDIR\bin"
    CreateDirectory "$SMPROGRAMS\${NAME}"
    CreateShortCut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "${PROGRAM}" "" "${PROGRAM}" 0
    CreateShortCut "$SMPROGRAMS\${NAME}\解除安裝.lnk" "$INSTDIR\uninstall.exe"
    ${If} $WantsDesktop == 1
        Call MakeDesktopShortcut
    ${EndIf}
    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKLM "${RECORD}" "SharedFolder" "$Folder"
    WriteRegStr HKLM "${KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${KEY}" "DisplayIcon" "${PROGRAM},0"
    WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    DeleteRegValue HKLM "${KEY}" "SharedFolder"
    WriteRegDWORD HKLM "${KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${KEY}" "EstimatedSize" "$0"
SectionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; Every removal is checked: while any of the program's files is left, the uninstaller keeps itself and
; its entry among the installed programs, says so, and ends with exit code 2.
Section "Uninstall"
    Call un.WaitForProgram
    ClearErrors
    RMDir /r "$INSTDIR\bin"
    RMDir /r "$INSTDIR\share"
    RMDir /r "$INSTDIR\translations"
    ${If} ${Errors}
    ${OrIf} ${FileExists} "$INSTDIR\bin\*.*"
    ${OrIf} ${FileExists} "$INSTDIR\share\*.*"
    ${OrIf} ${FileExists} "$INSTDIR\translations\*.*"
        MessageBox MB_OK|MB_ICONSTOP "有些檔案正被其他程式使用,無法刪除,解除安裝並未完成。$\r$\n$\r$\n請關閉所有程式(必要時重新開機)後,再執行一次解除安裝。" /SD IDOK
        SetErrorLevel 2
        Abort
    ${EndIf}
    Delete "$SMPROGRAMS\${NAME}\${NAME}.lnk"
    Delete "$SMPROGRAMS\${NAME}\解除安裝.lnk"
    RMDir "$SMPROGRAMS\${NAME}"
    Delete "$DESKTOP\${NAME}.lnk"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${KEY}"
SectionEnd
