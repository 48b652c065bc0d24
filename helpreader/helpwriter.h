#pragma once
// The writing half of simplifyHelpMarkup (helpmarkup.h). The reader there cuts the file into
// tags, text and references and hands them to HelpWriter, which keeps the stack of elements it
// has opened and writes the subset: it closes what HTML closes without an end tag, drops what
// the subset has no room for, and writes every end tag itself, so what it writes is well formed
// however the file nests. Its stack never grows beyond MaxDepth, so each step costs at most
// that many looks at it.

#include <QString>
#include <QStringView>
#include <initializer_list>
#include <vector>

#include "helpmarkup.h"

enum class TagKind {
    Inline,     // b, i, em...
    Link,       // a
    Paragraph,  // p, and what is shown as one
    Heading,
    Block,  // div, blockquote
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

// The character reference starting at s[at] ('&'): how many characters it takes, 0 when there
// is none. *code is the character a numeric one stands for (U+FFFD for none), or 0 for a named
// one, which is passed on as written for Qt to read.
qsizetype characterReference(QStringView s, qsizetype at, char32_t* code);

// A start or end tag as read: its name, lower case (empty when too long to be one we know),
// and the few attributes kept, as written in the file.
struct ParsedTag {
    char name[12] = {};
    QStringView href;
    QStringView anchor;  // a link's name, or any element's id
    QStringView border;
    QStringView cellPadding;
    QStringView cellSpacing;

    void keep(QStringView attribute, QStringView value);
};

class HelpWriter {
public:
    explicit HelpWriter(qsizetype expected);

    void start(const HelpTag* tag, const ParsedTag& parsed);
    void end(const HelpTag* tag);
    // A character of the text (of the basic plane; others come as one character).
    void text(QChar c);
    // A character beyond the basic plane, or a numeric reference's.
    void character(char32_t code);
    // A named reference, as written.
    void namedReference(QStringView written);
    // Whether what was written holds more than the viewer can lay out in time.
    HelpMarkup::Overflow overflow() const {
        return linesLeft_ < 0        ? HelpMarkup::Overflow::Lines
               : charactersLeft_ < 0 ? HelpMarkup::Overflow::Characters
                                     : HelpMarkup::Overflow::None;
    }
    // Closes what is open and hands over what was written.
    QString finish();

private:
    static constexpr char16_t BreakHere = u'\u200b';  // zero width space: a line may break here
    // An element, even an empty one, starts a run of text of its own, which Qt takes as long
    // over as over some characters.
    static constexpr int ElementCost = 16;

    struct Open {
        const HelpTag* tag;
        bool shown;     // a table laid out as lines has no markup of its own
        int cells = 0;  // of a row
    };

    bool open(const HelpTag* tag, const ParsedTag& parsed);
    void closeTo(std::size_t index);
    int find(std::initializer_list<TagKind> kinds, std::initializer_list<TagKind> boundaries) const;
    void closeParagraph();
    void inCell();
    void startTable(const ParsedTag& parsed);
    void row();
    void cell(const HelpTag* tag);
    void flatten(std::size_t table);
    void anchor(QStringView name);
    void appendAttribute(const char* name, QStringView value);
    void newLine();
    void countLine();
    void wordCharacter();
    bool tooManyMarks(char32_t code);

    const HelpTag* const paragraph_;
    const HelpTag* const table_;
    const HelpTag* const row_;
    const HelpTag* const cell_;
    QString out_;
    std::vector<Open> stack_;
    int cellsLeft_;
    int linesLeft_;
    int charactersLeft_;
    int tables_ = 0;  // tables open, and shown as tables
    int word_ = 0;    // characters written since the last place a line may break
    int marks_ = 0;   // combining marks in a row
    QChar::Script script_ = QChar::Script_Common;  // of the last letter
    int links_ = 0;                                // links open
};
