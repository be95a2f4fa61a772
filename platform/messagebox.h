#pragma once

#include "ui/platform.h"

namespace platform {

// QMessageBox, right to left: every line reads right to left and is
// right-aligned, also a line that starts with Latin text. A long message
// wraps (and scrolls) inside a box that stays inside the screen and inside
// QMessageBox's own cap on its width; a copy of its text (Ctrl+A and
// Ctrl+C, the context menu, a mouse selection) gives the program's own
// words without the marks added for display.
class QtMessageService : public ui::MessageService
{
public:
    void inform(QWidget *parent, const QString &text, const QString &title,
                ui::MessageIcon icon) override;
    bool confirm(QWidget *parent, const QString &text, const QString &title) override;
};

// The text shown for a message: CR LF as line breaks, a right-to-left
// mark at the start of each line so that its reading direction does not
// depend on its first letter, and a word joiner after each hyphen inside a
// word, so that no line ends there.
QString displayText(const QString &text);

} // namespace platform
