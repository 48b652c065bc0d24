#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace art {

// Builds a Windows .ico. Small images are stored as classic 32-bit DIBs, which every Windows
// version reads; images of 256 px are stored as PNG, the form Windows expects at that size.
QByteArray encodeIco(const QList<QImage>& images);

}  // namespace art
