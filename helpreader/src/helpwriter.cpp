#include "helpwriter.h"

#include <QSet>
#include <QUrl>
#include <algorithm>

#include "helpreader.h"

using namespace HelpMarkup;

namespace {

bool breaksLines(TagKind kind) {
    return kind != TagKind::Inline && kind != TagKind::Link;
}

// The elements that start a line of their own; lists and tables only hold such.
bool isLine(TagKind kind) {
    return breaksLines(kind) && kind != TagKind::List && kind != TagKind::DefinitionList &&
           kind != TagKind::Table && kind != TagKind::Row;
}

// A table's number, as its first digits say, within limits that keep the table readable.
void appendNumber(QString& out, const char* name, QStringView value, int most) {
    if (value.isEmpty()) {
        return;
    }
    int n = 0;
    for (qsizetype i = 0; i < value.size() && i < 3 && value[i].isDigit(); ++i) {
        n = n * 10 + value[i].digitValue();
    }
    out += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name)).arg(std::min(n, most));
}

void appendEscaped(QString& out, QChar c) {
    switch (c.unicode()) {
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'&':
            out += u"&amp;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        default:
            out += c;
    }
}

void appendCode(QString& out, char32_t code) {
    if (QChar::requiresSurrogates(code)) {
        out += QChar(QChar::highSurrogate(code));
        out += QChar(QChar::lowSurrogate(code));
    } else {
        appendEscaped(out, QChar(char16_t(code)));
    }
}

// An attribute's value, its references read, quoted.
void appendValue(QString& out, QStringView value) {
    out += u'"';
    for (const QChar c : value) {
        appendEscaped(out, c);
    }
    out += u'"';
}

// The places the viewer opens the help at, whether or not a link leads there.
bool isTopic(const QString& name) {
    return name == QLatin1String(ContentsAnchor) ||
           (!name.isEmpty() && std::all_of(name.cbegin(), name.cend(),
                                           [](QChar c) { return c >= u'0' && c <= u'9'; }));
}

}  // namespace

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
            if (!open(tag, parsed)) {
                anchor(parsed.anchor);
            }
            return;
        case TagKind::Link: {
            inCell();
            const int link = find({TagKind::Link}, {TagKind::Cell, TagKind::Row, TagKind::Table});
            if (link >= 0) {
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
                tag = paragraph_;  // an item outside any list is shown as a paragraph
                break;
            }
            if (stack_[std::size_t(list)].count >= MaxItems) {
                // Qt counts a list's items anew for each of them: a long list goes on in a new
                // one.
                const HelpTag* const same = stack_[std::size_t(list)].tag;
                closeTo(std::size_t(list));
                open(same, ParsedTag());
            } else {
                const int previous =
                    find({tag->kind}, {kind, TagKind::Cell, TagKind::Row, TagKind::Table});
                if (previous >= 0) {
                    closeTo(std::size_t(previous));
                }
            }
            ++stack_[std::size_t(list)].count;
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
    closeParagraph();
    inCell();
    if (!open(tag, parsed)) {
        anchor(parsed.anchor);
    }
}

void HelpWriter::end(const HelpTag* tag) {
    if (!tag) {
        return;
    }
    const std::initializer_list<TagKind> table = {TagKind::Cell, TagKind::Row, TagKind::Table};
    int found = -1;
    switch (tag->kind) {
        case TagKind::Table:
            found = find({TagKind::Table}, {});
            break;
        case TagKind::Row:
            found = find({TagKind::Row}, {TagKind::Table});
            break;
        case TagKind::Cell:
            found = find({TagKind::Cell}, {TagKind::Row, TagKind::Table});
            break;
        case TagKind::Heading:
        case TagKind::Paragraph:
        case TagKind::Preformatted:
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

// Qt takes long over each anchor, and the longer the more there are (it compares each with
// every other): only those the viewer can reach stay, the first of each name, at most
// MaxAnchors.
QString HelpWriter::finish() {
    closeTo(0);
    QSet<QString> kept;
    std::vector<const Anchor*> dropped;
    for (const Anchor& anchor : anchors_) {
        if ((targets_.contains(anchor.name) || isTopic(anchor.name)) &&
            !kept.contains(anchor.name) && kept.size() < MaxAnchors) {
            kept.insert(anchor.name);
            charactersLeft_ -= ElementCost;
        } else {
            dropped.push_back(&anchor);
        }
    }
    if (dropped.empty()) {
        return std::move(out_);
    }
    QString shown;
    shown.reserve(out_.size());
    qsizetype from = 0;
    for (const Anchor* anchor : dropped) {
        shown += QStringView(out_).sliced(from, anchor->at - from);
        from = anchor->at + anchor->length;
    }
    shown += QStringView(out_).sliced(from);
    out_.clear();
    return shown;
}

bool HelpWriter::open(const HelpTag* tag, const ParsedTag& parsed) {
    if (stack_.size() >= std::size_t(MaxDepth)) {
        return false;
    }
    out_ += u'<';
    out_ += QLatin1String(tag->shownAs);
    if (tag->kind == TagKind::Preformatted) {
        // Its lines as written, and wrapped where they are wider than the view, as the words
        // of any paragraph are.
        out_ += u" style=\"white-space: pre-wrap\"";
        ++preformatted_;
    }
    if (tag->kind == TagKind::Link) {
        if (!parsed.href.isEmpty()) {
            const QString href = decodeReferences(parsed.href);
            appendAttribute("href", href);
            QString target;
            if (isLinkWithinHelp(href, &target)) {
                targets_.insert(target);
            }
        }
        if (!parsed.anchor.isEmpty()) {
            const qsizetype at = out_.size();
            const QString name = decodeReferences(parsed.anchor);
            appendAttribute("name", name);
            anchors_.push_back({at, out_.size() - at, name});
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

void HelpWriter::closeTo(std::size_t index) {
    while (stack_.size() > index) {
        const Open& top = stack_.back();
        if (top.shown) {
            out_ += u"</";
            out_ += QLatin1String(top.tag->shownAs);
            out_ += u'>';
        }
        if (top.tag->kind == TagKind::Link) {
            --links_;
        }
        if (top.tag->kind == TagKind::Preformatted) {
            --preformatted_;
        }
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

// A block ends the paragraph, heading or preformatted text it would otherwise stand in.
void HelpWriter::closeParagraph() {
    const int open = find({TagKind::Paragraph, TagKind::Heading, TagKind::Preformatted},
                          {TagKind::Cell, TagKind::Row, TagKind::Table});
    if (open >= 0) {
        closeTo(std::size_t(open));
    }
}

// The tables: one level of them, of bounded cells; what goes beyond is laid out as lines of
// text.

// What stands in a table stands in a cell of it.
void HelpWriter::inCell() {
    if (!stack_.empty() && stack_.back().shown &&
        (stack_.back().tag->kind == TagKind::Table || stack_.back().tag->kind == TagKind::Row)) {
        cell(cell_);
    }
}

// A table in a table, or one beyond the cells allowed, is laid out as lines of text.
void HelpWriter::startTable(const ParsedTag& parsed) {
    closeParagraph();
    inCell();
    if (stack_.size() >= std::size_t(MaxDepth)) {
        return;
    }
    const bool nested = find({TagKind::Table}, {}) >= 0;
    const bool shown = !nested && cellsLeft_ > 0 && stack_.size() + 3 <= std::size_t(MaxDepth);
    if (shown) {
        out_ += u"<table";
        appendNumber(out_, "border", parsed.border, 8);
        appendNumber(out_, "cellpadding", parsed.cellPadding, 32);
        appendNumber(out_, "cellspacing", parsed.cellSpacing, 32);
        out_ += u'>';
    } else {
        newLine();
    }
    stack_.push_back({table_, shown});
    tables_ += shown ? 1 : 0;
    word_ = 0;
    anchor(parsed.anchor);
}

// Qt gives every row of a table as many cells as its widest row: what a table costs is its rows
// times its columns, counted as they grow against the cells allowed in all.
void HelpWriter::row() {
    const int found = find({TagKind::Table}, {});
    if (found < 0) {
        return;
    }
    const auto table = std::size_t(found);
    closeTo(table + 1);
    const int cells = std::max(stack_[table].columns, 1);
    if (stack_[table].shown && cellsLeft_ < cells) {
        flatten(table);
    }
    if (!stack_[table].shown) {
        newLine();
        return;
    }
    cellsLeft_ -= cells;
    ++stack_[table].count;
    out_ += u"<tr>";
    stack_.push_back({row_, true});
}

void HelpWriter::cell(const HelpTag* tag) {
    const int found = find({TagKind::Table}, {});
    if (found < 0) {
        return;
    }
    const auto table = std::size_t(found);
    const std::size_t row = table + 1;
    if (stack_[table].shown &&
        !(stack_.size() > row && stack_[row].tag->kind == TagKind::Row &&
          stack_[row].count < MaxColumns)) {  // a row too wide goes on in the next
        this->row();
    }
    if (!stack_[table].shown) {
        closeTo(row);
        out_ += u' ';
        word_ = 0;
        return;
    }
    closeTo(row + 1);
    if (stack_[row].count >= stack_[table].columns) {
        // A column more, in every row so far (the first row's first cell was counted with it).
        const int cells = stack_[table].columns > 0 ? stack_[table].count : 0;
        if (cellsLeft_ < cells) {
            flatten(table);
            out_ += u' ';
            return;
        }
        cellsLeft_ -= cells;
        ++stack_[table].columns;
    }
    ++stack_[row].count;
    out_ += u'<';
    out_ += QLatin1String(tag->shownAs);
    out_ += u'>';
    stack_.push_back({tag, true});
    countLine();
    word_ = 0;
}

void HelpWriter::flatten(std::size_t table) {
    closeTo(table + 1);
    out_ += u"</table>";
    stack_[table].shown = false;
    --tables_;
    word_ = 0;
}

// The text: characters, references, line breaks, anchors, and what they cost.

void HelpWriter::basicCharacter(QChar c) {
    if (isHtmlSpace(c)) {
        marks_ = 0;
        const bool inTable =
            !stack_.empty() && stack_.back().shown &&
            (stack_.back().tag->kind == TagKind::Table || stack_.back().tag->kind == TagKind::Row);
        if (inTable) {
            return;
        }
        word_ = 0;
        if (preformatted_ == 0) {
            out_ += c;  // Qt makes one space of a run of them
        } else if (c == u'\n') {
            out_ += c;  // a line of its own
            countLine();
        } else if (c == u' ' || c == u'\t') {
            out_ += c;  // kept, and laid out
            charactersLeft_ -= tables_ > 0 ? 3 : 1;
        }
        return;
    }
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || tooManyMarks(c.unicode())) {
        return;  // control characters have nothing to show
    }
    inCell();
    appendEscaped(out_, c);
    if (c == QChar(BreakHere)) {
        word_ = 0;
    } else {
        wordCharacter();
    }
}

void HelpWriter::text(QStringView written) {
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QChar c = written[i];
        if (c.isHighSurrogate() && i + 1 < written.size() && written[i + 1].isLowSurrogate()) {
            character(QChar::surrogateToUcs4(c, written[i + 1]));
            ++i;
        } else {
            basicCharacter(c);
        }
    }
}

void HelpWriter::character(char32_t code) {
    if (!QChar::requiresSurrogates(code)) {
        basicCharacter(QChar(char16_t(code)));
        return;
    }
    if (tooManyMarks(code)) {
        return;
    }
    inCell();
    appendCode(out_, code);
    // Qt lays out text in UTF-16: a character beyond the basic plane is two of its places.
    charactersLeft_ -= tables_ > 0 ? 3 : 1;
    wordCharacter();
}

// Qt takes long over every mark in a long run of combining marks; no letter needs more than
// a few. The characters' cost is counted here too.
bool HelpWriter::tooManyMarks(char32_t code) {
    // Where the script changes, Qt starts a run of text of its own.
    const QChar::Script script = QChar::script(code);
    if (script > QChar::Script_Common && script != script_) {
        script_ = script;
        charactersLeft_ -= ScriptCost;
    }
    marks_ = QChar::isMark(code) ? marks_ + 1 : 0;
    charactersLeft_ -= marks_ > 0 ? 1 : 0;
    return marks_ > MaxMarks;
}

void HelpWriter::namedReference(QStringView written, char32_t code) {
    if (tooManyMarks(code)) {
        return;
    }
    inCell();
    out_ += written;
    wordCharacter();
}

void HelpWriter::newLine() {
    out_ += u"<br>";
    countLine();
    word_ = 0;
}

// Qt lays a table out more than once, its cells' lines with it.
void HelpWriter::countLine() {
    linesLeft_ -= tables_ > 0 ? 3 : 1;
}

void HelpWriter::wordCharacter() {
    charactersLeft_ -= tables_ > 0 ? 3 : 1;
    if (++word_ >= MaxWord) {
        out_ += BreakHere;
        word_ = 0;
    }
}

// A place to link to, where an element had a name; none within a link, which cannot hold one.
// Whether it stays is known at the end (finish).
void HelpWriter::anchor(QStringView name) {
    if (name.isEmpty() || links_ > 0) {
        return;
    }
    if (!stack_.empty() && stack_.back().shown &&
        (stack_.back().tag->kind == TagKind::Table || stack_.back().tag->kind == TagKind::Row)) {
        return;
    }
    const qsizetype at = out_.size();
    const QString decoded = decodeReferences(name);
    out_ += u"<a name=";
    appendValue(out_, decoded);
    out_ += u"></a>";
    anchors_.push_back({at, out_.size() - at, decoded});
}

void HelpWriter::appendAttribute(const char* name, QStringView value) {
    out_ += u' ';
    out_ += QLatin1String(name);
    out_ += u'=';
    appendValue(out_, value);
}

bool isLinkWithinHelp(const QString& href, QString* anchor) {
    const QUrl link(href);
    if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment()) {
        *anchor = link.fragment();
        return true;
    }
    return false;
}
