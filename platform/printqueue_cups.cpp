// The default printer through libcups itself rather than QPrinter: Qt's
// print engine drops the print server's answer to a job (a queue that
// rejects jobs, a full spool) and waits on a silent server for minutes.

#include "platform/printqueue.h"

#include "platform/printservice.h"

#include <QByteArray>
#include <QImage>
#include <QPageSize>

#include <cups/cups.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace ui {

namespace {

using Kind = PrintOutcome::Kind;

struct HttpCloser
{
    void operator()(http_t *http) const { httpClose(http); }
};

struct DestFree
{
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};

// A request that went wrong: silence, a refusal, or anything else, in the
// server's own words.
PrintOutcome failure(http_t *http)
{
    const int error = httpError(http);
    if (error == ETIMEDOUT || error == EWOULDBLOCK)
        return {Kind::NotAnswering, QString::fromLocal8Bit(std::strerror(error))};
    const QString reason = QString::fromUtf8(cupsLastErrorString());
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS)
        return {Kind::Refused, reason};
    return {Kind::Failed, reason};
}

QPageSize pageSizeOf(const cups_dest_t *dest)
{
    const char *media = cupsGetOption("media", dest->num_options, dest->options);
    if (media && std::strstr(media, "letter"))
        return QPageSize(QPageSize::Letter);
    return QPageSize(QPageSize::A4);
}

} // namespace

bool printQueueHasTimeouts()
{
    return true;
}

PrintOutcome printOnDefaultPrinter(const QImage &page, const QString &title, int timeoutMs)
{
    errno = 0;
    std::unique_ptr<http_t, HttpCloser> http(httpConnect2(cupsServer(), ippPort(), nullptr,
                                                          AF_UNSPEC, cupsEncryption(), 1,
                                                          timeoutMs, nullptr));
    if (!http) {
        // A server that is not there at all is a machine with no printer.
        if (errno == ETIMEDOUT)
            return {Kind::NotAnswering, QString::fromLocal8Bit(std::strerror(errno))};
        return {Kind::NoPrinter, {}};
    }
    // Every request on this connection gives up after the time limit.
    httpSetTimeout(http.get(), timeoutMs / 1000.0, nullptr, nullptr);

    std::unique_ptr<cups_dest_t, DestFree> dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
    if (!dest) {
        // Without a default printer the server answers "not found"; with
        // no answer at all the connection holds the error.
        const int error = httpError(http.get());
        if (error == 0)
            return {Kind::NoPrinter, {}};
        const QString reason = QString::fromLocal8Bit(std::strerror(error));
        return {error == ETIMEDOUT || error == EWOULDBLOCK ? Kind::NotAnswering : Kind::Failed,
                reason};
    }

    const QByteArray pdf = pdfDocument(page, pageSizeOf(dest.get()), title);
    if (pdf.isEmpty())
        return {Kind::Failed, {}};

    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(http.get(), dest->name, jobTitle.constData(), 0, nullptr);
    if (job == 0)
        return failure(http.get());
    http_status_t status = cupsStartDocument(http.get(), dest->name, job, jobTitle.constData(),
                                             CUPS_FORMAT_PDF, 1);
    // Sent in pieces as small as libcups' own, which looks for the
    // server's answer between them: a server that stops taking the
    // document (its spool full) says why (HTTP 413) before it hangs up.
    constexpr qsizetype piece = 8 * 1024;
    for (qsizetype at = 0; status == HTTP_STATUS_CONTINUE && at < pdf.size(); at += piece)
        status = cupsWriteRequestData(http.get(), pdf.constData() + at,
                                      size_t(qMin(piece, pdf.size() - at)));
    if (status == HTTP_STATUS_CONTINUE
        && cupsFinishDocument(http.get(), dest->name) <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        // A stopped printer keeps the job until someone starts it again.
        const char *state = cupsGetOption("printer-state", dest->num_options, dest->options);
        if (state && std::atoi(state) == IPP_PSTATE_STOPPED)
            return {Kind::Waiting, {}};
        return {Kind::Printed, {}};
    }
    PrintOutcome outcome = failure(http.get());
    if (status == HTTP_STATUS_ERROR && outcome.kind == Kind::Failed) {
        // The server may have said why before it hung up on the rest.
        http_status_t answer = HTTP_STATUS_CONTINUE;
        for (int line = 0; answer == HTTP_STATUS_CONTINUE && line < 16; ++line)
            answer = httpUpdate(http.get());
        if (answer >= HTTP_STATUS_BAD_REQUEST)
            outcome.reason = QString::fromUtf8(httpStatus(answer));
    }
    if (outcome.kind != Kind::NotAnswering) {
        // A job without its document would wait in the queue for ever.
        if (status != HTTP_STATUS_CONTINUE)
            httpFlush(http.get());
        cupsCancelJob2(http.get(), dest->name, job, 0);
    }
    return outcome;
}

} // namespace ui
