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
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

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

struct IppDelete
{
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};
using Response = std::unique_ptr<ipp_t, IppDelete>;

int remainingMs(const QDeadlineTimer &deadline)
{
    return int(std::clamp<qint64>(deadline.remainingTime(), 1, INT_MAX));
}

// The one deadline of a print, and the window's word to stop.
struct Limits
{
    const QDeadlineTimer &deadline;
    PrintControl *control = nullptr;

    bool over() const { return deadline.hasExpired() || (control && control->stopped); }
};

// The timeout callback: go on waiting until the deadline.
int beforeDeadline(http_t *, void *limits)
{
    return static_cast<const Limits *>(limits)->over() ? 0 : 1;
}

// Without a callback of its own a thread that meets a server asking for a
// password has libcups ask for it on the terminal, and waits there for
// ever. The program has no password to give.
const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

// The print server the user's settings name (CUPS_SERVER, client.conf),
// empty for this machine's own: libcups names "localhost" only when there
// is no server of this machine's on its usual socket, and nothing else is
// set.
QString namedServer()
{
    const QByteArray server = cupsServer();
    return server == "localhost" ? QString() : QString::fromUtf8(server);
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
        http_addrlist_t *addresses = httpAddrGetList(server.constData(), AF_UNSPEC,
                                                     service.constData());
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
Connection connectWithin(const Limits &limits, PrintOutcome *failure)
{
    const QByteArray server = cupsServer();
    const int port = ippPort();
    failure->server = namedServer();
    if (limits.over()) {
        failure->kind = Kind::NotAnswering;
        return nullptr;
    }
    http_addrlist_t *addresses = lookUp(server, port, limits.deadline);
    if (!addresses) {
        failure->kind = Kind::ServerNotFound;
        failure->reason = QString::fromUtf8(server);
        return nullptr;
    }
    errno = 0;
    Connection http(httpConnect2(server.constData(), port, addresses, AF_UNSPEC, cupsEncryption(),
                                 1, remainingMs(limits.deadline), nullptr));
    const int error = errno;
    httpAddrFreeList(addresses);
    if (!http) {
        // A server of this machine's that is not there at all is a machine
        // with no printer; one that the settings name is a server that is
        // down, or out of reach.
        if (error == ETIMEDOUT || limits.over())
            failure->kind = Kind::NotAnswering;
        else
            failure->kind = failure->server.isEmpty() ? Kind::NoPrinter : Kind::Unreachable;
        return nullptr;
    }
    httpSetTimeout(http.get(), kWaitSlice, beforeDeadline, const_cast<Limits *>(&limits));
    return http;
}

// The print server's answer to one request.
struct Answer
{
    // The HTTP status: HTTP_STATUS_ERROR when no answer came whole.
    http_status_t http = HTTP_STATUS_ERROR;
    // The IPP answer, when it was read whole.
    Response ipp;
    ipp_status_t status = IPP_STATUS_ERROR_INTERNAL;
    // The server's own words on it (its status-message), if it sent any.
    QString words;
    // Where a redirect sends the request.
    QString location;
    // Whether the deadline or the window's word ended it.
    bool cutOff = false;

    bool ok() const { return ipp && status <= IPP_STATUS_OK_EVENTS_COMPLETE; }
};

struct Reading
{
    http_t *http;
    const Limits *limits;
};

// Reads the IPP answer, as libcups' own reader does, but never past the
// deadline: an answer that goes on and on is not read to its end.
ssize_t readWithin(void *context, ipp_uchar_t *buffer, size_t length)
{
    const auto *reading = static_cast<const Reading *>(context);
    size_t total = 0;
    while (total < length) {
        if (reading->limits->over())
            return -1;
        if (httpGetState(reading->http) == HTTP_STATE_WAITING)
            break;
        const ssize_t got = httpRead2(reading->http, reinterpret_cast<char *>(buffer) + total,
                                      length - total);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (got <= 0)
            break;
        total += size_t(got);
    }
    return total == 0 && length > 0 ? -1 : ssize_t(total);
}

// The answer to a request already sent (its document too, if any).
Answer receive(http_t *http, const Limits &limits)
{
    Answer answer;
    http_status_t status = HTTP_STATUS_CONTINUE;
    while (status == HTTP_STATUS_CONTINUE && !limits.over())
        status = httpUpdate(http);
    if (limits.over()) {
        answer.cutOff = true;
        return answer;
    }
    answer.http = status;
    if (status >= HTTP_STATUS_MULTIPLE_CHOICES && status < HTTP_STATUS_BAD_REQUEST)
        answer.location = QString::fromUtf8(httpGetField(http, HTTP_FIELD_LOCATION));
    if (status != HTTP_STATUS_OK)
        return answer;
    Response response(ippNew());
    Reading reading {http, &limits};
    ipp_state_t state = IPP_STATE_IDLE;
    while (state != IPP_STATE_DATA && state != IPP_STATE_ERROR)
        state = ippReadIO(&reading, readWithin, 1, nullptr, response.get());
    if (state != IPP_STATE_DATA) {
        answer.cutOff = limits.over();
        answer.http = HTTP_STATUS_ERROR;
        return answer;
    }
    answer.status = ippGetStatusCode(response.get());
    if (ipp_attribute_t *message = ippFindAttribute(response.get(), "status-message", IPP_TAG_TEXT))
        answer.words = QString::fromUtf8(ippGetString(message, 0, nullptr)).trimmed();
    answer.ipp = std::move(response);
    return answer;
}

// One request and its answer, within the deadline. libcups' own
// cupsDoRequest sends the request again for as long as the server answers
// with a redirect, and reads an answer for as long as it goes on; neither
// looks at the deadline.
Answer ask(http_t *http, ipp_t *request, const Limits &limits)
{
    const Response owned(request);
    if (limits.over()) {
        Answer answer;
        answer.cutOff = true;
        return answer;
    }
    const http_status_t sent = cupsSendRequest(http, request, "/", ippLength(request));
    if (sent != HTTP_STATUS_CONTINUE && sent != HTTP_STATUS_OK) {
        Answer answer;
        answer.http = sent;
        answer.cutOff = limits.over();
        return answer;
    }
    return receive(http, limits);
}

ipp_t *newRequest(ipp_op_t operation, const char *uriName, const QByteArray &uri)
{
    ipp_t *request = ippNewRequest(operation);
    if (uriName)
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

void want(ipp_t *request, std::initializer_list<const char *> attributes)
{
    const std::vector<const char *> names(attributes);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(names.size()), nullptr, names.data());
}

QByteArray printerUri(const QString &printer)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", printer.toUtf8().constData());
    return uri;
}

QByteArray jobUri(int job)
{
    return "ipp://localhost/jobs/" + QByteArray::number(job);
}

// Whether the print server takes encrypted connections only. libcups
// answers such a server's demand by trying to encrypt, and where that fails
// it reports the server as unavailable: asked again, plainly, the server
// says so itself (HTTP 426).
bool demandsEncryption(const Limits &limits);

// A request that went wrong: silence, a redirect, a refusal, a login or
// encryption the program cannot give, an answer that cannot be read, or
// anything else. The reason is the server's own words, and only those.
PrintOutcome failure(http_t *http, const Answer &answer, const Limits &limits)
{
    PrintOutcome outcome(Kind::Failed);
    outcome.server = namedServer();
    const int error = httpError(http);
    if (answer.cutOff || limits.over() || error == ETIMEDOUT || error == EWOULDBLOCK) {
        outcome.kind = Kind::NotAnswering;
        return outcome;
    }
    const http_status_t status = answer.http;
    if (status >= HTTP_STATUS_MULTIPLE_CHOICES && status < HTTP_STATUS_BAD_REQUEST) {
        outcome.kind = Kind::Redirected;
        outcome.reason = answer.location;
        return outcome;
    }
    switch (status) {
    case HTTP_STATUS_OK:
        break;
    case HTTP_STATUS_UNAUTHORIZED:
    case HTTP_STATUS_FORBIDDEN:
    case HTTP_STATUS_CUPS_AUTHORIZATION_CANCELED:
        outcome.kind = Kind::NeedsLogin;
        if (status != HTTP_STATUS_CUPS_AUTHORIZATION_CANCELED)
            outcome.reason = QString::fromUtf8(httpStatus(status));
        return outcome;
    case HTTP_STATUS_UPGRADE_REQUIRED:
        outcome.kind = Kind::NeedsEncryption;
        outcome.reason = QString::fromUtf8(httpStatus(status));
        return outcome;
    case HTTP_STATUS_ERROR:
    case HTTP_STATUS_SERVICE_UNAVAILABLE:
        // Its words are the demand, not libcups' "unavailable".
        if (demandsEncryption(limits)) {
            outcome.kind = Kind::NeedsEncryption;
            outcome.reason = QString::fromUtf8(httpStatus(HTTP_STATUS_UPGRADE_REQUIRED));
            return outcome;
        }
        if (limits.over()) {
            outcome.kind = Kind::NotAnswering;
            return outcome;
        }
        if (status == HTTP_STATUS_ERROR) {
            outcome.kind = Kind::BadAnswer;
            return outcome;
        }
        outcome.reason = QString::fromUtf8(httpStatus(status));
        return outcome;
    default:
        outcome.reason = QString::fromUtf8(httpStatus(status));
        return outcome;
    }
    // An IPP answer that says no.
    outcome.reason = answer.words;
    switch (answer.status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        outcome.kind = Kind::Refused;
        break;
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        outcome.kind = Kind::NeedsLogin;
        break;
    case IPP_STATUS_ERROR_CUPS_UPGRADE_REQUIRED:
    case IPP_STATUS_ERROR_CUPS_PKI:
        outcome.kind = Kind::NeedsEncryption;
        break;
    default:
        // An answer that says yes but lacks what was asked for is no
        // answer the program can read.
        if (answer.status <= IPP_STATUS_OK_EVENTS_COMPLETE)
            outcome.kind = Kind::BadAnswer;
        break;
    }
    return outcome;
}

bool demandsEncryption(const Limits &limits)
{
    PrintOutcome ignored;
    const Connection probe = connectWithin(limits, &ignored);
    if (!probe)
        return false;
    httpClearFields(probe.get());
    if (httpOptions(probe.get(), "/") != 0)
        return false;
    http_status_t status = HTTP_STATUS_CONTINUE;
    while (status == HTTP_STATUS_CONTINUE && !limits.over())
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

// The printers the print server knows, by name; *answer is the server's
// answer to the question.
QStringList printerNames(http_t *http, const Limits &limits, Answer *answer)
{
    ipp_t *request = newRequest(IPP_OP_CUPS_GET_PRINTERS, nullptr, {});
    want(request, {"printer-name"});
    *answer = ask(http, request, limits);
    QStringList names;
    ipp_t *response = answer->ipp.get();
    for (ipp_attribute_t *name = ippFindAttribute(response, "printer-name", IPP_TAG_NAME); name;
         name = ippFindNextAttribute(response, "printer-name", IPP_TAG_NAME))
        names << QString::fromUtf8(ippGetString(name, 0, nullptr));
    return names;
}

// Why there is no default printer to print on: no printer at all, none
// chosen as the default, or a default of the user's that is gone. The
// server is asked for its printers, and that answer tells.
PrintOutcome withoutDefault(http_t *http, const Limits &limits, const QString &wanted)
{
    Answer answer;
    PrintOutcome outcome {Kind::NoPrinter, {}};
    outcome.server = namedServer();
    outcome.printers = printerNames(http, limits, &answer);
    if (!answer.ipp || (!answer.ok() && answer.status != IPP_STATUS_ERROR_NOT_FOUND))
        return failure(http, answer, limits);
    if (outcome.printers.isEmpty())
        return outcome;
    outcome.printer = wanted;
    outcome.kind = outcome.printer.isEmpty() || outcome.printers.contains(outcome.printer)
        ? Kind::NoDefault
        : Kind::DefaultGone;
    return outcome;
}

// The default printer, as the user's settings or else the print server
// name it, with what printing on it needs to know.
struct Destination
{
    QString name;
    QByteArray uri;
    bool stopped = false;
    QPageSize size {QPageSize::A4};
};

std::optional<Destination> destinationIn(const Answer &answer)
{
    ipp_t *response = answer.ipp.get();
    if (!answer.ok())
        return std::nullopt;
    ipp_attribute_t *name = ippFindAttribute(response, "printer-name", IPP_TAG_NAME);
    if (!name)
        return std::nullopt;
    Destination dest;
    dest.name = QString::fromUtf8(ippGetString(name, 0, nullptr));
    if (ipp_attribute_t *uri = ippFindAttribute(response, "printer-uri-supported", IPP_TAG_URI))
        dest.uri = ippGetString(uri, 0, nullptr);
    if (dest.uri.isEmpty())
        dest.uri = printerUri(dest.name);
    dest.stopped = ippGetInteger(ippFindAttribute(response, "printer-state", IPP_TAG_ENUM), 0)
        == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t *media = ippFindAttribute(response, "media-default", IPP_TAG_ZERO)) {
        const char *value = ippGetString(media, 0, nullptr);
        if (value && std::strstr(value, "letter"))
            dest.size = QPageSize(QPageSize::Letter);
    }
    return dest;
}

// A job that went wrong would wait in the queue for ever without its
// document, or print after the user was told it did not: it is cancelled,
// on a connection of its own (the first may be spent), within a time of its
// own. True when the server said it did.
bool cancelJob(int job, PrintControl *control)
{
    const QDeadlineTimer deadline(kCancelMs);
    const Limits limits {deadline, control};
    PrintOutcome ignored;
    const Connection fresh = connectWithin(limits, &ignored);
    if (!fresh)
        return false;
    const Answer answer = ask(fresh.get(), newRequest(IPP_OP_CANCEL_JOB, "job-uri", jobUri(job)),
                              limits);
    return answer.ok();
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

PrintOutcome printOn(http_t *http, const QImage &page, const QString &title, const Limits &limits)
{
    // The user's own default first, as libcups looks for it; else the
    // server's.
    const QString wanted = userDefault();
    ipp_t *request = wanted.isEmpty()
        ? newRequest(IPP_OP_CUPS_GET_DEFAULT, nullptr, {})
        : newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", printerUri(wanted));
    want(request, {"printer-name", "printer-uri-supported", "printer-state", "media-default"});
    const Answer found = ask(http, request, limits);
    const std::optional<Destination> dest = destinationIn(found);
    if (!dest) {
        if (found.ipp && found.status == IPP_STATUS_ERROR_NOT_FOUND)
            return withoutDefault(http, limits, wanted);
        return failure(http, found, limits);
    }

    const QByteArray pdf = pdfDocument(page, dest->size, title);
    if (pdf.isEmpty())
        return {Kind::Failed, {}};

    const QByteArray jobTitle = title.toUtf8();
    ipp_t *create = newRequest(IPP_OP_CREATE_JOB, "printer-uri", dest->uri);
    ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                 jobTitle.constData());
    const Answer created = ask(http, create, limits);
    const int job = ippGetInteger(ippFindAttribute(created.ipp.get(), "job-id", IPP_TAG_INTEGER),
                                  0);
    if (!created.ok() || job <= 0)
        return failure(http, created, limits);
    const QByteArray name = dest->name.toUtf8();
    http_status_t status = cupsStartDocument(http, name.constData(), job, jobTitle.constData(),
                                             CUPS_FORMAT_PDF, 1);
    // Sent in pieces as small as libcups' own, which looks for the
    // server's answer between them: a server that stops taking the
    // document (its spool full) says why (HTTP 413) before it hangs up.
    constexpr qsizetype piece = 8 * 1024;
    for (qsizetype at = 0; status == HTTP_STATUS_CONTINUE && at < pdf.size() && !limits.over();
         at += piece)
        status = cupsWriteRequestData(http, pdf.constData() + at,
                                      size_t(qMin(piece, pdf.size() - at)));
    Answer answer;
    if (status == HTTP_STATUS_CONTINUE && !limits.over() && httpWrite2(http, "", 0) >= 0) {
        // The whole document is on its way: from here a silent server may
        // still print it.
        if (limits.control)
            limits.control->documentSent = true;
        answer = receive(http, limits);
        if (answer.ok()) {
            PrintOutcome sent {dest->stopped ? Kind::Waiting : Kind::Printed, {}};
            sent.printer = dest->name;
            sent.server = namedServer();
            sent.job = job;
            return sent;
        }
    } else {
        answer.http = status;
        answer.cutOff = limits.over();
    }
    PrintOutcome outcome = failure(http, answer, limits);
    if (status == HTTP_STATUS_ERROR && outcome.kind == Kind::BadAnswer) {
        // The server may have said why before it hung up on the rest.
        http_status_t said = HTTP_STATUS_CONTINUE;
        for (int line = 0; said == HTTP_STATUS_CONTINUE && line < 16 && !limits.over(); ++line)
            said = httpUpdate(http);
        if (said >= HTTP_STATUS_BAD_REQUEST) {
            outcome.kind = Kind::Failed;
            outcome.reason = QString::fromUtf8(httpStatus(said));
        }
    }
    // A server that has the whole document and did not say what became of
    // it may print it yet, unless it takes back the job.
    const bool wholeDocument = limits.control->documentSent;
    if (!cancelJob(job, limits.control) && wholeDocument
        && (outcome.kind == Kind::NotAnswering || outcome.kind == Kind::BadAnswer))
        outcome.kind = Kind::MayStillPrint;
    return outcome;
}

// PrinterGone when the printer of a job is no longer there.
std::optional<PrintOutcome> printerGone(http_t *http, const PrintOutcome &sent,
                                        const Limits &limits)
{
    ipp_t *request = newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri",
                                printerUri(sent.printer));
    want(request, {"printer-name"});
    const Answer there = ask(http, request, limits);
    if (!there.ipp || there.status != IPP_STATUS_ERROR_NOT_FOUND)
        return std::nullopt;
    PrintOutcome gone = sent;
    gone.kind = Kind::PrinterGone;
    gone.reason = there.words;
    return gone;
}

} // namespace

PrintOutcome printOnDefaultPrinter(const QImage &page, const QString &title,
                                   const QDeadlineTimer &deadline, PrintControl *control)
{
    cupsSetPasswordCB2(noPassword, nullptr);
    // The window's own, or one of this call's.
    PrintControl own;
    const Limits limits {deadline, control ? control : &own};
    PrintOutcome notConnected;
    const Connection http = connectWithin(limits, &notConnected);
    if (!http)
        return notConnected;
    return printOn(http.get(), page, title, limits);
}

PrintOutcome followJob(const PrintOutcome &sent, const QDeadlineTimer &deadline,
                       PrintControl *control)
{
    if (sent.kind != Kind::Printed || sent.job == 0)
        return sent;
    cupsSetPasswordCB2(noPassword, nullptr);
    const Limits limits {deadline, control};
    PrintOutcome notConnected;
    const Connection http = connectWithin(limits, &notConnected);
    if (!http)
        return sent;
    // The server's words on a job that went wrong may come a moment after
    // its state: they are waited for a little, within the deadline.
    std::optional<PrintOutcome> wrong;
    QDeadlineTimer words;
    while (!limits.over()) {
        ipp_t *request = newRequest(IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", jobUri(sent.job));
        want(request,
             {"job-state", "job-state-reasons", "job-state-message", "job-printer-state-message"});
        const Answer job = ask(http.get(), request, limits);
        if (job.ipp && job.status == IPP_STATUS_ERROR_NOT_FOUND) {
            // Gone from the queue: with its printer, when the printer was
            // removed; otherwise done, on a server that keeps no history.
            if (std::optional<PrintOutcome> gone = printerGone(http.get(), sent, limits))
                return *gone;
            break;
        }
        if (!job.ok())
            break;
        PrintOutcome outcome = sent;
        const QString reasons = attributeText(job.ipp.get(), "job-state-reasons");
        switch (ippGetInteger(ippFindAttribute(job.ipp.get(), "job-state", IPP_TAG_ENUM), 0)) {
        case IPP_JSTATE_HELD:
            outcome.kind = Kind::JobHeld;
            break;
        case IPP_JSTATE_STOPPED:
            outcome.kind = Kind::JobStopped;
            break;
        case IPP_JSTATE_ABORTED:
            outcome.kind = Kind::JobAborted;
            break;
        case IPP_JSTATE_CANCELED:
            // A printer that is removed takes its jobs with it.
            if (std::optional<PrintOutcome> gone = printerGone(http.get(), sent, limits))
                return *gone;
            outcome.kind = Kind::JobCanceled;
            break;
        case IPP_JSTATE_COMPLETED:
            return sent;
        default:
            // Waiting or printing; or waiting for a printer that stopped.
            if (reasons.split(QStringLiteral(", ")).contains(QStringLiteral("printer-stopped")))
                outcome.kind = Kind::Waiting;
            break;
        }
        if (outcome.kind != Kind::Printed) {
            const QString message = jobMessage(job.ipp.get());
            outcome.reason = message.isEmpty() ? reasons : message;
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
