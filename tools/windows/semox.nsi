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
; A shared folder that cannot be one (not a whole path from a drive or a server, a name that Windows
; refuses, or a value that ran into the next option) is refused before anything is written: the folder
; page says why, and a silent run ends with exit code 3. A value with blanks is quoted, as
; /FOLDER="S:\福委會 資料" or "/FOLDER=S:\福委會 資料"; /D= comes last and is never quoted.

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
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE LeaveSharedFolder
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

; Finds a text in another, in any letter case: leaves the position of the first find, or -1.
Function Find
    Exch $1 ; what is looked for
    Exch
    Exch $0 ; where
    Push $2
    Push $3
    Push $4
    StrLen $3 $1
    StrCpy $2 0
    ${Do}
        StrCpy $4 $0 $3 $2
        ${If} $4 == ""
            StrCpy $2 -1
            ${Break}
        ${EndIf}
        ${IfThen} $4 == $1 ${|} ${Break} ${|}
        IntOp $2 $2 + 1
    ${Loop}
    StrCpy $0 $2
    Pop $4
    Pop $3
    Pop $2
    Exch
    Pop $1
    Exch $0
FunctionEnd

; What a name in a path does wrong, or nothing: it ends in a dot or a blank, or it is the name of one of
; Windows' devices, with or without an extension.
Function NameFault
    Exch $0 ; the name
    Push $1
    Push $2
    ${If} $0 == ""
    ${OrIf} $0 == "."
    ${OrIf} $0 == ".."
        StrCpy $0 ""
    ${Else}
        StrCpy $1 $0 1 -1
        ${If} $1 == "."
        ${OrIf} $1 == " "
            StrCpy $0 "名稱「$0」以句點或空格結尾"
        ${Else}
            Push $0
            Push "."
            Call Find
            Pop $1
            ${If} $1 < 0
                StrCpy $1 $0
            ${Else}
                StrCpy $1 $0 $1 ; up to the first dot
            ${EndIf}
            ${Do}
                StrCpy $2 $1 1 -1
                ${IfThen} $2 != " " ${|} ${Break} ${|}
                StrCpy $1 $1 -1
            ${Loop}
            Push " CON PRN AUX NUL COM1 COM2 COM3 COM4 COM5 COM6 COM7 COM8 COM9 LPT1 LPT2 LPT3 LPT4 LPT5 LPT6 LPT7 LPT8 LPT9 "
            Push " $1 "
            Call Find
            Pop $2
            ${If} $2 >= 0
                StrCpy $0 "「$0」是 Windows 保留給裝置的名稱"
            ${Else}
                StrCpy $0 ""
            ${EndIf}
        ${EndIf}
    ${EndIf}
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

; Why a folder cannot be the shared folder, or nothing when it can. Every workstation and every program
; must find it alike, so it is a whole path: from a drive (S:\福委會) or from a server's share
; (\\伺服器\共用\福委會).
Function FolderFault
    Exch $0 ; the folder
    Push $1 ; the position
    Push $2 ; a character
    Push $3 ; the name read so far
    Push $4 ; the fault
    Push $5 ; characters that no name may hold
    Push $6
    StrCpy $4 ""
    StrCpy $5 '<>:"|?*'
    StrCpy $1 1
    ${Do}
        IntFmt $2 "%c" $1
        StrCpy $5 "$5$2"
        IntOp $1 $1 + 1
    ${LoopUntil} $1 > 31
    StrCpy $2 $0 2
    ${If} $0 == ""
        StrCpy $4 "沒有指定資料夾"
    ${ElseIf} $2 == "\\"
        ; \\server\share, both named
        StrCpy $3 $0 "" 2
        Push $3
        Push "\"
        Call Find
        Pop $6
        StrCpy $2 $3 $6
        IntOp $6 $6 + 1
        StrCpy $3 $3 1 $6
        ${If} $6 <= 1
        ${OrIf} $2 == "."
        ${OrIf} $3 == ""
        ${OrIf} $3 == "\"
            StrCpy $4 "網路上的資料夾須寫出伺服器與共用的名稱"
        ${EndIf}
    ${Else}
        ; a drive letter, its colon and a separator
        StrCpy $2 $0 1
        Push "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
        Push $2
        Call Find
        Pop $6
        StrCpy $2 $0 1 1
        StrCpy $3 $0 1 2
        ${If} $6 < 0
        ${OrIf} $2 != ":"
            StrCpy $4 "不是從磁碟機(如 S:\)或網路伺服器(如 \\伺服器\)開始的完整路徑"
        ${ElseIf} $3 != "\"
        ${AndIf} $3 != "/"
            StrCpy $4 "不是從磁碟機(如 S:\)或網路伺服器(如 \\伺服器\)開始的完整路徑"
        ${EndIf}
    ${EndIf}
    ; Name by name, from after the drive's colon or the two backslashes.
    StrCpy $1 2
    StrCpy $3 ""
    ${DoWhile} $4 == ""
        StrCpy $2 $0 1 $1
        ${If} $2 == "\"
        ${OrIf} $2 == "/"
        ${OrIf} $2 == ""
            Push $3
            Call NameFault
            Pop $4
            ${IfThen} $2 == "" ${|} ${Break} ${|}
            StrCpy $3 ""
        ${Else}
            Push $5
            Push $2
            Call Find
            Pop $6
            ${If} $6 < 0
                StrCpy $3 "$3$2"
            ${ElseIf} $2 == '"'
                StrCpy $4 "含有引號(有空格的資料夾請寫成 /FOLDER=$\"S:\福委會 資料$\",其後的選項不可放在同一對引號內)"
            ${Else}
                StrCpy $4 "含有 Windows 不允許用在名稱中的符號「$2」"
            ${EndIf}
        ${EndIf}
        IntOp $1 $1 + 1
    ${Loop}
    StrCpy $0 $4
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Exch $0
FunctionEnd

; The shared folder's page lets the clerk go on only with a folder that can serve.
Function LeaveSharedFolder
    Push $Folder
    Call FolderFault
    Pop $0
    ${If} $0 != ""
        MessageBox MB_OK|MB_ICONEXCLAMATION "這個資料夾不能做為共用資料夾:$0。$\r$\n$\r$\n請改選一個資料夾,或輸入完整的路徑,例如 S:\福委會 或 \\伺服器\共用\福委會。"
        ; The cursor goes back into the folder's box, to mend it there.
        FindWindow $0 "#32770" "" $HWNDPARENT
        GetDlgItem $0 $0 1019
        SendMessage $HWNDPARENT ${WM_NEXTDLGCTL} $0 1
        Abort
    ${EndIf}
FunctionEnd

Function .onInit
    SetRegView 64
    SetShellVarContext all
    ReadRegStr $Folder HKLM "${RECORD}" "SharedFolder"
    ${If} $Folder == ""
        ReadRegStr $Folder HKLM "${KEY}" "SharedFolder" ; where earlier versions recorded it
    ${EndIf}
    ${GetParameters} $0
    StrCpy $3 "" ; whether a folder was given, which may be empty
    ClearErrors
    ${GetOptions} $0 "/FOLDER=" $1
    ${IfNot} ${Errors}
        StrCpy $Folder $1
        StrCpy $3 1
    ${Else}
        ; The whole option in quotes, as programs quote an argument that holds blanks.
        Push $0
        Push '"/FOLDER='
        Call Find
        Pop $1
        ${If} $1 >= 0
            IntOp $1 $1 + 9
            StrCpy $1 $0 "" $1
            Push $1
            Push '"'
            Call Find
            Pop $2
            ${If} $2 >= 0
                StrCpy $1 $1 $2
            ${EndIf}
            StrCpy $Folder $1
            StrCpy $3 1
        ${EndIf}
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/DESKTOP" $1
    ${IfNot} ${Errors}
        StrCpy $WantsDesktop 1
    ${EndIf}
    ${If} $Folder == ""
    ${AndIf} $3 != 1
        StrCpy $Folder "$WINDIR" 2
        StrCpy $Folder "$Folder\SEMOX"
    ${EndIf}
    ; A silent run cannot ask for another folder; the page asks when it is shown.
    ${If} ${Silent}
        Push $Folder
        Call FolderFault
        Pop $0
        ${If} $0 != ""
            SetErrorLevel 3
            Quit
        ${EndIf}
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
