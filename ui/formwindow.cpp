#include "ui/formwindow.h"

#include "ui/design.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLayout>
#include <QShowEvent>
#include <QWindow>

namespace ui {

FormWindow::FormWindow(const char *name, const QString &caption, int clientWidthTwips,
                       int clientHeightTwips, QWidget *parent)
    : QMainWindow(parent)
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
