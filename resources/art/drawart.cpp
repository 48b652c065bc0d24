// Redraws Kalinora's icons and animation from code:  drawart [--check] OUTDIR
// OUTDIR is the resources folder; files land in OUTDIR/icons and OUTDIR/animation.gif.

#include "appicon.h"
#include "gifwriter.h"
#include "glyphs.h"
#include "icowriter.h"
#include "sprig.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
// Must stay a subset of kAppIconSizes: generate tests each size it draws against this list, so a
// size named only here would not reach the .ico.
constexpr int kIcoSizes[] = {16, 32, 48, 256};

// The target folder must already exist; generate sees to that. A short write counts as a failure
// just like a failed open, and the caller decides whether to go on.
bool writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

// The program's pictures, as the program holds them once read: premultiplied RGBA bytes after
// a header of width and height (32-bit little-endian). Written from the PNG as Qt decodes it,
// so that they are that file, pixel for pixel, without the decoding.
QByteArray decodedPixels(const QByteArray& png) {
    // Bytes that don't decode leave a null image of width and height 0, so the result is then just
    // eight zero bytes.
    const QImage img =
        QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QByteArray bytes(8, '\0');
    qToLittleEndian<quint32>(quint32(img.width()), bytes.data());
    qToLittleEndian<quint32>(quint32(img.height()), bytes.data() + 4);
    // Copying width * 4 bytes per row keeps any scan line padding out of the result. A 16 x 16
    // icon gives 8 + 16 * 16 * 4 = 1032 bytes.
    for (int y = 0; y < img.height(); ++y) {
        bytes.append(reinterpret_cast<const char*>(img.constScanLine(y)), img.width() * 4);
    }
    return bytes;
}

QString pixelsPath(const QString& pngPath) {
    return pngPath.chopped(4) + ".pixels";
}

// Writes the PNG, and the same picture decoded beside it.
bool writePng(const QString& path, const QImage& img) {
    // Encoding into memory first means that the bytes written and the bytes decoded are the same
    // ones. If encoding or the first write fails, no .pixels file is written.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return img.save(&buffer, "PNG") && writeFile(path, bytes) &&
           writeFile(pixelsPath(path), decodedPixels(bytes));
}

// Writes name.png, name@2x.png and name@3x.png, the names Qt looks for on high-DPI screens.
bool writeScaled(const QDir& icons, const QString& name, const std::function<QImage(int)>& draw) {
    // &= still evaluates its right side after a failure, so one bad file doesn't stop the
    // remaining scales. draw gets the scale factor, not a size in pixels.
    bool ok = true;
    for (int s = 1; s <= 3; ++s) {
        const QString suffix = s == 1 ? QString() : QString("@%1x").arg(s);
        ok &= writePng(icons.filePath(name + suffix + ".png"), draw(s));
    }
    return ok;
}

bool generate(const QDir& out) {
    // mkpath also creates OUTDIR itself when it is missing, which the later write of animation.gif
    // relies on.
    if (!out.mkpath("icons")) {
        std::fprintf(stderr, "cannot create %s/icons\n", qPrintable(out.path()));
        return false;
    }
    const QDir icons(out.filePath("icons"));
    bool ok = writeScaled(icons, "help", art::drawHelpGlyph);
    ok &= writeScaled(icons, "globe", art::drawGlobeGlyph);
    QList<QImage> icoImages;
    for (int size : kAppIconSizes) {
        const QImage img = art::drawAppIcon(size);
        ok &= writePng(icons.filePath(QString("kalinora-%1.png").arg(size)), img);
        // The .ico reuses the images drawn for the PNGs, in the ascending order of kAppIconSizes.
        if (std::find(std::begin(kIcoSizes), std::end(kIcoSizes), size) != std::end(kIcoSizes)) {
            icoImages.append(img);
        }
    }
    ok &= writeFile(icons.filePath("kalinora.svg"), art::appIconSvg().toUtf8());
    ok &= writeFile(icons.filePath("kalinora.ico"), art::encodeIco(icoImages));
    // check rebuilds its expected frames from the same drawing call and matte, so a change to
    // either here has to be made there too.
    ok &= writeFile(out.filePath("animation.gif"),
                    art::encodeGif(art::drawSprigFrames(), art::kSprigDelayCs, art::kPanelGrey));
    return ok;
}

// Counts failed expectations across the whole run. expect never stops the run, so one pass reports
// all failures, and check turns the total into the exit code.
int failures = 0;

void expect(bool condition, const QString& what) {
    std::printf("%s %s\n", condition ? "ok  " : "FAIL", qPrintable(what));
    failures += condition ? 0 : 1;
}

// Decodes a GIF with Qt and compares every frame with what the encoder meant to store.
void checkGifDecodes(QIODevice* device, const QList<QImage>& expected, const QString& label) {
    QImageReader reader(device, "gif");
    int frames = 0, mismatches = 0;
    bool delaysOk = true;
    while (reader.canRead()) {
        const QImage got = reader.read().convertToFormat(QImage::Format_ARGB32);
        // A frame that can't be decoded ends the loop and then shows up as a shortfall in the
        // frame count.
        if (got.isNull()) {
            break;
        }
        // Qt reports milliseconds, while the constant is in centiseconds: 10 cs must read back as
        // 100.
        delaysOk &= reader.nextImageDelay() == art::kSprigDelayCs * 10;
        if (frames < expected.size() && got.size() == expected[frames].size()) {
            for (int y = 0; y < got.height(); ++y) {
                for (int x = 0; x < got.width(); ++x) {
                    const QRgb a = got.pixel(x, y), b = expected[frames].pixel(x, y);
                    // Two fully transparent pixels match whatever colour they carry; otherwise all
                    // four channels must be equal.
                    mismatches += (qAlpha(a) == 0 && qAlpha(b) == 0) || a == b ? 0 : 1;
                }
            }
        } else {
            // A surplus frame or one of the wrong size adds a single mismatch, since there are no
            // pixel pairs to compare.
            ++mismatches;
        }
        ++frames;
    }
    expect(frames == expected.size(), label + QString(": %1 frames decoded").arg(frames));
    expect(mismatches == 0, label + QString(": %1 pixels differ from the source").arg(mismatches));
    expect(delaysOk, label + ": every frame delay is 100 ms");
}

int check(const QDir& out) {
    const QString gifPath = out.filePath("animation.gif");
    QImageReader reader(gifPath);
    expect(reader.format() == "gif", "animation.gif is read as GIF");
    expect(reader.supportsAnimation(), "animation.gif is animated");
    expect(reader.imageCount() == art::kSprigFrames, "animation.gif has 20 frames");
    expect(reader.size() == QSize(25, 25), "animation.gif is 25 x 25");
    reader.read();
    // The encoder stores a loop count of 0, which Qt reports as -1.
    expect(reader.loopCount() == -1, "animation.gif loops forever");
    QFile gif(gifPath);
    gif.open(QIODevice::ReadOnly);
    // The expected frames are drawn afresh, so a file left over from older drawing code fails here
    // even if it is a valid GIF.
    checkGifDecodes(&gif, art::gifPreview(art::drawSprigFrames(), art::kPanelGrey),
                    "animation.gif");

    // A large noisy image forces the LZW coder through 12-bit codes and table resets.
    QImage noise(300, 200, QImage::Format_ARGB32);
    // A fixed seed gives the same image on each run, so a failure can be repeated.
    quint32 state = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            // Unsigned overflow wraps modulo 2^32, as this generator needs. The top byte is used
            // because the low bits of such a generator repeat in short cycles.
            state = state * 1664525u + 1013904223u;
            const int k = int(state >> 24) % 200;  // 200 distinct colours, so the palette is exact
            // k == 0 makes a transparent pixel. The other 199 values give distinct colours because
            // red is k itself, and they fit the 255 opaque palette slots without averaging.
            noise.setPixel(x, y, k == 0 ? 0 : qRgb(k, 255 - k, (k * 37) % 256));
        }
    }
    // The mirrored frame has different pixels but the same colours, so the shared palette stays
    // exact. The width of 300 also needs both bytes of the GIF size fields.
    QByteArray bytes = art::encodeGif({noise, noise.mirrored()}, art::kSprigDelayCs, 0xff808080);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    checkGifDecodes(&buffer, art::gifPreview({noise, noise.mirrored()}, 0xff808080), "LZW test");

    const QDir icons(out.filePath("icons"));
    // Besides returning the PNG's size, this records an expectation that the .pixels file matches
    // it. A missing PNG yields a null image, so the caller's size test fails as well.
    const auto size = [&](const QString& name) {
        QFile png(icons.filePath(name)), pixels(pixelsPath(png.fileName()));
        const bool read = png.open(QIODevice::ReadOnly) && pixels.open(QIODevice::ReadOnly);
        const QByteArray bytes = png.readAll();
        expect(read && pixels.readAll() == decodedPixels(bytes),
               pixels.fileName() + " holds the PNG's pixels");
        return QImage::fromData(bytes).size();
    };
    for (int s = 1; s <= 3; ++s) {
        const QString suffix = s == 1 ? QString() : QString("@%1x").arg(s);
        expect(size("help" + suffix + ".png") == QSize(15 * s, 16 * s), "help" + suffix);
        expect(size("globe" + suffix + ".png") == QSize(16 * s, 16 * s), "globe" + suffix);
    }
    for (int n : kAppIconSizes) {
        const QString name = QString("kalinora-%1.png").arg(n);
        expect(size(name) == QSize(n, n), name);
    }
    std::printf("%s\n", failures ? "CHECK FAILED" : "all checks passed");
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit codes are 2 for wrong usage, 1 for a failed write or check and 0 for success.
    const bool checking = argc == 3 && QByteArray(argv[1]) == "--check";
    if (argc != 2 && !checking) {
        std::fprintf(stderr, "usage: drawart [--check] OUTDIR\n");
        return 2;
    }
    // OUTDIR is the last argument in both accepted forms.
    const QDir out(QString::fromLocal8Bit(argv[argc - 1]));
    if (checking) {
        return check(out);
    }
    return generate(out) ? 0 : 1;
}
