// The default printer through libcups itself rather than QPrinter: Qt's
// print engine drops the print server's answer to a job (a queue that
// rejects jobs, a full spool) and waits on a silent server for minutes.

#include "platform/printqueue.h"

#include "platform/printservice.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

namespace {

using Kind = PrintOutcome::Kind;

// How long a wait on the print server lasts before the deadline is looked
// at again: libcups limits each wait, not the whole request, so a server
// that sends a byte now and then would otherwise keep a request going.
constexpr double kWaitSlice = 0.1;
// What cancelling a job that went wrong may take beyond the deadline.
constexpr int kCancelMs = 2000;
// How often a job that the server took is looked at.
constexpr auto kFollowPause = std::chrono::milliseconds(250);
// How long the server's words on a job that went wrong are waited for.
constexpr int kWordsMs = 1500;

struct HttpCloser
{
    void operator()(http_t *http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

struct DestFree
{
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};

struct IppDelete
{
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};
using Response = std::unique_ptr<ipp_t, IppDelete>;

int remainingMs(const QDeadlineTimer &deadline)
{
    return int(std::clamp<qint64>(deadline.remainingTime(), 1, INT_MAX));
}

// The timeout callback: go on waiting until the deadline.
int beforeDeadline(http_t *, void *deadline)
{
    return static_cast<const QDeadlineTimer *>(deadline)->hasExpired() ? 0 : 1;
}

// Without a callback of its own a thread that meets a server asking for a
// password has libcups ask for it on the terminal, and waits there for
// ever. The program has no password to give.
const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

QString timedOut()
{
    return QString::fromLocal8Bit(std::strerror(ETIMEDOUT));
}

// Name lookup has no time limit of its own (a name that no server knows
// can take ten seconds and more): it runs on a thread of its own, which is
// left to end alone when the deadline comes first.
struct Lookup
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    http_addrlist_t *addresses = nullptr;
};

http_addrlist_t *lookUp(const QByteArray &server, int port, const QDeadlineTimer &deadline)
{
    const QByteArray service = QByteArray::number(port);
    // A local socket's "address" is its path: nothing to look up.
    if (server.startsWith('/'))
        return httpAddrGetList(server.constData(), AF_UNSPEC, service.constData());
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, server, service] {
        http_addrlist_t *addresses =
            httpAddrGetList(server.constData(), AF_UNSPEC, service.constData());
        std::lock_guard<std::mutex> lock(lookup->mutex);
        if (lookup->abandoned) {
            httpAddrFreeList(addresses);
            return;
        }
        lookup->addresses = addresses;
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(lookup->mutex);
    lookup->done.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(),
                            [&lookup] { return lookup->finished; });
    if (!lookup->finished) {
        lookup->abandoned = true;
        return nullptr;
    }
    return lookup->addresses;
}

// A connection to the print server, made within the deadline, whose every
// later wait ends at the deadline too. On failure, *failure says why.
Connection connectWithin(const QDeadlineTimer &deadline, PrintOutcome *failure)
{
    const QByteArray server = cupsServer();
    const int port = ippPort();
    http_addrlist_t *addresses = lookUp(server, port, deadline);
    if (!addresses) {
        *failure = {Kind::ServerNotFound, QString::fromUtf8(server)};
        return nullptr;
    }
    errno = 0;
    Connection http(httpConnect2(server.constData(), port, addresses, AF_UNSPEC,
                                 cupsEncryption(), 1, remainingMs(deadline), nullptr));
    const int error = errno;
    httpAddrFreeList(addresses);
    if (!http) {
        // A server that is not there at all is a machine with no printer.
        if (error == ETIMEDOUT || deadline.hasExpired())
            *failure = {Kind::NotAnswering, timedOut()};
        else
            *failure = {Kind::NoPrinter, {}};
        return nullptr;
    }
    httpSetTimeout(http.get(), kWaitSlice, beforeDeadline, const_cast<QDeadlineTimer *>(&deadline));
    return http;
}

// Whether the print server takes encrypted connections only. libcups
// answers such a server's demand by trying to encrypt, and where that fails
// it reports the server as unavailable: asked again, plainly, the server
// says so itself (HTTP 426).
bool demandsEncryption(const QDeadlineTimer &deadline);

// A request that went wrong: silence, a refusal, a login or encryption the
// program cannot give, or anything else, in the server's own words.
PrintOutcome failure(http_t *http, const QDeadlineTimer &deadline)
{
    const int error = httpError(http);
    if (deadline.hasExpired() || error == ETIMEDOUT || error == EWOULDBLOCK)
        return {Kind::NotAnswering, timedOut()};
    const QString reason = QString::fromUtf8(cupsLastErrorString());
    switch (cupsLastError()) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return {Kind::Refused, reason};
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return {Kind::NeedsLogin, reason};
    case IPP_STATUS_ERROR_CUPS_UPGRADE_REQUIRED:
    case IPP_STATUS_ERROR_CUPS_PKI:
        return {Kind::NeedsEncryption, reason};
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        // Its words are the demand, not libcups' "unavailable".
        if (demandsEncryption(deadline))
            return {Kind::NeedsEncryption,
                    QString::fromUtf8(httpStatus(HTTP_STATUS_UPGRADE_REQUIRED))};
        return {Kind::Failed, reason};
    default:
        return {Kind::Failed, reason};
    }
}

bool demandsEncryption(const QDeadlineTimer &deadline)
{
    PrintOutcome ignored;
    const Connection probe = connectWithin(deadline, &ignored);
    if (!probe)
        return false;
    httpClearFields(probe.get());
    if (httpOptions(probe.get(), "/") != 0)
        return false;
    http_status_t status = HTTP_STATUS_CONTINUE;
    while (status == HTTP_STATUS_CONTINUE)
        status = httpUpdate(probe.get());
    return status == HTTP_STATUS_UPGRADE_REQUIRED;
}

// The default printer that the user's own settings name, as libcups looks
// for it: the environment, then the user's and the system's lpoptions.
QString userDefault()
{
    for (const char *variable : {"LPDEST", "PRINTER"}) {
        const QByteArray name = qgetenv(variable);
        if (!name.isEmpty())
            return QString::fromUtf8(name.split('/').first());
    }
    const QByteArray root = qEnvironmentVariableIsEmpty("CUPS_SERVERROOT")
                                ? QByteArray("/etc/cups")
                                : qgetenv("CUPS_SERVERROOT");
    const QStringList files = {QDir::homePath() + QStringLiteral("/.cups/lpoptions"),
                               QFile::decodeName(root) + QStringLiteral("/lpoptions")};
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            const QList<QByteArray> words = file.readLine().simplified().split(' ');
            if (words.size() >= 2 && words[0].compare("Default", Qt::CaseInsensitive) == 0)
                return QString::fromUtf8(words[1].split('/').first());
        }
    }
    return {};
}

// The printers the print server knows, by name.
QStringList printerNames(http_t *http)
{
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    static const char *const wanted[] = {"printer-name"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1,
                  nullptr, wanted);
    const Response response(cupsDoRequest(http, request, "/"));
    QStringList names;
    for (ipp_attribute_t *name = ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME);
         name; name = ippFindNextAttribute(response.get(), "printer-name", IPP_TAG_NAME))
        names << QString::fromUtf8(ippGetString(name, 0, nullptr));
    return names;
}

// Why there is no default printer to print on: no printer at all, none
// chosen as the default, a default of the user's that is gone, or a
// request that went wrong. libcups says "not found" for all of them, so
// the server is asked for its printers, and that answer tells.
PrintOutcome withoutDefault(http_t *http, const QDeadlineTimer &deadline)
{
    if (httpError(http) != 0 || deadline.hasExpired())
        return failure(http, deadline);
    PrintOutcome outcome {Kind::NoPrinter, {}};
    outcome.printers = printerNames(http);
    const ipp_status_t answer = cupsLastError();
    if (httpError(http) != 0 || deadline.hasExpired()
        || (answer > IPP_STATUS_OK_EVENTS_COMPLETE && answer != IPP_STATUS_ERROR_NOT_FOUND))
        return failure(http, deadline);
    if (outcome.printers.isEmpty())
        return outcome;
    outcome.printer = userDefault();
    outcome.kind = outcome.printer.isEmpty() || outcome.printers.contains(outcome.printer)
                       ? Kind::NoDefault
                       : Kind::DefaultGone;
    return outcome;
}

// A job that went wrong would wait in the queue for ever without its
// document, or print after the user was told it did not: it is cancelled,
// on a connection of its own when this one is spent.
void cancelJob(http_t *http, const char *printer, int job, bool connectionSpent)
{
    if (!connectionSpent) {
        httpFlush(http);
        cupsCancelJob2(http, printer, job, 0);
        return;
    }
    const QDeadlineTimer deadline(kCancelMs);
    PrintOutcome ignored;
    const Connection fresh = connectWithin(deadline, &ignored);
    if (fresh)
        cupsCancelJob2(fresh.get(), printer, job, 0);
}

QPageSize pageSizeOf(const cups_dest_t *dest)
{
    const char *media = cupsGetOption("media", dest->num_options, dest->options);
    if (media && std::strstr(media, "letter"))
        return QPageSize(QPageSize::Letter);
    return QPageSize(QPageSize::A4);
}

QString attributeText(ipp_t *response, const char *name)
{
    QStringList values;
    if (ipp_attribute_t *attribute = ippFindAttribute(response, name, IPP_TAG_ZERO)) {
        for (int i = 0; i < ippGetCount(attribute); ++i) {
            const char *value = ippGetString(attribute, i, nullptr);
            if (value && *value && std::strcmp(value, "none") != 0)
                values << QString::fromUtf8(value);
        }
    }
    return values.join(QStringLiteral(", "));
}

// The server's words on a job that went wrong, if it has said any.
QString jobMessage(ipp_t *job)
{
    for (const char *name : {"job-printer-state-message", "job-state-message"}) {
        const QString text = attributeText(job, name);
        if (!text.isEmpty())
            return text;
    }
    return {};
}

} // namespace

PrintOutcome printOnDefaultPrinter(const QImage &page, const QString &title,
                                   const QDeadlineTimer &deadline)
{
    cupsSetPasswordCB2(noPassword, nullptr);
    PrintOutcome notConnected;
    const Connection http = connectWithin(deadline, &notConnected);
    if (!http)
        return notConnected;

    std::unique_ptr<cups_dest_t, DestFree> dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
    if (!dest)
        return withoutDefault(http.get(), deadline);

    const QByteArray pdf = pdfDocument(page, pageSizeOf(dest.get()), title);
    if (pdf.isEmpty())
        return {Kind::Failed, {}};

    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(http.get(), dest->name, jobTitle.constData(), 0, nullptr);
    if (job == 0)
        return failure(http.get(), deadline);
    http_status_t status = cupsStartDocument(http.get(), dest->name, job, jobTitle.constData(),
                                             CUPS_FORMAT_PDF, 1);
    // Sent in pieces as small as libcups' own, which looks for the
    // server's answer between them: a server that stops taking the
    // document (its spool full) says why (HTTP 413) before it hangs up.
    constexpr qsizetype piece = 8 * 1024;
    for (qsizetype at = 0; status == HTTP_STATUS_CONTINUE && at < pdf.size(); at += piece)
        status = cupsWriteRequestData(http.get(), pdf.constData() + at,
                                      size_t(qMin(piece, pdf.size() - at)));
    if (status == HTTP_STATUS_CONTINUE) {
        const ipp_status_t answer = cupsFinishDocument(http.get(), dest->name);
        // libcups 2.4 takes an answer that never came for success: the
        // connection still knows that it timed out.
        if (answer <= IPP_STATUS_OK_EVENTS_COMPLETE && httpError(http.get()) == 0
            && !deadline.hasExpired()) {
            PrintOutcome sent {Kind::Printed, {}};
            // A stopped printer keeps the job until someone starts it again.
            const char *state = cupsGetOption("printer-state", dest->num_options, dest->options);
            if (state && std::atoi(state) == IPP_PSTATE_STOPPED)
                sent.kind = Kind::Waiting;
            sent.printer = QString::fromUtf8(dest->name);
            sent.job = job;
            return sent;
        }
    }
    PrintOutcome outcome = failure(http.get(), deadline);
    if (status == HTTP_STATUS_ERROR && outcome.kind == Kind::Failed) {
        // The server may have said why before it hung up on the rest.
        http_status_t answer = HTTP_STATUS_CONTINUE;
        for (int line = 0; answer == HTTP_STATUS_CONTINUE && line < 16; ++line)
            answer = httpUpdate(http.get());
        if (answer >= HTTP_STATUS_BAD_REQUEST)
            outcome.reason = QString::fromUtf8(httpStatus(answer));
    }
    cancelJob(http.get(), dest->name, job, outcome.kind == Kind::NotAnswering);
    return outcome;
}

PrintOutcome followJob(const PrintOutcome &sent, const QDeadlineTimer &deadline)
{
    if (sent.kind != Kind::Printed || sent.job == 0)
        return sent;
    cupsSetPasswordCB2(noPassword, nullptr);
    PrintOutcome notConnected;
    const Connection http = connectWithin(deadline, &notConnected);
    if (!http)
        return sent;
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(sent.job);
    static const char *const wanted[] = {"job-state", "job-state-reasons", "job-state-message",
                                         "job-printer-state-message"};
    // The server's words on a job that went wrong may come a moment after
    // its state: they are waited for a little, within the deadline.
    std::optional<PrintOutcome> wrong;
    QDeadlineTimer words;
    while (!deadline.hasExpired()) {
        ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      int(std::size(wanted)), nullptr, wanted);
        const Response job(cupsDoRequest(http.get(), request, "/"));
        if (!job || cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
            break;
        PrintOutcome outcome = sent;
        switch (ippGetInteger(ippFindAttribute(job.get(), "job-state", IPP_TAG_ENUM), 0)) {
        case IPP_JSTATE_HELD:
            outcome.kind = Kind::JobHeld;
            break;
        case IPP_JSTATE_STOPPED:
            outcome.kind = Kind::JobStopped;
            break;
        case IPP_JSTATE_ABORTED:
            outcome.kind = Kind::JobAborted;
            break;
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_PROCESSING:
            break;
        default: // completed, or cancelled by someone else
            return sent;
        }
        if (outcome.kind != Kind::Printed) {
            const QString message = jobMessage(job.get());
            outcome.reason = message.isEmpty() ? attributeText(job.get(), "job-state-reasons")
                                               : message;
            if (!wrong)
                words.setRemainingTime(kWordsMs);
            wrong = outcome;
            if (!message.isEmpty() || words.hasExpired())
                return outcome;
        }
        std::this_thread::sleep_until(std::min(std::chrono::steady_clock::now() + kFollowPause,
                                               deadline.deadline<std::chrono::steady_clock>()));
    }
    if (wrong)
        return *wrong;
    return sent;
}

} // namespace platform
