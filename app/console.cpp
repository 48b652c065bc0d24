/*
 * Carries text out of the program through one of two write functions, chosen when compiling. The
 * Windows one tries the given handle, then the parent's console, then a message box, moving on
 * when an attempt fails; the other writes UTF-8 to the standard stream. tell passes its text
 * unchanged, while complain adds the program's name and the line end.
 */
#include "console.h"

#include <QString>

#ifdef _WIN32
#include <windows.h>

#include "identity.h"
#else
#include <cstdio>
#endif

namespace {

#ifdef _WIN32

bool writeConsole(HANDLE console, const QString& text) {
    DWORD written = 0;
    // The length is counted in UTF-16 units, which is what QString::size gives, and wchar_t has
    // that width on Windows.
    return WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.utf16()),
                         DWORD(text.size()), &written, nullptr);
}

void write(Console::Stream stream, const QString& text) {
    // Sent to a file or a pipe (or a console) by whoever started the program.
    const HANDLE given =
        GetStdHandle(stream == Console::Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (given && given != INVALID_HANDLE_VALUE) {
        DWORD mode = 0;
        // Succeeds only for a console, which takes UTF-16; a file or a pipe gets UTF-8 bytes
        // instead.
        if (GetConsoleMode(given, &mode)) {
            if (writeConsole(given, text)) {
                return;
            }
        } else {
            const QByteArray bytes = text.toUtf8();
            DWORD written = 0;
            if (WriteFile(given, bytes.constData(), DWORD(bytes.size()), &written, nullptr)) {
                return;
            }
        }
    }
    // Started from a console window, which does not wait for a GUI program: its console.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        // Opened by name, since the handle looked up above need not belong to the console just
        // attached.
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        const bool written = console != INVALID_HANDLE_VALUE && writeConsole(console, text);
        if (console != INVALID_HANDLE_VALUE) {
            CloseHandle(console);
        }
        // Let go whether or not the write succeeded, hence the result kept in written until after
        // the clean-up.
        FreeConsole();
        if (written) {
            return;
        }
    }
    // From a shortcut or the Run box: no console anywhere.
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.trimmed().utf16()),
                reinterpret_cast<const wchar_t*>(AppTitle),
                MB_OK | (stream == Console::Stream::Error ? MB_ICONERROR : MB_ICONINFORMATION));
}

#else

void write(Console::Stream stream, const QString& text) {
    std::FILE* file = stream == Console::Stream::Output ? stdout : stderr;
    std::fputs(text.toUtf8().constData(), file);
    // Output to a file or a pipe is buffered; flushing sends it on at once.
    std::fflush(file);
}

#endif

}  // namespace

void Console::tell(Stream stream, const QString& text) {
    write(stream, text);
}

void Console::complain(const QString& line) {
    write(Stream::Error, QStringLiteral("kalinora: ") + line + QLatin1Char('\n'));
}
