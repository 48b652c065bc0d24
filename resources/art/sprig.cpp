#include "sprig.h"

#include "appicon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace art {
namespace {

struct Spot {
    qreal x, y, r;
};

// Back to front, in frame pixels with the sprig at rest.
constexpr Spot kBerries[] = {
    {9.5, 12.0, 3.6}, {15.8, 11.2, 3.6}, {6.4, 17.4, 3.6}, {12.6, 18.0, 3.6}, {18.6, 16.6, 3.6}};
const QPointF kPivot(9.5, 0.5);  // where the twig hangs from, outside the swing
const QPointF kNode(12.0, 6.0);  // where the berry stalks meet

QImage drawFrame(int frame) {
    const qreal phase = 2 * std::numbers::pi * frame / kSprigFrames;
    const qreal sway = 7.0 * std::sin(phase);  // degrees; periodic, so frame 20 == frame 0

    QImage img(kSprigSize, kSprigSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(kPivot);
    p.rotate(sway);
    p.translate(-kPivot);

    const QColor twig(0x7a, 0x4a, 0x2a);
    p.setPen(QPen(twig, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath stem(kPivot);
    stem.quadTo(QPointF(10.5, 3.5), kNode);
    p.drawPath(stem);
    p.setPen(QPen(twig, 0.9, Qt::SolidLine, Qt::RoundCap));
    for (const Spot& b : kBerries) {
        QPainterPath stalk(kNode);
        stalk.quadTo(QPointF(b.x, kNode.y() + (b.y - kNode.y()) * 0.3), QPointF(b.x, b.y));
        p.drawPath(stalk);
    }

    // The leaf lags behind the swing a little, like it catches the air.
    p.save();
    p.translate(kNode);
    p.rotate(-4.0 * std::sin(phase - 0.9));
    p.translate(-kNode);
    const QPointF base(12.6, 5.4), tip(23.6, 2.2);
    QPainterPath leaf(base);
    leaf.cubicTo(QPointF(14.5, 0.8), QPointF(19.5, 0.2), tip);
    leaf.cubicTo(QPointF(22.5, 6.2), QPointF(17.0, 8.0), base);
    paintLeaf(p, leaf, base, tip, 0.7);
    p.restore();

    QPainterPath cluster;
    for (const Spot& b : kBerries) {
        paintBerry(p, {b.x, b.y}, b.r, false);
        cluster.addEllipse(QPointF(b.x, b.y), b.r - 0.4, b.r - 0.4);
    }

    // A glint crosses the cluster during the first half of the loop and is gone before it wraps.
    const qreal t = (frame - 3) / 9.0;
    if (t > 0 && t < 1) {
        const QPointF dir(0.8, 0.6);
        const qreal along = -4 + t * 30;  // distance of the band from the top-left corner
        const QPointF mid = QPointF(3, 8) + dir * along;
        QLinearGradient band(mid - dir * 3.5, mid + dir * 3.5);
        band.setColorAt(0, QColor(0, 0, 0, 0));
        band.setColorAt(0.5, QColor(255, 200, 180, 150));
        band.setColorAt(1, QColor(0, 0, 0, 0));
        p.setClipPath(cluster);
        // Screen only lightens, so the berries brighten instead of being washed over in white.
        p.setCompositionMode(QPainter::CompositionMode_Screen);
        p.fillRect(QRectF(0, 0, kSprigSize, kSprigSize), band);
    }
    return img;
}

}  // namespace

QList<QImage> drawSprigFrames() {
    QList<QImage> frames;
    for (int i = 0; i < kSprigFrames; ++i) {
        frames.append(drawFrame(i));
    }
    return frames;
}

}  // namespace art
