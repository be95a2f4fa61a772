#pragma once

#include "ui/platform.h"
#include "ui/windowhub.h"

#include <QMainWindow>
#include <QList>
#include <QMargins>
#include <QPointer>

class QLabel;
class QScrollArea;

class QEvent;
class QShowEvent;

namespace ui {

// Base of the five windows: right to left, fixed client area, close and
// minimise boxes but no maximise box, the shared icon; each window reaches
// the others through the hub and the desktop through the platform.
class FormWindow : public QMainWindow
{
    Q_OBJECT
public:
    FormWindow(const char *name, const QString &caption, int clientWidthTwips,
               int clientHeightTwips, WindowHub &hub, const Platform &platform,
               QWidget *parent = nullptr);
    ~FormWindow() override;

    QWidget *client() const { return m_client; }

    // Centres the window, its frame (of the given widths) included, in the
    // screen's available area. A design larger than that area takes the
    // whole area instead and its content scrolls: no part of the window,
    // title bar and menu included, is ever placed off the screen.
    void placeInside(const QRect &available, const QMargins &frame);
    // Gives the client a new width, grown or shrunk on its left, the
    // trailing side: the window's right edge stays where it is while the
    // window stays inside the screen's available area, scrolling as
    // placeInside() does where it no longer fits.
    void resizeClientOnLeft(int width);
    // The scroll area around the client, or nullptr while it fits.
    QScrollArea *scroller() const { return m_scroller; }

    // A handler calls this once it has written its result into these
    // fields (the most important first): a scrolling window brings them
    // into view, with the focus and their captions where the view has
    // room. The result keeps its place when the handler then moves the
    // focus out of the view; the user's next key brings the focus back.
    void showResult(const QList<QWidget *> &fields);

    // True when the window's design already holds the condensed widths its
    // captions need, so that it need not measure them before it is shown.
    virtual bool storesCondensedWidths() const { return false; }

    // Whether windows made from now on build the controls they keep hidden
    // at their first show after their first frame, instead of before it:
    // the program's own start sets it, so that its first window reaches the
    // screen sooner; every control is there before the first input can
    // reach it. Off unless set: a window made and used without being shown
    // has all of its controls at once.
    static void setBuildHiddenControlsLate(bool late);
    static bool buildsHiddenControlsLate();

protected:
    // Runs once, right after the window's first frame has gone to the
    // screen, before the event that painted it returns: for work the first
    // frame need not wait for. The base sets the shared icon.
    virtual void afterFirstFrame();

    void showEvent(QShowEvent *event) override;
    // In a scrolling window, brings the control that took the focus into
    // view, by Tab, by the Enter walk or by a handler alike, with what
    // names it where the view has room: its caption, its column's heading,
    // its frame's title, and the window's top note when it is near the top.
    void showFocused(QWidget *focused);
    bool eventFilter(QObject *watched, QEvent *event) override;

    WindowHub &m_hub;
    Platform m_platform;

private:
    // The window's size for the design inside the available area: the
    // design's own, or a scrolled client where it does not fit.
    void fitInside(const QRect &available, const QMargins &frame);
    // Scrolls so that the first rectangle (client coordinates) shows, and
    // each of the others too as far as the view still holds them with it.
    void scrollToShow(const QList<QRect> &wanted);
    // The result held, if any, first; then the focused control.
    void follow(QWidget *focused);
    // What the view keeps beside the control, in client coordinates.
    QList<QRect> namesOf(const QWidget *control) const;
    QRect rectInClient(const QWidget *widget, int margin = 0) const;
    void releaseResult();
    // The labels above the control in its column, when it is in a frame.
    QRect headingsOf(const QWidget *control) const;
    // Shows a copy of the client's band at the top of the view, or none
    // when the band is empty.
    void pinHeadings(const QRect &band);

    QWidget *m_client = nullptr;
    QScrollArea *m_scroller = nullptr;
    QSize m_designSize; // menu and client, as drawn
    int m_pushedRight = 0; // by the screen's edge, as the client grew on its left
    bool m_firstFrameDone = false;
    QMargins m_placedWithFrame; // the frame placeInside() last allowed for
    // The result last shown, kept in view until the user's next key or
    // click, or a focus move once its handler has returned.
    QList<QPointer<QWidget>> m_result;
    bool m_resultHandlerRunning = false;
    QLabel *m_pinnedHeadings = nullptr;
};

} // namespace ui
