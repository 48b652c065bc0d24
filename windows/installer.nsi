; The Windows installer of @KALINORA_DISPLAY_NAME@ @PROJECT_VERSION@, 64-bit, in Russian. CMake
; writes this file into the build folder with the names filled in (windows/windows.cmake);
; files.nsh and unfiles.nsh list the deployed folder.
;
; It never leaves an install half old, half new: while the program runs, the installer and the
; uninstaller ask to close it (Retry/Cancel), and in silent mode (/S) they end with exit code 2
; having changed nothing. There is one install at most: a second run upgrades the registered
; one in its folder, and an uninstaller removes its own copy, leaving the shortcut and the
; Apps & Features entry to the copy they belong to.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true
; A file that cannot be written ends the run (Retry/Cancel); it is never skipped.
AllowSkipFiles off

!include "MUI2.nsh"
!include "x64.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define APP_NAME "@KALINORA_DISPLAY_NAME@"
!define APP_EXE "@PROJECT_NAME@.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\@CPACK_PACKAGE_NAME@"
; The uninstaller proper; uninstall.exe, beside it, runs it and returns its status.
!define UNINSTALLER "@KALINORA_UNINSTALLER@"
; The mutex the running program holds (app/runningmark.cpp).
!define RUNNING_MUTEX "@KALINORA_RUNNING_MUTEX@"
; What a run that changed nothing because the program was running ends with.
!define EXIT_RUNNING 2

Name "${APP_NAME}"
OutFile "@KALINORA_INSTALLER@"
InstallDir "$PROGRAMFILES64\@PROJECT_NAME@"
BrandingText "@CPACK_PACKAGE_VENDOR@"

VIProductVersion "@PROJECT_VERSION@.0"
VIFileVersion "@PROJECT_VERSION@.0"
VIAddVersionKey /LANG=1049 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=1049 "CompanyName" "@CPACK_PACKAGE_VENDOR@"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© @CPACK_PACKAGE_VENDOR@"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы ${APP_NAME}"
VIAddVersionKey /LANG=1049 "FileVersion" "@PROJECT_VERSION@"
VIAddVersionKey /LANG=1049 "ProductVersion" "@PROJECT_VERSION@"

Var Upgrading
Var WelcomeText

!define MUI_ICON "@PROJECT_SOURCE_DIR@/resources/icons/kalinora.ico"
!define MUI_UNICON "@PROJECT_SOURCE_DIR@/resources/icons/kalinora.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${APP_EXE}"
!define MUI_WELCOMEPAGE_TEXT "$WelcomeText"
!insertmacro MUI_PAGE_WELCOME
; The GPL asks nothing of the one who runs the program: read, not accepted.
!define MUI_PAGE_HEADER_TEXT "Лицензия"
!define MUI_PAGE_HEADER_SUBTEXT "Условия, на которых распространяется ${APP_NAME}."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "${APP_NAME} — свободная программа: её можно использовать, \
    изучать, изменять и распространять на условиях GNU GPL версии 3 или любой более поздней."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW InstallFromLicenceOnUpgrade
!insertmacro MUI_PAGE_LICENSE "@PROJECT_SOURCE_DIR@/COPYING"
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; The buttons are named in the system's language: the texts do not name them.
LangString RunningInstall 1049 "Программа ${APP_NAME} сейчас запущена. Закройте её и повторите \
    попытку.$\n$\nПри отмене установка прервётся, ничего не изменив."
LangString RunningUninstall 1049 "Программа ${APP_NAME} сейчас запущена. Закройте её и повторите \
    попытку.$\n$\nПри отмене удаление прервётся, ничего не изменив."

LangString UninstallUnfinished 1049 "Программа ${APP_NAME} была запущена во время удаления, и \
    удалить её не удалось. Закройте её и запустите удаление снова."

; Sets $R0 to 1 when a copy of the program runs, else to 0: its mutex exists (or is refused to us,
; as another user's copy holds it), or the program in $INSTDIR cannot be opened for writing, as
; Windows keeps a running program's files (a copy started before it took the mutex, or by
; another user).
!macro RUNNING_COPY un text
Function ${un}RunningCopy
    StrCpy $R0 0
    ; SYNCHRONIZE: the least right to ask for.
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .R1 ?e'
    Pop $R2
    ${If} $R1 P<> 0
        System::Call 'kernel32::CloseHandle(p R1)'
        StrCpy $R0 1
    ${ElseIf} $R2 = 5  ; ERROR_ACCESS_DENIED
        StrCpy $R0 1
    ${ElseIf} ${FileExists} "$INSTDIR\${APP_EXE}"
        ClearErrors
        FileOpen $R3 "$INSTDIR\${APP_EXE}" a
        ${If} ${Errors}
            StrCpy $R0 1
        ${Else}
            FileClose $R3
        ${EndIf}
    ${EndIf}
FunctionEnd

; Returns once no copy runs; asks the user to close it (silently: Cancel), and on Cancel ends
; the run with EXIT_RUNNING.
Function ${un}CloseRunningCopy
    retry:
    Call ${un}RunningCopy
    ${If} $R0 = 0
        Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION $(${text}) /SD IDCANCEL IDRETRY retry
    SetErrorLevel ${EXIT_RUNNING}
    Quit
FunctionEnd
!macroend
!insertmacro RUNNING_COPY "" RunningInstall
!insertmacro RUNNING_COPY "un." RunningUninstall

; NSIS reads /D= only unquoted and last on the command line. Tools that quote every argument
; with a space in it (Wine, PowerShell) send "/D=C:\Some Folder": taken the same way.
Function QuotedInstallDir
    StrLen $R1 $CMDLINE
    StrCpy $R2 0
    ${DoWhile} $R2 < $R1
        StrCpy $R3 $CMDLINE 4 $R2
        ${If} $R3 S== '"/D='
            IntOp $R2 $R2 + 4
            StrCpy $R3 $CMDLINE "" $R2
            StrCpy $R4 0
            ${Do}
                StrCpy $R5 $R3 1 $R4
                ${IfThen} $R5 == '"' ${|} ${ExitDo} ${|}
                ${IfThen} $R5 == "" ${|} ${ExitDo} ${|}
                IntOp $R4 $R4 + 1
            ${Loop}
            StrCpy $R3 $R3 $R4
            ; An absolute path only, as NSIS's own /D=.
            StrCpy $R5 $R3 2 1
            StrCpy $R6 $R3 2
            ${If} $R5 == ":\"
            ${OrIf} $R6 == "\\"
                StrCpy $INSTDIR $R3
            ${EndIf}
            Return
        ${EndIf}
        IntOp $R2 $R2 + 1
    ${Loop}
FunctionEnd

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "Программа ${APP_NAME} работает только в 64-разрядной Windows." \
            /SD IDOK
        Abort
    ${EndIf}
    ; The 64-bit registry and Program Files, for all users.
    SetRegView 64
    SetShellVarContext all
    ; An existing install is upgraded where it is, whatever folder was asked for.
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 != ""
        StrCpy $INSTDIR $R0
        StrCpy $Upgrading 1
        StrCpy $WelcomeText "Программа ${APP_NAME} уже установлена в папке$\r$\n$INSTDIR$\r$\n$\r$\n\
            Мастер обновит её там до версии @PROJECT_VERSION@.$\r$\n$\r$\n$(^ClickNext)"
    ${Else}
        Call QuotedInstallDir
        StrCpy $WelcomeText "Мастер установит программу ${APP_NAME} @PROJECT_VERSION@ на ваш \
            компьютер.$\r$\n$\r$\n$(^ClickNext)"
    ${EndIf}
    Call CloseRunningCopy
FunctionEnd

Function SkipFolderOnUpgrade
    ${If} $Upgrading = 1
        Abort
    ${EndIf}
FunctionEnd

; On an upgrade the licence is the last page before the install: its button says so.
Function InstallFromLicenceOnUpgrade
    ${If} $Upgrading = 1
        GetDlgItem $R0 $HWNDPARENT 1
        SendMessage $R0 ${WM_SETTEXT} 0 "STR:$(^InstallBtn)"
    ${EndIf}
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
    Call un.CloseRunningCopy
FunctionEnd

Section
    ; Once more: the program may have been started while the pages were shown.
    Call CloseRunningCopy
    !include "@CMAKE_BINARY_DIR@/installer/files.nsh"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    SetOutPath "$INSTDIR"
    File "@CMAKE_BINARY_DIR@/installer/uninstall.exe"
    ; The shortcut starts the program in its own folder.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\${APP_EXE}"

    ; Apps & Features
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "@PROJECT_VERSION@"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "@CPACK_PACKAGE_VENDOR@"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP_EXE},0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "@CPACK_DEBIAN_PACKAGE_HOMEPAGE@"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    Call un.CloseRunningCopy
    !include "@CMAKE_BINARY_DIR@/installer/unfiles.nsh"
    ; Started again meanwhile: the uninstaller, the shortcut and the entry stay, to finish later.
    ${If} ${FileExists} "$INSTDIR\${APP_EXE}"
        MessageBox MB_ICONSTOP $(UninstallUnfinished) /SD IDOK
        SetErrorLevel ${EXIT_RUNNING}
        Abort
    ${EndIf}
    ; Run by uninstall.exe, this uninstaller runs where it lies, and neither file can go while
    ; they run: uninstall.exe removes them and the folder once this one has ended.
    Delete "$INSTDIR\uninstall.exe"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    ; The shortcut and the entry are the registered install's: another copy leaves them.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        Delete "$SMPROGRAMS\${APP_NAME}.lnk"
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ${EndIf}
SectionEnd
