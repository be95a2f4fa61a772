#pragma once

#include <QString>

class QImage;

namespace ui {

// What became of a page sent to the default printer.
struct PrintOutcome
{
    enum class Kind {
        Printed,      // the print server took the job
        Waiting,      // it took the job, but the printer is stopped for now
        NoPrinter,    // no print server, or it knows no default printer
        NotAnswering, // the print server did not answer in time
        Refused,      // the printer does not accept jobs now
        Failed,       // anything else the print server or the page reported
    };
    Kind kind = Kind::Failed;
    // The print server's own words, when it gave any.
    QString reason;
};

// Whether the print service can ask the print server with a time limit.
// Where it cannot, printing runs in the GUI thread as Qt's printer does.
bool printQueueHasTimeouts();

// Finds the default printer and sends it the page as a one-page PDF. It
// blocks until the print server has answered, or until a request has gone
// unanswered for timeoutMs: call it off the GUI thread where
// printQueueHasTimeouts() is true.
PrintOutcome printOnDefaultPrinter(const QImage &page, const QString &title, int timeoutMs);

} // namespace ui
