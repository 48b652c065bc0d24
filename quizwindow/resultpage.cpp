#include "resultpage.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextLayout>

namespace {

// Sizes in points (1/72 inch).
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
              Qt::Alignment align = Qt::AlignLeft) {
        p_.setFont(f);
        const QRectF box(area_.left() + indent, y_, width < 0 ? area_.width() - indent : width,
                         1e6);
        const int flags = int(align) | Qt::TextWordWrap;
        if (paint_) {
            p_.drawText(box, flags, s);
        }
        y_ += p_.boundingRect(box, flags, s).height();
    }

    void gap(qreal points) { y_ += pt(points); }

    void rule() {
        if (paint_) {
            p_.setPen(QPen(Ink, pt(0.5)));
            p_.drawLine(QPointF(area_.left(), y_), QPointF(area_.right(), y_));
        }
        gap(3);
    }

    // Each question as a paragraph under its number, the answer and its points after it in
    // bold: one run of text, read in that order from the page as from the file.
    void rows(const ResultSheet& sheet) {
        const QFont body = font(BodyText);
        // Numbers are padded with figure spaces to one width, so that the questions line up
        // without a gap in the text between number and question.
        const int digits = int(QString::number(sheet.rows.size()).size());
        const auto prefix = [&](int n) {
            return QString::number(n).rightJustified(digits, QChar(0x2007)) + QStringLiteral(". ");
        };
        const qreal indent =
            QFontMetricsF(body, p_.device()).horizontalAdvance(prefix(int(sheet.rows.size())));
        for (const ResultSheet::Row& r : sheet.rows) {
            const QString number = prefix(r.number);
            const QString answer = QStringLiteral("%1 (очки: %2)").arg(r.answer).arg(r.points);
            QTextLayout::FormatRange bold;
            bold.start = int(number.size() + r.question.size()) + 3;
            bold.length = int(answer.size());
            bold.format.setFontWeight(QFont::Bold);
            paragraph(number + r.question + QStringLiteral(" — ") + answer, body, {bold}, indent);
            gap(2.5);
        }
    }

    // Text wrapped at words, its first line from the left edge, the others from indent; some
    // of it in other formats.
    void paragraph(const QString& s, const QFont& f, const QList<QTextLayout::FormatRange>& formats,
                   qreal indent) {
        QTextLayout layout(s, f, p_.device());
        layout.setFormats(formats);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal height = 0;
        const qreal leading = QFontMetricsF(f, p_.device()).leading();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            const qreal left = line.lineNumber() == 0 ? 0 : indent;
            line.setLineWidth(area_.width() - left);
            line.setPosition(QPointF(left, height));
            height += line.height() + leading;
        }
        layout.endLayout();
        if (paint_) {
            layout.draw(&p_, QPointF(area_.left(), y_));
        }
        y_ += height;
    }

    // The bands from the lowest score to the highest, each with its range, and the score marked
    // under the bar.
    void scale(const ResultSheet& sheet, const QString& scoreLabel) {
        const qreal from = sheet.lowest - 0.5;
        const qreal to = sheet.highest + 0.5;
        const auto x = [&](qreal score) {
            return area_.left() + (score - from) / (to - from) * area_.width();
        };
        const qreal top = y_ + pt(MarkerSize);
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
        // The score is pointed at from above and below the bar, leaving its band's range clear.
        const qreal at = x(sheet.score);
        if (paint_) {
            const qreal half = pt(MarkerSize) / 2;
            for (const qreal edge : {top, bottom}) {
                const qreal away = edge == top ? -pt(MarkerSize) : pt(MarkerSize);
                QPainterPath marker;
                marker.moveTo(at, edge);
                marker.lineTo(at - half, edge + away);
                marker.lineTo(at + half, edge + away);
                marker.closeSubpath();
                p_.setPen(Qt::NoPen);
                p_.setBrush(Ink);
                p_.drawPath(marker);
            }
            p_.setPen(Ink);
        }
        y_ += pt(1 + MarkerSize);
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
    page.rule();
    page.rows(sheet);
    page.rule();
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
    const qreal margin = PageMargin * pdf.resolution() / 72.0;
    const QRectF page(0, 0, pdf.width(), pdf.height());
    painter.fillRect(page, Paper);
    paintResultPage(painter, page.adjusted(margin, margin, -margin, -margin), sheet);
    if (!painter.end()) {
        *why = QStringLiteral("Не удалось записать документ PDF.");
        return false;
    }
    return true;
}
