// The tables of HelpWriter: one level of them, of bounded cells; what goes beyond is laid out
// as lines of text.

#include "helpwriter.h"

#include <algorithm>

using namespace HelpMarkup;

namespace {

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

}  // namespace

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

void HelpWriter::row() {
    const int table = find({TagKind::Table}, {});
    if (table < 0) {
        return;
    }
    closeTo(std::size_t(table) + 1);
    if (stack_.back().shown && cellsLeft_ <= 0) {
        flatten(std::size_t(table));
    }
    if (!stack_.back().shown) {
        newLine();
        return;
    }
    --cellsLeft_;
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
          stack_[row].cells < MaxColumns)) {  // a row too wide goes on in the next
        this->row();
    }
    if (!stack_[table].shown) {
        closeTo(row);
        out_ += u' ';
        word_ = 0;
        return;
    }
    closeTo(row + 1);
    if (cellsLeft_ <= 0) {
        flatten(table);
        out_ += u' ';
        return;
    }
    --cellsLeft_;
    ++stack_[row].cells;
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
