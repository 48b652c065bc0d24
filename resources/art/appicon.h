#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace art {

// The program icon: a viburnum cluster on a cream badge, drawn directly at `size` pixels with
// fewer berries and less detail as the size shrinks.
QImage drawAppIcon(int size);

// The full-detail design as a self-contained SVG document (256 x 256 user units).
QString appIconSvg();

// Pieces shared with the animation.
void paintBerry(QPainter& p, QPointF centre, qreal radius, bool detailed);
void paintLeaf(QPainter& p, const QPainterPath& outline, QPointF base, QPointF tip, qreal rib);

}  // namespace art
