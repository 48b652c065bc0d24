#include "helptokenizer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "helpmarkup.h"

namespace {

// Sorted by name.
constexpr HelpTag Tags[] = {
    {"a", TagKind::Link, "a"},
    {"address", TagKind::Paragraph, "p"},
    {"b", TagKind::Inline, "b"},
    {"blockquote", TagKind::Block, "blockquote"},
    {"br", TagKind::Break, "br"},
    {"center", TagKind::Block, "div"},
    {"cite", TagKind::Inline, "i"},
    {"code", TagKind::Inline, "code"},
    {"dd", TagKind::DefinitionItem, "dd"},
    {"div", TagKind::Block, "div"},
    {"dl", TagKind::DefinitionList, "dl"},
    {"dt", TagKind::DefinitionItem, "dt"},
    {"em", TagKind::Inline, "em"},
    {"h1", TagKind::Heading, "h1"},
    {"h2", TagKind::Heading, "h2"},
    {"h3", TagKind::Heading, "h3"},
    {"h4", TagKind::Heading, "h4"},
    {"h5", TagKind::Heading, "h5"},
    {"h6", TagKind::Heading, "h6"},
    {"hr", TagKind::Rule, "hr"},
    {"i", TagKind::Inline, "i"},
    {"iframe", TagKind::Skipped, ""},
    {"kbd", TagKind::Inline, "code"},
    {"li", TagKind::Item, "li"},
    {"noembed", TagKind::Skipped, ""},
    {"noframes", TagKind::Skipped, ""},
    {"ol", TagKind::List, "ol"},
    {"p", TagKind::Paragraph, "p"},
    {"pre", TagKind::Paragraph, "p"},
    {"s", TagKind::Inline, "s"},
    {"samp", TagKind::Inline, "code"},
    {"script", TagKind::Skipped, ""},
    {"small", TagKind::Inline, "small"},
    {"strike", TagKind::Inline, "s"},
    {"strong", TagKind::Inline, "strong"},
    {"style", TagKind::Skipped, ""},
    {"sub", TagKind::Inline, "sub"},
    {"sup", TagKind::Inline, "sup"},
    {"table", TagKind::Table, "table"},
    {"td", TagKind::Cell, "td"},
    {"template", TagKind::Skipped, ""},
    {"textarea", TagKind::Skipped, ""},
    {"th", TagKind::Cell, "th"},
    {"title", TagKind::Skipped, ""},
    {"tr", TagKind::Row, "tr"},
    {"tt", TagKind::Inline, "code"},
    {"u", TagKind::Inline, "u"},
    {"ul", TagKind::List, "ul"},
    {"var", TagKind::Inline, "i"},
    {"wbr", TagKind::WordBreak, ""},
    {"xmp", TagKind::Skipped, ""},
};

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (base == 16 && (u | 0x20) >= u'a' && (u | 0x20) <= u'f') {
        return (u | 0x20) - u'a' + 10;
    }
    return -1;
}

}  // namespace

const HelpTag* findHelpTag(const char* name) {
    const auto less = [](const HelpTag& tag, const char* n) {
        return std::strcmp(tag.name, n) < 0;
    };
    const HelpTag* found = std::lower_bound(std::begin(Tags), std::end(Tags), name, less);
    return found != std::end(Tags) && std::strcmp(found->name, name) == 0 ? found : nullptr;
}

qsizetype characterReference(QStringView s, qsizetype at, char32_t* code) {
    qsizetype i = at + 1;
    if (i < s.size() && s[i] == u'#') {
        ++i;
        const int base = i < s.size() && (s[i] == u'x' || s[i] == u'X') ? 16 : 10;
        i += base == 16 ? 1 : 0;
        const qsizetype digits = i;
        char32_t value = 0;
        for (; i < s.size() && digitValue(s[i], base) >= 0; ++i) {
            value = i - digits < 7 ? value * base + char32_t(digitValue(s[i], base)) : 0x110000;
        }
        if (i == digits) {
            return 0;
        }
        const bool character = value > 0 && value <= 0x10ffff && (value < 0xd800 || value > 0xdfff);
        *code = character ? value : 0xfffd;
        return i - at + (i < s.size() && s[i] == u';' ? 1 : 0);
    }
    for (; i < s.size() && i - at <= 32 && s[i].unicode() < 128 && s[i].isLetterOrNumber(); ++i) {
    }
    if (i == at + 1 || i >= s.size() || s[i] != u';') {
        return 0;
    }
    *code = 0;
    return i + 1 - at;
}

void ParsedTag::keep(QStringView attribute, QStringView value) {
    const auto is = [&](const char* name) {
        return attribute.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("href")) {
        href = value;
    } else if (is("name") || is("id")) {
        anchor = value;
    } else if (is("border")) {
        border = value;
    } else if (is("cellpadding")) {
        cellPadding = value;
    } else if (is("cellspacing")) {
        cellSpacing = value;
    }
}

bool HelpTokenizer::next(HelpToken& token) {
    while (at_ < in_.size()) {
        const QChar c = in_[at_];
        if (c == u'<') {
            bool ended = false;
            if (markup(token, &ended)) {
                return true;
            }
            if (ended) {
                at_ = in_.size();
                return false;
            }
            continue;  // a comment, a declaration, or what is not shown: nothing to hand over
        }
        token.kind = HelpToken::Kind::Character;
        if (c == u'&') {
            char32_t code = 0;
            const qsizetype length = characterReference(in_, at_, &code);
            if (length > 0 && code == 0) {
                token.kind = HelpToken::Kind::NamedReference;
                token.written = in_.sliced(at_, length);
            }
            token.code = length > 0 ? code : U'&';
            at_ += std::max<qsizetype>(length, 1);
        } else if (c.isHighSurrogate() && at_ + 1 < in_.size() && in_[at_ + 1].isLowSurrogate()) {
            token.code = QChar::surrogateToUcs4(c, in_[at_ + 1]);
            at_ += 2;
        } else {
            token.code = c.unicode();
            ++at_;
        }
        return true;
    }
    return false;
}

// At a '<': a tag, a comment, a declaration, or a '<' of the text. False when there is no
// token, and *ended when the input ends before the markup does.
bool HelpTokenizer::markup(HelpToken& token, bool* ended) {
    const QStringView rest = in_.sliced(at_);
    const QChar next = rest.size() > 1 ? rest[1] : QChar();
    if (isAsciiLetter(next)) {
        at_ += 1;
        return element(token, false, ended);
    }
    if (next == u'/') {
        if (rest.size() > 2 && isAsciiLetter(rest[2])) {
            at_ += 2;
            return element(token, true, ended);
        }
        *ended = !skipPast(u">", at_ + 2);
        return false;
    }
    if (next == u'!' && rest.sliced(2).startsWith(u"--")) {
        *ended = !skipPast(u"-->", at_ + 2);
        return false;
    }
    if (next == u'!' || next == u'?') {
        *ended = !skipPast(u">", at_ + 2);
        return false;
    }
    ++at_;
    token.kind = HelpToken::Kind::Character;
    token.code = U'<';
    return true;
}

bool HelpTokenizer::skipPast(QStringView end, qsizetype from) {
    const qsizetype found = in_.indexOf(end, from);
    at_ = found < 0 ? in_.size() : found + end.size();
    return found >= 0;
}

// A tag from its name on: its name, its attributes, and whether it is handed over.
bool HelpTokenizer::element(HelpToken& token, bool end, bool* ended) {
    ParsedTag tag;
    std::size_t length = 0;
    for (; at_ < in_.size() && !isHtmlSpace(in_[at_]) && in_[at_] != u'/' && in_[at_] != u'>';
         ++at_) {
        if (length < sizeof tag.name - 1) {
            tag.name[length] = in_[at_].unicode() < 128 ? char(in_[at_].toLower().unicode()) : '?';
        }
        ++length;
    }
    if (length >= sizeof tag.name) {
        tag.name[0] = '\0';  // no tag we know has such a long name
    }
    for (;;) {
        while (at_ < in_.size() && (isHtmlSpace(in_[at_]) || in_[at_] == u'/')) {
            ++at_;
        }
        if (at_ >= in_.size()) {
            *ended = true;
            return false;
        }
        if (in_[at_] == u'>') {
            ++at_;
            break;
        }
        if (!attribute(tag)) {
            *ended = true;
            return false;
        }
    }
    const HelpTag* known = findHelpTag(tag.name);
    if (!end && known && known->kind == TagKind::Skipped) {
        // Scripts, styles, the title: what they hold is not text to show.
        const QString close = QStringLiteral("</") + QLatin1String(known->name);
        const qsizetype found = in_.indexOf(close, at_, Qt::CaseInsensitive);
        at_ = found < 0 ? in_.size() : found;
        return false;
    }
    if (end && !known) {
        return false;  // the end of an element the subset does not know: its tags are gone
    }
    token.kind = end ? HelpToken::Kind::EndTag : HelpToken::Kind::StartTag;
    token.tag = known;
    token.parsed = tag;
    return true;
}

// One attribute, at its name; false when the input ends inside it.
bool HelpTokenizer::attribute(ParsedTag& tag) {
    const qsizetype nameStart = at_++;  // the first character may be anything, even '='
    while (at_ < in_.size() && !isHtmlSpace(in_[at_]) && in_[at_] != u'/' && in_[at_] != u'>' &&
           in_[at_] != u'=') {
        ++at_;
    }
    const QStringView name = in_.sliced(nameStart, at_ - nameStart);
    while (at_ < in_.size() && isHtmlSpace(in_[at_])) {
        ++at_;
    }
    QStringView value;
    if (at_ < in_.size() && in_[at_] == u'=') {
        ++at_;
        while (at_ < in_.size() && isHtmlSpace(in_[at_])) {
            ++at_;
        }
        if (at_ < in_.size() && (in_[at_] == u'"' || in_[at_] == u'\'')) {
            const qsizetype close = in_.indexOf(in_[at_], at_ + 1);
            if (close < 0) {
                return false;
            }
            value = in_.sliced(at_ + 1, close - at_ - 1);
            at_ = close + 1;
        } else {
            const qsizetype valueStart = at_;
            while (at_ < in_.size() && !isHtmlSpace(in_[at_]) && in_[at_] != u'>') {
                ++at_;
            }
            value = in_.sliced(valueStart, at_ - valueStart);
        }
    }
    if (value.size() <= HelpMarkup::MaxValue) {
        tag.keep(name, value);
    }
    return true;
}
