// The look's fonts and glyphs.

#include "lookfonts.h"

#include <QFontDatabase>
#include <QIconEngine>
#include <QResource>
#include <QtEndian>
#include <cstring>

namespace Look {

namespace {

// The first of the families the system has. Given a list, or a first family that is missing,
// Qt asks fontconfig for fallbacks for every family, style and script it loads; given one
// installed family, only when a glyph is really missing. Each list is looked up once: asking
// the font database for its families costs more than a font.
QString installed(const QStringList& families) {
    const QStringList system = QFontDatabase::families();
    for (const QString& family : families) {
        if (system.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return families.constFirst();
}

QFont font(const QString& family, int pixelSize) {
    QFont f;
    f.setFamily(family);
    f.setPixelSize(pixelSize);
    return f;
}

// A picture stored decoded (see resources/icons): premultiplied RGBA bytes after its width and
// height. Reading it costs a copy, where decoding the PNG it was made from costs as much as
// everything else the main window shows; X is sent the window icon at all seven sizes.
QImage storedPicture(const QString& path, qreal scale) {
    const QResource resource(path);
    const QByteArray bytes = resource.uncompressedData();
    if (bytes.size() < 8) {
        return {};
    }
    const auto width = qFromLittleEndian<quint32>(bytes.constData());
    const auto height = qFromLittleEndian<quint32>(bytes.constData() + 4);
    if (width > 1024 || height > 1024 || bytes.size() != 8 + qsizetype(width * height * 4)) {
        return {};
    }
    QImage picture(int(width), int(height), QImage::Format_RGBA8888_Premultiplied);
    std::memcpy(picture.bits(), bytes.constData() + 8, bytes.size() - 8);
    // What a pixmap holds, so that making one converts nothing.
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    return picture;
}

// The size QIconEngine::scaledPixmap() is asked for, in logical pixels: Qt 6.8 asks in them,
// Qt 6.4 in device pixels.
QSize logicalSize(const QSize& asked, qreal scale) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Q_UNUSED(scale);
    return asked;
#else
    return (QSizeF(asked) / scale).toSize();
#endif
}

// An icon that reads its pictures when first drawn or measured: the program builds icons at
// start-up for windows that may never be shown.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(QList<std::pair<QString, qreal>> pictures)
        : pictures_(std::move(pictures)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(logicalSize(size, scale), scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return pictures_.isEmpty(); }
    QIconEngine* clone() const override { return new DeferredIconEngine(pictures_); }

private:
    const QIcon& icon() {
        if (icon_.isNull()) {
            for (const auto& [path, scale] : pictures_) {
                icon_.addPixmap(QPixmap::fromImage(storedPicture(path, scale)));
            }
        }
        return icon_;
    }

    QList<std::pair<QString, qreal>> pictures_;
    QIcon icon_;
};

// A glyph with its variants drawn at two and three times the size, whatever the density of
// the screen the program starts on (Qt only finds the one matching that screen by itself).
QIcon glyph(const QString& name) {
    QList<std::pair<QString, qreal>> pictures;
    for (int scale : {1, 2, 3}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        pictures.append({QStringLiteral(":/icons/%1%2.pixels").arg(name, suffix), scale});
    }
    return QIcon(new DeferredIconEngine(pictures));
}

}  // namespace

// MS Sans Serif is a bitmap font on Windows, which Qt does not list there; Microsoft Sans Serif
// is its scalable successor of the same measure, on every Windows since 2000.
QFont baseFont() {
    static const QString family =
        installed({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                   QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    return font(family, 11);
}

QFont tahoma(int pixelSize) {
    static const QString family =
        installed({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("DejaVu Sans")});
    return font(family, pixelSize);
}

QFont timesNewRoman(int pixelSize) {
    static const QString family =
        installed({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                   QStringLiteral("DejaVu Serif")});
    return font(family, pixelSize);
}

QIcon helpIcon() {
    return glyph(QStringLiteral("help"));
}
QIcon globeIcon() {
    return glyph(QStringLiteral("globe"));
}

QIcon programIcon() {
    QList<std::pair<QString, qreal>> pictures;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        pictures.append({QStringLiteral(":/icons/kalinora-%1.pixels").arg(size), 1});
    }
    return QIcon(new DeferredIconEngine(pictures));
}

}  // namespace Look
