#pragma once

#include "ui/platform.h"

namespace ui {

// QDesktopServices: the desktop's default browser.
class QtUrlOpener : public UrlOpener
{
public:
    void openUrl(QWidget *owner, const QUrl &url) override;
};

} // namespace ui
