/*
 * Cuts the help text into tags, runs of text and character references, in one pass from left to
 * right. HelpTokenizer::next() looks at the character at at_: a '<' goes to markup(), which skips
 * comments and declarations and gives tags to element(), which reads attributes one by one through
 * attribute(). All of them move the shared position at_, and each expects it at a certain
 * character when called. Tag and reference names are found by binary search, so both tables must
 * stay sorted in strcmp order.
 */
#include "helptokenizer.h"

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
    {"pre", TagKind::Preformatted, "pre"},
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

// A code is a single UTF-16 unit, so the table can hold only characters of the basic plane.
struct NamedCharacter {
    const char* name;
    char16_t code;
};

// The named references Qt's HTML reader knows: HTML 4's, as Qt reads them, and a few of its
// own. Sorted by name, as bytes. Qt shows any other as written, letter by letter.
constexpr NamedCharacter NamedCharacters[] = {
    {"AElig", 0x00c6},   {"AMP", 0x0026},     {"Aacute", 0x00c1},  {"Acirc", 0x00c2},
    {"Agrave", 0x00c0},  {"Alpha", 0x0391},   {"Aring", 0x00c5},   {"Atilde", 0x00c3},
    {"Auml", 0x00c4},    {"Beta", 0x0392},    {"Ccedil", 0x00c7},  {"Chi", 0x03a7},
    {"Dagger", 0x2021},  {"Delta", 0x0394},   {"ETH", 0x00d0},     {"Eacute", 0x00c9},
    {"Ecirc", 0x00ca},   {"Egrave", 0x00c8},  {"Epsilon", 0x0395}, {"Eta", 0x0397},
    {"Euml", 0x00cb},    {"GT", 0x003e},      {"Gamma", 0x0393},   {"Iacute", 0x00cd},
    {"Icirc", 0x00ce},   {"Igrave", 0x00cc},  {"Iota", 0x0399},    {"Iuml", 0x00cf},
    {"Kappa", 0x039a},   {"LT", 0x003c},      {"Lambda", 0x039b},  {"Mu", 0x039c},
    {"Ntilde", 0x00d1},  {"Nu", 0x039d},      {"OElig", 0x0152},   {"Oacute", 0x00d3},
    {"Ocirc", 0x00d4},   {"Ograve", 0x00d2},  {"Omega", 0x03a9},   {"Omicron", 0x039f},
    {"Oslash", 0x00d8},  {"Otilde", 0x00d5},  {"Ouml", 0x00d6},    {"Phi", 0x03a6},
    {"Pi", 0x03a0},      {"Prime", 0x2033},   {"Psi", 0x03a8},     {"QUOT", 0x0022},
    {"Rho", 0x03a1},     {"Scaron", 0x0160},  {"Sigma", 0x03a3},   {"THORN", 0x00de},
    {"Tau", 0x03a4},     {"Theta", 0x0398},   {"Uacute", 0x00da},  {"Ucirc", 0x00db},
    {"Ugrave", 0x00d9},  {"Upsilon", 0x03a5}, {"Uuml", 0x00dc},    {"Xi", 0x039e},
    {"Yacute", 0x00dd},  {"Yuml", 0x0178},    {"Zeta", 0x0396},    {"aacute", 0x00e1},
    {"acirc", 0x00e2},   {"acute", 0x00b4},   {"aelig", 0x00e6},   {"agrave", 0x00e0},
    {"alefsym", 0x2135}, {"alpha", 0x03b1},   {"amp", 0x0026},     {"and", 0x22a5},
    {"ang", 0x2220},     {"apos", 0x0027},    {"aring", 0x00e5},   {"asymp", 0x2248},
    {"atilde", 0x00e3},  {"auml", 0x00e4},    {"bdquo", 0x201e},   {"beta", 0x03b2},
    {"brvbar", 0x00a6},  {"bull", 0x2022},    {"cap", 0x2229},     {"ccedil", 0x00e7},
    {"cedil", 0x00b8},   {"cent", 0x00a2},    {"chi", 0x03c7},     {"circ", 0x02c6},
    {"clubs", 0x2663},   {"cong", 0x2245},    {"copy", 0x00a9},    {"crarr", 0x21b5},
    {"cup", 0x222a},     {"curren", 0x00a4},  {"dArr", 0x21d3},    {"dagger", 0x2020},
    {"darr", 0x2193},    {"deg", 0x00b0},     {"delta", 0x03b4},   {"diams", 0x2666},
    {"divide", 0x00f7},  {"eacute", 0x00e9},  {"ecirc", 0x00ea},   {"egrave", 0x00e8},
    {"empty", 0x2205},   {"emsp", 0x2003},    {"ensp", 0x2002},    {"epsilon", 0x03b5},
    {"equiv", 0x2261},   {"eta", 0x03b7},     {"eth", 0x00f0},     {"euml", 0x00eb},
    {"euro", 0x20ac},    {"exist", 0x2203},   {"fnof", 0x0192},    {"forall", 0x2200},
    {"frac12", 0x00bd},  {"frac14", 0x00bc},  {"frac34", 0x00be},  {"frasl", 0x2044},
    {"gamma", 0x03b3},   {"ge", 0x2265},      {"gt", 0x003e},      {"hArr", 0x21d4},
    {"harr", 0x2194},    {"hearts", 0x2665},  {"hellip", 0x2026},  {"iacute", 0x00ed},
    {"icirc", 0x00ee},   {"iexcl", 0x00a1},   {"igrave", 0x00ec},  {"image", 0x2111},
    {"infin", 0x221e},   {"int", 0x222b},     {"iota", 0x03b9},    {"iquest", 0x00bf},
    {"isin", 0x2208},    {"iuml", 0x00ef},    {"kappa", 0x03ba},   {"lArr", 0x21d0},
    {"lambda", 0x03bb},  {"lang", 0x2329},    {"laquo", 0x00ab},   {"larr", 0x2190},
    {"lceil", 0x2308},   {"ldquo", 0x201c},   {"le", 0x2264},      {"lfloor", 0x230a},
    {"lowast", 0x2217},  {"loz", 0x25ca},     {"lrm", 0x200e},     {"lsaquo", 0x2039},
    {"lsquo", 0x2018},   {"lt", 0x003c},      {"macr", 0x00af},    {"mdash", 0x2014},
    {"micro", 0x00b5},   {"middot", 0x00b7},  {"minus", 0x2212},   {"mu", 0x03bc},
    {"nabla", 0x2207},   {"nbsp", 0x00a0},    {"ndash", 0x2013},   {"ne", 0x2260},
    {"ni", 0x220b},      {"not", 0x00ac},     {"notin", 0x2209},   {"nsub", 0x2284},
    {"ntilde", 0x00f1},  {"nu", 0x03bd},      {"oacute", 0x00f3},  {"ocirc", 0x00f4},
    {"oelig", 0x0153},   {"ograve", 0x00f2},  {"oline", 0x203e},   {"omega", 0x03c9},
    {"omicron", 0x03bf}, {"oplus", 0x2295},   {"or", 0x22a6},      {"ordf", 0x00aa},
    {"ordm", 0x00ba},    {"oslash", 0x00f8},  {"otilde", 0x00f5},  {"otimes", 0x2297},
    {"ouml", 0x00f6},    {"para", 0x00b6},    {"part", 0x2202},    {"percnt", 0x0025},
    {"permil", 0x2030},  {"perp", 0x22a5},    {"phi", 0x03c6},     {"pi", 0x03c0},
    {"piv", 0x03d6},     {"plusmn", 0x00b1},  {"pound", 0x00a3},   {"prime", 0x2032},
    {"prod", 0x220f},    {"prop", 0x221d},    {"psi", 0x03c8},     {"quot", 0x0022},
    {"rArr", 0x21d2},    {"radic", 0x221a},   {"rang", 0x232a},    {"raquo", 0x00bb},
    {"rarr", 0x2192},    {"rceil", 0x2309},   {"rdquo", 0x201d},   {"real", 0x211c},
    {"reg", 0x00ae},     {"rfloor", 0x230b},  {"rho", 0x03c1},     {"rlm", 0x200f},
    {"rsaquo", 0x203a},  {"rsquo", 0x2019},   {"sbquo", 0x201a},   {"scaron", 0x0161},
    {"sdot", 0x22c5},    {"sect", 0x00a7},    {"shy", 0x00ad},     {"sigma", 0x03c3},
    {"sigmaf", 0x03c2},  {"sim", 0x223c},     {"spades", 0x2660},  {"sub", 0x2282},
    {"sube", 0x2286},    {"sum", 0x2211},     {"sup", 0x2283},     {"sup1", 0x00b9},
    {"sup2", 0x00b2},    {"sup3", 0x00b3},    {"supe", 0x2287},    {"szlig", 0x00df},
    {"tau", 0x03c4},     {"there4", 0x2234},  {"theta", 0x03b8},   {"thetasym", 0x03d1},
    {"thinsp", 0x2009},  {"thorn", 0x00fe},   {"tilde", 0x02dc},   {"times", 0x00d7},
    {"trade", 0x2122},   {"uArr", 0x21d1},    {"uacute", 0x00fa},  {"uarr", 0x2191},
    {"ucirc", 0x00fb},   {"ugrave", 0x00f9},  {"uml", 0x00a8},     {"upsih", 0x03d2},
    {"upsilon", 0x03c5}, {"uuml", 0x00fc},    {"weierp", 0x2118},  {"xi", 0x03be},
    {"yacute", 0x00fd},  {"yen", 0x00a5},     {"yuml", 0x00ff},    {"zeta", 0x03b6},
    {"zwj", 0x200d},     {"zwnj", 0x200c},
};
// The length of "thetasym". It sizes the buffer in namedCharacter() and limits the scan in
// characterReference(), so a longer name added to the table needs it raised, or that name is never
// found.
constexpr std::size_t LongestName = 8;

// The character a named reference stands for, or 0 for one Qt does not know.
char32_t namedCharacter(QStringView name) {
    // No longer name is in the table, and turning it away here keeps the copy below within the
    // buffer.
    if (name.size() > qsizetype(LongestName)) {
        return 0;
    }
    // The extra zeroed element ends the string for strcmp even when the name takes all eight
    // places.
    char ascii[LongestName + 1] = {};
    for (qsizetype i = 0; i < name.size(); ++i) {
        ascii[i] = char(name[i].unicode());  // letters and digits of ASCII only
    }
    const auto less = [](const NamedCharacter& named, const char* n) {
        return std::strcmp(named.name, n) < 0;
    };
    // The comparison is by bytes and heeds case, as reference names do: "Dagger" and "dagger" are
    // two characters.
    const NamedCharacter* found =
        std::lower_bound(std::begin(NamedCharacters), std::end(NamedCharacters), ascii, less);
    // lower_bound gives the first name not less than the one sought, so it must still be compared:
    // "foo" lands on "forall" and yields 0.
    return found != std::end(NamedCharacters) && std::strcmp(found->name, ascii) == 0 ? found->code
                                                                                      : 0;
}

// ASCII alone, since only such a letter after '<' or "</" begins a tag; QChar::isLetter() would
// also take a Cyrillic one, and "<я" would stop being text.
bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The value of a digit in base 10 or 16, or -1 for any other character, which is what ends the
// digit loop in characterReference().
int digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    // Setting bit 0x20 turns A-F into a-f and brings no other character into that range: 'B'
    // (0x42) becomes 'b' (0x62) and gives 11.
    if (base == 16 && (u | 0x20) >= u'a' && (u | 0x20) <= u'f') {
        return (u | 0x20) - u'a' + 10;
    }
    return -1;
}

}  // namespace

// The search heeds case, so the caller lowers the name first. An empty name matches nothing, which
// element() relies on for names too long to store.
const HelpTag* findHelpTag(const char* name) {
    const auto less = [](const HelpTag& tag, const char* n) {
        return std::strcmp(tag.name, n) < 0;
    };
    const HelpTag* found = std::lower_bound(std::begin(Tags), std::end(Tags), name, less);
    return found != std::end(Tags) && std::strcmp(found->name, name) == 0 ? found : nullptr;
}

// A numeric reference may lack its semicolon, a named one may not. For both kinds *code receives
// the character itself when the result is above 0; when it is 0, the caller treats the '&' as
// plain text.
qsizetype characterReference(QStringView s, qsizetype at, char32_t* code) {
    qsizetype i = at + 1;
    if (i < s.size() && s[i] == u'#') {
        ++i;
        const int base = i < s.size() && (s[i] == u'x' || s[i] == u'X') ? 16 : 10;
        i += base == 16 ? 1 : 0;
        const qsizetype digits = i;
        char32_t value = 0;
        for (; i < s.size() && digitValue(s[i], base) >= 0; ++i) {
            // Seven digits fit in 32 bits even in hex (0xfffffff). From the eighth on the value is
            // pinned to 0x110000, one past the last code point, so a long run of digits cannot
            // wrap round to a valid character.
            value = i - digits < 7 ? value * base + char32_t(digitValue(s[i], base)) : 0x110000;
        }
        // "&#;" and "&#x;" have no digits and are no references.
        if (i == digits) {
            return 0;
        }
        // Zero, the surrogates d800 to dfff and anything past 10ffff are not characters; they
        // become U+FFFD, so the reference is still consumed.
        const bool character = value > 0 && value <= 0x10ffff && (value < 0xd800 || value > 0xdfff);
        *code = character ? value : 0xfffd;
        // The semicolon counts only when it is there: "&#65;" takes 5 characters, "&#65" before a
        // space takes 4.
        return i - at + (i < s.size() && s[i] == u';' ? 1 : 0);
    }
    // Stops after eight letters or digits, so that a '&' before a long word costs only a short
    // look. For "&thetasym;" it stops right at the semicolon.
    for (; i < s.size() && i - at <= qsizetype(LongestName) && s[i].unicode() < 128 &&
           s[i].isLetterOrNumber();
         ++i) {
    }
    // Without a name, or without a semicolon right after it, the '&' stands for itself, as in
    // "&copy 2".
    if (i == at + 1 || i >= s.size() || s[i] != u';') {
        return 0;
    }
    *code = namedCharacter(s.sliced(at + 1, i - at - 1));
    return *code != 0 ? i + 1 - at : 0;
}

// Turns an attribute's value as written into the text it stands for. A '&' that starts no
// reference is copied unchanged, so "?a=1&b=2" stays as it is.
QString decodeReferences(QStringView value) {
    QString decoded;
    decoded.reserve(value.size());
    for (qsizetype i = 0; i < value.size();) {
        char32_t code = 0;
        const qsizetype length = value[i] == u'&' ? characterReference(value, i, &code) : 0;
        if (length > 0) {
            decoded += QChar::fromUcs4(code);
            i += length;
        } else {
            decoded += value[i++];
        }
    }
    return decoded;
}

// Remembers an attribute if it is one of the few used. The name comes as written in the file,
// hence the comparison without case. Values are kept as views with their references undecoded, and
// a later attribute of the same name replaces the earlier.
void ParsedTag::keep(QStringView attribute, QStringView value) {
    const auto is = [&](const char* name) {
        return attribute.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("href")) {
        href = value;
    } else if (is("name") || is("id")) {
        // Both attributes share one field, so on a tag with a name and an id the one written last
        // is kept.
        anchor = value;
    } else if (is("border")) {
        border = value;
    } else if (is("cellpadding")) {
        cellPadding = value;
    } else if (is("cellspacing")) {
        cellSpacing = value;
    }
}

// Fills token and returns true, or returns false at the end of the text. Only the fields that
// belong to token.kind are set; the others may hold what an earlier token left, so the caller must
// look at the kind first. Each turn moves at_ forward, which is why the loop ends.
bool HelpTokenizer::next(HelpToken& token) {
    while (at_ < in_.size()) {
        const QChar c = in_[at_];
        if (c == u'<') {
            bool ended = false;
            if (markup(token, &ended)) {
                return true;
            }
            // Markup cut off by the end of the text is dropped with all that follows it. With at_
            // at the end, further calls return false too.
            if (ended) {
                at_ = in_.size();
                return false;
            }
            continue;  // a comment, a declaration, or what is not shown: nothing to hand over
        }
        if (c != u'&') {
            // Text, up to the next markup or reference.
            qsizetype end = at_ + 1;
            while (end < in_.size() && in_[end] != u'<' && in_[end] != u'&') {
                ++end;
            }
            token.kind = HelpToken::Kind::Text;
            token.written = in_.sliced(at_, end - at_);
            at_ = end;
            return true;
        }
        char32_t code = 0;
        const qsizetype length = characterReference(in_, at_, &code);
        // The length is tested first: a reference found means there is a character after the '&'
        // to look at. A '&' that starts none goes out as a Character holding '&' itself.
        token.kind = length > 0 && in_[at_ + 1] != u'#' ? HelpToken::Kind::NamedReference
                                                        : HelpToken::Kind::Character;
        token.written = in_.sliced(at_, std::max<qsizetype>(length, 1));
        token.code = length > 0 ? code : U'&';
        // At least one character is taken, or a lone '&' would be read again without end.
        at_ += std::max<qsizetype>(length, 1);
        return true;
    }
    return false;
}

// At a '<': a tag, a comment, a declaration, or a '<' of the text. False when there is no
// token, and *ended when the input ends before the markup does.
bool HelpTokenizer::markup(HelpToken& token, bool* ended) {
    const QStringView rest = in_.sliced(at_);
    // A '<' that ends the text gets a null character here, matches no case below and comes out as
    // text.
    const QChar next = rest.size() > 1 ? rest[1] : QChar();
    if (isAsciiLetter(next)) {
        at_ += 1;
        return element(token, false, ended);
    }
    if (next == u'/') {
        // Only "</" and a letter make an end tag; "</>" or "</ p>" is skipped up to its '>'.
        if (rest.size() > 2 && isAsciiLetter(rest[2])) {
            at_ += 2;
            return element(token, true, ended);
        }
        *ended = !skipPast(u">", at_ + 2);
        return false;
    }
    // The search for the end starts at the opening dashes, so "<!-->" is a whole comment, as in
    // HTML, and does not swallow the text after it.
    if (next == u'!' && rest.sliced(2).startsWith(u"--")) {
        *ended = !skipPast(u"-->", at_ + 2);
        return false;
    }
    if (next == u'!' || next == u'?') {
        *ended = !skipPast(u">", at_ + 2);
        return false;
    }
    // As in "a < b": only the '<' is handed over, and what follows is read afresh by the next
    // call.
    token.kind = HelpToken::Kind::Text;
    token.written = in_.sliced(at_, 1);
    ++at_;
    return true;
}

// Leaves at_ just after end, or at the end of the text when it is not found, and returns whether
// it was.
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
        // Keeps the last byte zero, so the name is a C string. The length counts on past what is
        // stored, to tell a long name from one that fits.
        if (length < sizeof tag.name - 1) {
            // No known name holds a '?', so a name with letters outside ASCII can match none.
            tag.name[length] = in_[at_].unicode() < 128 ? char(in_[at_].toLower().unicode()) : '?';
        }
        ++length;
    }
    // Eleven characters fit. A longer name is emptied, lest its first eleven pass for the whole of
    // it.
    if (length >= sizeof tag.name) {
        tag.name[0] = '\0';  // no tag we know has such a long name
    }
    for (;;) {
        // A '/' is passed over like a space, so "<br/>" reads as "<br>".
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
    // Looked up only after the attributes are read, so that at_ is past the '>' whatever the tag
    // turns out to be.
    const HelpTag* known = findHelpTag(tag.name);
    if (!end && known && known->kind == TagKind::Skipped) {
        // Scripts, styles, the title: what they hold is not text to show.
        const QString close = QStringLiteral("</") + QLatin1String(known->name);
        // The '>' is left out of the search, since spaces may stand before it. at_ stops at the
        // end tag itself, which the next turn reads as a tag of its own; when there is none, the
        // rest of the text is skipped.
        const qsizetype found = in_.indexOf(close, at_, Qt::CaseInsensitive);
        at_ = found < 0 ? in_.size() : found;
        return false;
    }
    if (end && !known) {
        return false;  // the end of an element the subset does not know: its tags are gone
    }
    token.kind = end ? HelpToken::Kind::EndTag : HelpToken::Kind::StartTag;
    // Null for the start of an unknown element, which is handed over all the same with its
    // attributes, so the receiver must be ready for null.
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
    // Spaces may surround the '='. If none follows, at_ is already at the next attribute and the
    // value stays empty.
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
            // Within quotes only the same quote ends the value, so a '>' there does not close the
            // tag. Without a closing quote the tag has no end, and next() drops the rest of the
            // text.
            const qsizetype close = in_.indexOf(in_[at_], at_ + 1);
            if (close < 0) {
                return false;
            }
            value = in_.sliced(at_ + 1, close - at_ - 1);
            at_ = close + 1;
        } else {
            const qsizetype valueStart = at_;
            // A '/' does not end an unquoted value, or href=a/b.html would be cut to "a".
            while (at_ < in_.size() && !isHtmlSpace(in_[at_]) && in_[at_] != u'>') {
                ++at_;
            }
            value = in_.sliced(valueStart, at_ - valueStart);
        }
    }
    // An attribute with a longer value is treated as if it were not there; at_ is already past it,
    // so the tag reads on as usual.
    if (value.size() <= MaxAttributeValue) {
        tag.keep(name, value);
    }
    return true;
}
