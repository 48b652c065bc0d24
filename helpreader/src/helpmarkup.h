#pragma once
// The help file's markup, rewritten into the small fixed kind of HTML the viewer shows, before
// Qt reads any of it. Qt's HTML reader and layout slow down beyond measure on some shapes (deep
// nesting, nested tables, an endless word, many pictures), and no count of tags can tell which
// file has them; so the viewer is never given one. simplifyHelpMarkup reads the text once, left
// to right, and writes well-formed markup of headings, paragraphs, preformatted text (its
// spaces and lines kept, wrapped as paragraphs are), line breaks, rules, lists, one level of
// tables, links, anchors and a little emphasis: every element closed, nested at
// most MaxDepth deep, at most MaxCells table cells in all and MaxColumns a row, MaxItems items a
// list, a place to break a line at least every MaxWord characters and no more than MaxMarks
// combining marks in a row. Pictures, scripts, styles, forms and all attributes but a link's
// address, an anchor's name and a table's border and spacing are dropped; unknown elements lose
// their tags and keep their text; tables nested in tables, or beyond the cells allowed, are
// laid out as lines of text. What is left is counted as Qt will take time over it, and a file
// of more than it lays out in about a second is not shown at all. Valid HTML keeps its sense:
// optional end tags are closed where HTML closes them, comments are skipped, references kept.

#include <QString>
#include <QStringView>

namespace HelpMarkup {

inline constexpr int MaxDepth = 16;
inline constexpr int MaxColumns = 8;
inline constexpr int MaxCells = 2000;
inline constexpr int MaxItems = 200;  // in one list
inline constexpr int MaxWord = 40;
inline constexpr int MaxMarks = 8;  // combining marks in a row
// Qt takes some tens of microseconds over each line and some over each character; a file of
// more is not shown. What stands in a table counts thrice, as Qt lays a table out more than
// once; a combining mark twice; an element, or a change of script, as sixteen characters.
inline constexpr int MaxLines = 10000;
inline constexpr int MaxCharacters = 300000;
// Longer attribute values (a link's address, an anchor's name) are dropped.
inline constexpr int MaxValue = 2048;
// Anchors kept, of distinct names: Qt compares each anchor with every other as it reads them.
inline constexpr int MaxAnchors = 1000;

enum class Overflow { None, Lines, Characters };

}  // namespace HelpMarkup

// The file's markup in the subset; a null string, and which, when it holds more lines or
// characters than allowed.
QString simplifyHelpMarkup(QStringView html, HelpMarkup::Overflow* overflow);
