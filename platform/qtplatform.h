#pragma once

#include "ui/platform.h"
#include "platform/printqueue.h"

#include <functional>
#include <memory>

class QByteArray;
class QObject;
class QPageSize;
class QPagedPaintDevice;
class QThread;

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

// The default printer. The print server is asked off the GUI thread, so
// the window goes on repainting and taking input while it is slow; a
// server that does not answer within a few seconds is reported as such.
// With no printer it offers to save the same page as a PDF file instead.
// Every failure it can know is reported to the user.
class QtPrintService : public PrintService
{
public:
    // Asks where to save the PDF file: suggested is the path the dialog
    // starts with; an empty answer means the user cancelled.
    using ChooseFile = std::function<QString(QWidget *owner, const QString &caption,
                                             const QString &suggested)>;

    // How long one request to the print server may go unanswered.
    static constexpr int kAnswerTimeoutMs = 3000;

    explicit QtPrintService(MessageService &messages, ChooseFile chooseFile = {});
    ~QtPrintService() override;
    void print(const QImage &page, QWidget *owner) override;

    // True while a page is on its way to the print server.
    bool isBusy() const { return m_worker != nullptr; }

private:
    void report(const PrintOutcome &outcome, const QImage &page, QWidget *owner);
    void offerPdf(const QImage &page, QWidget *owner);

    MessageService &m_messages;
    ChooseFile m_chooseFile;
    QThread *m_worker = nullptr;
    // Receives the worker's end; gone first when the service goes.
    std::unique_ptr<QObject> m_context;
};

// The print service above, loaded from the program's print module on the
// first print: printing (Qt's PDF writer, the print server's library and
// what it needs) costs the start nothing. A module that cannot be loaded
// is reported to the user, and nothing is printed.
class LoadedPrintService : public PrintService
{
public:
    explicit LoadedPrintService(MessageService &messages);
    ~LoadedPrintService() override;
    void print(const QImage &page, QWidget *owner) override;

private:
    MessageService &m_messages;
    std::unique_ptr<PrintService> m_service;
};

// QDesktopServices: the desktop's default browser.
class QtUrlOpener : public UrlOpener
{
public:
    void openUrl(QWidget *owner, const QUrl &url) override;
};

// Puts the page on paper: centred at the top, at about one and a half
// times its size on screen. False when the device failed.
bool printPage(QPagedPaintDevice &device, const QImage &page);

// The page as a one-page PDF document; empty when it could not be made.
QByteArray pdfDocument(const QImage &page, const QPageSize &size, const QString &title);

// Where the save dialog starts: the documents folder when there is one,
// else the home folder, never the working directory.
QString pdfStartFolder();

// The text shown for a message: CR LF as line breaks, and a right-to-left
// mark at the start of each line so that its reading direction does not
// depend on its first letter.
QString displayText(const QString &text);

} // namespace ui
