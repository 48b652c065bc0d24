/*
 * Turns a list of images into the bytes of one icon file: a 6-byte header, a 16-byte directory
 * entry per image, then the image data. Each image is encoded before the directory is written,
 * because its entry must state the size and position of that data. The integer helpers write low
 * byte first, whatever the host's byte order.
 */
#include "icowriter.h"

#include <QBuffer>

namespace art {
namespace {

void putU16(QByteArray& out, int v) {
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

void putU32(QByteArray& out, quint32 v) {
    putU16(out, int(v & 0xffff));
    putU16(out, int(v >> 16));
}

QByteArray pngData(const QImage& img) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// BITMAPINFOHEADER + bottom-up BGRA pixels + 1-bit AND mask (the mask doubles the height).
QByteArray dibData(const QImage& source) {
    // The raw QRgb reads below need 32-bit pixels, and this format holds colour not premultiplied
    // by alpha.
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    // Mask rows hold one bit per pixel, padded to whole 32-bit words: width 16 gives 4 bytes,
    // width 48 gives 8.
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray out;
    putU32(out, 40);
    putU32(out, quint32(w));
    putU32(out, quint32(2 * h));
    putU16(out, 1);   // planes
    putU16(out, 32);  // bits per pixel
    putU32(out, 0);   // uncompressed
    putU32(out, quint32(w * h * 4 + maskStride * h));
    for (int i = 0; i < 4; ++i) {
        putU32(out, 0);  // resolution and palette fields, unused
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
            out.append(char(qAlpha(line[x])));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) == 0) {
                // The leftmost pixel is the highest bit, so x = 10 sets 0x20 in byte 1. Only fully
                // transparent pixels are masked; partial alpha stays in the colour data.
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

}  // namespace

QByteArray encodeIco(const QList<QImage>& images) {
    QList<QByteArray> blobs;
    for (const QImage& img : images) {
        blobs.append(img.width() >= 256 ? pngData(img) : dibData(img));
    }
    QByteArray out;
    putU16(out, 0);
    putU16(out, 1);  // resource type: icon
    putU16(out, int(images.size()));
    // Data starts right after the directory, so three images put the first blob at 6 + 48 = 54.
    quint32 offset = quint32(6 + 16 * images.size());
    for (int i = 0; i < images.size(); ++i) {
        out.append(char(images[i].width() >= 256 ? 0 : images[i].width()));  // 0 means 256
        out.append(char(images[i].height() >= 256 ? 0 : images[i].height()));
        out.append(char(0));  // no palette
        out.append(char(0));
        putU16(out, 1);
        putU16(out, 32);
        putU32(out, quint32(blobs[i].size()));
        putU32(out, offset);
        offset += quint32(blobs[i].size());
    }
    // Must follow the order of the directory loop, since the offsets were summed in that order.
    for (const QByteArray& b : blobs) {
        out.append(b);
    }
    return out;
}

}  // namespace art
