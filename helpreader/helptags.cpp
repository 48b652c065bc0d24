// The tags the help's subset knows, and the pieces of a tag the reader keeps.

#include "helpwriter.h"

#include <algorithm>
#include <cstring>
#include <iterator>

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

// Setting bit 0x20 folds capitals onto small letters, so both F and f give 15. The -1 for anything
// else is what ends a run of digits in characterReference.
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

// The binary search relies on Tags being in strcmp order and on the name being in small letters
// already. lower_bound stops at the first entry not less than the name, so the match still has to
// be tested: "bq" lands on "br" and gives null.
const HelpTag* findHelpTag(const char* name) {
    const auto less = [](const HelpTag& tag, const char* n) {
        return std::strcmp(tag.name, n) < 0;
    };
    const HelpTag* found = std::lower_bound(std::begin(Tags), std::end(Tags), name, less);
    return found != std::end(Tags) && std::strcmp(found->name, name) == 0 ? found : nullptr;
}

// With at on the ampersand, returns how many characters the reference takes, or 0 when it is none
// and the ampersand is plain text. A numeric one puts its character in code: "&#65;" gives 5 and
// 65. A named one gives its length and code 0, which tells the caller to copy it as written.
qsizetype characterReference(QStringView s, qsizetype at, char32_t* code) {
    qsizetype i = at + 1;
    if (i < s.size() && s[i] == u'#') {
        ++i;
        const int base = i < s.size() && (s[i] == u'x' || s[i] == u'X') ? 16 : 10;
        i += base == 16 ? 1 : 0;
        const qsizetype digits = i;
        char32_t value = 0;
        for (; i < s.size() && digitValue(s[i], base) >= 0; ++i) {
            // Seven digits fit easily, even in base 16. From the eighth on the value is pinned
            // just above the last Unicode character, so a long run cannot overflow and wrap round
            // to a valid one. Leading zeros count as digits too.
            value = i - digits < 7 ? value * base + char32_t(digitValue(s[i], base)) : 0x110000;
        }
        // "&#;" and "&#x;" have no digits and stay text; code is left untouched.
        if (i == digits) {
            return 0;
        }
        // Zero, lone surrogates and values past Unicode become the replacement character. That
        // also keeps 0 free to mean a named reference.
        const bool character = value > 0 && value <= 0x10ffff && (value < 0xd800 || value > 0xdfff);
        *code = character ? value : 0xfffd;
        // The semicolon is optional after a number, and is taken along when it is there.
        return i - at + (i < s.size() && s[i] == u';' ? 1 : 0);
    }
    // At most 32 characters are looked at, which keeps the cost small for a text full of
    // ampersands.
    for (; i < s.size() && i - at <= 32 && s[i].unicode() < 128 && s[i].isLetterOrNumber(); ++i) {
    }
    // A name, unlike a number, needs its semicolon: in "&copy 2" the ampersand is text.
    if (i == at + 1 || i >= s.size() || s[i] != u';') {
        return 0;
    }
    *code = 0;
    // Whether such a name exists is not looked up here; "&lt;" and an invented name alike return
    // their length.
    return i + 1 - at;
}

// Takes an attribute in any case of letters and drops those not listed. Where one is repeated the
// last stands, and since name and id share a field, the later of the two wins.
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
