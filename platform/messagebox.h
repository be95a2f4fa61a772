#pragma once

#include "ui/platform.h"

namespace platform {

// QMessageBox, right to left: every line reads right to left and is
// right-aligned, also a line that starts with Latin text.
class QtMessageService : public ui::MessageService
{
public:
    void inform(QWidget *parent, const QString &text, const QString &title,
                ui::MessageIcon icon) override;
    bool confirm(QWidget *parent, const QString &text, const QString &title) override;
};

// The text shown for a message: CR LF as line breaks, and a right-to-left
// mark at the start of each line so that its reading direction does not
// depend on its first letter.
QString displayText(const QString &text);

} // namespace platform
