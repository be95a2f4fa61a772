#pragma once

#include "platform/printqueue.h"
#include "ui/platform.h"

#include <functional>
#include <memory>

class QByteArray;
class QObject;
class QPageSize;
class QPagedPaintDevice;
class QPaintDevice;
class QSizeF;

namespace platform {

struct PrintRun;

// The default printer. The print server is asked off the GUI thread, so
// the window goes on repainting and taking input while it is slow; a
// server that does not answer the whole request within a few seconds is
// reported as such, and a job it took is followed a few seconds more so
// that a failure after it (a filter, the printer, a hold) is reported too.
// With no printer it offers to save the same page as a PDF file instead.
// Every failure it can know is reported to the user. Nothing ever waits for
// the print server: a request still under way when the service goes is
// left to end alone.
class QtPrintService : public ui::PrintService
{
public:
    // Asks where to save the PDF file: suggested is the path the dialog
    // starts with; an empty answer means the user cancelled.
    using ChooseFile =
        std::function<QString(QWidget *owner, const QString &caption, const QString &suggested)>;

    // How long the whole request to the print server may take, from the
    // name lookup to its answer to the document.
    static constexpr int kRequestDeadlineMs = 5000;
    // How long a job the server took is followed.
    static constexpr int kFollowMs = 5000;
    // How long past either time the window waits for a worker that has
    // not ended (one that cancels a job takes up to 2 s more).
    static constexpr int kBackstopMs = 3000;

    explicit QtPrintService(ui::MessageService &messages, ChooseFile chooseFile = {});
    ~QtPrintService() override;
    void print(const QImage &page, QWidget *owner) override;

    // How long a job the server took is followed: kFollowMs unless set (a
    // test on a loaded machine gives a slow print server longer).
    void setFollowTime(int ms) { m_followMs = ms; }

    // True while a page is on its way to the print server, or its job is
    // being followed.
    bool isBusy() const { return m_run != nullptr; }

private:
    friend struct PrintRun;
    void deliver(const std::shared_ptr<PrintRun> &run, const PrintOutcome &outcome, bool finished);
    void watch(const std::shared_ptr<PrintRun> &run, int ms, bool reportSilence);
    void finish(const std::shared_ptr<PrintRun> &run);
    void report(const PrintOutcome &outcome, const QImage &page, QWidget *owner);
    void offerPdf(const QString &question, const QImage &page, QWidget *owner);

    ui::MessageService &m_messages;
    ChooseFile m_chooseFile;
    std::shared_ptr<PrintRun> m_run;
    bool m_busyCursor = false;
    int m_followMs = kFollowMs;
    // Receives the worker's outcomes; gone first when the service goes.
    std::unique_ptr<QObject> m_context;
};

// Puts the page on paper: centred at the top, at one and a half times its
// size on screen, smaller only where the printable area is smaller. False
// when the device failed.
bool printPage(QPagedPaintDevice &device, const QImage &page);

// The same on any device whose pixels cover a printable area of the given
// size in points, whatever resolution the device says it has.
bool drawPage(QPaintDevice &device, const QSizeF &area, const QImage &page);

// The page as a one-page PDF document; empty when it could not be made.
QByteArray pdfDocument(const QImage &page, const QPageSize &size, const QString &title);

// The printers' names, one a line, each read left to right.
QString printerLines(const QStringList &printers);

// A file's path as a message shows it: folders in their order, left to
// right, each name reading in its own direction, a long path shortened in
// its middle.
QString shownPath(const QString &path);

// Where the save dialog starts: the documents folder when there is one,
// else the home folder, else the home the user database names; a folder
// that is there and the user's own, never the working directory. With
// none of them, ownTemporaryFolder().
QString pdfStartFolder();

// The program's own folder in the temporary folder, made if need be: the
// user's, mode 0700; the temporary folder itself only when none can be made.
QString ownTemporaryFolder();

} // namespace platform
