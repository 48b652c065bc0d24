#include "helpwriter.h"

#include <QSet>
#include <QUrl>
#include <algorithm>

#include "helpreader.h"

using namespace HelpSubset;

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
      cell_(findHelpTag("td")) {
    out_.reserve(expected);
}

void HelpWriter::start(const HelpTag* tag, const ParsedTag& parsed) {
    mayCut(tag && tag->kind != TagKind::Inline && tag->kind != TagKind::Link &&
           tag->kind != TagKind::WordBreak && tag->kind != TagKind::Skipped);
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
            if (parsed.href.isEmpty() && !parsed.anchor.isEmpty()) {
                // A place to link to, and no link: it is marked where its text begins, so that a
                // piece never ends with it.
                pending_.push_back(parsed.anchor);
                return;
            }
            inCell();
            placeAnchors();  // before the link, which cannot hold them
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
            const int previous =
                find({tag->kind}, {kind, TagKind::Cell, TagKind::Row, TagKind::Table});
            if (previous >= 0) {
                closeTo(std::size_t(previous));
            }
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
    mayCut(false);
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

// Only the anchors the viewer can reach stay, the first of each name: the others could only
// lead a link the help does not have.
QStringList HelpWriter::finish() {
    closeTo(0);
    QSet<QString> kept;
    std::vector<const Anchor*> dropped;
    for (const Anchor& anchor : anchors_) {
        if ((targets_.contains(anchor.name) || isTopic(anchor.name)) &&
            !kept.contains(anchor.name)) {
            kept.insert(anchor.name);
        } else {
            dropped.push_back(&anchor);
        }
    }
    cuts_.push_back(out_.size());
    QStringList pieces;
    QString piece;
    qsizetype from = 0;
    auto anchor = dropped.cbegin();
    for (const qsizetype cut : cuts_) {
        for (; anchor != dropped.cend() && (*anchor)->at < cut; ++anchor) {
            piece += QStringView(out_).sliced(from, (*anchor)->at - from);
            from = (*anchor)->at + (*anchor)->length;
        }
        piece += QStringView(out_).sliced(from, cut - from);
        from = cut;
        if (!piece.trimmed().isEmpty()) {
            pieces << piece;
        }
        piece.clear();
    }
    out_.clear();
    return pieces;
}

bool HelpWriter::open(const HelpTag* tag, const ParsedTag& parsed) {
    if (stack_.size() >= std::size_t(MaxDepth)) {
        return false;
    }
    const qsizetype at = out_.size();
    out_ += u'<';
    out_ += QLatin1String(tag->shownAs);
    if (tag->kind == TagKind::Preformatted) {
        // Its lines as written, and wrapped where they are wider than the view, as the words
        // of any paragraph are.
        out_ += u" style=\"white-space: pre-wrap\"";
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
            const qsizetype name = out_.size();
            const QString decoded = decodeReferences(parsed.anchor);
            appendAttribute("name", decoded);
            anchors_.push_back({name, out_.size() - name, decoded});
        }
    }
    out_ += u'>';
    push({tag, true, out_.sliced(at)});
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
        links_ -= top.tag->kind == TagKind::Link ? 1 : 0;
        preformatted_ -= top.tag->kind == TagKind::Preformatted ? 1 : 0;
        tables_ -= top.tag->kind == TagKind::Table && top.shown ? 1 : 0;
        lists_ -= top.tag->kind == TagKind::List ? 1 : 0;
        if (breaksLines(top.tag->kind)) {
            word_ = 0;
        }
        stack_.pop_back();
    }
}

void HelpWriter::push(Open element) {
    const TagKind kind = element.tag->kind;
    links_ += kind == TagKind::Link ? 1 : 0;
    preformatted_ += kind == TagKind::Preformatted ? 1 : 0;
    tables_ += kind == TagKind::Table && element.shown ? 1 : 0;
    lists_ += kind == TagKind::List ? 1 : 0;
    stack_.push_back(std::move(element));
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

// The tables: one level of them; a table in a table is laid out as lines of text.

// What stands in a table stands in a cell of it.
void HelpWriter::inCell() {
    if (!stack_.empty() && stack_.back().shown &&
        (stack_.back().tag->kind == TagKind::Table || stack_.back().tag->kind == TagKind::Row)) {
        cell(cell_);
    }
}

void HelpWriter::startTable(const ParsedTag& parsed) {
    closeParagraph();
    inCell();
    if (stack_.size() >= std::size_t(MaxDepth)) {
        return;
    }
    const bool nested = find({TagKind::Table}, {}) >= 0;
    const bool shown = !nested && stack_.size() + 3 <= std::size_t(MaxDepth);
    const qsizetype at = out_.size();
    if (shown) {
        out_ += u"<table";
        appendNumber(out_, "border", parsed.border, 8);
        appendNumber(out_, "cellpadding", parsed.cellPadding, 32);
        appendNumber(out_, "cellspacing", parsed.cellSpacing, 32);
        out_ += u'>';
    } else {
        newLine();
    }
    push({table_, shown, shown ? out_.sliced(at) : QString()});
    word_ = 0;
    anchor(parsed.anchor);
}

void HelpWriter::row() {
    const int found = find({TagKind::Table}, {});
    if (found < 0) {
        return;
    }
    const auto table = std::size_t(found);
    closeTo(table + 1);
    if (!stack_[table].shown) {
        newLine();
        return;
    }
    out_ += u"<tr>";
    push({row_, true, QStringLiteral("<tr>")});
    // Qt gives every row as many cells as the widest: each is a line to lay out.
    pieceLines_ += std::max(stack_[table].count, 1);
    ++stack_[table].rows;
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
    ++stack_[row].count;
    const qsizetype at = out_.size();
    out_ += u'<';
    out_ += QLatin1String(tag->shownAs);
    out_ += u'>';
    push({tag, true, out_.sliced(at)});
    if (stack_[row].count > stack_[table].count) {
        stack_[table].count = stack_[row].count;  // a column more, in every row so far
        pieceLines_ += stack_[table].rows;
    }
    word_ = 0;
}

// The text: characters, references, line breaks and anchors.

void HelpWriter::basicCharacter(QChar c) {
    // Qt takes these for the text's structure: paragraphs, lines, frames and objects.
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
        c = u'\n';
    } else if (c == u'\ufdd0' || c == u'\ufdd1' || c == QChar::ObjectReplacementCharacter) {
        return;
    }
    if (isHtmlSpace(c)) {
        mayCut(false);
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
        }
        return;
    }
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || tooManyMarks(c.unicode())) {
        return;  // control characters have nothing to show
    }
    inCell();
    placeAnchors();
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
    placeAnchors();
    appendCode(out_, code);
    wordCharacter();
}

// Qt takes long over every mark in a long run of combining marks; no letter needs more than
// a few.
bool HelpWriter::tooManyMarks(char32_t code) {
    marks_ = QChar::isMark(code) ? marks_ + 1 : 0;
    return marks_ > MaxMarks;
}

void HelpWriter::namedReference(QStringView written, char32_t code) {
    if (tooManyMarks(code)) {
        return;
    }
    inCell();
    placeAnchors();
    out_ += written;
    wordCharacter();
}

void HelpWriter::newLine() {
    out_ += u"<br>";
    countLine();
    word_ = 0;
}

void HelpWriter::countLine() {
    ++pieceLines_;
}

void HelpWriter::wordCharacter() {
    if (++word_ >= MaxWord) {
        mayCut(false);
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

void HelpWriter::placeAnchors() {
    for (const QStringView name : pending_) {
        anchor(name);
    }
    pending_.clear();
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

// The pieces: one ends where it has grown enough and a line starts outside any structure that
// would show the cut, or, grown beyond that, wherever it is.
void HelpWriter::mayCut(bool lineStarts) {
    const qsizetype size = out_.size() - pieceStart_;
    if (size < PieceCharacters && pieceLines_ < std::min({PieceLines, MostLinesInList})) {
        return;
    }
    if (size >= (tables_ > 0 ? MostCharactersInTable : MostCharacters) ||
        pieceLines_ >= (lists_ > 0 ? MostLinesInList : MostLines)) {
        cut();
        return;
    }
    if (!lineStarts || lists_ > 0 || tables_ > 0 || preformatted_ > 0 || links_ > 0 ||
        (size < PieceCharacters && pieceLines_ < PieceLines)) {
        return;
    }
    for (const Open& element : stack_) {
        if (element.tag->kind == TagKind::Table || element.tag->kind == TagKind::DefinitionList) {
            return;
        }
    }
    cut();
}

void HelpWriter::cut() {
    std::vector<Open> open = stack_;
    closeTo(0);
    cuts_.push_back(out_.size());
    pieceStart_ = out_.size();
    pieceLines_ = 0;
    for (Open& element : open) {
        if (element.tag->kind == TagKind::Link) {
            continue;  // its address is not carried over: the rest of its text is only text
        }
        out_ += element.startTag;
        if (element.tag->kind == TagKind::Table) {
            element.count = 0;  // a table of its own in this piece
            element.rows = 0;
        }
        push(std::move(element));
    }
}
