/*
 * Start and end tags in any order come in, and properly nested markup goes out. The stack of open
 * elements carries this: start decides by kind what has to close first, open writes a tag and
 * pushes it, and closeTo pops entries and writes their end tags, so nothing is closed that was not
 * opened. Along the way the counters of lines, characters and cells run down, and the reader looks
 * at overflow between pieces to know when to stop. finish comes last and closes what is still
 * open.
 */
#include "helpwriter.h"

#include <algorithm>

using namespace HelpMarkup;

namespace {

// Where this holds, a new word begins, so the count of unbroken characters in word_ starts again.
bool breaksLines(TagKind kind) {
    return kind != TagKind::Inline && kind != TagKind::Link;
}

// The elements that start a line of their own; lists and tables only hold such.
bool isLine(TagKind kind) {
    return breaksLines(kind) && kind != TagKind::List && kind != TagKind::DefinitionList &&
           kind != TagKind::Table && kind != TagKind::Row;
}

}  // namespace

// The four tags are those the writer opens by itself, for stray items and for tables whose rows or
// cells were left out. They are used without a null test, so their names must stay in the tag
// table.
HelpWriter::HelpWriter(qsizetype expected)
    : paragraph_(findHelpTag("p")),
      table_(findHelpTag("table")),
      row_(findHelpTag("tr")),
      cell_(findHelpTag("td")),
      cellsLeft_(MaxCells),
      linesLeft_(MaxLines),
      charactersLeft_(MaxCharacters) {
    out_.reserve(expected);
}

// Kinds that return have done all their work in their case; those that break out of the switch
// share the steps for blocks at the end.
void HelpWriter::start(const HelpTag* tag, const ParsedTag& parsed) {
    if (!tag) {
        anchor(parsed.anchor);  // an unknown element's tags go, its text and its name stay
        return;
    }
    switch (tag->kind) {
        case TagKind::Skipped:
            return;
        case TagKind::WordBreak:
            out_ += BreakHere;
            word_ = 0;
            return;
        case TagKind::Break:
            // A break straight inside a table or row would stand between cells, so a cell is
            // opened for it first.
            inCell();
            newLine();
            return;
        case TagKind::Rule:
            closeParagraph();
            inCell();
            out_ += u"<hr>";
            countLine();
            word_ = 0;
            anchor(parsed.anchor);
            return;
        case TagKind::Inline:
            inCell();
            // At full depth the element is left out, but links to its name must still arrive
            // somewhere.
            if (!open(tag, parsed)) {
                anchor(parsed.anchor);
            }
            return;
        case TagKind::Link: {
            inCell();
            // The search stops at the cell's edge: closing a link that began outside the table
            // would close the table with it.
            const int link = find({TagKind::Link}, {TagKind::Cell, TagKind::Row, TagKind::Table});
            if (link >= 0) {
                // Elements opened inside the old link end with it and are not opened again.
                closeTo(std::size_t(link));  // links do not nest: a new one ends the last
            }
            if (!open(tag, parsed)) {
                anchor(parsed.anchor);
            }
            return;
        }
        case TagKind::Item:
        case TagKind::DefinitionItem: {
            // An item ends the one before it in its list, and whatever that one held.
            const bool item = tag->kind == TagKind::Item;
            const TagKind kind = item ? TagKind::List : TagKind::DefinitionList;
            const int list = find({kind}, {TagKind::Cell, TagKind::Row, TagKind::Table});
            if (list < 0) {
                // The stack then holds a paragraph, so the item's own end tag finds nothing to
                // close; the next block or the end of its container ends it.
                tag = paragraph_;  // an item outside any list is shown as a paragraph
                break;
            }
            if (stack_[std::size_t(list)].cells >= MaxItems) {
                // Qt counts a list's items anew for each of them: a long list goes on in a new
                // one.
                const HelpTag* const same = stack_[std::size_t(list)].tag;
                // The tag is fetched beforehand because this pops the list's entry. The new list
                // takes the same place on the stack, so the index list stays valid below, and
                // there is room for it since an entry was just removed.
                closeTo(std::size_t(list));
                open(same, ParsedTag());
            } else {
                // The list itself is a boundary: in a list nested in an item, the first inner item
                // must not close the outer item that holds it.
                const int previous =
                    find({tag->kind}, {kind, TagKind::Cell, TagKind::Row, TagKind::Table});
                if (previous >= 0) {
                    closeTo(std::size_t(previous));
                }
            }
            // For a list, cells counts its items; for a row, the same field counts its cells.
            ++stack_[std::size_t(list)].cells;
            break;
        }
        case TagKind::Table:
            startTable(parsed);
            return;
        case TagKind::Row:
            row();
            return;
        case TagKind::Cell:
            cell(tag);
            return;
        default:
            break;
    }
    // "<p>one<p>two" comes out as "<p>one</p><p>two", and inline elements left open in the first
    // paragraph end with it.
    closeParagraph();
    inCell();
    if (!open(tag, parsed)) {
        anchor(parsed.anchor);
    }
}

// An end tag without an open match is dropped. One with a match closes everything above it too:
// "<b><i>x</b>" writes "</i></b>", and a later "</i>" does nothing.
void HelpWriter::end(const HelpTag* tag) {
    if (!tag) {
        return;
    }
    // Boundaries that keep an end tag inside a cell from closing what was opened outside it.
    const std::initializer_list<TagKind> table = {TagKind::Cell, TagKind::Row, TagKind::Table};
    int found = -1;
    switch (tag->kind) {
        case TagKind::Table:
            found = find({TagKind::Table}, {});
            break;
        case TagKind::Row:
            // A nested table is on the stack even when it is laid out as text, so its row ends
            // stop there instead of closing the outer table's row.
            found = find({TagKind::Row}, {TagKind::Table});
            break;
        case TagKind::Cell:
            found = find({TagKind::Cell}, {TagKind::Row, TagKind::Table});
            break;
        case TagKind::Heading:
        case TagKind::Paragraph:
            // Matched by kind, not by name: "</h3>" ends an open h2, and "</p>" ends an address.
            found = find({tag->kind}, table);
            break;
        case TagKind::Item:
            found =
                find({TagKind::Item}, {TagKind::List, TagKind::Cell, TagKind::Row, TagKind::Table});
            break;
        case TagKind::DefinitionItem:
            found = find({TagKind::DefinitionItem},
                         {TagKind::DefinitionList, TagKind::Cell, TagKind::Row, TagKind::Table});
            break;
        case TagKind::Break:
            start(tag, ParsedTag());  // </br> is read as <br>, as browsers do
            return;
        default:
            for (std::size_t i = stack_.size(); i-- > 0 && found < 0;) {
                const TagKind kind = stack_[i].tag->kind;
                // Here the very tag must match, by its entry in the table: "</cite>" does not end
                // an "<i>", though both are shown as i.
                if (stack_[i].tag == tag) {
                    found = int(i);
                } else if (kind == TagKind::Cell || kind == TagKind::Row ||
                           kind == TagKind::Table) {
                    break;
                }
            }
    }
    if (found >= 0) {
        closeTo(std::size_t(found));
    }
}

QString HelpWriter::finish() {
    // Index 0 empties the stack. The text is then moved out, so the writer has nothing left to
    // give a second time.
    closeTo(0);
    return std::move(out_);
}

// Returns false, with nothing written or pushed, when the stack is full; callers then place the
// element's name themselves.
bool HelpWriter::open(const HelpTag* tag, const ParsedTag& parsed) {
    if (stack_.size() >= std::size_t(MaxDepth)) {
        return false;
    }
    out_ += u'<';
    out_ += QLatin1String(tag->shownAs);
    // A link carries its name on its own tag, since anchor writes nothing while a link is open. Of
    // the attributes, only these two are passed on.
    if (tag->kind == TagKind::Link) {
        if (!parsed.href.isEmpty()) {
            appendAttribute("href", parsed.href);
        }
        if (!parsed.anchor.isEmpty()) {
            appendAttribute("name", parsed.anchor);
        }
        ++links_;
    }
    out_ += u'>';
    stack_.push_back({tag, true});
    charactersLeft_ -= ElementCost;
    if (breaksLines(tag->kind)) {
        word_ = 0;
    }
    if (isLine(tag->kind)) {
        countLine();
    }
    if (tag->kind != TagKind::Link) {
        anchor(parsed.anchor);
    }
    return true;
}

// Closes from the innermost element outwards, down to and including the one at index.
void HelpWriter::closeTo(std::size_t index) {
    while (stack_.size() > index) {
        const Open& top = stack_.back();
        // A table laid out as text has no tag to close: either none was written, or flatten has
        // closed it already.
        if (top.shown) {
            out_ += u"</";
            out_ += QLatin1String(top.tag->shownAs);
            out_ += u'>';
        }
        if (top.tag->kind == TagKind::Link) {
            --links_;
        }
        // flatten has already taken its table off this count, so one no longer shown must not be
        // subtracted again.
        if (top.tag->kind == TagKind::Table && top.shown) {
            --tables_;
        }
        if (breaksLines(top.tag->kind)) {
            word_ = 0;
        }
        stack_.pop_back();
    }
}

// The nearest open element of one of the kinds, unless one of the boundaries comes first.
int HelpWriter::find(std::initializer_list<TagKind> kinds,
                     std::initializer_list<TagKind> boundaries) const {
    // Searches from the innermost outwards, and at each element tests kinds before boundaries. The
    // result is a stack index, ready for closeTo, or -1.
    for (std::size_t i = stack_.size(); i-- > 0;) {
        const TagKind kind = stack_[i].tag->kind;
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) {
            return int(i);
        }
        if (std::find(boundaries.begin(), boundaries.end(), kind) != boundaries.end()) {
            return -1;
        }
    }
    return -1;
}

// A block ends the paragraph or heading it would otherwise stand in.
void HelpWriter::closeParagraph() {
    // Stops at the cell, so a block inside a table leaves a paragraph outside it open.
    const int open =
        find({TagKind::Paragraph, TagKind::Heading}, {TagKind::Cell, TagKind::Row, TagKind::Table});
    if (open >= 0) {
        closeTo(std::size_t(open));
    }
}
