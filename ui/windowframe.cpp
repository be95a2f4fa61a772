/*
 * Measures a window's frame as the gaps between its outer and inner rectangles, or estimates one
 * from the application's style.
 */
#include "ui/windowframe.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace ui {

QMargins frameMargins(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    // Right and bottom subtract the other way round to stay positive: frame right 504, inner right
    // 500 gives 4.
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

QMargins guessedFrame()
{
    // A style height of 24 gives a top margin of 34.
    const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + 10;
    return {4, titleBar, 4, 4};
}

} // namespace ui
