// The default printer through QPrinter, where libcups is not there to be
// asked directly (Windows). Qt asks the system's print spooler itself.

#include "platform/printqueue.h"

#include "platform/printservice.h"

#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>

namespace ui {

bool printQueueHasTimeouts()
{
    return false;
}

PrintOutcome printOnDefaultPrinter(const QImage &page, const QString &title,
                                   const QDeadlineTimer &deadline)
{
    Q_UNUSED(deadline);
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull())
        return {PrintOutcome::Kind::NoPrinter, {}};
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setDocName(title);
    if (!printPage(printer, page) || printer.printerState() == QPrinter::Error)
        return {PrintOutcome::Kind::Failed, {}};
    return {PrintOutcome::Kind::Printed, {}};
}

// Qt's printer tells nothing of a job once it has been handed over.
PrintOutcome followJob(const PrintOutcome &sent, const QDeadlineTimer &deadline)
{
    Q_UNUSED(deadline);
    return sent;
}

} // namespace ui
