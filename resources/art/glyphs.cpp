/*
 * Draws the help bubble and the globe with magnifier as transparent images at an integer scale s.
 * Coordinates are written in 1x units and multiplied by s, while line widths and some details are
 * chosen per scale so that edges stay sharp. Each picture is layered from back to front with a
 * single painter, so the order of the drawing calls and the painter state left by one step matter
 * to the next.
 */
#include "glyphs.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace art {
namespace {

// A new QImage holds uninitialised memory, so it must be cleared before anything is blended onto
// it.
QImage blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Hand-placed question mark for the 1x glyph, where a scaled outline would only blur.
constexpr const char* kQuestion1x[] = {
    ".###.",  //
    "##.##",  //
    "...##",  //
    "..##.",  //
    "..#..",  //
    "..#..",  //
    ".....",  //
    "..#..",  //
};

constexpr QColor kQuestionInk(0x1e, 0x3f, 0x9a);

void paintQuestion(QPainter& p, int s) {
    if (s == 1) {
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 5; ++col) {
                if (kQuestion1x[row][col] == '#') {
                    // The 5 x 8 pattern lands on columns 5 to 9 of 15 and rows 2 to 9, centred in
                    // the 12-row bubble body. Whole-pixel rectangles stay crisp even with
                    // antialiasing on.
                    p.fillRect(5 + col, 2 + row, 1, 1, kQuestionInk);
                }
            }
        }
        return;
    }
    const qreal cx = 7.5 * s, stroke = s == 2 ? 3.6 : 5.2;
    const qreal r = 2.1 * s;
    const QPointF centre(cx, 4.3 * s);
    QPainterPath hook;
    // Moves to the start of the arc first; otherwise arcTo would add a line from the origin.
    hook.arcMoveTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 165);
    // Qt angles run counterclockwise from three o'clock, so -235 sweeps clockwise from the left,
    // over the top, to -70 degrees, just right of the bottom. The curve then bends into the stem.
    hook.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 165, -235);
    hook.quadTo(QPointF(cx, 6.6 * s), QPointF(cx, 7.9 * s));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kQuestionInk, stroke, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(kQuestionInk);
    // The dot is 1.24 strokes wide. At 2x it starts at y = 19.8 - 2.2 = 17.6, below the stem's end
    // at 15.8.
    p.drawEllipse(QPointF(cx, 9.9 * s), stroke * 0.62, stroke * 0.62);
}

}  // namespace

QImage drawHelpGlyph(int s) {
    QImage img = blank(15 * s, 16 * s);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = s == 1 ? 1 : 2;  // outline width in pixels
    // Insetting by half the outline width puts the stroke on whole pixels: at 1x the top edge at
    // 0.5 covers exactly row 0.
    const qreal h = w / 2;
    const qreal bodyBottom = 12 * s - h;
    QPainterPath body;
    const qreal corner = s == 1 ? 2.5 : 3.2 * s;
    body.addRoundedRect(QRectF(h, h, 15 * s - w, bodyBottom - h), corner, corner);
    QPainterPath tail;
    // The tail starts 2 * s above the body's bottom edge so that the shapes overlap; united then
    // gives one outline with no line across the join.
    tail.moveTo(3 * s, bodyBottom - 2 * s);
    tail.lineTo(2 * s + h, 16 * s - h);
    tail.lineTo(8 * s, bodyBottom - 2 * s);
    tail.closeSubpath();
    const QPainterPath bubble = body.united(tail);

    QLinearGradient fill(0, 0, 0, 16 * s);
    fill.setColorAt(0, QColor(0xff, 0xfd, 0xe8));
    fill.setColorAt(1, QColor(0xff, 0xe0, 0x70));
    p.setBrush(fill);
    p.setPen(QPen(QColor(0x5a, 0x48, 0x1c), w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(bubble);
    paintQuestion(p, s);
    return img;
}

QImage drawGlobeGlyph(int s) {
    QImage img = blank(16 * s, 16 * s);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = s == 1 ? 1 : s == 2 ? 1.5 : 2;
    const QPointF c(6.5 * s, 6.5 * s);
    // With half the outline taken off, the globe's outer edge reaches exactly 13 * s, leaving room
    // at the lower right for the magnifier.
    const qreal R = 6.5 * s - w / 2;

    // The focal point sits up and to the left of the centre, so the highlight appears there.
    QRadialGradient sea(c, R, c + QPointF(-0.4 * R, -0.45 * R));
    sea.setColorAt(0, QColor(0xb4, 0xe4, 0xff));
    sea.setColorAt(0.5, QColor(0x4a, 0x9c, 0xe6));
    sea.setColorAt(1, QColor(0x1f, 0x62, 0xb4));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawEllipse(c, R, R);

    // Graticule: meridians as ellipses, parallels as chords, clipped to the sphere.
    p.save();
    QPainterPath sphere;
    sphere.addEllipse(c, R, R);
    p.setClipPath(sphere);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, s == 1 ? 160 : 170), s == 1 ? 1 : 0.9 * s));
    p.drawLine(QPointF(c.x(), c.y() - R), QPointF(c.x(), c.y() + R));
    p.drawLine(QPointF(c.x() - R, c.y()), QPointF(c.x() + R, c.y()));
    p.drawEllipse(c, s == 1 ? 3.0 : R * 0.5, R);  // whole pixels at 1x keep the sides crisp
    if (s > 1) {
        // Half the chord length by Pythagoras, so the parallels end on the circle: at 2x, R =
        // 12.25 gives dy = 6.7 and half = 10.2.
        const qreal dy = R * 0.55, half = std::sqrt(R * R - dy * dy);
        p.drawLine(QPointF(c.x() - half, c.y() - dy), QPointF(c.x() + half, c.y() - dy));
        p.drawLine(QPointF(c.x() - half, c.y() + dy), QPointF(c.x() + half, c.y() + dy));
    }
    // The clip has to go before the outline is drawn, since it would cut off the outer half of
    // that stroke and most of the magnifier.
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x17, 0x45, 0x86), w));
    p.drawEllipse(c, R, R);

    // Magnifier: first punch a gap so the lens reads as lying on top of the globe.
    const QPointF lens(10.5 * s, 10.5 * s);
    const qreal lensR = 3.2 * s, rim = s == 1 ? 1.2 : 1.1 * s;
    // Clear mode erases whatever the brush colour is. It must be switched back afterwards, or the
    // handle and lens would erase too.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(lens, lensR + rim / 2 + 0.8 * s, lensR + rim / 2 + 0.8 * s);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // A unit vector along the diagonal, so its multiples are lengths in pixels.
    const QPointF dir(std::sqrt(0.5), std::sqrt(0.5));
    p.setPen(QPen(QColor(0x3a, 0x3a, 0x3a), 2.2 * s, Qt::SolidLine, Qt::RoundCap));
    // The round cap adds half the pen width, 1.1 * s, so the line stops that much short of its far
    // point. The rim, drawn later, covers the cap at the near end.
    p.drawLine(lens + dir * (lensR + rim / 2), QPointF(15.9 * s, 15.9 * s) - dir * 1.1 * s);
    QRadialGradient glass(lens, lensR, lens + QPointF(-lensR * 0.4, -lensR * 0.4));
    glass.setColorAt(0, QColor(255, 255, 255, 235));
    glass.setColorAt(1, QColor(0xc8, 0xe6, 0xfa, 200));
    p.setBrush(glass);
    p.setPen(QPen(QColor(0x3a, 0x3a, 0x3a), rim));
    p.drawEllipse(lens, lensR, lensR);
    return img;
}

}  // namespace art
