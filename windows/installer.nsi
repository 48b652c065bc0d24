; The Windows installer of @KALINORA_DISPLAY_NAME@ @PROJECT_VERSION@, 64-bit, in Russian. CMake
; writes this file into the build folder with the names filled in (windows/windows.cmake);
; files.nsh and unfiles.nsh list the deployed folder.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"

!define APP_NAME "@KALINORA_DISPLAY_NAME@"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\@CPACK_PACKAGE_NAME@"

Name "${APP_NAME}"
OutFile "@KALINORA_INSTALLER@"
InstallDir "$PROGRAMFILES64\@PROJECT_NAME@"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "@CPACK_PACKAGE_VENDOR@"

VIProductVersion "@PROJECT_VERSION@.0"
VIAddVersionKey /LANG=1049 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=1049 "CompanyName" "@CPACK_PACKAGE_VENDOR@"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© @CPACK_PACKAGE_VENDOR@"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы ${APP_NAME}"
VIAddVersionKey /LANG=1049 "FileVersion" "@PROJECT_VERSION@"
VIAddVersionKey /LANG=1049 "ProductVersion" "@PROJECT_VERSION@"

!define MUI_ICON "@PROJECT_SOURCE_DIR@/resources/icons/kalinora.ico"
!define MUI_UNICON "@PROJECT_SOURCE_DIR@/resources/icons/kalinora.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\@PROJECT_NAME@.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "Программа ${APP_NAME} работает только в 64-разрядной Windows."
        Abort
    ${EndIf}
    ; The 64-bit registry and Program Files, for all users.
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section
    !include "@CMAKE_BINARY_DIR@/installer/files.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\@PROJECT_NAME@.exe"

    ; Apps & Features
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "@PROJECT_VERSION@"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "@CPACK_PACKAGE_VENDOR@"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\@PROJECT_NAME@.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "@CPACK_DEBIAN_PACKAGE_HOMEPAGE@"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${APP_NAME}.lnk"
    !include "@CMAKE_BINARY_DIR@/installer/unfiles.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
