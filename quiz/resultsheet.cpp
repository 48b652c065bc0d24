/*
 * Turns a run into the values a page shows, copying some from the flow and its questionnaire and
 * computing the rest. Rows come from the recorded answers, so after forgetAnswers() the sheet
 * keeps its score but has no rows. The bands are sorted by their low ends.
 */
#include "resultsheet.h"

#include <QLocale>
#include <algorithm>

#include "quizflow.h"

QString ResultSheet::Range::text() const {
    return low == high ? QString::number(low) : QStringLiteral("%1–%2").arg(low).arg(high);
}

ResultSheet resultSheet(const QuizFlow& flow, const QString& program, const QDateTime& finished,
                        const QString& yesName, const QString& noName) {
    const Questionnaire& q = flow.questionnaire();
    ResultSheet sheet;
    sheet.program = program;
    sheet.title = q.title.toString();
    // A fixed locale keeps the month's name Russian whatever the system's language.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    sheet.finished = QStringLiteral("Тест пройден ") +
                     russian.toString(finished, QStringLiteral("d MMMM yyyy г. в HH:mm"));
    for (int n = 1; n <= int(flow.answers().size()); ++n) {
        const Answer answer = flow.answers()[n - 1];
        sheet.rows.append({n, q.questions[std::size_t(n - 1)].text.toString(),
                           answer == AnswerYes ? yesName : noName, q.points(n, answer)});
    }
    sheet.score = flow.score();
    sheet.lowest = q.lowestScore();
    sheet.highest = q.highestScore();
    sheet.total = QStringLiteral("Очки: %1 из %2").arg(sheet.score).arg(sheet.highest);
    for (const ResultBand& band : q.bands) {
        // Clips open-ended bands to reachable scores: on a scale of 0 to 15, ScoreMin to 4 becomes
        // 0 to 4, while a band from 16 up gets low 16 above high 15 and is dropped.
        const int low = std::max(band.low, sheet.lowest);
        const int high = std::min(band.high, sheet.highest);
        if (low <= high) {
            sheet.bands.append({low, high});
        }
    }
    std::sort(
        sheet.bands.begin(), sheet.bands.end(),
        [](const ResultSheet::Range& a, const ResultSheet::Range& b) { return a.low < b.low; });
    sheet.result = flow.resultText();
    return sheet;
}
