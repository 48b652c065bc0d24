#pragma once
// Where windows stand and how large they are: placed and sized to stay whole on their screen,
// frame and title bar included, and grown to their texts, which stay whole whatever font the
// system ends up giving.

#include <QSize>

class QWidget;

namespace Look {

// The room a window's frame and title bar take around it. Before the window manager has framed
// the window, or where nothing frames it, a generous allowance.
QSize frameAllowance(const QWidget* window);
// Centred on its screen's free area when it fits there whole, frame included; otherwise at the
// area's top left, so that its title bar and first controls are on the screen.
void centreOnScreen(QWidget* window);
// For a window whose size never changes: a frame with no edge to drag. Windows draws the thin
// dialog frame; on the other platforms the window manager reads the fixed size itself.
void fixFrame(QWidget* window);

// Makes a resizable window no larger than its screen's free area, frame and title bar included.
void fitOnScreen(QWidget* window);

// Widens (and if need be heightens) any label or button under root whose text would not fit,
// keeping its left and top.
void growToText(QWidget* root);

}  // namespace Look
