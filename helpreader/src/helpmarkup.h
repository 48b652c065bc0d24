#pragma once
// The help file's markup, rewritten into the small fixed kind of HTML the viewer shows before
// Qt reads any of it, and counted as Qt will take time over it.
//
// simplifyHelpMarkup reads the text once, left to right (helptokenizer.h), and writes
// (helpwriter.h) well-formed markup of headings, paragraphs, preformatted text (its spaces and
// lines kept, wrapped as paragraphs are), line breaks, rules, lists, one level of tables,
// links, anchors and a little emphasis. Pictures, scripts, styles, forms and all attributes but
// a link's address, an anchor's name and a table's border and spacing are dropped; unknown
// elements lose their tags and keep their text; tables nested in tables, or beyond the cells
// allowed, are laid out as lines of text. Valid HTML keeps its sense: optional end tags are
// closed where HTML closes them, comments are skipped, references are read as Qt reads them.
//
// The bound. Qt's time to read and lay out the subset grows with a few counts, each taken as
// Qt will see the text, not as the file spells it: lines (paragraphs, items, cells, lines of
// preformatted text: MaxLines); characters as laid out, in UTF-16, with a run of text each
// element or change of script starts and each combining mark (MaxCharacters); table cells, rows
// times columns, as Qt fills every row to the widest (MaxCells); and anchors, which Qt compares
// each with every other (only those a link or the viewer reaches are kept, at most
// MaxAnchors). It grows faster than these on a few shapes, each cut to a bound: nesting
// (MaxDepth), a row's cells (MaxColumns), a list's items (MaxItems), a word without a place to
// break a line (MaxWord), combining marks in a row (MaxMarks). A file of more lines or
// characters than Qt lays out in about a second is not shown at all. `make fuzz-help` measures
// what these come to, on shapes made to find what they miss.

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
// once; a combining mark twice; an element as sixteen characters, a change of script as six
// (helpwriter.h).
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
