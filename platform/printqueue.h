#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <utility>

class QImage;

namespace platform {

// What became of a page sent to the default printer.
struct PrintOutcome
{
    enum class Kind {
        Printed,         // the print server took the job
        Waiting,         // it took the job, but the printer is stopped for now
        NoPrinter,       // no print server, or it knows no printer at all
        NoDefault,       // printers are there (printers), but none is the default
        DefaultGone,     // the user's settings name a default (printer) that is not there
        ServerNotFound,  // the print server's name (reason) is not known to the network
        NotAnswering,    // the print server did not answer in time
        NeedsLogin,      // the print server asks for a user name and password
        NeedsEncryption, // it takes encrypted connections only, which could not be made
        Refused,         // the printer does not accept jobs now
        JobStopped,      // after taking the job, the printer stopped it (reason)
        JobAborted,      // after taking the job, the print server gave it up (reason)
        JobHeld,         // after taking the job, the print server holds it (reason)
        Failed,          // anything else the print server or the page reported
    };
    PrintOutcome(Kind kind = Kind::Failed, QString reason = {})
        : kind(kind), reason(std::move(reason))
    {
    }

    Kind kind;
    // The print server's own words, when it gave any.
    QString reason;
    // The printer the job went to, or the missing default's name.
    QString printer;
    // The printers the print server knows (NoDefault, DefaultGone).
    QStringList printers;
    // The print server's number for the job it took, 0 when none.
    int job = 0;
};

// Finds the default printer and sends it the page as a one-page PDF. It
// blocks until the print server has answered the whole request (the name
// lookup, the connection, the job, its document and the answer), or until
// the deadline has passed; then a job already made is cancelled. It never
// asks anyone for a password. The print service calls it off the GUI
// thread.
PrintOutcome printOnDefaultPrinter(const QImage &page, const QString &title,
                                   const QDeadlineTimer &deadline);

// Follows a job that the print server took (a Printed outcome) until it is
// done or the deadline has passed: JobStopped, JobAborted or JobHeld when
// it went wrong, Printed otherwise (done, still waiting in the queue, or
// nothing more could be learnt). Blocks like the above.
PrintOutcome followJob(const PrintOutcome &sent, const QDeadlineTimer &deadline);

} // namespace platform
