#pragma once
// Reading the help file for the viewer. Only a regular file of at most MaxHelpSize bytes, in
// UTF-8, is read, and the check is made on what was opened, not on the path beforehand: a path
// swapped for a pipe or a device in between is opened without waiting and refused. What is read
// is handed over as the viewer's subset of HTML (helpmarkup.h), never as the file wrote it.

#include <QString>

inline constexpr qint64 MaxHelpSize = 1024 * 1024;

// The help file's markup, or an empty string and why, in words for the user.
QString readHelp(const QString& path, QString* why);
