#pragma once

#include <QImage>

namespace art {

// Menu glyphs at 1x (15 x 16 and 16 x 16), 2x or 3x; each scale is drawn on its own pixel grid.
QImage drawHelpGlyph(int scale);
QImage drawGlobeGlyph(int scale);

}  // namespace art
