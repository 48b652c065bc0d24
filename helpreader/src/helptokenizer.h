#pragma once
// Taking the tags: the help file's text cut into start and end tags, characters and character
// references, read once from start to end. Which tags the subset knows, and of what kind, is
// told here; what each kind does is the writer's (helpwriter.h).

#include <QString>
#include <QStringView>

// Longer attribute values (a link's address, an anchor's name) are dropped.
inline constexpr int MaxAttributeValue = 2048;

enum class TagKind {
    Inline,     // b, i, em...
    Link,       // a
    Paragraph,  // p, and what is shown as one
    Heading,
    Preformatted,  // pre: its spaces and line breaks are kept
    Block,         // div, blockquote
    List,
    Item,
    DefinitionList,
    DefinitionItem,
    Table,
    Row,
    Cell,
    Break,      // br
    Rule,       // hr
    WordBreak,  // wbr
    Skipped,    // script, style, title...: neither tags nor text shown
};

struct HelpTag {
    const char* name;
    TagKind kind;
    const char* shownAs;  // the subset's name for it
};

// The tag of that lower-case name, or null for one the subset does not know.
const HelpTag* findHelpTag(const char* name);

// White space, as HTML has it.
inline bool isHtmlSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The character reference starting at s[at] ('&'): how many characters it takes, 0 when there
// is none, and *code the character it stands for (U+FFFD where a number stands for none). A
// named one Qt does not know is none: Qt shows it as written, and so it is text.
qsizetype characterReference(QStringView s, qsizetype at, char32_t* code);
// The value of an attribute, its references read.
QString decodeReferences(QStringView value);

// A start tag's name, lower case (empty when too long to be one we know), and the few
// attributes kept, as written in the file.
struct ParsedTag {
    char name[12] = {};
    QStringView href;
    QStringView anchor;  // a link's name, or any element's id
    QStringView border;
    QStringView cellPadding;
    QStringView cellSpacing;

    void keep(QStringView attribute, QStringView value);
};

struct HelpToken {
    enum class Kind {
        StartTag,
        EndTag,
        Text,            // characters as written, up to markup or a reference
        Character,       // a numeric reference's, or a '&' that starts none
        NamedReference,  // handed over as written, for Qt to read
    };
    Kind kind = Kind::Text;
    const HelpTag* tag = nullptr;  // of a tag; null for one the subset does not know
    ParsedTag parsed;              // of a start tag
    char32_t code = 0;             // of a character, or the one a reference stands for
    QStringView written;           // text, or a reference, as written
};

class HelpTokenizer {
public:
    explicit HelpTokenizer(QStringView in) : in_(in) {}
    // The next piece of the text; false at the end, and where the file ends inside a tag or a
    // comment (the rest is dropped). Every search moves on past what it searched.
    bool next(HelpToken& token);

private:
    bool markup(HelpToken& token, bool* ended);
    bool skipPast(QStringView end, qsizetype from);
    bool element(HelpToken& token, bool end, bool* ended);
    bool attribute(ParsedTag& tag);

    QStringView in_;
    qsizetype at_ = 0;
};
