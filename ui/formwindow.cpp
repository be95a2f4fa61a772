#include "ui/formwindow.h"

#include "ui/design.h"
#include "ui/windowframe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QShowEvent>
#include <QWindow>

namespace ui {

namespace {

// The window's client, scrolled. The window follows the focus itself (see
// FormWindow::showFocused): QScrollArea's own following assumes left to
// right, and in this right-to-left window it would scroll the wrong way.
class ClientScroller : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// Windows gives every window a resizing border, fixed size or not, unless
// it has a dialog's thin one.
#ifdef Q_OS_WIN
constexpr Qt::WindowFlags kFixedFrame = Qt::MSWindowsFixedSizeDialogHint;
#else
constexpr Qt::WindowFlags kFixedFrame = {};
#endif

// Room left around a control scrolled into view, so that its frame and a
// little of what is next to it show too.
constexpr int kFocusMargin = 6;

} // namespace

FormWindow::FormWindow(const char *name, const QString &caption, int clientWidthTwips,
                       int clientHeightTwips, WindowHub &hub, const Platform &platform,
                       QWidget *parent)
    : QMainWindow(parent)
    , m_hub(hub)
    , m_platform(platform)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | kFixedFrame);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setFixedSize(twips(clientWidthTwips), twips(clientHeightTwips));
    setCentralWidget(m_client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The focus moves once more while the window goes (its hiding hands the
// focus on), when only the QWidget part of it is left to follow it.
FormWindow::~FormWindow()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void FormWindow::placeInside(const QRect &available, const QMargins &frame)
{
    m_placedWithFrame = frame;
    fitInside(available, frame);
    // move() places the frame's corner for a window.
    const QSize framed = size().grownBy(frame);
    const QPoint corner(available.left() + qMax(0, (available.width() - framed.width()) / 2),
                        available.top() + qMax(0, (available.height() - framed.height()) / 2));
    move(corner);
}

void FormWindow::resizeClientOnLeft(int width)
{
    const QRect before = frameGeometry();
    const QMargins frame = frameMargins(*this);
    const int growth = width - m_client->width();
    m_client->setFixedWidth(width);
    if (m_scroller)
        m_designSize.rwidth() += growth;
    else
        layout()->activate(); // the window takes its new size now
    const QScreen *screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : before;
    fitInside(available, frame);
    // The right edge stays where it was, as long as the window stays inside
    // the available area. A window that the area's left edge pushed right as
    // it grew goes back as far when it shrinks again, to where it was.
    const QSize framed = size().grownBy(frame);
    int left = before.right() + 1 - framed.width();
    if (growth < 0) {
        left -= m_pushedRight;
        m_pushedRight = 0;
    }
    const int placed = qMax(available.left(), qMin(left, available.right() + 1 - framed.width()));
    if (growth > 0)
        m_pushedRight += placed - left;
    const int top = qMax(available.top(), qMin(before.top(), available.bottom() + 1 - framed.height()));
    move(placed, top);
}

void FormWindow::fitInside(const QRect &available, const QMargins &frame)
{
    const QSize room = available.marginsRemoved(frame).size();
    const QSize design = m_scroller ? m_designSize : size();
    if (!m_scroller && (design.width() > room.width() || design.height() > room.height())) {
        // The client keeps its fixed size inside a scroll area; the window
        // may grow back to the design's size, never beyond it.
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        if (windowFlags() & kFixedFrame) {
            // Changing a window's flags hides it.
            const bool shown = isVisible();
            setWindowFlags(windowFlags() & ~kFixedFrame);
            if (shown)
                show();
        }
        m_designSize = design;
        // Taking the client out of the window clears its focus: the control
        // the window starts in gets it back once the client is in place.
        QWidget *focused = focusWidget();
        m_scroller = new ClientScroller;
        m_scroller->setObjectName(QStringLiteral("scroller"));
        m_scroller->setFrameShape(QFrame::NoFrame);
        // The scroll area is no stop of the Tab walk; its bars take the
        // wheel and the mouse.
        m_scroller->setFocusPolicy(Qt::NoFocus);
        m_scroller->setWidget(takeCentralWidget());
        setCentralWidget(m_scroller);
        if (focused && m_client->isAncestorOf(focused))
            focused->setFocus();
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget *, QWidget *now) { showFocused(now); });
        setMinimumSize(0, 0);
        setMaximumSize(design);
    }
    if (m_scroller) {
        // Room for the scroll bar that one direction needs, so that the
        // other does not need one too.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroller);
        QSize wanted = design;
        if (design.height() > room.height())
            wanted.rwidth() += bar;
        if (design.width() > room.width())
            wanted.rheight() += bar;
        setMaximumSize(wanted);
        resize(wanted.boundedTo(room));
    }
}

void FormWindow::showFocused(QWidget *focused)
{
    if (!m_scroller || !focused || !m_client->isAncestorOf(focused))
        return;
    const QWidget *viewport = m_scroller->viewport();
    const QRect wanted = QRect(focused->mapTo(m_client, QPoint(0, 0)), focused->size())
                             .adjusted(-kFocusMargin, -kFocusMargin, kFocusMargin, kFocusMargin);
    // The part of the client in view, in the client's coordinates.
    const QRect seen(-m_client->pos(), viewport->size());
    // Each direction moves only as far as it must; a control larger than the
    // view shows its start (its top, its right end).
    const auto shift = [](int wantedStart, int wantedEnd, int seenStart, int seenSize,
                          bool endFirst) {
        if (wantedEnd - wantedStart > seenSize)
            return endFirst ? wantedEnd - seenSize : wantedStart;
        if (wantedStart < seenStart)
            return wantedStart;
        if (wantedEnd > seenStart + seenSize)
            return wantedEnd - seenSize;
        return seenStart;
    };
    const bool rightToLeft = m_scroller->layoutDirection() == Qt::RightToLeft;
    const int left = shift(wanted.left(), wanted.right() + 1, seen.left(), seen.width(), rightToLeft);
    const int top = shift(wanted.top(), wanted.bottom() + 1, seen.top(), seen.height(), false);
    QScrollBar *horizontal = m_scroller->horizontalScrollBar();
    // Right to left, the bar's value counts from the client's right edge.
    horizontal->setValue(rightToLeft ? m_client->width() - viewport->width() - left : left);
    m_scroller->verticalScrollBar()->setValue(top);
}

void FormWindow::afterFirstFrame()
{
    // A window that scrolls was placed with a guess of the window manager's
    // frame; now that the real one is known, it takes the whole area that
    // the guess left, and no more.
    const QMargins frame = frameMargins(*this);
    // A design that fits after all shows whole, without scroll bars.
    if (m_scroller && screen() && frame != m_placedWithFrame && !frame.isNull())
        placeInside(screen()->availableGeometry(), frame);

    // One icon for all five windows, decoded once.
    static const QIcon icon(QStringLiteral(":/gpa/icon.png"));
    setWindowIcon(icon);
}

void FormWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_firstFrameDone && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool FormWindow::eventFilter(QObject *watched, QEvent *event)
{
    QWindow *window = windowHandle();
    if (m_firstFrameDone || watched != window || event->type() != QEvent::Expose
        || !window->isExposed())
        return QMainWindow::eventFilter(watched, event);
    m_firstFrameDone = true;
    window->removeEventFilter(this);
    // The expose paints the first frame and flushes it; what comes after it
    // runs before this event returns to the loop.
    QCoreApplication::sendEvent(window, event);
    afterFirstFrame();
    return true;
}

} // namespace ui
