// The look's colours: contrast as WCAG measures it, texts kept readable on any desktop, and the
// application's selections kept readable whatever highlight the desktop chose.

#include "lookcolours.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace Look {

namespace {

// What a colour of ours aims at once it has to be moved: well above the least, as the thin
// strokes of small text are drawn fainter than their colour (a stroke that falls between two
// pixels is drawn half in each); at 4.7, the strokes of the program's texts read 3.5 to 4.3.
constexpr double TextAim = 7.0;

double luminance(QColor c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The colour as the screen shows it: eight bits a channel.
QColor drawn(QColor c) {
    return QColor(c.rgb());
}

QColor withLightness(QColor c, double lightness) {
    return drawn(
        QColor::fromHslF(c.hslHueF(), c.hslSaturationF(), std::clamp(lightness, 0.0, 1.0)));
}

double leastContrast(QColor c, const QList<QColor>& backgrounds) {
    double least = 21.0;
    for (const QColor& background : backgrounds) {
        least = std::min(least, contrast(c, background));
    }
    return least;
}

}  // namespace

double contrast(QColor a, QColor b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<QColor> standingOut(QColor color, const QList<QColor>& backgrounds, double least) {
    if (leastContrast(drawn(color), backgrounds) >= least) {
        return drawn(color);
    }
    const double from = color.lightnessF();
    constexpr int Steps = 200;
    for (int step = 1; step <= Steps; ++step) {
        for (double lightness : {from - double(step) / Steps, from + double(step) / Steps}) {
            if (lightness < 0.0 || lightness > 1.0) {
                continue;
            }
            const QColor candidate = withLightness(color, lightness);
            if (leastContrast(candidate, backgrounds) >= least) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

void setTextColor(QWidget* widget, QColor color) {
    const QPalette::ColorRole behind =
        qobject_cast<QAbstractScrollArea*>(widget) ? QPalette::Base : widget->backgroundRole();
    const QColor shown = readable(color, widget->palette().color(behind));
    if (textColor(widget) == shown && widget->palette().color(QPalette::Text) == shown) {
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(widget->foregroundRole(), shown);
    palette.setColor(QPalette::Text, shown);
    widget->setPalette(palette);
}

QColor textColor(const QWidget* widget) {
    return widget->palette().color(widget->foregroundRole());
}

QColor readable(QColor color, QColor background) {
    if (contrast(drawn(color), background) >= MinContrast) {
        return color;
    }
    const bool dark = luminance(background) < 0.18;
    // The lightness, stepping away from the background, at which this hue first reads.
    double edge = color.lightnessF();
    const double step = dark ? 0.01 : -0.01;
    while (edge >= 0.0 && edge <= 1.0 &&
           contrast(withLightness(color, edge), background) < TextAim) {
        edge += step;
    }
    if (!dark) {
        return withLightness(color, edge);
    }
    // Our colours are all dark (lightness at most one half): mirror them into the readable
    // range, keeping their order.
    const double depth = std::clamp(1.0 - 2.0 * color.lightnessF(), 0.0, 1.0);
    return withLightness(color, edge + (1.0 - edge) * depth);
}

QPalette withReadableSelections(QPalette palette) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = palette.color(group, QPalette::HighlightedText);
        const QColor highlight = palette.color(group, QPalette::Highlight);
        if (contrast(text, highlight) >= MinContrast) {
            continue;
        }
        // The desktop's selected text stays; its highlight moves away from it.
        if (const auto moved = standingOut(highlight, {text}, TextAim)) {
            palette.setColor(group, QPalette::Highlight, *moved);
        }
    }
    return palette;
}

namespace {

// Reads the application's palette again whenever it changes (the desktop's theme switched, or
// the program set one), and mends its selections.
class SelectionKeeper : public QObject {
public:
    using QObject::QObject;

    void mend() {
        const QPalette current = QApplication::palette();
        const QPalette mended = withReadableSelections(current);
        if (mended != current) {
            QApplication::setPalette(mended);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
            mend();
        }
        return false;
    }
};

}  // namespace

namespace {

class MenuTitleKeeper : public QObject {
public:
    explicit MenuTitleKeeper(QMenuBar* bar) : QObject(bar), bar_(bar) {
        bar->installEventFilter(this);
        mend();
    }

    void mend() {
        // From the palette the bar inherits, not the one it was given.
        const QPalette inherited =
            bar_->parentWidget() ? bar_->parentWidget()->palette() : QApplication::palette(bar_);
        QPalette palette = bar_->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QColor bar = inherited.color(group, bar_->backgroundRole());
            QColor highlight = inherited.color(group, QPalette::Highlight);
            QColor text = inherited.color(group, QPalette::HighlightedText);
            if (contrast(highlight, bar) < TextAim) {
                highlight = standingOut(highlight, {bar}, TextAim).value_or(highlight);
            }
            if (contrast(text, highlight) < TextAim) {
                text = standingOut(text, {highlight}, TextAim).value_or(text);
            }
            palette.setColor(group, QPalette::Highlight, highlight);
            palette.setColor(group, QPalette::HighlightedText, text);
        }
        if (palette != bar_->palette()) {
            bar_->setPalette(palette);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == bar_ && (event->type() == QEvent::ParentChange ||
                                (event->type() == QEvent::PaletteChange && !mending_))) {
            mending_ = true;
            mend();
            mending_ = false;
        }
        return false;
    }

private:
    QMenuBar* bar_;
    bool mending_ = false;
};

}  // namespace

void keepMenuTitlesReadable(QMenuBar* bar) {
    new MenuTitleKeeper(bar);
}

void keepSelectionsReadable() {
    static QPointer<SelectionKeeper> keeper;
    if (!keeper) {
        keeper = new SelectionKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
    keeper->mend();
}

}  // namespace Look
