#pragma once
// Windows' own dialogs, which Qt opens to print (and on the windows platform to open and save
// files): no QWidget, so found and answered through Windows itself. They run a loop of their
// own, in which Qt's timers still fire.

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#include <QStringList>
// After windows.h, which it needs.
#include <commctrl.h>

// A dialog box of Windows' own that this thread shows, or null.
inline HWND systemDialog() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t name[16];
            if (IsWindowVisible(window) && GetClassNameW(window, name, 16) > 0 &&
                wcscmp(name, L"#32770") == 0) {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// What a dialog of Windows' says: its controls' texts (a drop-down list's choice) and the items
// of its lists.
inline QStringList textsOf(HWND dialog) {
    QStringList texts;
    EnumChildWindows(
        dialog,
        [](HWND control, LPARAM result) -> BOOL {
            auto* texts = reinterpret_cast<QStringList*>(result);
            wchar_t text[256];
            if (GetWindowTextW(control, text, 256) > 0) {
                texts->append(QString::fromWCharArray(text));
            }
            wchar_t name[32];
            if (GetClassNameW(control, name, 32) > 0 && wcscmp(name, WC_LISTVIEWW) == 0) {
                const auto count = SendMessageW(control, LVM_GETITEMCOUNT, 0, 0);
                for (WPARAM i = 0; i < WPARAM(count); ++i) {
                    LVITEMW item{};
                    item.pszText = text;
                    item.cchTextMax = 256;
                    if (SendMessageW(control, LVM_GETITEMTEXTW, i, LPARAM(&item)) > 0) {
                        texts->append(QString::fromWCharArray(text));
                    }
                }
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// A key pressed in a dialog of Windows': it goes to the control with the focus, and the
// dialog's own loop acts on it (Escape: «Отмена»; Enter: the default button).
inline void pressKey(HWND dialog, WPARAM key) {
    HWND target = GetFocus();
    if (!target || (target != dialog && !IsChild(dialog, target))) {
        target = dialog;
    }
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, LPARAM(0xC0000001));
}
#endif
