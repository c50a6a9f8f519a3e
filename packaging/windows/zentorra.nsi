; The installer of Zentorra for Windows: a per-user install into %LOCALAPPDATA%\Programs\Zentorra
; that needs no administrator, a Start-menu entry and an optional desktop shortcut that start the
; game in Documents\Zentorra (zentorra.exe --documents), and an uninstaller. The course and cards
; a quiz master keeps in Documents\Zentorra are the game's to make and never the installer's:
; neither installing, upgrading nor uninstalling writes or deletes anything there.
;
; An upgrade goes into the registered folder by default; an install into another folder
; uninstalls the registered one first. Neither an upgrade nor the uninstaller goes on while the
; game or the course tool of that folder runs (error level 3 in a silent run); a refused folder
; is refused with its reason (error level 2 in a silent run).
;
; tools/windows/package.sh passes the values below:
;   VERSION   the program's version, e.g. 1.99
;   STAGE     the folder of files to install (the zip's folder without its portable marker)
;   LISTS     the folder of install.nsh and uninstall.nsh, the commands for exactly those files
;   OUTFILE   the installer to write
;   ICON      the program's .ico

Unicode true
; The programs are 64-bit only, and so is the installer: it runs where they do.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Zentorra"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zentorra"
!define PROGRAM "zentorra.exe"
!define COURSE_TOOL "zentorra-course.exe"
!define PUBLISHER "Zentorra Developers"
!define HOMEPAGE "https://zentorra.github.io"
; What the shortcuts run: the game in the user's own data folder.
!define PROGRAM_ARGUMENTS "--documents"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1041 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "FileDescription" "${PRODUCT} ${VERSION} セットアップ"
VIAddVersionKey /LANG=1041 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "Copyright (c) 2026 Zentorra developers, MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!define MUI_FINISHPAGE_RUN_PARAMETERS "${PROGRAM_ARGUMENTS}"
!define MUI_FINISHPAGE_RUN_TEXT "Zentorra を起動する"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.ja.html"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "説明書を開く"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

; The pages wrap their texts themselves: line breaks only between paragraphs.
!define MUI_WELCOMEPAGE_TEXT "クイズ大会のバスレースゲーム Zentorra ${VERSION} を、現在のユーザー用にインストールします。管理者権限は要りません。$\r$\n$\r$\nスタートメニューから起動すると、ドキュメントの「Zentorra」フォルダーでゲームが始まります。最初の起動のときに、付属のコース（icdata.csv）とカード（carddata.csv）がそこにコピーされます。$\r$\n$\r$\nこのフォルダーのファイルは、インストールでも更新でもアンインストールでも変更されません。"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
; A folder the installer refuses is said so, with the reason, when 次へ is pressed.
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "Zentorra をこのコンピューターから削除します。ドキュメントの「Zentorra」フォルダー（コース、カード、バックアップ、記録）と設定は残ります。"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Japanese"

; The program's folder is never the user's data folder, nor a folder holding someone's course
; that is no Zentorra installation, nor an extracted zip (its `portable` marker says so), whose
; course is the quiz master's: the program's files there would replace that course, and an
; uninstall would delete them. Sets $0 to the reason such a folder is refused, to "" for any other.
Function FolderRefusal
    StrCpy $0 ""
    ${If} $INSTDIR == "$DOCUMENTS\${PRODUCT}"
        StrCpy $0 "ドキュメントの「Zentorra」フォルダーは、ゲームがコース、カード、\
            バックアップと記録を置くフォルダーです。プログラムはここにはインストールできません。"
    ${ElseIf} $INSTDIR == "$DOCUMENTS"
        StrCpy $0 "ドキュメントのフォルダーそのものにはインストールできません。"
    ${ElseIf} ${FileExists} "$INSTDIR\portable"
        StrCpy $0 "このフォルダーは ZIP から展開した Zentorra です。中のコースとカードを\
            上書きしないよう、ここにはインストールできません。"
    ${ElseIf} ${FileExists} "$INSTDIR\${PROGRAM}"
        ; An installation of Zentorra: an upgrade in place.
    ${ElseIf} ${FileExists} "$INSTDIR\icdata.csv"
    ${OrIf} ${FileExists} "$INSTDIR\carddata.csv"
        StrCpy $0 "このフォルダーにはコース（icdata.csv）かカード（carddata.csv）のファイルが\
            あります。上書きしないよう、ここにはインストールできません。"
    ${EndIf}
    ${If} $0 != ""
        StrCpy $0 "$0$\r$\n別のフォルダーを選んでください。$\r$\n$\r$\n$INSTDIR"
    ${EndIf}
FunctionEnd

Function DirectoryLeave
    Call FolderRefusal
    ${If} $0 != ""
        MessageBox MB_ICONEXCLAMATION "$0"
        Abort
    ${EndIf}
FunctionEnd

; Whether a program of the folder in $R0 is running, in $0 (1 or 0). Windows lets nobody open a
; running program's file for writing, so a refused open tells that a copy of it runs, whichever
; folder its game plays in. Nothing is written: the file is closed as it was.
!macro DEFINE_PROGRAMS_RUNNING PREFIX
Function ${PREFIX}ProgramsRunning
    StrCpy $0 0
    ${If} ${FileExists} "$R0\${PROGRAM}"
        ClearErrors
        FileOpen $1 "$R0\${PROGRAM}" a
        ${If} ${Errors}
            StrCpy $0 1
        ${Else}
            FileClose $1
        ${EndIf}
    ${EndIf}
    ${If} ${FileExists} "$R0\${COURSE_TOOL}"
        ClearErrors
        FileOpen $1 "$R0\${COURSE_TOOL}" a
        ${If} ${Errors}
            StrCpy $0 1
        ${Else}
            FileClose $1
        ${EndIf}
    ${EndIf}
FunctionEnd
!macroend
!insertmacro DEFINE_PROGRAMS_RUNNING ""
!insertmacro DEFINE_PROGRAMS_RUNNING "un."

; The message when the game or the course tool of the folder runs, with 再試行 and キャンセル;
; $R1 says what cannot go on. A silent run gives up at once with error level 3.
!define RUNNING_MESSAGE "Zentorra のゲームか zentorra-course が動いているため、$R1できません。\
    $\r$\nゲームを終了してから「再試行」を押してください。$\r$\n$\r$\n$R0"

Section "Zentorra（ゲームと zentorra-course）" SectionProgram
    SectionIn RO
    ; A silent install skips the directory page, so the same check runs here once more.
    Call FolderRefusal
    ${If} $0 != ""
        MessageBox MB_ICONSTOP "$0" /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    ; Neither this folder nor the one registered by an earlier install may be changed while a
    ; program of it runs.
    ReadRegStr $R2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $R1 "更新"
    StrCpy $R0 $INSTDIR
    Call WaitUntilClosed
    ${If} $R2 != ""
    ${AndIf} $R2 != $INSTDIR
        StrCpy $R0 $R2
        Call WaitUntilClosed
    ${EndIf}
    ; On an upgrade the installed version's own uninstaller first removes exactly its files, so
    ; that none which this version no longer ships is left behind (and it never touches the
    ; user's Documents\Zentorra either); it runs in place and is waited for.
    ${If} ${FileExists} "$INSTDIR\uninstall.exe"
        ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
        Delete "$INSTDIR\uninstall.exe"
    ${EndIf}
    ; An install in another folder than the registered one moves it: the earlier folder is
    ; uninstalled the same way, so that no copy is left without its entry in the Windows list.
    ${If} $R2 != ""
    ${AndIf} $R2 != $INSTDIR
    ${AndIf} ${FileExists} "$R2\uninstall.exe"
        ExecWait '"$R2\uninstall.exe" /S _?=$R2'
        Delete "$R2\uninstall.exe"
        RMDir "$R2"
    ${EndIf}
    !include "${LISTS}\install.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}" "${PROGRAM_ARGUMENTS}" \
        "$INSTDIR\${PROGRAM}" 0 SW_SHOWNORMAL "" "クイズ大会のバスレースゲーム"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "デスクトップにショートカットを作る" SectionDesktop
    CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}" "${PROGRAM_ARGUMENTS}" \
        "$INSTDIR\${PROGRAM}" 0 SW_SHOWNORMAL "" "クイズ大会のバスレースゲーム"
SectionEnd

; Asks until the programs of the folder in $R0 have ended, or quits when the user cancels.
!macro DEFINE_WAIT_UNTIL_CLOSED PREFIX
Function ${PREFIX}WaitUntilClosed
    ${Do}
        Call ${PREFIX}ProgramsRunning
        ${If} $0 == 0
            Return
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${RUNNING_MESSAGE}" /SD IDCANCEL IDRETRY again
        SetErrorLevel 3
        Quit
    again:
    ${Loop}
FunctionEnd
!macroend
!insertmacro DEFINE_WAIT_UNTIL_CLOSED ""
!insertmacro DEFINE_WAIT_UNTIL_CLOSED "un."

Function un.onInit
    StrCpy $R1 "アンインストール"
    StrCpy $R0 $INSTDIR
    Call un.WaitUntilClosed
FunctionEnd

; An upgrade keeps the user's choice of the desktop shortcut: one removed since the earlier
; install is not made again, by a silent upgrade either (the box can still be ticked).
Function .onInit
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIfNot} ${FileExists} "$DESKTOP\${PRODUCT}.lnk"
        SectionSetFlags ${SectionDesktop} 0
    ${EndIf}
FunctionEnd

Section "Uninstall"
    ; Exactly the files this version installed, then its folders if nothing else is left in them.
    !include "${LISTS}\uninstall.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$DESKTOP\${PRODUCT}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
