#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

namespace art {

inline constexpr int kSprigFrames = 20;
inline constexpr int kSprigSize = 25;
inline constexpr int kSprigDelayCs = 10;  // GIF delays are in hundredths of a second
// The grey panel the animation sits on; soft edges are blended towards it.
inline constexpr QRgb kPanelGrey = 0xffd0d0d0;

// One seamless loop of a viburnum sprig swaying, with a glint sliding over the berries.
QList<QImage> drawSprigFrames();

}  // namespace art
