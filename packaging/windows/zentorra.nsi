; The installer of Zentorra for Windows: a per-user install into %LOCALAPPDATA%\Programs\Zentorra
; that needs no administrator, a Start-menu entry and an optional desktop shortcut that start the
; game in Documents\Zentorra (zentorra.exe --documents), and an uninstaller. The course and cards
; a quiz master keeps in Documents\Zentorra are the game's to make and never the installer's:
; neither installing, upgrading nor uninstalling writes or deletes anything there.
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
!define PUBLISHER "Zentorra Developers"
!define HOMEPAGE "https://zentorra.org"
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
; uninstall would delete them. Sets $0 to 1 for such a folder, to 0 for any other.
Function IsDataFolder
    StrCpy $0 1
    StrCmp $INSTDIR "$DOCUMENTS\${PRODUCT}" done
    StrCmp $INSTDIR "$DOCUMENTS" done
    IfFileExists "$INSTDIR\portable" done
    StrCpy $0 0
    IfFileExists "$INSTDIR\${PROGRAM}" done
    StrCpy $0 1
    IfFileExists "$INSTDIR\icdata.csv" done
    IfFileExists "$INSTDIR\carddata.csv" done
    StrCpy $0 0
done:
FunctionEnd

Function .onVerifyInstDir
    Call IsDataFolder
    ${If} $0 == 1
        Abort
    ${EndIf}
FunctionEnd

Section "Zentorra（ゲームと zentorra-course）" SectionProgram
    SectionIn RO
    ; A silent install skips the directory page, so the same check runs here once more.
    Call IsDataFolder
    ${If} $0 == 1
        MessageBox MB_ICONSTOP "このフォルダーにはコースかカードのファイルがあるため、$\r$\n\
            Zentorra をインストールできません。別のフォルダーを選んでください。$\r$\n$INSTDIR" /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
    ; On an upgrade the installed version's own uninstaller first removes exactly its files, so
    ; that none which this version no longer ships is left behind (and it never touches the
    ; user's Documents\Zentorra either); it runs in place and is waited for.
    ${If} ${FileExists} "$INSTDIR\uninstall.exe"
        ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
        Delete "$INSTDIR\uninstall.exe"
    ${EndIf}
    !include "${LISTS}\install.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}" "${PROGRAM_ARGUMENTS}" \
        "$INSTDIR\${PROGRAM}" 0 SW_SHOWNORMAL "" "クイズ大会のバスレースゲーム"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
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

Section "Uninstall"
    ; Exactly the files this version installed, then its folders if nothing else is left in them.
    !include "${LISTS}\uninstall.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$DESKTOP\${PRODUCT}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
