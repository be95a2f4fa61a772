#include "tests/support/recorders.h"

#include "ui/form2.h"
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
#include <QPushButton>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstring>
#include <functional>

namespace {

// What the program's own CUPS_SERVER is while a test does not change it:
// a server that does not exist, so no printer, whatever the machine has.
const QByteArray kNoServer = "/nonexistent/gpa-no-cups.sock";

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
    explicit SilentServer(const QString &path) : m_path(path)
    {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address),
                                     sizeof(address)) != 0 || ::listen(m_listener, 16) != 0)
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
    std::unique_ptr<ui::QtPrintService> m_printer;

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

private slots:
    void init()
    {
        // Qt's own printer (builds without libcups) asks the system, which
        // the CUPS_SERVER below does not reach: a real printer would print.
        if (!ui::printQueueHasTimeouts() && !QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer that Qt's own printer would use");
        qputenv("CUPS_SERVER", kNoServer);
        m_messages = testsupport::RecordingMessages();
        m_suggested.clear();
        m_answer.clear();
        m_printer = std::make_unique<ui::QtPrintService>(
            m_messages, [this](QWidget *, const QString &, const QString &suggested) {
                m_suggested << suggested;
                return m_answer;
            });
    }

    void cleanup() { m_printer.reset(); }

    // The program's own service: the print module is loaded on the first
    // print and does what the service above does.
    void the_print_module_loads_on_the_first_print()
    {
        ui::LoadedPrintService loaded(m_messages);
        m_messages.confirmAnswer = false;
        loaded.print(noisyPage(), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!m_messages.asked.isEmpty() || !m_messages.shown.isEmpty(),
                                 20000);
        if (!m_messages.shown.isEmpty())
            QFAIL(qPrintable(m_messages.shown.first().text));
        QCOMPARE(m_messages.asked.size(), 1);
        QVERIFY(m_messages.asked.first().text.contains(QStringLiteral("لا توجد طابعة")));
    }

    void without_a_printer_the_user_is_offered_a_pdf_file()
    {
        m_messages.confirmAnswer = false;
        printAndWait();

        QCOMPARE(m_messages.asked.size(), 1);
        QVERIFY(m_messages.asked.first().text.contains(QStringLiteral("لا توجد طابعة")));
        QVERIFY(m_messages.asked.first().text.contains(QStringLiteral("PDF")));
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
        QVERIFY2(saved.text.contains(QDir::toNativeSeparators(fileName)), qPrintable(saved.text));
    }

    void a_pdf_that_cannot_be_written_whole_is_reported_and_leaves_no_file_data()
    {
        QTest::addColumn<QString>("where");
        // A file system with room for a small part of the document (root
        // only), a file size limit that cuts the write short the same way
        // (anyone), and a folder that is not there.
        QTest::newRow("full file system") << QStringLiteral("full");
        QTest::newRow("file size limit") << QStringLiteral("limit");
        QTest::newRow("missing folder") << QStringLiteral("missing");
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
        QVERIFY2(QFileInfo(roomy).size() > 4 * room, qPrintable(QString::number(QFileInfo(roomy).size())));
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
            // A write past the limit fails with EFBIG instead of a signal.
            std::signal(SIGXFSZ, SIG_IGN);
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
        QCOMPARE(ui::pdfStartFolder(), home.path());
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
        ui::QtPrintService realDialog(m_messages);
        realDialog.print(noisyPage(), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!realDialog.isBusy(), 20000);
        QCOMPARE(dialogFolder, QDir(home.path()).absolutePath());
        // Cancelled: nothing saved, nothing said.
        QVERIFY(m_messages.shown.isEmpty());

        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Documents")));
        QCOMPARE(ui::pdfStartFolder(), home.filePath(QStringLiteral("Documents")));
        m_messages = testsupport::RecordingMessages();
        saveAs(QString());
        QCOMPARE(QFileInfo(m_suggested.first()).absolutePath(),
                 home.filePath(QStringLiteral("Documents")));
    }

    void a_silent_print_server_is_reported_as_not_answering_and_the_window_goes_on()
    {
        if (!ui::printQueueHasTimeouts())
            QSKIP("this build prints through Qt's own printer, which has no time limit");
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
        QVERIFY2(silent.text.startsWith(QStringLiteral("خادم الطباعة لا يستجيب")),
                 qPrintable(silent.text));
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
