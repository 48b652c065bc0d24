#pragma once
// Who made the program and where it lives: names, the about box's version line and addresses,
// written once. The program's version itself is CMake's PROJECT_VERSION.

// The program's title names it on the desktop (the desktop entry's Name[ru], which the taskbar
// groups its windows under); it is never added to window captions.
inline constexpr char16_t AppTitle[] = u"Калинора.";
// The program's name as the pages it makes are signed, and their files named.
inline constexpr char16_t ProgramName[] = u"Калинора";
inline constexpr char AppId[] = "ru.svetoch.kalinora";  // desktop entry, metainfo and icon name
inline constexpr char16_t MakerName[] = u"Светоч";
inline constexpr char16_t AuthorName[] = u"Ирина Климова";
// The about box's line as the first release wrote it; it stays whatever PROJECT_VERSION says.
inline constexpr char16_t VersionText[] = u"Версия 1.0 | 06.05.2000 г.";
// The years of the copyright: the program's first release to this one (GPL-3.0-or-later).
inline constexpr char16_t CopyrightYears[] = u"2000-2026";

inline constexpr char16_t SiteUrl[] = u"http://svetoch.ru";
inline constexpr char16_t PagesBaseUrl[] = u"http://svetoch.ru/progs/";
inline constexpr char16_t DownloadUrl[] = u"http://svetoch.ru/files/kalinora.rar";
inline constexpr char16_t AuthorEmail[] = u"klimova@svetoch.ru";
