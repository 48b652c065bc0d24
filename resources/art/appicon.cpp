/*
 * Draws an icon of berries on a twig with one leaf, from one set of shapes and colours, as a
 * bitmap of a given size or as SVG text. designFor() picks the geometry for the size, in a square
 * of 256 units; drawAppIcon() scales it to pixels and paints from back to front, while
 * appIconSvg() writes the 256 px design unscaled. The SVG repeats the painting functions'
 * proportions by hand, so a change to one has to be made in the other too.
 */
#include "appicon.h"

#include <QList>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace art {
namespace {

// One palette for both the bitmaps and the SVG so they cannot drift apart.
namespace colour {
// QColor and SVG both read #rrggbb strings. The shadow, the bounced light and the white highlight
// are not here: their values stand in the painting functions and again in appIconSvg().
constexpr const char* badgeTop = "#fffaf0";
constexpr const char* badgeBottom = "#f4e2cc";
constexpr const char* badgeRim = "#c8a27e";
constexpr const char* twig = "#7a4a2a";
constexpr const char* berryLight = "#ff8c7a";
constexpr const char* berryMid = "#e8302a";
constexpr const char* berryDeep = "#b0121a";
constexpr const char* berryEdge = "#6e080e";
constexpr const char* leafLight = "#a6d86e";
constexpr const char* leafDark = "#3b8a2c";
constexpr const char* leafEdge = "#2a6220";
constexpr const char* leafRib = "#d9f0b8";
}  // namespace colour

struct Berry {
    qreal x, y, r;
};

// Geometry in 256-unit space; berries listed back to front.
struct Design {
    QList<Berry> berries;
    QPointF twigStart, twigBend, node;
    QPointF leafBase, leafUp1, leafUp2, leafTip, leafLow1, leafLow2;
    // In design units: 16 comes to one pixel at size 16 and to 1.5 at size 24.
    qreal twigWidth, stalkWidth;
    bool badge;     // at 16 px the plate would only steal room from the berries
    bool detailed;  // shadow and bounced light, worth it only when there are pixels for it
};

Design designFor(int size) {
    Design d;
    d.twigStart = {58, 30};
    d.twigBend = {92, 40};
    d.node = {118, 76};
    d.leafBase = {124, 72};
    d.leafUp1 = {138, 30};
    d.leafUp2 = {190, 20};
    d.leafTip = {226, 40};
    d.leafLow1 = {214, 76};
    d.leafLow2 = {168, 98};
    d.twigWidth = 8;
    d.stalkWidth = 4.5;
    d.badge = size > 16;
    d.detailed = size >= 64;
    // The smaller the icon, the fewer and larger the berries: three of radius 56 up to 16 px,
    // three of 46 up to 24, five of 38 up to 48, seven of 31 above. Points a branch leaves alone
    // keep the values set above.
    if (size <= 16) {
        d.berries = {{72, 152, 56}, {176, 136, 56}, {128, 200, 56}};
        d.twigStart = {24, 8}, d.twigBend = {72, 24}, d.node = {120, 84};
        d.twigWidth = d.stalkWidth = 16;
        d.leafBase = {120, 72}, d.leafUp1 = {136, 8}, d.leafUp2 = {204, 0};
        d.leafTip = {250, 14}, d.leafLow1 = {240, 70}, d.leafLow2 = {180, 100};
    } else if (size <= 24) {
        d.berries = {{90, 150, 46}, {170, 142, 46}, {128, 196, 46}};
        d.twigWidth = d.stalkWidth = 16;
        d.leafUp1 = {132, 28}, d.leafUp2 = {196, 14}, d.leafTip = {232, 30};
        d.leafLow1 = {226, 80}, d.leafLow2 = {170, 104};
    } else if (size <= 48) {
        d.berries = {{98, 128, 38}, {166, 122, 38}, {70, 186, 38}, {134, 190, 38}, {196, 178, 38}};
        d.twigWidth = d.stalkWidth = 10;
    } else {
        d.berries = {{98, 118, 31},  {158, 112, 31}, {68, 164, 31}, {128, 162, 31},
                     {188, 154, 31}, {98, 208, 31},  {158, 204, 31}};
    }
    return d;
}

// Runs out along the upper edge to the tip and back along the lower one, ending at the base so
// that the outline closes.
QPainterPath leafPath(const Design& d) {
    QPainterPath path(d.leafBase);
    path.cubicTo(d.leafUp1, d.leafUp2, d.leafTip);
    path.cubicTo(d.leafLow1, d.leafLow2, d.leafBase);
    return path;
}

// Pixel-aligns a berry so its edge falls on pixel boundaries at small sizes.
Berry snap(const Berry& b, qreal k) {
    const int diameter = std::max(3, int(std::lround(2 * b.r * k)));
    const qreal r = diameter / 2.0;
    const auto axis = [&](qreal v) {
        // An odd diameter needs its centre in the middle of a pixel, an even one on a boundary. At
        // size 16 a berry at x 72 with radius 56 is 7 wide and centred on 4.5, so it spans 1 to 8.
        return diameter % 2 ? std::floor(v * k) + 0.5 : std::round(v * k);
    };
    return {axis(b.x), axis(b.y), r};
}

void paintBadge(QPainter& p, int size) {
    const qreal k = size / 256.0;
    // Whole pixels for inset and rim, with the rectangle moved in by half a rim, keep the stroke's
    // straight edges on pixel boundaries. At size 32 both are 1 and the rectangle runs from 1.5 to
    // 30.5.
    const qreal inset = std::round(10 * k);
    const qreal rim = std::max(1.0, std::round(3 * k));
    const QRectF rect(inset + rim / 2, inset + rim / 2, size - 2 * inset - rim,
                      size - 2 * inset - rim);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, QColor(colour::badgeTop));
    fill.setColorAt(1, QColor(colour::badgeBottom));
    p.setBrush(fill);
    p.setPen(QPen(QColor(colour::badgeRim), rim));
    const qreal radius = std::max(2.5, 52 * k);
    p.drawRoundedRect(rect, radius, radius);
}

// A soft contact shadow under the cluster, elliptical like the SVG's bounding-box gradient.
constexpr QPointF kShadowCentre(126, 230);
constexpr qreal kShadowRx = 92, kShadowRy = 12;

void paintShadow(QPainter& p, qreal k) {
    p.save();
    p.scale(k, k);
    p.translate(kShadowCentre);
    // Squashing the painter flattens the circle and its round gradient together. It comes after
    // the move, so the centre stays where it was put.
    p.scale(1, kShadowRy / kShadowRx);
    QRadialGradient shade(QPointF(0, 0), kShadowRx);
    shade.setColorAt(0, QColor(90, 40, 20, 70));
    shade.setColorAt(1, QColor(90, 40, 20, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(QPointF(0, 0), kShadowRx, kShadowRx);
    p.restore();
}

}  // namespace

void paintBerry(QPainter& p, QPointF c, qreal r, bool detailed) {
    // The focal point lies up and left of the centre, inside the circle. As shares of the bounding
    // box it is 0.5 - 0.36 / 2 = 0.32 and 0.5 - 0.44 / 2 = 0.28, the SVG's fx and fy.
    QRadialGradient fill(c, r, c + QPointF(-0.36 * r, -0.44 * r));
    fill.setColorAt(0, QColor(colour::berryLight));
    fill.setColorAt(0.35, QColor(colour::berryMid));
    fill.setColorAt(0.8, QColor(colour::berryDeep));
    fill.setColorAt(1, QColor(colour::berryEdge));
    // A stroke straddles its path, so the ellipse is drawn half a rim smaller to keep the berry's
    // outer edge at r.
    const qreal rim = std::clamp(r * 0.08, 0.6, 2.5);
    p.setPen(QPen(QColor(colour::berryEdge), rim));
    p.setBrush(fill);
    p.drawEllipse(c, r - rim / 2, r - rim / 2);
    p.setPen(Qt::NoPen);
    if (detailed) {
        // Light bounced from neighbours gives the berry its round, wet look.
        p.setBrush(QColor(255, 170, 160, 45));
        p.drawEllipse(c + QPointF(0.3 * r, 0.42 * r), 0.36 * r, 0.2 * r);
    }
    p.save();
    p.translate(c + QPointF(-0.34 * r, -0.4 * r));
    p.rotate(-35);
    p.setBrush(QColor(255, 255, 255, 230));
    // The lower limits keep the highlight visible on tiny berries: at r 1.5 it would be 0.45 by
    // 0.27.
    const qreal hx = std::max(0.7, 0.3 * r), hy = std::max(0.55, 0.18 * r);
    p.drawEllipse(QPointF(0, 0), hx, hy);
    p.restore();
}

void paintLeaf(QPainter& p, const QPainterPath& outline, QPointF base, QPointF tip, qreal rib) {
    const QPointF along = tip - base;
    // The base-to-tip line turned a quarter and cut to 0.35 of its length. As y grows downwards,
    // it points up while the tip lies right of the base: (102, -32) gives (-11.2, -35.7).
    const QPointF across(along.y() * 0.35, -along.x() * 0.35);  // towards the upper edge
    const QPointF mid = (base + tip) / 2;
    QLinearGradient fill(mid + across, mid - across);
    fill.setColorAt(0, QColor(colour::leafLight));
    fill.setColorAt(1, QColor(colour::leafDark));
    p.setBrush(fill);
    p.setPen(QPen(QColor(colour::leafEdge), std::max(0.8, rib * 0.8)));
    p.drawPath(outline);
    if (rib > 0) {
        QPainterPath midrib(base);
        midrib.quadTo(mid + across * 0.12, base + along * 0.88);  // stops short of the tip
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(colour::leafRib), rib, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(midrib);
    }
}

QImage drawAppIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with uninitialized pixels, and the shapes do not cover them all.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const Design d = designFor(size);
    const qreal k = size / 256.0;
    const auto px = [k](QPointF v) { return v * k; };
    if (d.badge) {
        paintBadge(p, size);
    }
    if (d.detailed) {
        paintShadow(p, k);
    }

    QPainterPath twig(px(d.twigStart));
    twig.quadTo(px(d.twigBend), px(d.node));
    p.setBrush(Qt::NoBrush);
    p.setPen(
        QPen(QColor(colour::twig), std::max(1.0, d.twigWidth * k), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(twig);

    // Converted once, so that the stalks end at the very centres the berries are painted on,
    // snapped or not.
    QList<Berry> berries;
    for (const Berry& b : d.berries) {
        berries.append(size < 64 ? snap(b, k) : Berry{b.x * k, b.y * k, b.r * k});
    }
    p.setPen(
        QPen(QColor(colour::twig), std::max(1.0, d.stalkWidth * k), Qt::SolidLine, Qt::RoundCap));
    for (const Berry& b : berries) {
        QPainterPath stalk(px(d.node));
        // The control point sits straight above the berry, 0.3 of the way down from the node, so
        // the stalk arrives vertically. From node y 76 to a berry at y 208 that is 115.6.
        stalk.quadTo(QPointF(b.x, px(d.node).y() + (b.y - px(d.node).y()) * 0.3), {b.x, b.y});
        p.drawPath(stalk);
    }

    // The path is mapped instead of the painter scaled, so the pen widths in paintLeaf() remain
    // pixels.
    const QTransform scale = QTransform::fromScale(k, k);
    paintLeaf(p, scale.map(leafPath(d)), px(d.leafBase), px(d.leafTip),
              size >= 32 ? std::max(0.8, 3 * k) : 0);

    // Painted last to cover the stalks' ends, which run to the berries' centres.
    for (const Berry& b : berries) {
        paintBerry(p, {b.x, b.y}, b.r, d.detailed);
    }
    return img;
}

QString appIconSvg() {
    const Design d = designFor(256);
    QString svg;
    QTextStream s(&svg);
    // Without an L in the place marker, arg() writes a decimal point whatever the locale, as SVG
    // needs.
    const auto pt = [](QPointF v) { return QString("%1 %2").arg(v.x()).arg(v.y()); };
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
         "viewBox=\"0 0 256 256\">\n"
      << "  <defs>\n"
      << "    <linearGradient id=\"badge\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
      << "      <stop offset=\"0\" stop-color=\"" << colour::badgeTop << "\"/>\n"
      << "      <stop offset=\"1\" stop-color=\"" << colour::badgeBottom << "\"/>\n"
      << "    </linearGradient>\n"
      << "    <radialGradient id=\"berry\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\" fx=\"0.32\" "
         "fy=\"0.28\">\n"
      << "      <stop offset=\"0\" stop-color=\"" << colour::berryLight << "\"/>\n"
      << "      <stop offset=\"0.35\" stop-color=\"" << colour::berryMid << "\"/>\n"
      << "      <stop offset=\"0.8\" stop-color=\"" << colour::berryDeep << "\"/>\n"
      << "      <stop offset=\"1\" stop-color=\"" << colour::berryEdge << "\"/>\n"
      << "    </radialGradient>\n"
      << "    <radialGradient id=\"shadow\">\n"
      << "      <stop offset=\"0\" stop-color=\"#5a2814\" stop-opacity=\"0.27\"/>\n"
      << "      <stop offset=\"1\" stop-color=\"#5a2814\" stop-opacity=\"0\"/>\n"
      << "    </radialGradient>\n";
    // The leaf shades across its midrib, matching paintLeaf().
    const QPointF along = d.leafTip - d.leafBase, mid = (d.leafBase + d.leafTip) / 2;
    const QPointF across(along.y() * 0.35, -along.x() * 0.35);
    // Here the light end is (163.8, 20.3) and the dark end (186.2, 91.7), in the drawing's own
    // units because of userSpaceOnUse.
    const QPointF g1 = mid + across, g2 = mid - across;
    s << "    <linearGradient id=\"leaf\" gradientUnits=\"userSpaceOnUse\" x1=\"" << g1.x()
      << "\" y1=\"" << g1.y() << "\" x2=\"" << g2.x() << "\" y2=\"" << g2.y() << "\">\n"
      << "      <stop offset=\"0\" stop-color=\"" << colour::leafLight << "\"/>\n"
      << "      <stop offset=\"1\" stop-color=\"" << colour::leafDark << "\"/>\n"
      << "    </linearGradient>\n"
      << "  </defs>\n"
      // The badge outline is paintBadge() at 256 px: inset 10, rim 3, corner radius 52.
      << "  <path d=\"M 63.5 11.5 H 192.5 A 52 52 0 0 1 244.5 63.5 V 192.5 A 52 52 0 0 1 "
         "192.5 244.5 H 63.5 A 52 52 0 0 1 11.5 192.5 V 63.5 A 52 52 0 0 1 63.5 11.5 Z\" "
         "fill=\"url(#badge)\" stroke=\""
      << colour::badgeRim << "\" stroke-width=\"3\"/>\n"
      << "  <ellipse cx=\"" << kShadowCentre.x() << "\" cy=\"" << kShadowCentre.y() << "\" rx=\""
      << kShadowRx << "\" ry=\"" << kShadowRy << "\" fill=\"url(#shadow)\"/>\n";
    // SVG paints in document order, so the elements follow drawAppIcon(): twig, stalks, leaf,
    // berries.
    s << "  <path d=\"M " << pt(d.twigStart) << " Q " << pt(d.twigBend) << " " << pt(d.node)
      << "\" fill=\"none\" stroke=\"" << colour::twig << "\" stroke-width=\"" << d.twigWidth
      << "\" stroke-linecap=\"round\"/>\n";
    for (const Berry& b : d.berries) {
        const QPointF bend(b.x, d.node.y() + (b.y - d.node.y()) * 0.3);
        s << "  <path d=\"M " << pt(d.node) << " Q " << pt(bend) << " " << pt({b.x, b.y})
          << "\" fill=\"none\" stroke=\"" << colour::twig << "\" stroke-width=\"" << d.stalkWidth
          << "\" stroke-linecap=\"round\"/>\n";
    }
    // The outline's 2.4 is what paintLeaf() makes of a rib of 3: 3 * 0.8.
    s << "  <path d=\"M " << pt(d.leafBase) << " C " << pt(d.leafUp1) << " " << pt(d.leafUp2) << " "
      << pt(d.leafTip) << " C " << pt(d.leafLow1) << " " << pt(d.leafLow2) << " " << pt(d.leafBase)
      << " Z\" fill=\"url(#leaf)\" stroke=\"" << colour::leafEdge << "\" stroke-width=\"2.4\"/>\n"
      << "  <path d=\"M " << pt(d.leafBase) << " Q " << pt(mid + across * 0.12) << " "
      << pt(d.leafBase + along * 0.88) << "\" fill=\"none\" stroke=\"" << colour::leafRib
      << "\" stroke-width=\"3\" stroke-linecap=\"round\"/>\n";
    for (const Berry& b : d.berries) {
        // The rim rule of paintBerry(): radius 31 gives a rim of 2.48 and a circle of 29.76.
        const qreal rim = std::clamp(b.r * 0.08, 0.6, 2.5);
        // The highlight is centred on the origin because its transform acts from right to left:
        // turned about its own centre, then moved into place. Opacities 0.18 and 0.9 match the
        // alphas 45 and 230 out of 255.
        s << "  <circle cx=\"" << b.x << "\" cy=\"" << b.y << "\" r=\"" << b.r - rim / 2
          << "\" fill=\"url(#berry)\" stroke=\"" << colour::berryEdge << "\" stroke-width=\"" << rim
          << "\"/>\n"
          << "  <ellipse cx=\"" << b.x + 0.3 * b.r << "\" cy=\"" << b.y + 0.42 * b.r << "\" rx=\""
          << 0.36 * b.r << "\" ry=\"" << 0.2 * b.r
          << "\" fill=\"#ffaaa0\" fill-opacity=\"0.18\"/>\n"
          << "  <ellipse cx=\"0\" cy=\"0\" rx=\"" << 0.3 * b.r << "\" ry=\"" << 0.18 * b.r
          << "\" fill=\"#ffffff\" fill-opacity=\"0.9\" transform=\"translate(" << b.x - 0.34 * b.r
          << " " << b.y - 0.4 * b.r << ") rotate(-35)\"/>\n";
    }
    s << "</svg>\n";
    return svg;
}

}  // namespace art
