#include "ui/formwindow.h"

#include "ui/design.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLayout>
#include <QScrollArea>
#include <QStyle>
#include <QShowEvent>
#include <QWindow>

namespace ui {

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
                   | Qt::WindowCloseButtonHint);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setFixedSize(twips(clientWidthTwips), twips(clientHeightTwips));
    setCentralWidget(m_client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void FormWindow::placeInside(const QRect &available, const QMargins &frame)
{
    const QSize room = available.marginsRemoved(frame).size();
    const QSize design = m_scroller ? m_designSize : size();
    if (!m_scroller && (design.width() > room.width() || design.height() > room.height())) {
        // The client keeps its fixed size inside a scroll area; the window
        // may grow back to the design's size, never beyond it.
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        m_designSize = design;
        m_scroller = new QScrollArea;
        m_scroller->setFrameShape(QFrame::NoFrame);
        m_scroller->setWidget(takeCentralWidget());
        setCentralWidget(m_scroller);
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
    // move() places the frame's corner for a window.
    const QSize framed = size().grownBy(frame);
    const QPoint corner(available.left() + qMax(0, (available.width() - framed.width()) / 2),
                        available.top() + qMax(0, (available.height() - framed.height()) / 2));
    move(corner);
}

void FormWindow::afterFirstFrame()
{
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
