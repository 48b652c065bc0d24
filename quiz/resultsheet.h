#pragma once
// What a page of a finished run says, in reading order: the program, the test, when it was
// finished, each question with the answer given and the points it earned, the total out of the
// most the test gives, the test's bands on its scale from the least score to the most, and the
// result as the window shows it. Made from the run on request, never stored.

#include <QDateTime>
#include <QList>
#include <QString>

class QuizFlow;

struct ResultSheet {
    struct Row {
        int number;
        QString question;
        QString answer;
        int points;
    };
    // A band's scores, within what the test can give.
    struct Range {
        int low;
        int high;
        QString text() const;
    };

    QString program;
    QString title;
    QString finished;
    QList<Row> rows;
    QString total;
    int score = 0;
    int lowest = 0;
    int highest = 0;
    QList<Range> bands;  // from the lowest scores up
    QString result;
};

// The sheet of flow's finished run; yesName and noName are the answers' words, as the window
// writes them.
ResultSheet resultSheet(const QuizFlow& flow, const QString& program, const QDateTime& finished,
                        const QString& yesName, const QString& noName);
