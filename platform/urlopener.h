#pragma once

#include "ui/platform.h"

#include <QObject>

#include <memory>

namespace platform {

// The desktop's default browser. Where the desktop cannot open the address
// (no browser installed, or a broken one: BROWSER=/bin/false), the user is
// told so, with the address to copy into a browser by hand.
class QtUrlOpener : public ui::UrlOpener
{
public:
    explicit QtUrlOpener(ui::MessageService &messages);
    ~QtUrlOpener() override;
    void openUrl(QWidget *owner, const QUrl &url) override;

private:
    void tellNotOpened(QWidget *owner, const QUrl &url);

    ui::MessageService &m_messages;
    // The browser's watch ends with the opener.
    std::unique_ptr<QObject> m_context;
};

} // namespace platform
