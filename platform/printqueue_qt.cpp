// The default printer through QPrinter, where libcups is not there to be
// asked directly (Windows). Qt asks the system's print spooler itself, and
// a spooler can hang (a printer gone from the network, a stuck queue): the
// print service calls this off the GUI thread and gives up at its deadline,
// so the window goes on. On Windows the spooler is asked afterwards what
// became of the job: a printer that is paused or offline keeps it, and a
// job that goes wrong is reported in the spooler's words.

#include "platform/printqueue.h"

#include "platform/printservice.h"

#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>

#ifdef Q_OS_WIN
#include <QThread>

#include <windows.h>
#include <winspool.h>

#include <vector>
#endif

namespace platform {

#ifdef Q_OS_WIN
namespace {

// The spooler's printer, closed when done with.
class Spooler
{
public:
    explicit Spooler(const QString &printer)
    {
        std::wstring name = printer.toStdWString();
        if (!OpenPrinterW(name.data(), &m_handle, nullptr))
            m_handle = nullptr;
    }
    ~Spooler()
    {
        if (m_handle)
            ClosePrinter(m_handle);
    }
    Spooler(const Spooler &) = delete;
    Spooler &operator=(const Spooler &) = delete;

    HANDLE handle() const { return m_handle; }

    // Level 2 of GetPrinter: the printer's state. Empty when unknown.
    std::vector<BYTE> printerInfo() const
    {
        DWORD needed = 0;
        if (!m_handle)
            return {};
        GetPrinterW(m_handle, 2, nullptr, 0, &needed);
        std::vector<BYTE> info(needed);
        if (needed == 0 || !GetPrinterW(m_handle, 2, info.data(), needed, &needed))
            return {};
        return info;
    }

private:
    HANDLE m_handle = nullptr;
};

// Stopped for now: the job waits in the queue until the printer is back.
bool printerStopped(const Spooler &spooler)
{
    const std::vector<BYTE> info = spooler.printerInfo();
    if (info.empty())
        return false;
    const auto *printer = reinterpret_cast<const PRINTER_INFO_2W *>(info.data());
    constexpr DWORD kStopped = PRINTER_STATUS_PAUSED | PRINTER_STATUS_OFFLINE | PRINTER_STATUS_ERROR
        | PRINTER_STATUS_PAPER_JAM | PRINTER_STATUS_PAPER_OUT | PRINTER_STATUS_PAPER_PROBLEM
        | PRINTER_STATUS_NO_TONER | PRINTER_STATUS_DOOR_OPEN | PRINTER_STATUS_NOT_AVAILABLE
        | PRINTER_STATUS_USER_INTERVENTION | PRINTER_STATUS_OUTPUT_BIN_FULL;
    return (printer->Status & kStopped) || (printer->Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE);
}

// The newest job of the queue with this document name: the one just sent
// (Qt's printer does not tell its number). 0 when it has gone already.
int newestJob(const Spooler &spooler, const QString &document)
{
    DWORD needed = 0;
    DWORD count = 0;
    if (!spooler.handle())
        return 0;
    EnumJobsW(spooler.handle(), 0, 0xFFFFFFFF, 1, nullptr, 0, &needed, &count);
    if (needed == 0)
        return 0;
    std::vector<BYTE> buffer(needed);
    if (!EnumJobsW(spooler.handle(), 0, 0xFFFFFFFF, 1, buffer.data(), needed, &needed, &count))
        return 0;
    const auto *jobs = reinterpret_cast<const JOB_INFO_1W *>(buffer.data());
    int newest = 0;
    for (DWORD i = 0; i < count; ++i) {
        if (jobs[i].pDocument && QString::fromWCharArray(jobs[i].pDocument) == document)
            newest = qMax(newest, int(jobs[i].JobId));
    }
    return newest;
}

} // namespace
#endif

PrintOutcome printOnDefaultPrinter(const QImage &page, const QString &title,
                                   const QDeadlineTimer &deadline, PrintControl *)
{
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        return {PrintOutcome::Kind::NoPrinter, {}};
    if (deadline.hasExpired())
        return {PrintOutcome::Kind::NotAnswering, {}};
    PrintOutcome outcome(PrintOutcome::Kind::Printed);
    outcome.printer = target.printerName();
    {
        QPrinter printer(target, QPrinter::HighResolution);
        printer.setDocName(title);
        if (!printPage(printer, page) || printer.printerState() == QPrinter::Error) {
            outcome.kind = PrintOutcome::Kind::Failed;
            return outcome;
        }
    }
#ifdef Q_OS_WIN
    const Spooler spooler(outcome.printer);
    outcome.job = newestJob(spooler, title);
    if (printerStopped(spooler))
        outcome.kind = PrintOutcome::Kind::Waiting;
#endif
    return outcome;
}

PrintOutcome followJob(const PrintOutcome &sent, const QDeadlineTimer &deadline,
                       PrintControl *control)
{
#ifdef Q_OS_WIN
    if (sent.job == 0)
        return sent;
    const Spooler spooler(sent.printer);
    if (!spooler.handle())
        return sent;
    while (!deadline.hasExpired() && !(control && control->stopped)) {
        DWORD needed = 0;
        GetJobW(spooler.handle(), DWORD(sent.job), 1, nullptr, 0, &needed);
        std::vector<BYTE> buffer(needed);
        // A job no longer in the queue has been printed.
        if (needed == 0
            || !GetJobW(spooler.handle(), DWORD(sent.job), 1, buffer.data(), needed, &needed))
            return sent;
        const auto *job = reinterpret_cast<const JOB_INFO_1W *>(buffer.data());
        PrintOutcome outcome = sent;
        if (job->pStatus)
            outcome.reason = QString::fromWCharArray(job->pStatus);
        const DWORD status = job->Status;
        if (status & (JOB_STATUS_PRINTED | JOB_STATUS_COMPLETE))
            return sent;
        if (status
            & (JOB_STATUS_ERROR | JOB_STATUS_OFFLINE | JOB_STATUS_PAPEROUT | JOB_STATUS_BLOCKED_DEVQ
               | JOB_STATUS_USER_INTERVENTION)) {
            outcome.kind = PrintOutcome::Kind::JobStopped;
            return outcome;
        }
        // Deleted from the queue before it printed: cancelled, at the
        // printer or by someone at the spooler.
        if (status & (JOB_STATUS_DELETING | JOB_STATUS_DELETED)) {
            outcome.kind = PrintOutcome::Kind::JobCanceled;
            return outcome;
        }
        if (status & JOB_STATUS_PAUSED) {
            outcome.kind = PrintOutcome::Kind::JobHeld;
            return outcome;
        }
        QThread::msleep(200);
    }
#else
    Q_UNUSED(deadline);
    Q_UNUSED(control);
#endif
    // Still in the queue, or nothing more could be learnt.
    return sent;
}

} // namespace platform
