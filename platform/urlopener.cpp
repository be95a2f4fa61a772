#include "platform/urlopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

void QtUrlOpener::openUrl(QWidget *owner, const QUrl &url)
{
    Q_UNUSED(owner);
    // The desktop reports nothing useful when it cannot open the page, and
    // the window shows nothing either way.
    QDesktopServices::openUrl(url);
}

} // namespace ui
