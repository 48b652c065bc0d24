/*
 * Turns a list of images into GIF bytes with one palette shared by all frames. Both entry points
 * go through quantize, which flattens soft alpha onto the matte, builds the palette by median cut
 * over the colours of all frames together, and maps each pixel to a palette slot. encodeGif then
 * writes the header, colour table, loop extension and LZW-coded frames, while gifPreview turns the
 * slots back into colours. The two agree only when given the same full frame list and matte, since
 * any frame can shift the shared palette.
 */
#include "gifwriter.h"

#include "lzw.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace art {
namespace {

constexpr int kTransparent = 0;  // palette slot reserved for "no pixel"
// A GIF table holds 256 entries, and slot 0 is taken by transparency.
constexpr int kMaxColours = 255;

struct Flattened {
    // Row-major, without padding. Opaque black is 0xff000000, so it can't be confused with the 0
    // marker.
    std::vector<QRgb> pixels;  // 0 marks a transparent pixel; opaque ones have alpha 255
};

// Turns soft alpha into GIF's binary transparency.
QRgb flatten(QRgb c, QRgb matte) {
    const int a = qAlpha(c);
    if (a < 128) {
        return 0;
    }
    // Adding 127 before the division rounds to nearest. With alpha 128, fg 255 over bg 0 gives
    // (32640 + 127) / 255 = 128; with alpha 255 the foreground comes out unchanged.
    const auto mix = [a](int fg, int bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
    return qRgb(mix(qRed(c), qRed(matte)), mix(qGreen(c), qGreen(matte)),
                mix(qBlue(c), qBlue(matte)));
}

Flattened flattenFrame(const QImage& frame, QRgb matte) {
    // Straight, not premultiplied, alpha is needed here: flatten multiplies by alpha itself and
    // would otherwise apply it twice.
    const QImage img = frame.convertToFormat(QImage::Format_ARGB32);
    Flattened out;
    out.pixels.reserve(size_t(img.width()) * img.height());
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            out.pixels.push_back(flatten(line[x], matte));
        }
    }
    return out;
}

struct Swatch {
    QRgb colour;
    int count;
};

int channel(QRgb c, int ch) {
    return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c);
}

// Median cut: keep splitting the box with the widest channel spread until the palette is full.
std::vector<QRgb> buildPalette(const std::vector<Flattened>& frames) {
    QHash<QRgb, int> histogram;
    for (const auto& f : frames) {
        for (QRgb c : f.pixels) {
            // Transparent pixels have their own slot, so they must not use up palette colours or
            // pull on the averages.
            if (c != 0) {
                ++histogram[c];
            }
        }
    }
    std::vector<Swatch> swatches;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it) {
        swatches.push_back({it.key(), it.value()});
    }
    // Hash order varies between runs; sorting keeps the output byte-for-byte reproducible.
    std::sort(swatches.begin(), swatches.end(),
              [](const Swatch& a, const Swatch& b) { return a.colour < b.colour; });

    // A half-open range of swatches. The boxes split the array between them without overlap, so
    // sorting inside one leaves the others intact.
    struct Box {
        size_t begin, end;
    };
    const auto spread = [&](const Box& b, int ch) {
        // For an empty range this gives 0 - 255 = -255, which never beats bestSpread. Frames with
        // no opaque pixel therefore end the loop at once.
        int lo = 255, hi = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            lo = std::min(lo, channel(swatches[i].colour, ch));
            hi = std::max(hi, channel(swatches[i].colour, ch));
        }
        return hi - lo;
    };
    std::vector<Box> boxes{{0, swatches.size()}};
    while (int(boxes.size()) < kMaxColours) {
        int best = -1, bestSpread = 0, bestChannel = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            for (int ch = 0; ch < 3; ++ch) {
                const int s = spread(boxes[i], ch);
                if (s > bestSpread) {
                    best = i, bestSpread = s, bestChannel = ch;
                }
            }
        }
        if (best < 0) {
            break;  // every box holds a single colour: the palette is exact
        }
        Box& box = boxes[best];
        const auto first = swatches.begin() + box.begin, last = swatches.begin() + box.end;
        // A spread above 0 means the box holds at least two swatches, so there is a place to cut
        // it. Sorting by the widest channel makes each side of the cut a compact range in that
        // channel.
        std::sort(first, last, [ch = bestChannel](const Swatch& a, const Swatch& b) {
            return channel(a.colour, ch) < channel(b.colour, ch);
        });
        long total = 0, half = 0;
        for (auto it = first; it != last; ++it) {
            total += it->count;
        }
        // Cuts near the median by pixel count, not by number of colours. Counts 2, 2, 2, 2 have a
        // half of 4 and split two and two; stopping at end - 1 leaves the right side at least one
        // swatch.
        size_t cut = box.begin;
        while (cut < box.end - 1 && half + swatches[cut].count <= total / 2) {
            half += swatches[cut++].count;
        }
        // Keeps the left side from being empty when the first colour outweighs the rest: counts 5,
        // 1, 1, 1 stop the loop at once, and the cut moves up by one.
        cut = std::max(cut, box.begin + 1);
        // push_back may reallocate and leave the reference box dangling, so the left half is
        // shortened through boxes[best].
        boxes.push_back({cut, box.end});
        boxes[best].end = cut;
    }
    std::vector<QRgb> palette;
    for (const Box& b : boxes) {
        if (b.begin == b.end) {
            continue;
        }
        // Averages are weighted by pixel count. A box with one colour returns exactly that colour,
        // which is what makes a small palette lossless.
        double r = 0, g = 0, bl = 0, n = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            const double w = swatches[i].count;
            r += qRed(swatches[i].colour) * w, g += qGreen(swatches[i].colour) * w;
            bl += qBlue(swatches[i].colour) * w, n += w;
        }
        palette.push_back(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(bl / n + 0.5)));
    }
    return palette;
}

// Maps colours to their nearest palette entry, remembering each answer so that the full search
// runs once per distinct colour. It holds a reference, so the palette must outlive it and stay
// unchanged.
class Indexer {
public:
    explicit Indexer(const std::vector<QRgb>& palette) : palette_(palette) {}

    // Palette slot 0 is transparency, so colour i lives at index i + 1.
    uint8_t operator()(QRgb c) {
        if (c == 0) {
            return kTransparent;
        }
        if (auto it = cache_.find(c); it != cache_.end()) {
            return it->second;
        }
        int best = 0, bestDist = INT32_MAX;
        for (int i = 0; i < int(palette_.size()); ++i) {
            const int dr = qRed(c) - qRed(palette_[i]), dg = qGreen(c) - qGreen(palette_[i]),
                      db = qBlue(c) - qBlue(palette_[i]);
            // At most 9 * 255 * 255 = 585225, well inside an int. On a tie the earlier entry wins.
            const int dist = 3 * dr * dr + 4 * dg * dg + 2 * db * db;  // rough perceptual weights
            if (dist < bestDist) {
                best = i, bestDist = dist;
            }
        }
        // The palette has at most 255 entries, so best + 1 still fits in a byte.
        return cache_[c] = uint8_t(best + 1);
    }

private:
    const std::vector<QRgb>& palette_;
    std::unordered_map<QRgb, uint8_t> cache_;
};

// Low byte first, as GIF requires: 300 becomes 0x2C 0x01.
void putWord(QByteArray& out, int v) {
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

// Each block starts with its length, which must fit in one byte, and a zero length ends the list.
// 600 bytes become blocks of 255, 255 and 90; empty data writes just the terminator.
void putSubBlocks(QByteArray& out, const QByteArray& data) {
    for (qsizetype pos = 0; pos < data.size(); pos += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - pos);
        out.append(char(n));
        out.append(data.mid(pos, n));
    }
    out.append(char(0));
}

struct Quantized {
    std::vector<QRgb> palette;                  // palette index i + 1 holds palette[i]
    std::vector<std::vector<uint8_t>> indices;  // one row-major index list per frame
};

// All frames are flattened before the palette is built, because it has to cover the colours of the
// whole animation.
Quantized quantize(const QList<QImage>& frames, QRgb matte) {
    std::vector<Flattened> flat;
    for (const QImage& f : frames) {
        flat.push_back(flattenFrame(f, matte));
    }
    Quantized q{buildPalette(flat), {}};
    Indexer index(q.palette);
    for (const Flattened& f : flat) {
        auto& list = q.indices.emplace_back();
        for (QRgb c : f.pixels) {
            list.push_back(index(c));
        }
    }
    return q;
}

}  // namespace

QByteArray encodeGif(const QList<QImage>& frames, int delayCentiseconds, QRgb matte) {
    if (frames.isEmpty()) {
        return {};
    }
    // The first frame sets the size declared for the canvas and for each frame, so the others must
    // have the same dimensions.
    const int w = frames[0].width(), h = frames[0].height();
    const Quantized q = quantize(frames, matte);

    QByteArray gif("GIF89a");
    putWord(gif, w);
    putWord(gif, h);
    gif.append(char(0xF7));          // global table of 256 entries, 8 bits per primary
    gif.append(char(kTransparent));  // background colour index
    gif.append(char(0));
    // The header promises 256 entries, so the unused ones are filled with black. Slot 0 carries
    // the matte, which is what a viewer ignoring transparency would show.
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i == kTransparent            ? matte
                       : i <= int(q.palette.size()) ? q.palette[i - 1]
                                                    : 0;
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    putWord(gif, 0);  // loop count 0: forever
    gif.append(char(0));

    for (const auto& indices : q.indices) {
        gif.append("\x21\xF9\x04", 3);
        gif.append(char((2 << 2) | 1));  // dispose to background, has a transparent index
        putWord(gif, delayCentiseconds);
        gif.append(char(kTransparent));
        gif.append(char(0));

        gif.append(char(0x2C));
        putWord(gif, 0);
        putWord(gif, 0);
        putWord(gif, w);
        putWord(gif, h);
        gif.append(char(0));  // no local table, not interlaced

        // This must equal the code size passed to lzwEncode, or a decoder would read the codes
        // wrongly.
        gif.append(char(8));  // LZW minimum code size for 8-bit indices
        putSubBlocks(gif, lzwEncode(indices, 8));
    }
    gif.append(char(0x3B));
    return gif;
}

QList<QImage> gifPreview(const QList<QImage>& frames, QRgb matte) {
    const Quantized q = quantize(frames, matte);
    QList<QImage> out;
    for (int n = 0; n < frames.size(); ++n) {
        QImage img(frames[n].size(), QImage::Format_ARGB32);
        // The index list has one entry per pixel, so the uninitialised image gets filled
        // completely. At width 25, entry 30 lands at x = 5, y = 1.
        for (int i = 0; i < int(q.indices[n].size()); ++i) {
            const uint8_t k = q.indices[n][i];
            img.setPixel(i % img.width(), i / img.width(),
                         k == kTransparent ? 0 : q.palette[k - 1]);
        }
        out.append(img);
    }
    return out;
}

}  // namespace art
