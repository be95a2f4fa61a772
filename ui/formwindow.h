#pragma once

#include <QMainWindow>

class QEvent;
class QShowEvent;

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

    // True when the window's design already holds the condensed widths its
    // captions need, so that it need not measure them before it is shown.
    virtual bool storesCondensedWidths() const { return false; }
    // Builds at once what the window would otherwise build after its first
    // frame (for a window made while the program is already on the screen).
    virtual void finishBuilding() { }

protected:
    // Runs once, right after the window's first frame has gone to the
    // screen, before the event that painted it returns: whatever that frame
    // does not show is built here, and exists as soon as anyone can look.
    // The base sets the shared icon.
    virtual void afterFirstFrame();

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_client = nullptr;
    bool m_firstFrameDone = false;
};

} // namespace ui
