#include "tests/support/recorders.h"

#include "ui/form2.h"
#include "ui/latintext.h"
#include "platform/loadedprintservice.h"
#include "platform/printservice.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSettings>
#include <QPushButton>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QGlyphRun>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstring>
#include <functional>

namespace {

// What the program's own CUPS_SERVER is while a test does not change it:
// a server that does not exist, so no printer, whatever the machine has.
const QByteArray kNoServer = "/nonexistent/gpa-no-cups.sock";

// Whether this build asks the print server through libcups (the tests'
// stand-in servers below speak its protocol), or through Qt's own printer,
// which asks the system.
#ifdef GPA_PRINT_THROUGH_CUPS
constexpr bool kThroughCups = true;
#else
constexpr bool kThroughCups = false;
#endif

// A page of noise, which no compression makes small: its PDF is some
// hundreds of kilobytes, as a real table's is.
QImage noisyPage()
{
    QImage page(400, 200, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < page.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(page.scanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = 0xff000000u | (state >> 8);
        }
    }
    return page;
}

#ifdef Q_OS_UNIX
// A print server that takes every connection and never says a word.
class SilentServer
{
public:
    explicit SilentServer(const QString &path)
        : m_path(path)
    {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
        if (m_listener < 0
            || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
            || ::listen(m_listener, 16) != 0)
            return;
        m_notifier = std::make_unique<QSocketNotifier>(m_listener, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection >= 0)
                m_connections << connection;
        });
        m_listening = true;
    }
    ~SilentServer()
    {
        m_notifier.reset();
        for (int connection : m_connections)
            ::close(connection);
        if (m_listener >= 0)
            ::close(m_listener);
        QFile::remove(m_path);
    }
    bool isListening() const { return m_listening; }
    int accepted() const { return int(m_connections.size()); }

private:
    QString m_path;
    int m_listener = -1;
    bool m_listening = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<int> m_connections;
};
// A print server that misbehaves as a hostile network does, speaking just
// enough HTTP and IPP for libcups to get as far as the misbehaviour.
class FakePrintServer
{
public:
    enum class Mode {
        Trickle, // answers the first request one byte every half second, for ever
        NoFinalAnswer, // takes the job and its document, and never answers the document
        SilentAfterDocument, // takes the job and its document, then answers nothing more
        UpgradeOnly, // demands an upgrade to TLS (HTTP 426) for every request
        Redirect, // sends every request elsewhere (HTTP 301)
        EndlessAnswer, // answers with attributes in chunks that never end
        CutShort, // hangs up in the middle of its answer
        HtmlPage, // answers with a web page
        Garbage, // answers with bytes that are not HTTP
        NoPrinterName, // says yes to every request, naming no printer
        NoPrinters, // knows no printer at all
    };

    FakePrintServer(const QString &path, Mode mode)
        : m_path(path)
        , m_mode(mode)
    {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
        if (m_listener < 0
            || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
            || ::listen(m_listener, 16) != 0)
            return;
        m_notifier = std::make_unique<QSocketNotifier>(m_listener, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                         [this] { accept(); });
        QObject::connect(&m_trickle, &QTimer::timeout, &m_trickle, [this] {
            for (Client *client : std::as_const(m_clients)) {
                if (client->trickling)
                    send(client, "X");
            }
        });
        m_trickle.start(500);
        // Attribute after attribute, as fast as the client reads them.
        QObject::connect(&m_flood, &QTimer::timeout, &m_flood, [this] {
            static const QByteArray chunk = [] {
                QByteArray attributes;
                while (attributes.size() < 16 * 1024)
                    attributes += attribute(0x41, "printer-info", QByteArray(200, 'x'));
                return QByteArray::number(attributes.size(), 16) + "\r\n" + attributes + "\r\n";
            }();
            for (Client *client : std::as_const(m_clients)) {
                if (client->flooding && client->open)
                    send(client, chunk);
            }
        });
        m_flood.start(5);
        m_listening = true;
    }
    ~FakePrintServer()
    {
        m_trickle.stop();
        m_flood.stop();
        for (Client *client : std::as_const(m_clients)) {
            ::close(client->fd);
            delete client;
        }
        m_notifier.reset();
        if (m_listener >= 0)
            ::close(m_listener);
        QFile::remove(m_path);
    }
    bool isListening() const { return m_listening; }
    // The IPP operations asked for, in order.
    QList<int> operations;
    // Every request that came, whatever it was.
    int requests = 0;
    // Connections that the client has closed.
    int closedByClient = 0;
    // The job numbers that Cancel-Job named.
    QList<int> cancelled;

    static constexpr int kJob = 7;

private:
    struct Client
    {
        int fd = -1;
        QByteArray input;
        bool trickling = false;
        bool flooding = false;
        bool open = true;
        std::unique_ptr<QSocketNotifier> notifier;
    };

    void accept()
    {
        const int fd = ::accept(m_listener, nullptr, nullptr);
        if (fd < 0)
            return;
        auto *client = new Client;
        client->fd = fd;
        client->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(client->notifier.get(), &QSocketNotifier::activated,
                         client->notifier.get(), [this, client] { read(client); });
        m_clients << client;
    }

    void read(Client *client)
    {
        char buffer[65536];
        const ssize_t got = ::read(client->fd, buffer, sizeof(buffer));
        if (got <= 0) {
            client->notifier->setEnabled(false);
            client->open = false;
            ++closedByClient;
            return;
        }
        client->input.append(buffer, got);
        while (takeRequest(client)) { }
    }

    static void send(Client *client, const QByteArray &bytes)
    {
        // Never blocks: a client that reads no more gets no more.
        if (::send(client->fd, bytes.constData(), size_t(bytes.size()), MSG_DONTWAIT | MSG_NOSIGNAL)
            < 0) {
            client->trickling = false;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                client->flooding = false;
        }
    }

    // One whole request off the client's input, answered; false while it
    // is not all there.
    bool takeRequest(Client *client)
    {
        QByteArray &in = client->input;
        // A TLS handshake after the demand for one: no TLS here.
        if (m_mode == Mode::UpgradeOnly && in.startsWith('\x16')) {
            ::shutdown(client->fd, SHUT_RDWR);
            in.clear();
            return false;
        }
        const qsizetype headerEnd = in.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return false;
        const QByteArray header = in.left(headerEnd).toLower();
        if (header.contains("expect: 100-continue") && !client->trickling
            && m_mode != Mode::UpgradeOnly) {
            // Said once per request: the header is rewritten below.
            send(client, "HTTP/1.1 100 Continue\r\n\r\n");
            in.replace(header.indexOf("expect: 100-continue"), 20, "expect: nothing-more");
        }
        QByteArray body;
        qsizetype consumed = 0;
        const qsizetype lengthAt = header.indexOf("content-length:");
        if (header.contains("transfer-encoding: chunked")) {
            qsizetype at = headerEnd + 4;
            for (;;) {
                const qsizetype lineEnd = in.indexOf("\r\n", at);
                if (lineEnd < 0)
                    return false;
                const qsizetype size = in.mid(at, lineEnd - at).toLongLong(nullptr, 16);
                if (in.size() < lineEnd + 2 + size + 2)
                    return false;
                body += in.mid(lineEnd + 2, size);
                at = lineEnd + 2 + size + 2;
                if (size == 0)
                    break;
            }
            consumed = at;
        } else {
            const qsizetype length = lengthAt < 0
                ? 0
                : header.mid(lengthAt + 15, header.indexOf('\r', lengthAt) - lengthAt - 15)
                      .trimmed()
                      .toLongLong();
            if (in.size() < headerEnd + 4 + length)
                return false;
            body = in.mid(headerEnd + 4, length);
            consumed = headerEnd + 4 + length;
        }
        in.remove(0, consumed);
        answer(client, body);
        return true;
    }

    void answer(Client *client, const QByteArray &request)
    {
        ++requests;
        if (m_mode == Mode::Redirect) {
            send(client,
                 "HTTP/1.1 301 Moved Permanently\r\nLocation: ipp://elsewhere.invalid/\r\n"
                 "Content-Length: 0\r\n\r\n");
            return;
        }
        if (m_mode == Mode::EndlessAnswer) {
            send(client,
                 "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n"
                 "Transfer-Encoding: chunked\r\n\r\n");
            const QByteArray start = QByteArray("\x02\x00\x00\x00", 4) + request.mid(4, 4) + '\x01'
                + attribute(0x47, "attributes-charset", "utf-8") + '\x04';
            send(client, QByteArray::number(start.size(), 16) + "\r\n" + start + "\r\n");
            client->flooding = true;
            return;
        }
        if (m_mode == Mode::CutShort) {
            send(client,
                 "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: 200\r\n\r\n"
                     + QByteArray("\x02\x00\x00\x00", 4) + request.mid(4, 4) + '\x01');
            ::shutdown(client->fd, SHUT_RDWR);
            return;
        }
        if (m_mode == Mode::HtmlPage) {
            const QByteArray page = "<!DOCTYPE html><html><body><h1>Welcome</h1></body></html>";
            send(client,
                 "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                     + QByteArray::number(page.size()) + "\r\n\r\n" + page);
            return;
        }
        if (m_mode == Mode::Garbage) {
            send(client, QByteArray("\x00\xff\x13garbage\x7f\r\n\r\n", 16));
            ::shutdown(client->fd, SHUT_RDWR);
            return;
        }
        if (m_mode == Mode::UpgradeOnly) {
            send(client,
                 "HTTP/1.1 426 Upgrade Required\r\nConnection: Upgrade\r\n"
                 "Upgrade: TLS/1.2,TLS/1.1,TLS/1.0\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        if (m_mode == Mode::Trickle) {
            send(client, "HTTP/1.1 200 OK\r\nX-Padding: ");
            client->trickling = true;
            return;
        }
        if (request.size() < 8)
            return;
        const int operation = (quint8(request[2]) << 8) | quint8(request[3]);
        const QByteArray requestId = request.mid(4, 4);
        operations << operation;
        if (m_mode == Mode::SilentAfterDocument && m_documentTaken)
            return;
        QByteArray ipp = QByteArray(m_mode == Mode::NoPrinters && operation == 0x4001
                                        ? "\x02\x00\x04\x06" // client-error-not-found
                                        : "\x02\x00\x00\x00",
                                    4)
            + requestId;
        ipp += '\x01';
        ipp += attribute(0x47, "attributes-charset", "utf-8");
        ipp += attribute(0x48, "attributes-natural-language", "en");
        switch (operation) {
        case 0x4001: // CUPS-Get-Default
        case 0x4002: // CUPS-Get-Printers
        case 0x000b: // Get-Printer-Attributes
            if (m_mode == Mode::NoPrinterName || m_mode == Mode::NoPrinters)
                break;
            ipp += '\x04';
            ipp += attribute(0x42, "printer-name", "GPA_FAKE");
            ipp += attribute(0x45, "printer-uri-supported", "ipp://localhost/printers/GPA_FAKE");
            ipp += attribute(0x23, "printer-state", QByteArray("\x00\x00\x00\x03", 4));
            break;
        case 0x0005: // Create-Job
            ipp += '\x02';
            ipp += attribute(0x21, "job-id", QByteArray("\x00\x00\x00", 3) + char(kJob));
            break;
        case 0x0006: // Send-Document: the answer never comes
            m_documentTaken = true;
            return;
        case 0x0008: { // Cancel-Job
            const qsizetype at = request.indexOf("job-id");
            const qsizetype uri = request.indexOf("/jobs/");
            if (at > 0)
                cancelled << quint8(request[at + 6 + 2 + 3]);
            else if (uri > 0)
                cancelled << request.mid(uri + 6, 1).toInt();
            break;
        }
        default:
            break;
        }
        ipp += '\x03';
        send(client,
             "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: "
                 + QByteArray::number(ipp.size()) + "\r\n\r\n" + ipp);
    }

    static QByteArray attribute(char tag, const QByteArray &name, const QByteArray &value)
    {
        auto length = [](qsizetype n) { return QByteArray(1, char(n >> 8)) + char(n & 0xff); };
        return QByteArray(1, tag) + length(name.size()) + name + length(value.size()) + value;
    }

    QString m_path;
    Mode m_mode;
    int m_listener = -1;
    bool m_listening = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<Client *> m_clients;
    QTimer m_trickle;
    QTimer m_flood;
    bool m_documentTaken = false;
};
#endif

// Counts the paints of the widget it watches.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The real print service: no printer, a silent print server, and the PDF
// file offered instead (its folder, a full disk, the confirmation).
class TestPrinting : public QObject
{
    Q_OBJECT

private:
    testsupport::RecordingMessages m_messages;
    QStringList m_suggested;
    QString m_answer;
    std::unique_ptr<platform::QtPrintService> m_printer;

    // Prints and waits until the service is done, as the user would wait.
    void printAndWait(QWidget *owner = nullptr)
    {
        m_printer->print(noisyPage(), owner);
        QTRY_VERIFY_WITH_TIMEOUT(!m_printer->isBusy(), 20000);
    }

    // Saves through the PDF offer into fileName; true when a file was asked for.
    void saveAs(const QString &fileName)
    {
        m_messages.confirmAnswer = true;
        m_answer = fileName;
        printAndWait();
        QCOMPARE(m_messages.asked.size(), 1);
        QCOMPARE(m_suggested.size(), 1);
    }

    // "The print server SOCKET does not answer, so nothing was printed".
    static bool saysNotAnswering(const QString &text, const QString &socket)
    {
        return text.startsWith(QStringLiteral("خادم الطباعة ") + ui::markLeftToRight(socket)
                               + QStringLiteral(" لا يستجيب، فلم تُطبع النتيجة."));
    }

    // Through Qt's own dialog, answered as a user would: a save into the
    // home folder, a cancel, and a save into a folder that is not there.
    void saveCancelAndFailThroughTheDialog()
    {
        // Typed into the dialog's name field, the first without its ".pdf":
        // into the folder the test names (the home folder on Unix; Windows
        // takes its own from the shell).
        const QDir folder(qEnvironmentVariable("GPA_TEST_DIALOG_CHILD"));
        const QStringList answers = {folder.filePath(QStringLiteral("result")), QString(),
                                     folder.filePath(QStringLiteral("gone/result.pdf"))};
        const QStringList said = {QStringLiteral("حُفظت النتيجة"), QString(),
                                  QStringLiteral("تعذر حفظ النتيجة")};
        for (int i = 0; i < answers.size(); ++i) {
            const QString answer = answers.at(i);
            bool answered = false;
            QTimer dialogAnswer;
            connect(&dialogAnswer, &QTimer::timeout, this, [&answer, &answered] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!dialog || answered)
                    return;
                answered = true;
                if (answer.isEmpty()) {
                    dialog->reject();
                    return;
                }
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                if (!name)
                    return dialog->reject();
                name->setText(answer);
                static_cast<QDialog *>(dialog)->accept();
            });
            dialogAnswer.start(20);
            m_messages = testsupport::RecordingMessages();
            m_messages.confirmAnswer = true;
            {
                platform::QtPrintService realDialog(m_messages);
                realDialog.print(noisyPage(), nullptr);
                QTRY_VERIFY_WITH_TIMEOUT(answered && !realDialog.isBusy(), 20000);
            }
            if (said.at(i).isEmpty()) {
                QVERIFY(m_messages.shown.isEmpty());
            } else {
                QCOMPARE(m_messages.shown.size(), 1);
                QVERIFY2(m_messages.shown.first().text.startsWith(said.at(i)),
                         qPrintable(m_messages.shown.first().text));
            }
        }
    }

#ifdef Q_OS_UNIX
    // Prints through a fake print server and waits as the user would;
    // returns how long it took.
    qint64 printThrough(FakePrintServer &server, const QString &socket)
    {
        if (!server.isListening())
            return -1;
        qputenv("CUPS_SERVER", QFile::encodeName(socket));
        QElapsedTimer timer;
        timer.start();
        m_printer->print(noisyPage(), nullptr);
        if (!QTest::qWaitFor([this] { return !m_printer->isBusy(); }, 30000))
            return -1;
        return timer.elapsed();
    }
#endif

private slots:
    void init()
    {
        // Qt's own printer (builds without libcups) asks the system, which
        // the CUPS_SERVER below does not reach: a real printer would print.
        if (!kThroughCups && !QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer that Qt's own printer would use");
        qputenv("CUPS_SERVER", kNoServer);
        m_messages = testsupport::RecordingMessages();
        m_suggested.clear();
        m_answer.clear();
        m_printer = std::make_unique<platform::QtPrintService>(
            m_messages, [this](QWidget *, const QString &, const QString &suggested) {
                m_suggested << suggested;
                return m_answer;
            });
    }

    void cleanup()
    {
        m_printer.reset();
    }

    // The program's own service: the print module is loaded on the first
    // print and does what the service above does.
    void the_print_module_loads_on_the_first_print()
    {
        platform::LoadedPrintService loaded(m_messages);
        m_messages.confirmAnswer = false;
        loaded.print(noisyPage(), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!m_messages.asked.isEmpty() || !m_messages.shown.isEmpty(), 20000);
        if (!m_messages.shown.isEmpty())
            QFAIL(qPrintable(m_messages.shown.first().text));
        QCOMPARE(m_messages.asked.size(), 1);
        // The tests' print server, which is not there; Qt's own printer
        // asks the system, which has none.
        QVERIFY2(m_messages.asked.first().text.contains(
                     kThroughCups ? QString::fromUtf8(kNoServer) : QStringLiteral("لا توجد طابعة")),
                 qPrintable(m_messages.asked.first().text));
    }

    // A damaged module would be mapped and fault at the first print (SIGBUS
    // where it is cut short, SIGSEGV where its code or its dynamic section
    // is changed); it is said to be damaged instead, or missing, and
    // nothing else. A whole copy elsewhere loads.
    void a_damaged_print_module_is_reported_and_never_loaded_data()
    {
        // clang-format off
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("opening");
        const QString damaged = QStringLiteral("تعذرت طباعة النتيجة: مكوّن الطباعة في البرنامج تالف");
        QTest::newRow("cut to 4 KB") << QStringLiteral("cut 4096") << damaged;
        QTest::newRow("cut to 20 KB") << QStringLiteral("cut 20480") << damaged;
        QTest::newRow("16 KB of code zeroed") << QStringLiteral("zero code") << damaged;
        QTest::newRow("dynamic section scrambled") << QStringLiteral("scramble dynamic") << damaged;
        QTest::newRow("one byte of data changed") << QStringLiteral("flip data") << damaged;
        QTest::newRow("missing") << QStringLiteral("missing")
                                 << QStringLiteral("تعذرت طباعة النتيجة: مكوّن الطباعة في البرنامج غير موجود");
        QTest::newRow("whole copy") << QString() << QString();
        // clang-format on
    }

    void a_damaged_print_module_is_reported_and_never_loaded()
    {
#ifndef GPA_PRINT_MODULE_FILE
        QSKIP("this build links its print service in");
#else
        QFETCH(QString, damage);
        QFETCH(QString, opening);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString copy = folder.filePath(QStringLiteral("gpa-calculator-print.so"));
        if (damage != QLatin1String("missing")) {
            QFile whole(QStringLiteral(GPA_PRINT_MODULE_FILE));
            QVERIFY2(whole.open(QIODevice::ReadOnly), GPA_PRINT_MODULE_FILE);
            QByteArray bytes = whole.readAll();
            // Where the sections are, from the module's own section headers.
            QProcess readelf;
            readelf.start(QStringLiteral("readelf"), {QStringLiteral("-SW"), whole.fileName()});
            QVERIFY(readelf.waitForFinished(10000));
            const QString sections = QString::fromLocal8Bit(readelf.readAllStandardOutput());
            auto section = [&sections](const QString &name) {
                const QRegularExpression line(
                    QStringLiteral("\\s") + QRegularExpression::escape(name)
                    + QStringLiteral("\\s+\\S+\\s+[0-9a-f]+\\s+([0-9a-f]+)\\s+([0-9a-f]+)"));
                const QRegularExpressionMatch match = line.match(sections);
                return std::make_pair(match.captured(1).toLongLong(nullptr, 16),
                                      match.captured(2).toLongLong(nullptr, 16));
            };
            if (damage.startsWith(QLatin1String("cut "))) {
                bytes.truncate(damage.mid(4).toInt());
            } else if (damage == QLatin1String("zero code")) {
                const auto [at, size] = section(QStringLiteral(".text"));
                QVERIFY2(at > 0 && size >= 16 * 1024, qPrintable(sections));
                bytes.replace(at, 16 * 1024, QByteArray(16 * 1024, '\0'));
            } else if (damage == QLatin1String("scramble dynamic")) {
                const auto [at, size] = section(QStringLiteral(".dynamic"));
                QVERIFY2(at > 0 && size > 0, qPrintable(sections));
                quint32 state = 2027;
                for (qint64 i = at; i < at + size; ++i) {
                    state = state * 1664525u + 1013904223u;
                    bytes[i] = char(state >> 24);
                }
            } else if (damage == QLatin1String("flip data")) {
                const auto [at, size] = section(QStringLiteral(".rodata"));
                QVERIFY2(at > 0 && size > 0, qPrintable(sections));
                bytes[at + size / 2] = char(bytes[at + size / 2] ^ 0x01);
            }
            QFile written(copy);
            QVERIFY(written.open(QIODevice::WriteOnly));
            QCOMPARE(written.write(bytes), qint64(bytes.size()));
        }
        m_messages.confirmAnswer = false;
        platform::LoadedPrintService loaded(m_messages, copy);
        loaded.print(noisyPage(), nullptr);
        if (opening.isEmpty()) {
            // The whole copy prints as the program's own module does.
            QTRY_VERIFY_WITH_TIMEOUT(!m_messages.asked.isEmpty() || !m_messages.shown.isEmpty(),
                                     20000);
            QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.shown.value(0).text));
            return;
        }
        QVERIFY(m_messages.asked.isEmpty());
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown.first().icon, ui::MessageIcon::Error);
        QVERIFY2(m_messages.shown.first().text.startsWith(opening),
                 qPrintable(m_messages.shown.first().text));
        QVERIFY2(m_messages.shown.first().text.contains(QStringLiteral("أعد تثبيت البرنامج")),
                 qPrintable(m_messages.shown.first().text));
#endif
    }

    // The page's size on paper comes from the device's own pixels over its
    // printable area, whatever resolution the device says it has (a
    // printer driver under Wine says less than its pixels are, and the
    // table came out a quarter of its size in the corner) and whether or
    // not its pixels are square: one and a half times the size on screen,
    // centred at the top.
    void the_page_scale_comes_from_the_devices_pixels_data()
    {
        // clang-format off
        QTest::addColumn<int>("dpiX");
        QTest::addColumn<int>("dpiY");
        QTest::addColumn<int>("said");
        QTest::newRow("300 dpi, as said") << 300 << 300 << 300;
        QTest::newRow("600 dpi said to be 150") << 600 << 600 << 150;
        QTest::newRow("150 dpi said to be 600") << 150 << 150 << 600;
        QTest::newRow("600 by 300 dpi") << 600 << 300 << 600;
        // clang-format on
    }

    void the_page_scale_comes_from_the_devices_pixels()
    {
        QFETCH(int, dpiX);
        QFETCH(int, dpiY);
        QFETCH(int, said);
        // A printable area of 540 by 300 points, in the device's pixels.
        const QSizeF area(540, 300);
        QImage device(qRound(area.width() / 72 * dpiX), qRound(area.height() / 72 * dpiY),
                      QImage::Format_RGB32);
        device.fill(Qt::white);
        device.setDotsPerMeterX(qRound(said / 0.0254));
        device.setDotsPerMeterY(qRound(said / 0.0254));
        QImage page(400, 200, QImage::Format_RGB32);
        page.fill(Qt::black);
        QVERIFY(platform::drawPage(device, area, page));

        // 400 by 200 pixels at 96 an inch, one and a half times: 450 by 225 points.
        const QSizeF expected(450.0 / 72 * dpiX, 225.0 / 72 * dpiY);
        int left = device.width(), right = -1, top = device.height(), bottom = -1;
        for (int y = 0; y < device.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(device.constScanLine(y));
            for (int x = 0; x < device.width(); ++x) {
                if (qGray(line[x]) < 128) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
            }
        }
        const QString drawn = QStringLiteral("drawn %1x%2 at %3,%4 on %5x%6; expected %7x%8")
                                  .arg(right - left + 1)
                                  .arg(bottom - top + 1)
                                  .arg(left)
                                  .arg(top)
                                  .arg(device.width())
                                  .arg(device.height())
                                  .arg(expected.width())
                                  .arg(expected.height());
        QVERIFY2(right >= 0, qPrintable(drawn));
        QVERIFY2(qAbs((right - left + 1) / expected.width() - 1) < 0.01, qPrintable(drawn));
        QVERIFY2(qAbs((bottom - top + 1) / expected.height() - 1) < 0.01, qPrintable(drawn));
        // Centred, at the top.
        QVERIFY2(qAbs(left - (device.width() - 1 - right)) <= 2, qPrintable(drawn));
        QVERIFY2(top <= 1, qPrintable(drawn));
    }

    // No printer to print on: a print server that knows none, or one that
    // the settings name and that is not there, or whose socket is left
    // from a server that is gone. Each is said as it is (a lab machine set
    // to print through a central server has printers: that server is out
    // of reach), and the PDF file is offered.
    void without_a_printer_the_user_is_offered_a_pdf_file_data()
    {
        // clang-format off
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("opening");
        QTest::newRow("a server with no printer")
            << QStringLiteral("no printers") << QStringLiteral("لا توجد طابعة مثبتة على هذا الجهاز.");
        QTest::newRow("the settings' server is not there")
            << QString::fromUtf8(kNoServer) << QStringLiteral("تعذر الوصول إلى خادم الطباعة ");
        QTest::newRow("a socket left by a server that is gone")
            << QStringLiteral("stale socket") << QStringLiteral("تعذر الوصول إلى خادم الطباعة ");
        QTest::newRow("a server that refuses the connection")
            << QStringLiteral("refused") << QStringLiteral("تعذر الوصول إلى خادم الطباعة ");
        // clang-format on
    }

    void without_a_printer_the_user_is_offered_a_pdf_file()
    {
        QFETCH(QString, server);
        QFETCH(QString, opening);
        if (!kThroughCups && !opening.startsWith(QStringLiteral("لا توجد")))
            QSKIP("this build prints through Qt's own printer, which knows no print server's name");
#ifdef Q_OS_UNIX
        QTemporaryDir folder(QStringLiteral("/tmp/gpa-noprinter-XXXXXX"));
        QVERIFY(folder.isValid());
        const QString socket = folder.filePath(QStringLiteral("s.sock"));
        std::unique_ptr<FakePrintServer> noPrinters;
        if (server == QLatin1String("no printers")) {
            if (!kThroughCups)
                QSKIP("this build prints through Qt's own printer");
            noPrinters = std::make_unique<FakePrintServer>(socket,
                                                           FakePrintServer::Mode::NoPrinters);
            QVERIFY(noPrinters->isListening());
            server = socket;
        } else if (server == QLatin1String("stale socket")) {
            if (!kThroughCups)
                QSKIP("this build prints through Qt's own printer");
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(socket);
            std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
            QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0);
            ::close(fd);
            server = socket;
        } else if (server == QLatin1String("refused")) {
            if (!kThroughCups)
                QSKIP("this build prints through Qt's own printer");
            // A port of this machine's that was free a moment ago.
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof(address);
            QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0
                    && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0);
            ::close(fd);
            server = QStringLiteral("127.0.0.1");
            qputenv("IPP_PORT", QByteArray::number(ntohs(address.sin_port)));
        }
        qputenv("CUPS_SERVER", QFile::encodeName(server));
#endif
        const auto port = qScopeGuard([] { qunsetenv("IPP_PORT"); });
        m_messages.confirmAnswer = false;
        printAndWait();

        QCOMPARE(m_messages.asked.size(), 1);
        const QString question = m_messages.asked.first().text;
        QVERIFY2(question.startsWith(opening), qPrintable(question));
        if (!opening.startsWith(QStringLiteral("لا توجد")))
            QVERIFY2(question.contains(ui::markLeftToRight(server)), qPrintable(question));
        QVERIFY(
            question.endsWith(QStringLiteral("هل تريد حفظ النتيجة في ملف PDF بدلاً من طباعتها؟")));
        // Declined: no file asked for, nothing else said.
        QVERIFY(m_suggested.isEmpty());
        QVERIFY(m_messages.shown.isEmpty());
    }

    void a_saved_pdf_is_whole_and_its_path_is_confirmed()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString fileName = folder.filePath(QStringLiteral("نتيجة الفصل.pdf"));
        saveAs(fileName);

        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        // Nothing else beside it: no temporary file left over.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList {QStringLiteral("نتيجة الفصل.pdf")});

        QCOMPARE(m_messages.shown.size(), 1);
        const testsupport::RecordedMessage &saved = m_messages.shown.first();
        QCOMPARE(saved.icon, ui::MessageIcon::Information);
        QVERIFY(saved.text.startsWith(QStringLiteral("حُفظت النتيجة في الملف")));
        QVERIFY2(saved.text.endsWith(platform::shownPath(fileName)), qPrintable(saved.text));
    }

    // A path is shown in its own order inside the right-to-left message:
    // its folders and separators left to right, each Arabic name whole and
    // reading right to left, the extension after the file's name; a long
    // path keeps its start and its end.
    void a_saved_path_shows_its_folders_in_their_order_data()
    {
        // clang-format off
        QTest::addColumn<QString>("path");
        QTest::newRow("Arabic folder and name with a year")
            << QStringLiteral("/home/student/مجلد النتائج/نتيجة الفصل الأول 2027.pdf");
        QTest::newRow("Arabic folders, deep")
            << QStringLiteral("/home/student/الجامعة/الفصل الأول/النتائج/المعدل الفصلي.pdf");
        QTest::newRow("Latin and Arabic")
            << QStringLiteral("/home/student/Documents/نتائج 2027/result 1.pdf");
        QTest::newRow("long, elided in the middle")
            << QStringLiteral("/home/student/المستندات/الجامعة/السنة الثالثة/الفصل الأول/"
                              "المقررات/النتائج/الدرجات النهائية/نتيجة الفصل الأول 2027.pdf");
        // clang-format on
    }

    void a_saved_path_shows_its_folders_in_their_order()
    {
        QFETCH(QString, path);
        const QString shown = platform::shownPath(path);
        QVERIFY2(shown.size() < 110, qPrintable(shown));
        QCOMPARE(shown.contains(QChar(0x2026)),
                 QByteArray(QTest::currentDataTag()).startsWith("long"));
        // As the message box shows it: a right-to-left line of its own.
        const QString line = QChar(0x200F) + shown;
        QTextLayout layout(line, QApplication::font());
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        layout.createLine().setLineWidth(100000);
        layout.endLayout();
        const auto drawnAt = [&layout](qsizetype from, qsizetype length) {
            QRectF where;
            for (const QGlyphRun &run : layout.glyphRuns(int(from), int(length)))
                where |= run.boundingRect();
            return where;
        };
        // What the line holds, in the path's order: each name (the file's
        // name and its extension apart), each separator as the system
        // writes it ("\\" on Windows).
        const QString separator(QDir::separator());
        QStringList pieces;
        const QStringList names = path.split(QLatin1Char('/'));
        QString plain = line;
        plain.removeIf([](QChar ch) {
            return ch.unicode() == 0x200E || ch.unicode() == 0x200F
                || (ch.unicode() >= 0x2066 && ch.unicode() <= 0x2069);
        });
        bool elided = false;
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (i > 0)
                pieces << separator;
            const QString &name = names.at(i);
            if (name.isEmpty())
                continue;
            if (i + 1 == names.size()) {
                pieces << name.chopped(4) << QStringLiteral(".pdf");
            } else if (plain.contains(separator + name + separator)) {
                pieces << name;
            } else if (!elided) {
                pieces << QString(QChar(0x2026)); // the folders that gave way
                elided = true;
            } else {
                pieces.removeLast(); // the separator of a folder that gave way
            }
        }
        qsizetype from = 0;
        QRectF previous;
        QStringList outOfOrder;
        for (const QString &piece : std::as_const(pieces)) {
            // A name is found whole, inside its isolate when it has one.
            const QString isolated = QChar(0x2068) + piece + QChar(0x2069);
            qsizetype at = line.indexOf(isolated, from);
            at = at >= 0 ? at + 1 : line.indexOf(piece, from);
            QVERIFY2(at >= 0, qPrintable(piece));
            from = at + piece.size();
            const QRectF where = drawnAt(at, piece.size());
            QVERIFY2(!where.isEmpty(), qPrintable(piece));
            if (!previous.isNull() && where.left() < previous.right() - 0.5)
                outOfOrder << piece;
            previous = where;
        }
        QVERIFY2(outOfOrder.isEmpty(), qPrintable(outOfOrder.join(QStringLiteral(" | "))));
        // Each Arabic name reads right to left: its first letter on its right.
        for (const QString &piece : std::as_const(pieces)) {
            if (!piece.isRightToLeft() || piece.size() < 2)
                continue;
            const qsizetype at = line.indexOf(piece);
            QVERIFY2(drawnAt(at, 1).left() > drawnAt(at + piece.size() - 1, 1).left(),
                     qPrintable(piece));
        }
    }

    // A name chosen without ".pdf" is saved with it; a file of that name
    // is replaced only when the user says so.
    void a_name_without_pdf_is_saved_with_it()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        saveAs(folder.filePath(QStringLiteral("نتيجة الفصل")));
        const QString withPdf = folder.filePath(QStringLiteral("نتيجة الفصل.pdf"));
        QVERIFY(QFileInfo(withPdf).size() > 0);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList {QStringLiteral("نتيجة الفصل.pdf")});
        QVERIFY2(m_messages.shown.first().text.endsWith(platform::shownPath(withPdf)),
                 qPrintable(m_messages.shown.first().text));

        // Again: the file is there, and the user keeps it.
        QFile kept(withPdf);
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("kept");
        kept.close();
        m_messages = testsupport::RecordingMessages();
        m_messages.confirmAnswer = true;
        const QString typed = folder.filePath(QStringLiteral("نتيجة الفصل"));
        platform::QtPrintService again(
            m_messages, [this, typed](QWidget *, const QString &, const QString &) {
                m_messages.confirmAnswer = false; // the file there is kept
                return typed;
            });
        again.print(noisyPage(), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!again.isBusy(), 20000);
        QCOMPARE(m_messages.asked.size(), 2);
        QVERIFY(m_messages.shown.isEmpty());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
        QVERIFY2(m_messages.asked.last().text.contains(platform::shownPath(withPdf)),
                 qPrintable(m_messages.asked.last().text));
    }

    void a_pdf_that_cannot_be_written_whole_is_reported_and_leaves_no_file_data()
    {
        // clang-format off
        QTest::addColumn<QString>("where");
        // A file system with room for a small part of the document (root
        // only), a file size limit that cuts the write short the same way
        // (anyone), and a folder that is not there.
        QTest::newRow("full file system") << QStringLiteral("full");
        QTest::newRow("file size limit") << QStringLiteral("limit");
        QTest::newRow("missing folder") << QStringLiteral("missing");
        // clang-format on
    }

    void a_pdf_that_cannot_be_written_whole_is_reported_and_leaves_no_file()
    {
        QFETCH(QString, where);
        constexpr int room = 16 * 1024;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString target = folder.filePath(where);
        if (where != QLatin1String("missing"))
            QVERIFY(QDir().mkpath(target));

        // The same page fits nowhere near the room there is.
        const QString roomy = folder.filePath(QStringLiteral("roomy.pdf"));
        saveAs(roomy);
        QVERIFY2(QFileInfo(roomy).size() > 4 * room,
                 qPrintable(QString::number(QFileInfo(roomy).size())));
        init();

        std::function<void()> undo = [] {};
        if (where == QLatin1String("full")) {
            QProcess mount;
            mount.start(QStringLiteral("mount"),
                        {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                         QStringLiteral("size=%1").arg(room), QStringLiteral("gpa-full"), target});
            if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit
                || mount.exitCode() != 0)
                QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs here (needs root): ")
                                 + QString::fromLocal8Bit(mount.readAllStandardError()).trimmed()));
            undo = [target] { QProcess::execute(QStringLiteral("umount"), {target}); };
        }
#ifdef Q_OS_UNIX
        rlimit oldLimit {};
        if (where == QLatin1String("limit")) {
            // The program's own start-up (testsupport::runTests prepares
            // the application as main does) makes a write past the limit
            // fail with EFBIG instead of killing the process.
            QVERIFY(getrlimit(RLIMIT_FSIZE, &oldLimit) == 0);
            rlimit limit = oldLimit;
            limit.rlim_cur = room;
            QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
            undo = [oldLimit] { setrlimit(RLIMIT_FSIZE, &oldLimit); };
        }
#else
        if (where == QLatin1String("limit"))
            QSKIP("file size limits are a Unix facility");
#endif
        const auto restore = qScopeGuard([&undo] { undo(); });

        const QString fileName = QDir(target).filePath(QStringLiteral("result.pdf"));
        saveAs(fileName);
        undo();
        undo = [] {};
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown.first().icon, ui::MessageIcon::Error);
        QVERIFY(m_messages.shown.first().text.startsWith(QStringLiteral("تعذر حفظ النتيجة")));
        QVERIFY2(!QFileInfo::exists(fileName), qPrintable(fileName));
        // No temporary file left beside it either.
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Qt's own save dialog keeps nothing once it is closed: after a save, a
    // cancel and a failed save, a program whose HOME was an empty folder
    // from its start finds the PDF file alone there (no ~/.config), and the
    // registry's QtProject key of a Windows user is as it was. The dialogs
    // are used in a process of their own: Qt settles where settings go on
    // their first use, and this process has used them long since. Also with
    // Qt's native settings left in the home's .config, as the registry is
    // on Windows: the dialog itself writes nothing.
    void the_save_dialog_keeps_no_settings_data()
    {
        // clang-format off
        QTest::addColumn<bool>("nativeSettingsInHome");
        QTest::newRow("as the program starts") << false;
        QTest::newRow("native settings in the home") << true;
        // clang-format on
    }

    void the_save_dialog_keeps_no_settings()
    {
        QFETCH(bool, nativeSettingsInHome);
        if (qEnvironmentVariableIsSet("GPA_TEST_DIALOG_CHILD")) {
            if (nativeSettingsInHome)
                QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                                   QDir::home().filePath(QStringLiteral(".config")));
            saveCancelAndFailThroughTheDialog();
            return;
        }
        QTemporaryDir home;
        QVERIFY(home.isValid());
#ifdef Q_OS_WIN
        const auto registry = [] {
            QSettings key(QStringLiteral("HKEY_CURRENT_USER\\Software\\QtProject"),
                          QSettings::NativeFormat);
            QStringList entries;
            for (const QString &name : key.allKeys())
                entries << name + QLatin1Char('=') + key.value(name).toString();
            return entries;
        };
        const QStringList before = registry();
#endif
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        environment.insert(QStringLiteral("GPA_TEST_DIALOG_CHILD"), home.path());
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("the_save_dialog_keeps_no_settings:")
                     + QString::fromLatin1(QTest::currentDataTag())});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(
            QDir(home.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList {QStringLiteral("result.pdf")});
#ifdef Q_OS_WIN
        QCOMPARE(registry(), before);
#endif
    }

    // HOME that is gone, or is a file: the dialog starts in a folder that
    // is there and is the user's own, never in the working directory.
    void without_a_home_the_save_dialog_starts_in_a_folder_of_the_users_data()
    {
        // clang-format off
        QTest::addColumn<bool>("homeIsFile");
        QTest::newRow("HOME missing") << false;
        QTest::newRow("HOME a file") << true;
        // clang-format on
    }

    void without_a_home_the_save_dialog_starts_in_a_folder_of_the_users()
    {
#ifndef Q_OS_UNIX
        QSKIP("the home and documents folders come from the Windows shell, not from HOME");
#else
        QFETCH(bool, homeIsFile);
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        const QString oldWorking = QDir::currentPath();
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            qputenv("XDG_CONFIG_HOME", oldConfig);
            QDir::setCurrent(oldWorking);
        });
        QString home = elsewhere.filePath(QStringLiteral("gone"));
        if (homeIsFile) {
            home = elsewhere.filePath(QStringLiteral("a-file"));
            QFile file(home);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME",
                QFile::encodeName(elsewhere.filePath(QStringLiteral(".config"))));
        QDir::setCurrent(elsewhere.path());

        const QString start = platform::pdfStartFolder();
        QVERIFY2(QFileInfo(start).isDir(), qPrintable(start));
        QCOMPARE(QFileInfo(start).ownerId(), uint(::getuid()));
        QVERIFY2(!QDir(start).absolutePath().startsWith(QDir(elsewhere.path()).absolutePath()),
                 qPrintable(start));

        QString dialogFolder;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&dialogFolder] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                dialogFolder = dialog->directory().absolutePath();
                dialog->reject();
            }
        });
        answer.start(20);
        m_messages.confirmAnswer = true;
        platform::QtPrintService realDialog(m_messages);
        realDialog.print(noisyPage(), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!realDialog.isBusy() && !dialogFolder.isEmpty(), 20000);
        QCOMPARE(dialogFolder, QDir(start).absolutePath());
#endif
    }

    // Without a home, the program's own folder in the temporary folder is
    // the user's alone (mode 0700, also when an earlier run left it open);
    // where another user already has a folder of its name, the user gets
    // one of their own, never that one or the temporary folder itself. A
    // file saved into a folder that is not the user's own is the user's
    // alone too.
    void without_a_home_the_files_are_the_users_alone()
    {
#ifndef Q_OS_UNIX
        QSKIP("owners and modes of folders are a Unix matter here");
#else
        if (::getuid() != 0)
            QSKIP("giving a folder to another user needs root");
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QByteArray oldTemp = qgetenv("TMPDIR"), oldUser = qgetenv("USER");
        const auto restore = qScopeGuard([&] {
            for (const auto &[name, value] :
                 {std::pair {"TMPDIR", oldTemp}, std::pair {"USER", oldUser}}) {
                if (value.isNull())
                    qunsetenv(name);
                else
                    qputenv(name, value);
            }
        });
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        qputenv("USER", "student");
        constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner
            | QFile::ExeOwner;
        const QString ours = temp.filePath(QStringLiteral("gpa-calculator-student"));
        const auto mode = [](const QString &path) {
            return QFileInfo(path).permissions()
                & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        };

        QCOMPARE(platform::ownTemporaryFolder(), ours);
        QCOMPARE(mode(ours), ownerOnly);
        QVERIFY(QFile::setPermissions(ours, ownerOnly | QFile::ReadOther | QFile::ExeOther));
        QCOMPARE(platform::ownTemporaryFolder(), ours);
        QCOMPARE(mode(ours), ownerOnly);

        // Someone else's, and open to all.
        QVERIFY(QDir(ours).removeRecursively());
        QVERIFY(QDir().mkdir(ours));
        QVERIFY(QFile::setPermissions(ours, QFile::Permissions(0x7777)));
        QCOMPARE(::chown(QFile::encodeName(ours).constData(), 65534, 65534), 0);
        const QString start = platform::ownTemporaryFolder();
        QVERIFY2(start != ours && QDir(start).absolutePath() != QDir(temp.path()).absolutePath(),
                 qPrintable(start));
        QCOMPARE(QFileInfo(start).ownerId(), uint(::getuid()));
        QCOMPARE(mode(start), ownerOnly);
        QVERIFY2(start.startsWith(ours), qPrintable(start));

        // Saved into that folder all the same, chosen by the user.
        const QString shared = QDir(ours).filePath(QStringLiteral("result.pdf"));
        saveAs(shared);
        QCOMPARE(mode(shared), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(QDir(start).removeRecursively());
#endif
    }

    void the_save_dialog_starts_in_documents_or_else_home_never_the_working_directory()
    {
#ifndef Q_OS_UNIX
        QSKIP("the home and documents folders come from the Windows shell, not from HOME");
#endif
        QTemporaryDir home, elsewhere;
        QVERIFY(home.isValid() && elsewhere.isValid());
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        const QString oldWorking = QDir::currentPath();
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            qputenv("XDG_CONFIG_HOME", oldConfig);
            QDir::setCurrent(oldWorking);
        });
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        QDir::setCurrent(elsewhere.path());

        // No documents folder: the home folder, by the real dialog too.
        QCOMPARE(platform::pdfStartFolder(), home.path());
        QString dialogFolder;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&dialogFolder] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                dialogFolder = dialog->directory().absolutePath();
                dialog->reject();
            }
        });
        answer.start(20);
        m_messages.confirmAnswer = true;
        platform::QtPrintService realDialog(m_messages);
        realDialog.print(noisyPage(), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!realDialog.isBusy(), 20000);
        QCOMPARE(dialogFolder, QDir(home.path()).absolutePath());
        // Cancelled: nothing saved, nothing said.
        QVERIFY(m_messages.shown.isEmpty());

        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Documents")));
        QCOMPARE(platform::pdfStartFolder(), home.filePath(QStringLiteral("Documents")));
        m_messages = testsupport::RecordingMessages();
        saveAs(QString());
        QCOMPARE(QFileInfo(m_suggested.first()).absolutePath(),
                 home.filePath(QStringLiteral("Documents")));
    }

    void a_silent_print_server_is_reported_as_not_answering_and_the_window_goes_on()
    {
        if (!kThroughCups)
            QSKIP(
                "this build prints through Qt's own printer, which the stand-in server does not reach");
#ifdef Q_OS_UNIX
        QTemporaryDir folder(QStringLiteral("/tmp/gpa-silent-XXXXXX"));
        QVERIFY(folder.isValid());
        SilentServer server(folder.filePath(QStringLiteral("s.sock")));
        QVERIFY(server.isListening());
        qputenv("CUPS_SERVER", QFile::encodeName(folder.filePath(QStringLiteral("s.sock"))));

        // The semester window itself, printing through the real service.
        testsupport::RecordingUrls urls;
        app::Navigator navigator(ui::Platform {m_messages, *m_printer, urls});
        navigator.setQuitHandler([] {});
        ui::Form2 &window = navigator.form2();
        navigator.showForm(window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        PaintCounter counter;
        window.Frame1->installEventFilter(&counter);

        QElapsedTimer timer;
        timer.start();
        testsupport::click(window.Command3);
        QVERIFY(m_printer->isBusy());
        QTRY_VERIFY(server.accepted() > 0);

        // While the server keeps silent the window is whole, takes keys
        // and repaints.
        const QList<QWidget *> hiddenForPrint = {window.Frame2, window.Frame3, window.Frame4,
                                                 window.Command4, window.Command5};
        for (QWidget *shown : hiddenForPrint)
            QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
        testsupport::pickFromList(window.Com1, 0);
        QVERIFY(window.row(1).course->isVisible());
        window.row(1).course->setFocus();
        testsupport::typeText(window.row(1).course, QStringLiteral("برمجة"));
        QCOMPARE(window.row(1).course->text(), QStringLiteral("برمجة"));
        const int paints = counter.paints;
        window.Frame1->update();
        QTRY_VERIFY(counter.paints > paints);
        QVERIFY(m_printer->isBusy());
        // A second click meanwhile starts nothing and says why.
        testsupport::click(window.Command3);
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown.first().icon, ui::MessageIcon::Information);

        QTRY_VERIFY_WITH_TIMEOUT(!m_printer->isBusy(), 20000);
        const qint64 waited = timer.elapsed();
        qInfo("a silent print server was given up after %lld ms", waited);
        QVERIFY2(waited < 10000, qPrintable(QString::number(waited)));
        QVERIFY(m_messages.asked.isEmpty());
        QCOMPARE(m_messages.shown.size(), 2);
        const testsupport::RecordedMessage &silent = m_messages.shown.last();
        QCOMPARE(silent.icon, ui::MessageIcon::Error);
        QCOMPARE(silent.parent, &window);
        QVERIFY2(saysNotAnswering(silent.text, folder.filePath(QStringLiteral("s.sock"))),
                 qPrintable(silent.text));
#endif
    }

    // One deadline for the whole request: a server that sends a byte now
    // and then keeps no request going past it, and a print still under way
    // does not hold up the program's end.
    void a_trickling_print_server_is_given_up_at_the_deadline_and_leaving_does_not_wait()
    {
        if (!kThroughCups)
            QSKIP(
                "this build prints through Qt's own printer, which the stand-in server does not reach");
#ifdef Q_OS_UNIX
        QTemporaryDir folder(QStringLiteral("/tmp/gpa-trickle-XXXXXX"));
        QVERIFY(folder.isValid());
        const QString socket = folder.filePath(QStringLiteral("s.sock"));
        FakePrintServer server(socket, FakePrintServer::Mode::Trickle);
        const qint64 waited = printThrough(server, socket);
        qInfo("a trickling print server was given up after %lld ms", waited);
        QVERIFY2(waited >= 0 && waited < platform::QtPrintService::kRequestDeadlineMs + 3500,
                 qPrintable(QString::number(waited)));
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(saysNotAnswering(m_messages.shown.first().text, socket),
                 qPrintable(m_messages.shown.first().text));

        auto leaving = std::make_unique<platform::QtPrintService>(m_messages);
        leaving->print(noisyPage(), nullptr);
        QTest::qWait(1500);
        QVERIFY(leaving->isBusy());
        QElapsedTimer timer;
        timer.start();
        leaving.reset();
        QVERIFY2(timer.elapsed() < 500, qPrintable(QString::number(timer.elapsed())));
#endif
    }

    // libcups 2.4 takes an answer to the document that never came for
    // success; it is none, and the job does not stay behind.
    void an_answer_to_the_document_that_never_comes_is_reported_and_the_job_cancelled()
    {
        if (!kThroughCups)
            QSKIP(
                "this build prints through Qt's own printer, which the stand-in server does not reach");
#ifdef Q_OS_UNIX
        QTemporaryDir folder(QStringLiteral("/tmp/gpa-noanswer-XXXXXX"));
        QVERIFY(folder.isValid());
        const QString socket = folder.filePath(QStringLiteral("s.sock"));
        FakePrintServer server(socket, FakePrintServer::Mode::NoFinalAnswer);
        const qint64 waited = printThrough(server, socket);
        QVERIFY2(waited >= 0, "the print did not end");
        QVERIFY2(server.operations.contains(0x0006), "the fake server never got the document");
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(saysNotAnswering(m_messages.shown.first().text, socket),
                 qPrintable(m_messages.shown.first().text));
        QTRY_COMPARE_WITH_TIMEOUT(server.cancelled, QList<int> {FakePrintServer::kJob}, 5000);
#endif
    }

    // A server that took the whole document and then answers nothing, not
    // even the cancel (stopped, to be resumed later): it may still print,
    // and "not printed" would have the student print a second copy.
    void a_server_silent_after_the_whole_document_may_still_print()
    {
        if (!kThroughCups)
            QSKIP(
                "this build prints through Qt's own printer, which the stand-in server does not reach");
#ifdef Q_OS_UNIX
        QTemporaryDir folder(QStringLiteral("/tmp/gpa-late-XXXXXX"));
        QVERIFY(folder.isValid());
        const QString socket = folder.filePath(QStringLiteral("s.sock"));
        FakePrintServer server(socket, FakePrintServer::Mode::SilentAfterDocument);
        const qint64 waited = printThrough(server, socket);
        qInfo("a server silent after the document was reported after %lld ms", waited);
        QVERIFY2(waited >= 0
                     && waited < platform::QtPrintService::kRequestDeadlineMs
                             + platform::QtPrintService::kBackstopMs + 2000,
                 qPrintable(QString::number(waited)));
        QVERIFY(server.operations.contains(0x0006));
        QVERIFY(m_messages.asked.isEmpty());
        QCOMPARE(m_messages.shown.size(), 1);
        const QString text = m_messages.shown.first().text;
        QVERIFY2(text.startsWith(QStringLiteral(
                     "وصلت النتيجة كاملة إلى خادم الطباعة، لكنه لم يُجب بعد، فقد تُطبع")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("فلم تُطبع")), qPrintable(text));
#endif
    }

    // A server that sends every request elsewhere is said to, at once; the
    // print asks it nothing more once the user is told (no worker goes on
    // asking until the program ends).
    void a_server_that_redirects_every_request_is_said_and_left_alone()
    {
        if (!kThroughCups)
            QSKIP(
                "this build prints through Qt's own printer, which the stand-in server does not reach");
#ifdef Q_OS_UNIX
        QTemporaryDir folder(QStringLiteral("/tmp/gpa-redirect-XXXXXX"));
        QVERIFY(folder.isValid());
        const QString socket = folder.filePath(QStringLiteral("s.sock"));
        FakePrintServer server(socket, FakePrintServer::Mode::Redirect);
        const qint64 waited = printThrough(server, socket);
        qInfo("a redirecting server was reported after %lld ms and %d requests", waited,
              server.requests);
        QVERIFY2(waited >= 0 && waited < platform::QtPrintService::kRequestDeadlineMs,
                 qPrintable(QString::number(waited)));
        QCOMPARE(m_messages.shown.size(), 1);
        const QString text = m_messages.shown.first().text;
        QVERIFY2(text.startsWith(QStringLiteral(
                     "أحال خادم الطباعة طلب الطباعة إلى عنوان آخر، فلم تُطبع النتيجة.")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("رد خادم الطباعة: ")
                               + ui::markLeftToRight(QStringLiteral("ipp://elsewhere.invalid/"))),
                 qPrintable(text));
        const int told = server.requests;
        QTest::qWait(1500);
        QCOMPARE(server.requests, told);
        QVERIFY2(told <= 2, qPrintable(QString::number(told)));
#endif
    }

    // An answer that never ends is read no longer than the deadline: the
    // user is told then, and the connection is closed with it.
    void an_answer_that_never_ends_stops_at_the_deadline()
    {
        if (!kThroughCups)
            QSKIP(
                "this build prints through Qt's own printer, which the stand-in server does not reach");
#ifdef Q_OS_UNIX
        QTemporaryDir folder(QStringLiteral("/tmp/gpa-endless-XXXXXX"));
        QVERIFY(folder.isValid());
        const QString socket = folder.filePath(QStringLiteral("s.sock"));
        FakePrintServer server(socket, FakePrintServer::Mode::EndlessAnswer);
        const qint64 waited = printThrough(server, socket);
        qInfo("an endless answer was given up after %lld ms", waited);
        QVERIFY2(waited >= 0 && waited < platform::QtPrintService::kRequestDeadlineMs + 2500,
                 qPrintable(QString::number(waited)));
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(saysNotAnswering(m_messages.shown.first().text, socket),
                 qPrintable(m_messages.shown.first().text));
        // The worker has hung up: it reads no more.
        QTRY_VERIFY_WITH_TIMEOUT(server.closedByClient >= 1, 1500);
#endif
    }

    // Answers the program cannot read are said in its own words: nothing
    // is quoted as the server's that it did not send ("Success",
    // "successful-ok", "No such file or directory").
    void an_answer_that_cannot_be_read_is_said_in_the_programs_words_data()
    {
        // clang-format off
        QTest::addColumn<int>("mode");
#ifdef Q_OS_UNIX
        QTest::newRow("hangs up mid-answer") << int(FakePrintServer::Mode::CutShort);
        QTest::newRow("a web page") << int(FakePrintServer::Mode::HtmlPage);
        QTest::newRow("not HTTP") << int(FakePrintServer::Mode::Garbage);
        QTest::newRow("yes, but no printer named") << int(FakePrintServer::Mode::NoPrinterName);
#endif
        // clang-format on
    }

    void an_answer_that_cannot_be_read_is_said_in_the_programs_words()
    {
        if (!kThroughCups)
            QSKIP(
                "this build prints through Qt's own printer, which the stand-in server does not reach");
#ifdef Q_OS_UNIX
        QFETCH(int, mode);
        QTemporaryDir folder(QStringLiteral("/tmp/gpa-garbled-XXXXXX"));
        QVERIFY(folder.isValid());
        const QString socket = folder.filePath(QStringLiteral("s.sock"));
        FakePrintServer server(socket, FakePrintServer::Mode(mode));
        const qint64 waited = printThrough(server, socket);
        QVERIFY2(waited >= 0 && waited < platform::QtPrintService::kRequestDeadlineMs,
                 qPrintable(QString::number(waited)));
        QVERIFY(m_messages.asked.isEmpty());
        QCOMPARE(m_messages.shown.size(), 1);
        const QString text = m_messages.shown.first().text;
        QVERIFY2(text.startsWith(QStringLiteral(
                     "انقطع الاتصال بخادم الطباعة أو وصل منه رد لا يُفهم، فلم تُطبع النتيجة.")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("رد خادم الطباعة")), qPrintable(text));
#endif
    }

    // What the print server or the network says instead of a printer, each
    // in its own words: never "no printer is installed".
    void a_server_that_cannot_be_reached_is_said_as_it_is_data()
    {
        // clang-format off
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("opening");
        QTest::newRow("demands TLS") << QString() << QStringLiteral("خادم الطباعة لا يقبل إلا اتصالاً مشفراً");
        QTest::newRow("name not known")
            << QStringLiteral("gpa-no-such-print-server.invalid")
            << QStringLiteral("تعذر العثور على خادم الطباعة");
        // clang-format on
    }

    void a_server_that_cannot_be_reached_is_said_as_it_is()
    {
        if (!kThroughCups)
            QSKIP("this build prints through Qt's own printer");
#ifdef Q_OS_UNIX
        QFETCH(QString, server);
        QFETCH(QString, opening);
        QTemporaryDir folder(QStringLiteral("/tmp/gpa-tls-XXXXXX"));
        QVERIFY(folder.isValid());
        const QString socket = folder.filePath(QStringLiteral("s.sock"));
        FakePrintServer upgradeOnly(socket, FakePrintServer::Mode::UpgradeOnly);
        qint64 waited = -1;
        if (server.isEmpty()) {
            waited = printThrough(upgradeOnly, socket);
        } else {
            qputenv("CUPS_SERVER", server.toUtf8());
            QElapsedTimer timer;
            timer.start();
            m_printer->print(noisyPage(), nullptr);
            QTRY_VERIFY_WITH_TIMEOUT(!m_printer->isBusy(), 30000);
            waited = timer.elapsed();
        }
        qInfo("answered after %lld ms", waited);
        QVERIFY2(waited >= 0 && waited < platform::QtPrintService::kRequestDeadlineMs + 3500,
                 qPrintable(QString::number(waited)));
        QVERIFY(m_messages.asked.isEmpty());
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(m_messages.shown.first().text.startsWith(opening),
                 qPrintable(m_messages.shown.first().text));
        // The server's name, or its own words ("Upgrade Required").
        QVERIFY2(m_messages.shown.first().text.contains(
                     server.isEmpty() ? QStringLiteral("Upgrade Required") : server),
                 qPrintable(m_messages.shown.first().text));
#endif
    }
};

int main(int argc, char **argv)
{
    qputenv("CUPS_SERVER", kNoServer);
    TestPrinting test;
    return testsupport::runTests(argc, argv, &test);
}
#include "tst_printing.moc"
