#pragma once
// A status bar's panels, each a label of its own in a frame the status bar draws.

#include <QLabel>
#include <memory>
#include <optional>

class QStatusBar;
class TextLine;

namespace Look {

// A panel's text is drawn as QLabel draws it, but from lines kept while their text and font
// stay: the words up to its last space apart from what follows. A counter's words then stay
// laid out while its number changes, and only the number (behind the letter before it, whose
// script it takes) is laid out anew; and where a panel of fixed width is given a text with the
// same words, only what follows them is drawn again.
class StatusPanel : public QLabel {
public:
    explicit StatusPanel(QWidget* parent = nullptr);
    ~StatusPanel() override;

    // As QLabel::setText.
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Parts;
    // The text as this panel draws it itself in a painter with font, or none where QLabel
    // draws it.
    std::optional<Parts> parts(const QString& words, const QFont& font);
    bool drawsItself(const QString& words) const;

    std::unique_ptr<TextLine> head_;
    std::unique_ptr<TextLine> tail_;
    // How much of the panel, from its left, the last new text left as it was: a contents margin,
    // so that QLabel repaints only the rest.
    int steady_ = 0;
};

// Status bar panel number index (named "Panel<index>"), of the given width; 0 takes the rest.
StatusPanel* addStatusPanel(QStatusBar* bar, int index, int width);

}  // namespace Look
