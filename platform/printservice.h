#pragma once

#include "platform/printqueue.h"
#include "ui/platform.h"

#include <functional>
#include <memory>

class QByteArray;
class QObject;
class QPageSize;
class QPagedPaintDevice;
class QThread;

namespace ui {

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

// Puts the page on paper: centred at the top, at about one and a half
// times its size on screen. False when the device failed.
bool printPage(QPagedPaintDevice &device, const QImage &page);

// The page as a one-page PDF document; empty when it could not be made.
QByteArray pdfDocument(const QImage &page, const QPageSize &size, const QString &title);

// Where the save dialog starts: the documents folder when there is one,
// else the home folder, never the working directory.
QString pdfStartFolder();

} // namespace ui
