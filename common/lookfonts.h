#pragma once
// The fonts the windows ask for (the typefaces the windows were drawn for first, then their metric
// twins), and the program's glyphs and icon.

#include <QFont>
#include <QIcon>

namespace Look {

QFont baseFont();  // every window's own font
QFont tahoma(int pixelSize);
QFont timesNewRoman(int pixelSize);

QIcon helpIcon();
QIcon globeIcon();
QIcon programIcon();

}  // namespace Look
