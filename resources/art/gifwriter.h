#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

namespace art {

// Encodes equally sized frames as a forever-looping GIF89a animation.
// GIF transparency is all-or-nothing, so pixels at least half opaque are blended onto `matte`
// (the colour of the panel the animation is shown on) and the rest become palette index 0.
// Each frame is disposed to background, so frames never pile up on each other.
QByteArray encodeGif(const QList<QImage>& frames, int delayCentiseconds, QRgb matte);

// The exact colours a frame ends up with once encoded (transparent pixels as 0),
// so callers can compare what a decoder returns against what was meant.
QList<QImage> gifPreview(const QList<QImage>& frames, QRgb matte);

}  // namespace art
