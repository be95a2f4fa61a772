#include "ui/formwindow.h"

#include "ui/design.h"

#include <QIcon>
#include <QLayout>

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
    // One icon for all five windows, decoded once.
    static const QIcon icon(QStringLiteral(":/gpa/icon.png"));
    setWindowIcon(icon);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setFixedSize(twips(clientWidthTwips), twips(clientHeightTwips));
    setCentralWidget(m_client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace ui
