#pragma once

// The window manager's frame around a window, which Qt learns only once
// the window has been shown.

#include <QMargins>

class QWidget;

namespace ui {

// The frame around a shown window: how far it reaches beyond the window on
// each side. Null before the window manager has framed the window, or
// where it draws no frame.
QMargins frameMargins(const QWidget &window);

// A generous guess at the frame of a window not shown yet, for want of a
// shown one to take it from: a title bar and thin borders.
QMargins guessedFrame();

} // namespace ui
