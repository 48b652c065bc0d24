#pragma once
// Writing the subset: HelpWriter is handed the file's tags, characters and references in
// order (helptokenizer.h), keeps the stack of elements it has opened, and writes the subset of
// HTML the viewer shows (helpmarkup.h): it closes what HTML closes without an end tag, drops
// what the subset has no room for, and writes every end tag itself, so what it writes is well
// formed however the file nests. Its stack never grows beyond MaxDepth, so each step costs at
// most that many looks at it. As it writes, it counts what Qt will lay out.

#include <QSet>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <vector>

#include "helpmarkup.h"
#include "helptokenizer.h"

class HelpWriter {
public:
    explicit HelpWriter(qsizetype expected);

    void start(const HelpTag* tag, const ParsedTag& parsed);
    void end(const HelpTag* tag);
    // Text as written, with no markup or references in it.
    void text(QStringView written);
    // A character of the text, or a numeric reference's.
    void character(char32_t code);
    // A named reference, as written, and the character it stands for.
    void namedReference(QStringView written, char32_t code);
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
    // So does a change of script, within the text of one element: Qt shapes each run apart, and
    // takes as long over one as over six letters (measured on text whose script changes at
    // every letter, against text of one script: Latin, Cyrillic, Greek, Hebrew, CJK).
    static constexpr int ScriptCost = 6;

    // An anchor as written, from out_[at] on.
    struct Anchor {
        qsizetype at;
        qsizetype length;
        QString name;
    };

    struct Open {
        const HelpTag* tag;
        bool shown;       // a table laid out as lines has no markup of its own
        int count = 0;    // items of a list, cells of a row, rows of a table
        int columns = 0;  // of a table: its widest row so far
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
    void basicCharacter(QChar c);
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
    int preformatted_ = 0;                         // pre elements open
    std::vector<Anchor> anchors_;
    QSet<QString> targets_;  // the anchors links lead to
};
