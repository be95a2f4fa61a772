#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <utility>

class QImage;

namespace platform {

// What became of a page sent to the default printer.
struct PrintOutcome
{
    enum class Kind {
        Printed, // the print server took the job
        Waiting, // it took the job, but the printer is stopped for now
        NoPrinter, // no print server on this machine, or it knows no printer at all
        Unreachable, // the print server (server) cannot be reached
        NoDefault, // printers are there (printers), but none is the default
        DefaultGone, // the user's settings name a default (printer) that is not there
        ServerNotFound, // the print server's name (reason) is not known to the network
        NotAnswering, // the print server (printer) did not answer in time; no job was left
        MayStillPrint, // it took the whole document but did not answer in time: it may print
        Redirected, // the print server sent the request elsewhere
        BadAnswer, // the print server's answer could not be read
        NeedsLogin, // the print server asks for a user name and password
        NeedsEncryption, // it takes encrypted connections only, which could not be made
        Refused, // the printer does not accept jobs now
        JobStopped, // after taking the job, the printer stopped it (reason)
        JobAborted, // after taking the job, the print server gave it up (reason)
        JobHeld, // after taking the job, the print server holds it (reason)
        JobCanceled, // after taking the job, it was cancelled (reason)
        PrinterGone, // after taking the job, the printer was removed with it
        Failed, // anything else the print server or the page reported
    };
    PrintOutcome(Kind kind = Kind::Failed, QString reason = {})
        : kind(kind)
        , reason(std::move(reason))
    {
    }

    Kind kind;
    // The print server's own words, when it gave any.
    QString reason;
    // The printer the job went to, or the missing default's name.
    QString printer;
    // The print server that was asked, where it is one the user's settings
    // name (not this machine's own).
    QString server;
    // The printers the print server knows (NoDefault, DefaultGone).
    QStringList printers;
    // The print server's number for the job it took, 0 when none.
    int job = 0;
};

// Shared by a print's worker and the window that waits for it.
struct PrintControl
{
    // Set by the window when it stops waiting: nothing more is sent to the
    // print server after it.
    std::atomic<bool> stopped {false};
    // Set by the worker once the print server may have the whole document:
    // from then on a silence does not mean that nothing prints.
    std::atomic<bool> documentSent {false};
};

// Finds the default printer and sends it the page as a one-page PDF. It
// blocks until the print server has answered the whole request (the name
// lookup, the connection, the job, its document and the answer), or until
// the deadline has passed or control says stop; then a job already made is
// cancelled. Every request keeps the one deadline, whatever the server
// answers (a redirect, an answer that never ends). It never asks anyone for
// a password. The print service calls it off the GUI thread.
PrintOutcome printOnDefaultPrinter(const QImage &page, const QString &title,
                                   const QDeadlineTimer &deadline, PrintControl *control = nullptr);

// Follows a job that the print server took (a Printed outcome) until it
// ends or the deadline has passed: JobStopped, JobAborted, JobHeld,
// JobCanceled or PrinterGone when it went wrong, Waiting when the printer
// stopped with the job still in its queue, Printed otherwise (done, still
// in the queue, or nothing more could be learnt). Blocks like the above.
PrintOutcome followJob(const PrintOutcome &sent, const QDeadlineTimer &deadline,
                       PrintControl *control = nullptr);

} // namespace platform
