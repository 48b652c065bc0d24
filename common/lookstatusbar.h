#pragma once
// A status bar's panels, each a label of its own in a frame the status bar draws.

class QLabel;
class QStatusBar;

namespace Look {

// Status bar panel number index (named "Panel<index>"), of the given width; 0 takes the rest.
QLabel* addStatusPanel(QStatusBar* bar, int index, int width);

}  // namespace Look
