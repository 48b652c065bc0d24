#pragma once
// A status bar's panels, each a label of its own in a frame the status bar draws.

#include <QLabel>
#include <memory>

class QStatusBar;
class TextLine;

namespace Look {

// A panel's text is drawn as QLabel draws it, but from lines kept while their text and font
// stay: what follows its last space apart from what goes before. A counter's words then stay
// laid out while its number changes, and only the number (with the letter before it, whose
// script it takes) is laid out anew.
class StatusPanel : public QLabel {
public:
    explicit StatusPanel(QWidget* parent = nullptr);
    ~StatusPanel() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<TextLine> head_;
    std::unique_ptr<TextLine> tail_;
};

// Status bar panel number index (named "Panel<index>"), of the given width; 0 takes the rest.
QLabel* addStatusPanel(QStatusBar* bar, int index, int width);

}  // namespace Look
