#pragma once
// Writing the subset: HelpWriter is handed the file's tags, characters and references in
// order (helptokenizer.h), keeps the stack of elements it has opened, and writes the subset of
// HTML the viewer shows (helpmarkup.h): it closes what HTML closes without an end tag, drops
// what the subset has no room for, and writes every end tag itself, so what it writes is well
// formed however the file nests. Its stack never grows beyond MaxDepth, so each step costs at
// most that many looks at it. As it writes, it cuts what it wrote into pieces.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <initializer_list>
#include <vector>

#include "helptokenizer.h"

namespace HelpSubset {

// What the subset is. Deeper elements lose their tags and keep their text.
inline constexpr int MaxDepth = 16;
// A row goes on in the next beyond this many cells, as the viewer has room for no more.
inline constexpr int MaxColumns = 8;
// A longer word is given places to break a line, as a line cannot hold it whole.
inline constexpr int MaxWord = 40;
// Combining marks in a row beyond these are dropped: no letter needs more.
inline constexpr int MaxMarks = 8;

// The pieces. Qt takes time over a piece that grows with its characters and lines, and with the
// square of the lines of one list (it numbers the whole list anew as each is added): a piece
// ends at the first place outside lists, tables and preformatted text once it holds this
// much...
inline constexpr int PieceCharacters = 4 * 1024;
inline constexpr int PieceLines = 512;
// ...and wherever it is once it holds this much, the elements open there closed, and opened
// again in the next piece.
inline constexpr int MostCharacters = 8 * 1024;
// A table is cut only where it must be: each piece of it is a table of its own, its columns
// as wide as its own cells need.
inline constexpr int MostCharactersInTable = 32 * 1024;
inline constexpr int MostLines = 2048;
inline constexpr int MostLinesInList = 256;

}  // namespace HelpSubset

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
    // Closes what is open and hands over what was written, in pieces.
    QStringList finish();

private:
    static constexpr char16_t BreakHere = u'\u200b';  // zero width space: a line may break here

    // An anchor as written, from out_[at] on.
    struct Anchor {
        qsizetype at;
        qsizetype length;
        QString name;
    };

    struct Open {
        const HelpTag* tag;
        bool shown;        // a table laid out as lines has no markup of its own
        QString startTag;  // as written, to open it again in the next piece
        int count = 0;     // cells of a row; of a table, its widest row in this piece
        int rows = 0;      // of a table, in this piece
    };

    bool open(const HelpTag* tag, const ParsedTag& parsed);
    void push(Open element);
    void closeTo(std::size_t index);
    int find(std::initializer_list<TagKind> kinds, std::initializer_list<TagKind> boundaries) const;
    void closeParagraph();
    void inCell();
    void startTable(const ParsedTag& parsed);
    void row();
    void cell(const HelpTag* tag);
    void anchor(QStringView name);
    void placeAnchors();
    void appendAttribute(const char* name, QStringView value);
    void basicCharacter(QChar c);
    void newLine();
    void countLine();
    void wordCharacter();
    bool tooManyMarks(char32_t code);
    void mayCut(bool lineStarts);
    void cut();

    const HelpTag* const paragraph_;
    const HelpTag* const table_;
    const HelpTag* const row_;
    const HelpTag* const cell_;
    QString out_;
    std::vector<Open> stack_;
    std::vector<qsizetype> cuts_;  // where each piece but the last ends in out_
    qsizetype pieceStart_ = 0;
    int pieceLines_ = 0;
    int tables_ = 0;        // tables open, and shown as tables
    int lists_ = 0;         // lists open
    int word_ = 0;          // characters written since the last place a line may break
    int marks_ = 0;         // combining marks in a row
    int links_ = 0;         // links open
    int preformatted_ = 0;  // pre elements open
    std::vector<Anchor> anchors_;
    std::vector<QStringView> pending_;  // anchors to place before the next character
    QSet<QString> targets_;             // the anchors links lead to
};
