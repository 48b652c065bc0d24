#pragma once
// The help reader, as the help viewer sees it: the one door into helpreader/. It reads the
// help file and hands it over rewritten into the viewer's small fixed subset of HTML, in pieces
// the viewer gives Qt one at a time. Inside, the work flows in three steps (src/): the file is
// read (helpfile.cpp), cut into tags and text (helptokenizer.h), and written out in the subset
// (helpwriter.h, through helpmarkup.h).
//
// Only a regular file of at most MaxHelpSize bytes, in UTF-8, is read, and the check is made on
// what was opened, not on the path beforehand: a path swapped for a pipe or a device in between
// is opened without waiting and refused, and so are the kernel's own files (/proc, /sys).

#include <QString>
#include <QStringList>

inline constexpr qint64 MaxHelpSize = 1024 * 1024;

// The help file's markup in the subset, in pieces that each stand alone as HTML; or none and
// why, in words for the user.
QStringList readHelp(const QString& path, QString* why);

// The anchors the viewer opens the help at: the contents, and a topic by its number
// (QString::number). The reader keeps these, and those a link leads to; no other.
inline constexpr char ContentsAnchor[] = "contents";
// Whether the link's address leads to a place within the help, and to which anchor.
bool isLinkWithinHelp(const QString& href, QString* anchor);
