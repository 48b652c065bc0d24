// Focus as the look shows it: a frame in a colour that stands out from everything it can sit
// on, drawn over buttons and text boxes, whose styles show focus faintly or not at all. The
// application's style draws it, after the control itself: a widget of its own over each control
// would be painted again whenever the control is, and shown, a whole text box repainted beneath
// it, whenever the focus moves.

#include "lookfocus.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <array>
#include <optional>

#include "lookcolours.h"

namespace Look {

namespace {

// Where a button's frame lies: inside its bevel, where a style may already mark the default
// button.
constexpr int ButtonInset = 2;
constexpr int FrameWidth = 2;

// The colours a focus frame can lie beside, each once: measuring a colour costs more than
// drawing the pixels that have it.
using Colours = QSet<QRgb>;

// The pixels of rect's outermost ring that lie in image, its corners left out where asked.
void addOutline(Colours& colours, const QImage& image, const QRect& rect, bool corners) {
    const QRect in = rect & image.rect();
    QRgb last = 0;
    const auto add = [&](int x, int y) {
        if (!in.contains(x, y)) {
            return;
        }
        // What QImage::pixel gives for the images drawn here, opaque, without its checks; the
        // set is not asked again for the colour just added, as neighbours mostly share it.
        const QRgb rgb = 0xff000000 | reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
        if (rgb != last) {
            colours.insert(rgb);
            last = rgb;
        }
    };
    for (int x = rect.left() + (corners ? 0 : 1); x <= rect.right() - (corners ? 0 : 1); ++x) {
        add(x, rect.top());
        add(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        add(rect.left(), y);
        add(rect.right(), y);
    }
}

// The pixels of image beside the ring of the given width just inside rect, outside and inside it:
// the outline of the rectangle a pixel larger, whose corners touch the ring only at a corner, and
// the outline of what the ring encloses.
void addBesideRing(Colours& colours, const QImage& image, const QRect& rect, int width) {
    addOutline(colours, image, rect.adjusted(-1, -1, 1, 1), false);
    addOutline(colours, image, rect.adjusted(width, width, -width, -width), true);
}

// A button's face beside its focus frame, in every state the style draws it in while it has the
// focus, the only time the frame is drawn (at rest, under the pointer, pressed by a key or by the
// pointer; default or not): a style's face is a gradient, not the palette's button colour.
void addButtonFaces(Colours& colours, const QStyle* style, const QPalette& palette) {
    const QStyle::State states[] = {
        QStyle::State_Raised | QStyle::State_HasFocus,
        QStyle::State_Raised | QStyle::State_HasFocus | QStyle::State_MouseOver,
        QStyle::State_Sunken | QStyle::State_HasFocus,
        QStyle::State_Sunken | QStyle::State_HasFocus | QStyle::State_MouseOver};
    for (QStyle::State state : states) {
        for (auto features : {QStyleOptionButton::None, QStyleOptionButton::DefaultButton}) {
            QImage face(32, 24, QImage::Format_RGB32);
            face.fill(palette.color(QPalette::Window));
            QStyleOptionButton option;
            option.rect = face.rect();
            option.palette = palette;
            option.state = state | QStyle::State_Enabled | QStyle::State_Active;
            option.features = features;
            QPainter painter(&face);
            style->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, nullptr);
            painter.end();
            addBesideRing(
                colours, face,
                face.rect().adjusted(ButtonInset, ButtonInset, -ButtonInset, -ButtonInset),
                FrameWidth);
        }
    }
}

// A text box's scroll bar where it meets the box's frame: its two outer rings, as a style may
// draw it under the frame's inner edge or just beside it.
void addScrollBarEdges(Colours& colours, const QStyle* style, const QPalette& palette) {
    const int extent = style->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int position : {0, 50, 100}) {
        QImage bar(extent, 80, QImage::Format_RGB32);
        bar.fill(palette.color(QPalette::Base));
        QStyleOptionSlider option;
        option.rect = bar.rect();
        option.palette = palette;
        option.state = QStyle::State_Enabled | QStyle::State_Active;
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 100;
        option.pageStep = 20;
        option.sliderPosition = option.sliderValue = position;
        option.subControls = QStyle::SC_All;
        QPainter painter(&bar);
        style->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, nullptr);
        painter.end();
        for (int ring = 0; ring < 2; ++ring) {
            addOutline(colours, bar, bar.rect().adjusted(ring, ring, -ring, -ring), true);
        }
    }
}

// What the search depends on: the style, and the palette's colours a frame can lie beside.
struct Ground {
    const QStyle* style;
    std::array<QRgb, 9> colours;

    Ground(const QStyle* s, const QPalette& palette) : style(s) {
        const QPalette::ColorRole roles[] = {
            QPalette::Window, QPalette::Base,     QPalette::Button,
            QPalette::Light,  QPalette::Midlight, QPalette::Mid,
            QPalette::Dark,   QPalette::Shadow,   QPalette::Highlight};
        for (std::size_t i = 0; i < colours.size(); ++i) {
            colours[i] = palette.color(roles[i]).rgb();
        }
    }
    bool operator==(const Ground& other) const {
        return style == other.style && colours == other.colours;
    }
};

// Grounds already measured are looked up by their style and colours.
size_t qHash(const Ground& ground, size_t start = 0) {
    return qHashMulti(start, ground.style,
                      qHashRange(ground.colours.begin(), ground.colours.end()));
}

// The desktop's highlight, made lighter or darker until it stands out from everything a focus
// frame can lie beside in this palette and style; none where no lightness does. The search is
// kept for each palette's colours (a link's changes with the pointer and the focus, and its
// frame is drawn each time).
std::optional<QColor> focusHighlight(const QStyle* style, const QPalette& palette) {
    static QHash<Ground, std::optional<QColor>> known;
    const Ground key(style, palette);
    if (const auto it = known.constFind(key); it != known.cend()) {
        return *it;
    }
    Colours colours;
    addButtonFaces(colours, style, palette);
    addScrollBarEdges(colours, style, palette);
    QColor darkest = Qt::white;
    QColor lightest = Qt::black;
    double dark = contrast(darkest, Qt::black);
    double light = contrast(lightest, Qt::black);
    for (QRgb rgb : std::as_const(colours)) {
        const double lightness = contrast(QColor(rgb), Qt::black);
        if (lightness < dark) {
            dark = lightness;
            darkest = QColor(rgb);
        }
        if (lightness > light) {
            light = lightness;
            lightest = QColor(rgb);
        }
    }
    const QList<QColor> behind{palette.color(QPalette::Window), palette.color(QPalette::Base),
                               darkest, lightest};
    if (known.size() > 64) {
        known.clear();
    }
    return *known.insert(key,
                         standingOut(palette.color(QPalette::Highlight), behind, MinFocusContrast));
}

}  // namespace

QColor focusColor(const QWidget* widget) {
    const QPalette& palette = widget->palette();
    if (const auto highlight = focusHighlight(widget->style(), palette)) {
        return *highlight;
    }
    // Failing that, the window's text colour, where it stands out from the window and the text
    // boxes at least.
    const QColor text = palette.color(QPalette::WindowText);
    return standingOut(text, {palette.color(QPalette::Window), palette.color(QPalette::Base)},
                       MinFocusContrast)
        .value_or(text);
}

void drawFocusFrame(QPainter& painter, const QRect& rect, const QWidget* widget, int width) {
    const QColor color = focusColor(widget);
    if (color.alpha() == 255 && rect.width() > 2 * width && rect.height() > 2 * width) {
        // The same pixels as the edges below, in four pieces: an opaque colour reads the same
        // where two of them meet.
        const int side = rect.height() - 2 * width;
        painter.fillRect(rect.left(), rect.top(), rect.width(), width, color);
        painter.fillRect(rect.left(), rect.bottom() - width + 1, rect.width(), width, color);
        painter.fillRect(rect.left(), rect.top() + width, width, side, color);
        painter.fillRect(rect.right() - width + 1, rect.top() + width, width, side, color);
        return;
    }
    for (int i = 0; i < width; ++i) {
        const QRect r = rect.adjusted(i, i, -i, -i);
        // Edges, not an outline: a pen's corners and rounding differ from style to style.
        painter.fillRect(r.left(), r.top(), r.width(), 1, color);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, color);
        painter.fillRect(r.left(), r.top(), 1, r.height(), color);
        painter.fillRect(r.right(), r.top(), 1, r.height(), color);
    }
}

namespace {

// The controls frameFocus was given (kept past the end of main(): a widget may outlive it), and
// whether their frames are drawn at all.
QSet<const QWidget*>& framed = *new QSet<const QWidget*>;
int hidings = 0;

bool framing(const QWidget* widget) {
    return widget && hidings == 0 && widget->hasFocus() && framed.contains(widget);
}

// A text box's frame lies over its own frame and over the edges of what fills it (its text's
// viewport, its scroll bars), each of which draws it again over itself: part is the box or one of
// those.
void drawTextBoxFrame(QPainter& painter, const QAbstractScrollArea* box, const QWidget* part) {
    drawFocusFrame(painter, box->rect().translated(-part->mapTo(box, QPoint())), box, FrameWidth);
}

// The text box whose scroll bar widget is (Qt keeps each in a container of the box's own).
const QAbstractScrollArea* textBoxOfScrollBar(const QWidget* widget) {
    const QWidget* container = widget ? widget->parentWidget() : nullptr;
    const auto* box =
        container ? qobject_cast<const QAbstractScrollArea*>(container->parentWidget()) : nullptr;
    if (!box || (box->verticalScrollBar() != widget && box->horizontalScrollBar() != widget)) {
        return nullptr;
    }
    return box;
}

// The application's style, drawing a focus frame over the framed controls after itself: over a
// button's face inside its bevel; over a text box's frame and scroll bars, leaving its text alone.
class FocusStyle : public QProxyStyle {
public:
    explicit FocusStyle(QStyle* style) : QProxyStyle(style) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const bool button =
            element == CE_PushButton || element == CE_CheckBox || element == CE_RadioButton;
        const auto* box =
            element == CE_ShapedFrame ? qobject_cast<const QAbstractScrollArea*>(widget) : nullptr;
        if (!(button || box) || !framing(widget)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        painter->save();
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
        if (box) {
            drawTextBoxFrame(*painter, box, box);
        } else {
            drawButtonFrame(*painter, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* box = control == CC_ScrollBar ? textBoxOfScrollBar(widget) : nullptr;
        const bool button = control == CC_ToolButton && framing(widget);
        if (!button && !framing(box)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        painter->save();
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        painter->restore();
        if (box) {
            drawTextBoxFrame(*painter, box, widget);
        } else {
            drawButtonFrame(*painter, widget);
        }
    }

private:
    static void drawButtonFrame(QPainter& painter, const QWidget* button) {
        drawFocusFrame(
            painter, button->rect().adjusted(ButtonInset, ButtonInset, -ButtonInset, -ButtonInset),
            button, FrameWidth);
    }
};

// A text box's viewport is drawn by the box, not the style: its part of the frame is drawn
// after it, in the same paint.
class ViewportFramer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || painting_) {
            return false;
        }
        auto* viewport = static_cast<QWidget*>(watched);
        const auto* box = qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget());
        if (!box || box->viewport() != viewport || !framing(box)) {
            return false;
        }
        painting_ = true;
        QCoreApplication::sendEvent(viewport, event);
        painting_ = false;
        QPainter painter(viewport);
        drawTextBoxFrame(painter, box, viewport);
        return true;
    }

private:
    bool painting_ = false;
};

// Where a control's frame is to be drawn again, or taken away. A text box's viewport covers the
// box whole, and is not repainted with it: only its edges are, as repainting it all would lay
// out and draw all the text in view once more.
void repaintFrame(QWidget* widget) {
    auto* box = qobject_cast<QAbstractScrollArea*>(widget);
    if (!box) {
        widget->update();
        return;
    }
    const QRect outer = box->rect();
    const QRegion ring =
        QRegion(outer) - outer.adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth);
    box->update(ring);
    for (QWidget* part : {box->viewport(), static_cast<QWidget*>(box->verticalScrollBar()),
                          static_cast<QWidget*>(box->horizontalScrollBar())}) {
        if (part->isVisible()) {
            part->update(ring.translated(-part->mapTo(box, QPoint())) & part->rect());
        }
    }
}

void repaintFramed() {
    for (const QWidget* widget : std::as_const(framed)) {
        repaintFrame(const_cast<QWidget*>(widget));
    }
}

// The frame follows the focus.
void follow(QWidget* old, QWidget* now) {
    for (QWidget* widget : {old, now}) {
        if (widget && framed.contains(widget)) {
            repaintFrame(widget);
        }
    }
}

}  // namespace

void useFocusStyle() {
    if (!dynamic_cast<FocusStyle*>(QApplication::style())) {
        QApplication::setStyle(new FocusStyle(QApplication::style()));
    }
}

void frameFocus(QWidget* root) {
    useFocusStyle();
    static ViewportFramer* const viewportFramer = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp, follow);
        return new ViewportFramer(qApp);
    }();
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        auto* box = qobject_cast<QAbstractScrollArea*>(widget);
        if (!box && !qobject_cast<QAbstractButton*>(widget)) {
            continue;
        }
        if (!framed.contains(widget)) {
            framed.insert(widget);
            QObject::connect(widget, &QObject::destroyed, [widget] { framed.remove(widget); });
            if (box) {
                box->viewport()->installEventFilter(viewportFramer);
            }
        }
    }
}

bool framesFocus(const QWidget* widget) {
    return framed.contains(widget);
}

FocusFramesHidden::FocusFramesHidden() {
    ++hidings;
    repaintFramed();
}

FocusFramesHidden::~FocusFramesHidden() {
    --hidings;
    repaintFramed();
}

}  // namespace Look
