#include "resultpage.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

namespace {

// Sizes in points (1/72 inch).
constexpr qreal PdfMargin = 48;
constexpr qreal SmallText = 9;
constexpr qreal BodyText = 10;
constexpr qreal TitleText = 16;
constexpr qreal TotalText = 12;
constexpr qreal BarHeight = 24;
constexpr qreal MarkerSize = 7;
// The bands are told apart by their fill, which prints the same on every printer.
constexpr QColor Ink{0, 0, 0};
constexpr QColor Paper{255, 255, 255};
constexpr QColor Shade{217, 217, 217};

// Lays the page out from the top of area, point sizes times scale; paints it too when asked.
// Returns the height it takes.
class PageWriter {
public:
    PageWriter(QPainter& painter, const QRectF& area, qreal scale, bool paint)
        : p_(painter), area_(area), paint_(paint), y_(area.top()) {
        pt_ = painter.device()->logicalDpiY() / 72.0 * scale;
        scale_ = scale;
    }

    qreal height() const { return y_ - area_.top(); }
    qreal pt(qreal points) const { return points * pt_; }

    QFont font(qreal points, bool bold = false) const {
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(points * scale_);
        f.setBold(bold);
        return f;
    }

    // Text across the width from the left edge plus indent, wrapped at words.
    void text(const QString& s, const QFont& f, qreal indent = 0, qreal width = -1,
              Qt::Alignment align = Qt::AlignLeft, bool advance = true, qreal* used = nullptr) {
        p_.setFont(f);
        const QRectF box(area_.left() + indent, y_, width < 0 ? area_.width() - indent : width,
                         1e6);
        const int flags = int(align) | Qt::TextWordWrap;
        const QRectF taken = p_.boundingRect(box, flags, s);
        if (paint_) {
            p_.drawText(box, flags, s);
        }
        if (used) {
            *used = taken.height();
        }
        if (advance) {
            y_ += taken.height();
        }
    }

    void gap(qreal points) { y_ += pt(points); }

    void rule() {
        if (paint_) {
            p_.setPen(QPen(Ink, pt(0.5)));
            p_.drawLine(QPointF(area_.left(), y_), QPointF(area_.right(), y_));
        }
        gap(3);
    }

    void rows(const ResultSheet& sheet, const QStringList& heads) {
        const QFont head = font(SmallText, true);
        const QFont body = font(BodyText);
        const qreal numberWidth = pt(24);
        const qreal answerWidth = pt(48);
        const qreal pointsWidth = pt(40);
        const qreal questionWidth = area_.width() - numberWidth - answerWidth - pointsWidth;
        auto row = [&](const QString& number, const QString& question, const QString& answer,
                       const QString& points, const QFont& f) {
            qreal a = 0;
            qreal b = 0;
            text(number, f, 0, numberWidth, Qt::AlignLeft, false);
            text(question, f, numberWidth, questionWidth - pt(6), Qt::AlignLeft, false, &a);
            text(answer, f, numberWidth + questionWidth, answerWidth, Qt::AlignLeft, false);
            text(points, f, numberWidth + questionWidth + answerWidth, pointsWidth, Qt::AlignRight,
                 false, &b);
            y_ += std::max(a, b) + pt(2.5);
        };
        row(heads[0], heads[1], heads[2], heads[3], head);
        rule();
        for (const ResultSheet::Row& r : sheet.rows) {
            row(QString::number(r.number) + QLatin1Char('.'), r.question, r.answer,
                QString::number(r.points), body);
        }
        rule();
    }

    // The bands from the lowest score to the highest, each with its range, and the score marked
    // under the bar.
    void scale(const ResultSheet& sheet, const QString& scoreLabel) {
        const qreal from = sheet.lowest - 0.5;
        const qreal to = sheet.highest + 0.5;
        const auto x = [&](qreal score) {
            return area_.left() + (score - from) / (to - from) * area_.width();
        };
        const qreal top = y_;
        const qreal bottom = top + pt(BarHeight);
        p_.setFont(font(SmallText));
        for (qsizetype i = 0; i < sheet.bands.size(); ++i) {
            const ResultSheet::Range& band = sheet.bands[i];
            // Neighbouring bands meet half-way between their scores.
            const qreal left = i == 0 ? from : (sheet.bands[i - 1].high + band.low) / 2.0;
            const qreal right =
                i + 1 == sheet.bands.size() ? to : (band.high + sheet.bands[i + 1].low) / 2.0;
            const QRectF segment(QPointF(x(left), top), QPointF(x(right), bottom));
            if (paint_) {
                p_.setPen(QPen(Ink, pt(0.75)));
                p_.setBrush(i % 2 == 0 ? Paper : Shade);
                p_.drawRect(segment);
                p_.drawText(segment, Qt::AlignCenter, band.text());
            }
        }
        y_ = bottom;
        const qreal at = x(sheet.score);
        if (paint_) {
            p_.setPen(QPen(Ink, pt(2)));
            p_.drawLine(QPointF(at, top - pt(3)), QPointF(at, bottom));
            QPainterPath marker;
            marker.moveTo(at, bottom + pt(1));
            marker.lineTo(at - pt(MarkerSize) / 2, bottom + pt(1 + MarkerSize));
            marker.lineTo(at + pt(MarkerSize) / 2, bottom + pt(1 + MarkerSize));
            marker.closeSubpath();
            p_.setPen(Qt::NoPen);
            p_.setBrush(Ink);
            p_.drawPath(marker);
            p_.setPen(Ink);
        }
        y_ += pt(2 + MarkerSize);
        // The label under the marker, kept on the page.
        const QFont f = font(SmallText, true);
        const qreal width = QFontMetricsF(f, p_.device()).horizontalAdvance(scoreLabel) + pt(2);
        const qreal left = std::clamp(at - width / 2, area_.left(), area_.right() - width);
        text(scoreLabel, f, left - area_.left(), width, Qt::AlignHCenter);
    }

private:
    QPainter& p_;
    QRectF area_;
    bool paint_;
    qreal y_;
    qreal pt_;
    qreal scale_;
};

qreal layOut(QPainter& painter, const QRectF& area, const ResultSheet& sheet, qreal scale,
             bool paint) {
    PageWriter page(painter, area, scale, paint);
    painter.setPen(Ink);
    page.text(sheet.program, page.font(SmallText));
    page.gap(6);
    page.text(sheet.title, page.font(TitleText, true));
    page.gap(2);
    page.text(sheet.finished, page.font(BodyText));
    page.gap(12);
    page.rows(sheet, {QStringLiteral("№"), QStringLiteral("Вопрос"), QStringLiteral("Ответ"),
                      QStringLiteral("Очки")});
    page.gap(6);
    page.text(sheet.total, page.font(TotalText, true));
    page.gap(8);
    page.scale(sheet, QStringLiteral("Ваши очки: %1").arg(sheet.score));
    page.gap(14);
    page.text(sheet.result, page.font(BodyText));
    return page.height();
}

}  // namespace

void paintResultPage(QPainter& painter, const QRectF& area, const ResultSheet& sheet) {
    painter.save();
    painter.fillRect(area, Paper);
    // A page too small for it at full size takes it smaller, until it fits.
    qreal scale = 1;
    for (int tries = 0; tries < 20; ++tries) {
        const qreal needed = layOut(painter, area, sheet, scale, false);
        if (needed <= area.height()) {
            break;
        }
        scale *= std::max(0.5, area.height() / needed * 0.98);
    }
    layOut(painter, area, sheet, scale, true);
    painter.restore();
}

bool writeResultPdf(QIODevice* device, const ResultSheet& sheet, QString* why) {
    QPdfWriter pdf(device);
    pdf.setTitle(sheet.program + QStringLiteral(" — ") + sheet.title);
    pdf.setCreator(sheet.program);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    pdf.setResolution(600);
    QPainter painter;
    if (!painter.begin(&pdf)) {
        *why = QStringLiteral("Не удалось начать документ PDF.");
        return false;
    }
    const qreal margin = PdfMargin * pdf.resolution() / 72.0;
    const QRectF page(0, 0, pdf.width(), pdf.height());
    painter.fillRect(page, Paper);
    paintResultPage(painter, page.adjusted(margin, margin, -margin, -margin), sheet);
    if (!painter.end()) {
        *why = QStringLiteral("Не удалось записать документ PDF.");
        return false;
    }
    return true;
}
