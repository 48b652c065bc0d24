#pragma once
// The help file's markup, rewritten into the small fixed kind of HTML the viewer shows before
// Qt reads any of it, and cut into pieces the viewer hands Qt one at a time.
//
// simplifyHelpMarkup reads the text once, left to right (helptokenizer.h), and writes
// (helpwriter.h) well-formed markup of headings, paragraphs, preformatted text (its spaces and
// lines kept, wrapped as paragraphs are), line breaks, rules, lists, one level of tables,
// links, anchors and a little emphasis. Pictures, scripts, styles, forms and all attributes but
// a link's address, an anchor's name and a table's border and spacing are dropped; unknown
// elements lose their tags and keep their text; tables nested in tables are laid out as lines
// of text. Valid HTML keeps its sense: optional end tags are closed where HTML closes them,
// comments are skipped, references are read as Qt reads them.
//
// How long Qt takes over the whole is not foretold here: the viewer gives it a deadline. What
// the pieces promise is that Qt takes little time over each, so that the program answers
// between them and the viewer can stop at any piece.

#include <QStringList>
#include <QStringView>

// The file's markup in the subset, in pieces that each stand alone as HTML; none when the file
// holds nothing to show.
QStringList simplifyHelpMarkup(QStringView html);
