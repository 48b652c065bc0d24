#!/bin/sh
# Every DLL that the deployed program, its DLLs and its plugins import lies in the program's
# folder or is part of Windows itself: the folder runs on a Windows with nothing else installed.
# Usage: check-imports.sh OBJDUMP FOLDER
set -eu
objdump=$1
folder=$2

# What the program loads by name rather than imports: its help file, Qt's plugins for the
# platform, the style and its images, and Qt's Russian texts.
for file in kalinora.exe kalinora.hlp platforms/qwindows.dll imageformats/qgif.dll \
            imageformats/qico.dll translations/qtbase_ru.qm; do
    [ -f "$folder/$file" ] || { echo "FAIL: no $file in $folder" >&2; exit 1; }
done
# Windows' look: Qt 6.8's style, or Qt 6.4's.
[ -f "$folder/styles/qmodernwindowsstyle.dll" ] || [ -f "$folder/styles/qwindowsvistastyle.dll" ] ||
    { echo "FAIL: no Windows style in $folder/styles" >&2; exit 1; }

# A GUI program: Windows opens no console window beside it.
"$objdump" -p "$folder/kalinora.exe" | grep -q '^Subsystem[[:space:]]*00000002' ||
    { echo "FAIL: kalinora.exe is not a GUI program" >&2; exit 1; }

# What every 64-bit Windows since 10, the oldest that Qt 6 runs on, has in System32 (lower case).
system="advapi32 authz comdlg32 d3d9 d3d11 d3d12 dwmapi dwrite dxgi gdi32 imm32 kernel32 mpr
msvcrt netapi32 ole32 oleaut32 setupapi shcore shell32 shlwapi user32 userenv uxtheme version
winmm winspool ws2_32 wtsapi32"

failed=0
checked=0
for binary in $(find "$folder" -name '*.exe' -o -name '*.dll'); do
    for dll in $("$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
        name=$(echo "$dll" | tr 'A-Z' 'a-z')
        base=${name%.dll}
        base=${base%.drv}
        case "$name" in
        api-ms-win-*) continue ;;  # API sets, which Windows resolves itself
        esac
        if echo " $system " | tr '\n' ' ' | grep -q " $base "; then
            continue
        fi
        # Windows looks for DLLs in the program's folder, whatever asks for them.
        if [ -z "$(find "$folder" -maxdepth 1 -iname "$dll")" ]; then
            echo "FAIL: ${binary#"$folder"/} imports $dll, which is neither beside kalinora.exe nor part of Windows" >&2
            failed=1
        fi
        checked=$((checked + 1))
    done
done
[ "$checked" -gt 0 ] || { echo "FAIL: no imports read" >&2; exit 1; }
[ "$failed" = 0 ] || exit 1
echo "all $checked imports of DLLs that come with the program are there"
