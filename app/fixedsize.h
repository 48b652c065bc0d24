#pragma once
// Windows that cannot grow are never maximized. On Wayland, Qt draws the title bar itself
// where the compositor does not (weston, mutter), with a maximize button on every window, and
// sends what it is asked to the compositor unchecked. The compositor then configures the window
// to the screen's size, which a fixed-size window cannot take, and drops the connection for
// the mismatch: the program dies, a test run with it. Elsewhere the window system keeps a
// fixed size itself.

// From now on every window whose least and greatest sizes are equal refuses to be maximized or
// to fill the screen: the request is withdrawn before the compositor acts on it, and the window
// stays as and where it is.
void holdFixedSizeWindows();
