#pragma once
// What Qt is given to lay out when the help viewer shows a file, counted: the figures Qt's time
// grows with, and those it grows with faster than their size (nesting, long lists and words,
// runs of marks, pictures, anchors). The help reader promises a bound on each (helpmarkup.h); tests hold
// it to them by these counts, which other work on the machine cannot change, as it changes any
// timing. How long Qt takes over them is measured apart (`make fuzz-help`).

#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>

struct HelpWork {
    int blocks = 0;  // lines, paragraphs and table cells
    int characters = 0;
    int pictures = 0;
    int cells = 0;         // of all tables
    int widestRow = 0;     // columns of a table
    int nestedTables = 0;  // tables in a table's cell
    int longestList = 0;   // items of one list
    int deepestList = 0;   // lists in lists
    int longestWord = 0;   // characters in a row with no place to break a line
    int longestMarks = 0;  // combining marks in a row
    int anchors = 0;       // distinct anchor names, which Qt compares each with every other
};

namespace HelpWorkDetail {

inline void countTables(const QTextFrame* frame, bool inTable, HelpWork& work) {
    for (const QTextFrame* child : frame->childFrames()) {
        const auto* table = qobject_cast<const QTextTable*>(child);
        if (table) {
            work.cells += table->rows() * table->columns();
            work.widestRow = std::max(work.widestRow, table->columns());
            work.nestedTables += inTable ? 1 : 0;
        }
        countTables(child, inTable || table, work);
    }
}

// Where Qt may break a line: at a space, or a zero-width space.
inline bool breaks(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator || c == u'\u200b';
}

}  // namespace HelpWorkDetail

// ownWords: a text the program writes itself where it explains a file it refuses (the file's
// path, which Windows does not break at its backslashes); its length is not the file's doing.
inline HelpWork helpWork(const QTextDocument* document, const QString& ownWords = QString()) {
    HelpWork work;
    work.blocks = document->blockCount();
    work.characters = document->characterCount();
    HelpWorkDetail::countTables(document->rootFrame(), false, work);
    QSet<QString> anchors;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (const QString& name : block.charFormat().anchorNames()) {
            anchors.insert(name);
        }
        if (const QTextList* list = block.textList()) {
            work.longestList = std::max(work.longestList, list->count());
            work.deepestList = std::max(work.deepestList, list->format().indent());
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            work.pictures += it.fragment().charFormat().isImageFormat() ? 1 : 0;
            for (const QString& name : it.fragment().charFormat().anchorNames()) {
                anchors.insert(name);
            }
        }
        int word = 0;
        int marks = 0;
        QString text = block.text();
        if (!ownWords.isEmpty()) {
            text.replace(ownWords, QStringLiteral(" "));
        }
        for (const QChar c : std::as_const(text)) {
            word = HelpWorkDetail::breaks(c) ? 0 : word + (c.isLowSurrogate() ? 0 : 1);
            marks = c.isMark() ? marks + 1 : 0;
            work.longestWord = std::max(work.longestWord, word);
            work.longestMarks = std::max(work.longestMarks, marks);
        }
    }
    work.anchors = int(anchors.size());
    return work;
}
