#pragma once

#include <QMainWindow>
#include <QMargins>

class QScrollArea;

namespace ui {

// Base of the five windows: right to left, fixed client area, close and
// minimise boxes but no maximise box, the shared icon.
class FormWindow : public QMainWindow
{
    Q_OBJECT
public:
    FormWindow(const char *name, const QString &caption, int clientWidthTwips,
               int clientHeightTwips, QWidget *parent = nullptr);

    QWidget *client() const { return m_client; }

    // Centres the window, its frame (of the given widths) included, in the
    // screen's available area. A design larger than that area takes the
    // whole area instead and its content scrolls: no part of the window,
    // title bar and menu included, is ever placed off the screen.
    void placeInside(const QRect &available, const QMargins &frame);
    // The scroll area around the client, or nullptr while it fits.
    QScrollArea *scroller() const { return m_scroller; }

private:
    QWidget *m_client = nullptr;
    QScrollArea *m_scroller = nullptr;
    QSize m_designSize; // menu and client, as drawn
};

} // namespace ui
