#pragma once

#include "ui/platform.h"

class QPrinter;

namespace ui {

// QMessageBox, right to left: every line reads right to left and is
// right-aligned, also a line that starts with Latin text.
class QtMessageService : public MessageService
{
public:
    void inform(QWidget *parent, const QString &text, const QString &title,
                MessageIcon icon) override;
    bool confirm(QWidget *parent, const QString &text, const QString &title) override;
};

// The default printer through QPrinter. With no printer installed it offers
// to save the same page as a PDF file instead.
class QtPrintService : public PrintService
{
public:
    explicit QtPrintService(MessageService &messages) : m_messages(messages) { }
    void print(const QImage &page, QWidget *owner) override;

private:
    MessageService &m_messages;
};

// QDesktopServices: the desktop's default browser.
class QtUrlOpener : public UrlOpener
{
public:
    void openUrl(QWidget *owner, const QUrl &url) override;
};

// Puts the page on the printer: centred at the top, at about one and a
// half times its size on screen. False when the printer failed.
bool printPage(QPrinter &printer, const QImage &page);

// The text shown for a message: CR LF as line breaks, and a right-to-left
// mark at the start of each line so that its reading direction does not
// depend on its first letter.
QString displayText(const QString &text);

} // namespace ui
