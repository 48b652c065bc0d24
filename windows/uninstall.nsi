; uninstall.exe, what Apps & Features and deployment tools run ("uninstall.exe" or
; "uninstall.exe /S"): it runs the uninstaller proper, which lies beside it, waits for it and
; ends with its exit code. An NSIS uninstaller started without _?= copies itself elsewhere, starts
; the copy and ends at once with 0, so its own status would be lost; here it is always started
; with _?=, where it lies. CMake writes this file into the build folder (windows/windows.cmake).
;
; No process can delete its own program file, so once the uninstaller has removed everything
; else, this program's file and the emptied folder are removed by a copy of it in the temporary
; folder, which waits for this one to end and is itself removed at the next restart.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
SilentInstall silent

!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "StrFunc.nsh"
${StrStr}

!define UNINSTALLER "@KALINORA_UNINSTALLER@"
; What a run that changed nothing ends with, as the uninstaller's own refusals do.
!define EXIT_UNCHANGED 2

Name "@KALINORA_DISPLAY_NAME@"
OutFile "@CMAKE_BINARY_DIR@/installer/uninstall.exe"
Icon "@PROJECT_SOURCE_DIR@/resources/icons/kalinora.ico"

VIProductVersion "@PROJECT_VERSION@.0"
VIFileVersion "@PROJECT_VERSION@.0"
VIAddVersionKey /LANG=1049 "ProductName" "@KALINORA_DISPLAY_NAME@"
VIAddVersionKey /LANG=1049 "CompanyName" "@CPACK_PACKAGE_VENDOR@"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© @CPACK_PACKAGE_VENDOR@"
VIAddVersionKey /LANG=1049 "FileDescription" "Удаление программы @KALINORA_DISPLAY_NAME@"
VIAddVersionKey /LANG=1049 "FileVersion" "@PROJECT_VERSION@"
VIAddVersionKey /LANG=1049 "ProductVersion" "@PROJECT_VERSION@"

; The copy that tidies up: "/tidy=PID FOLDER" waits for the process PID to end, then removes
; uninstall.exe from FOLDER and FOLDER itself if it is empty.
Function Tidy
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/tidy=" $R1
    ${If} ${Errors}
        Return
    ${EndIf}
    ; The process id, then the folder after one space.
    StrLen $R3 $R1
    StrCpy $R4 0
    ${Do}
        StrCpy $R5 $R1 1 $R4
        ${IfThen} $R5 == " " ${|} ${ExitDo} ${|}
        ${IfThen} $R5 == "" ${|} ${ExitDo} ${|}
        IntOp $R4 $R4 + 1
    ${Loop}
    StrCpy $R2 $R1 $R4
    IntOp $R4 $R4 + 1
    StrCpy $R3 $R1 "" $R4
    ; SYNCHRONIZE, the least right to wait with.
    System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i R2) p .R6'
    ${If} $R6 P<> 0
        System::Call 'kernel32::WaitForSingleObject(p R6, i -1)'
        System::Call 'kernel32::CloseHandle(p R6)'
    ${EndIf}
    Delete "$R3\uninstall.exe"
    RMDir "$R3"
    Delete /REBOOTOK "$EXEPATH"
    RMDir /REBOOTOK "$EXEDIR"
    Quit
FunctionEnd

Function .onInit
    Call Tidy
FunctionEnd

Section
    ${GetParameters} $R0
    ; Called with _?= already: the folder it names; otherwise this program's own.
    ${StrStr} $R1 " $R0" " _?="
    ${If} $R1 == ""
        StrCpy $R2 "$EXEDIR"
        StrCpy $R0 "$R0 _?=$EXEDIR"
    ${Else}
        StrCpy $R2 $R1 "" 4
    ${EndIf}
    ClearErrors
    ExecWait '"$EXEDIR\${UNINSTALLER}" $R0' $R3
    ${If} ${Errors}
        SetErrorLevel ${EXIT_UNCHANGED}
        Return
    ${EndIf}
    SetErrorLevel $R3
    ${If} $R3 <> 0
        Return
    ${EndIf}
    ; The uninstaller has ended: its file can go, then this one's, by a copy that outlives it.
    Delete "$EXEDIR\${UNINSTALLER}"
    ${If} $R2 == "$EXEDIR"
        GetTempFileName $R4
        Delete $R4
        CreateDirectory $R4
        CopyFiles /SILENT "$EXEPATH" "$R4\tidy.exe"
        System::Call 'kernel32::GetCurrentProcessId() i .R5'
        Exec '"$R4\tidy.exe" /tidy=$R5 $EXEDIR'
    ${EndIf}
SectionEnd
