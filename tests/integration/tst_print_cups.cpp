// The semester window printed through the real print service on a real
// CUPS queue: scripts/cups-test-server.sh runs a private cupsd whose
// default printer GPA_PDF writes each job as a PDF file into
// $GPA_CUPS_PDF_DIR, and $CUPS_SERVER points this process at it.

#include "tests/support/recorders.h"

#include "ui/form2.h"
#include "platform/printqueue.h"
#include "platform/printservice.h"
#include "ui/latintext.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

using ui::Form2;

namespace {

const QString kQueue = QStringLiteral("GPA_PDF");

// Captions of the controls that are hidden while the page is taken. Not
// "المعدل الفصلي" (CO4, Frame3): the table frame's own title holds it.
const QStringList kHiddenCaptions = {
    QStringLiteral("حساب التقادير"),    QStringLiteral("المعدل التراكمي"),
    QStringLiteral("طباعة النتيجة"),    QStringLiteral("تصفير الجدول"),
    QStringLiteral("القائمة الرئيسية"), QStringLiteral("حدد عدد المواد"),
};

struct ToolResult
{
    bool ran = false;
    int exitCode = -1;
    QString output;
    QString errors;
};

ToolResult runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolResult result;
    if (!process.waitForStarted(5000) || !process.waitForFinished(30000))
        return result;
    result.ran = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    result.errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QSet<QString> pdfFiles(const QDir &dir)
{
    const QStringList names = dir.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    return QSet<QString>(names.begin(), names.end());
}

// The job is done when a new file is there and reads as a whole PDF.
QString waitForNewPdf(const QDir &dir, const QSet<QString> &before, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        for (const QString &name : pdfFiles(dir) - before) {
            const QString path = dir.filePath(name);
            const ToolResult info = runTool(QStringLiteral("pdfinfo"), {path});
            if (info.ran && info.exitCode == 0 && info.output.contains(QLatin1String("Pages:")))
                return path;
        }
        QTest::qWait(200);
    }
    return {};
}

// Pixels darker than light grey: text, rules and the frame's border.
bool isInk(QRgb pixel)
{
    return qGray(pixel) < 200;
}

QRect inkBox(const QImage &image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(line[x])) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The share of ink among the pixels of one rectangle.
double inkShare(const QImage &image, const QRect &rect)
{
    const QRect r = rect.intersected(image.rect());
    int ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            ink += isInk(line[x]) ? 1 : 0;
    }
    return r.isEmpty() ? 0 : double(ink) / (double(r.width()) * r.height());
}

// Mean difference of grey levels (0 to 255) of two images of one size.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < ga.height(); ++y) {
        const uchar *la = ga.constScanLine(y);
        const uchar *lb = gb.constScanLine(y);
        for (int x = 0; x < ga.width(); ++x)
            sum += std::abs(int(la[x]) - int(lb[x]));
    }
    return sum / (double(ga.width()) * ga.height());
}

} // namespace

class TestPrintCups : public QObject
{
    Q_OBJECT

private:
    QDir m_pdfDir;
    testsupport::RecordingMessages m_messages;
    platform::QtPrintService m_printer {m_messages};
    testsupport::RecordingUrls m_urls;
    std::unique_ptr<app::Navigator> m_navigator;
    Form2 *m_form = nullptr;

    // Frame1 as it is painted now, on white, at the screen's size.
    QImage renderTable() const
    {
        QImage image(m_form->Frame1->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        m_form->Frame1->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    QList<QLineEdit *> resultCells() const
    {
        QList<QLineEdit *> cells = {m_form->Frame1->MH, m_form->Frame1->tpp, m_form->Frame1->TTT2};
        for (int n = 1; n <= 3; ++n) {
            const Form2::CourseRow &r = m_form->row(n);
            cells << r.symbol << r.weight << r.points << r.remark;
        }
        return cells;
    }

    // A semester typed and computed, as the print tests start from.
    void fillTable()
    {
        testsupport::pickFromList(m_form->Com1, 2);
        const QList<QStringList> rows = {
            {QStringLiteral("برمجة"), QStringLiteral("3"), QStringLiteral("97")},
            {QStringLiteral("رياضيات"), QStringLiteral("2"), QStringLiteral("88")},
            {QStringLiteral("فيزياء"), QStringLiteral("3"), QStringLiteral("72")},
        };
        for (int n = 1; n <= rows.size(); ++n) {
            testsupport::typeText(m_form->row(n).course, rows[n - 1][0]);
            testsupport::typeText(m_form->row(n).hours, rows[n - 1][1]);
            testsupport::typeText(m_form->row(n).mark, rows[n - 1][2]);
        }
        testsupport::click(m_form->Command1);
        testsupport::click(m_form->CO4);
    }

    // Every field of the window with its text, to see that nothing changed.
    QStringList fieldTexts() const
    {
        QStringList texts;
        for (const QLineEdit *field : m_form->findChildren<QLineEdit *>())
            texts << field->objectName() + QLatin1Char('=') + field->text();
        return texts;
    }

    // Prints a failure: one error message that starts with `opening`, no
    // PDF from the queue, and the table as it was.
    void expectFailedPrint(const QString &opening, const QString &serverWords = {})
    {
        fillTable();
        const QStringList before = fieldTexts();
        const QSet<QString> pdfsBefore = pdfFiles(m_pdfDir);
        testsupport::click(m_form->Command3);
        QTRY_VERIFY_WITH_TIMEOUT(!m_printer.isBusy(), 30000);

        QVERIFY(m_messages.asked.isEmpty());
        QCOMPARE(m_messages.shown.size(), 1);
        const testsupport::RecordedMessage &message = m_messages.shown.first();
        QCOMPARE(message.icon, ui::MessageIcon::Error);
        QVERIFY2(message.text.startsWith(opening), qPrintable(message.text));
        QVERIFY2(message.text.contains(serverWords),
                 qPrintable(
                     QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral(" / "))));
        QCOMPARE(fieldTexts(), before);
        QVERIFY(m_form->Frame2->isVisible() && m_form->Command5->isVisible());
        QTest::qWait(1000);
        QCOMPARE(pdfFiles(m_pdfDir), pdfsBefore);
    }

    // A print to another queue of the server, as the user's own setting
    // LPDEST chooses it.
    auto printingOn(const QString &queue)
    {
        qputenv("LPDEST", queue.toUtf8());
        return qScopeGuard([] { qunsetenv("LPDEST"); });
    }

    // A home of its own, with the given lpoptions file (none when empty).
    auto homeWithLpoptions(QTemporaryDir &home, const QByteArray &lpoptions)
    {
        if (!lpoptions.isEmpty()) {
            QDir(home.path()).mkpath(QStringLiteral(".cups"));
            QFile file(home.filePath(QStringLiteral(".cups/lpoptions")));
            if (file.open(QIODevice::WriteOnly))
                file.write(lpoptions);
        }
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        return qScopeGuard([oldHome] { qputenv("HOME", oldHome); });
    }

    QString serverDir() const { return QFileInfo(QDir::cleanPath(m_pdfDir.path())).path(); }

private slots:
    void initTestCase()
    {
        const QString pdfDir = qEnvironmentVariable("GPA_CUPS_PDF_DIR");
        if (pdfDir.isEmpty())
            QSKIP("GPA_CUPS_PDF_DIR is not set: run this test through ctest, or after "
                  "eval \"$(scripts/cups-test-server.sh start)\"");
        // The script leaves its reason beside the output folder.
        QFile unavailable(
            QFileInfo(QDir::cleanPath(pdfDir)).dir().filePath(QStringLiteral("unavailable")));
        if (unavailable.open(QIODevice::ReadOnly))
            QSKIP(qPrintable(QStringLiteral("the private CUPS server cannot run here: ")
                             + QString::fromUtf8(unavailable.readAll()).trimmed()));
        const QString server = qEnvironmentVariable("CUPS_SERVER");
        if (server.isEmpty() || (server.startsWith(QLatin1Char('/')) && !QFileInfo::exists(server)))
            QSKIP(
                qPrintable(QStringLiteral("the private CUPS server is not running (CUPS_SERVER=\"")
                           + server + QStringLiteral("\")")));
        for (const char *tool : {"pdfinfo", "pdftotext", "pdftoppm"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is missing: install poppler-utils")
                                    .arg(QString::fromLatin1(tool))));
        m_pdfDir = QDir(pdfDir);
        QVERIFY2(m_pdfDir.exists(), qPrintable(pdfDir));
        // The print service takes the default printer: it must be the PDF
        // queue of the private server, not a printer of this machine.
        QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), kQueue);
    }

    void init()
    {
        m_messages = testsupport::RecordingMessages();
        m_navigator = std::make_unique<app::Navigator>(
            ui::Platform {m_messages, m_printer, m_urls});
        m_navigator->setQuitHandler([] {});
        m_form = &m_navigator->form2();
        m_navigator->showForm(*m_form);
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

    void cleanup() { m_navigator.reset(); }

    void prints_the_table_with_its_results_alone_on_one_page()
    {
        fillTable();
        // A+ 15, B+ 9 and C 9 points: 33 over 8 hours.
        QCOMPARE(m_form->row(1).symbol->text(), QStringLiteral("A+"));
        QCOMPARE(m_form->row(1).points->text(), QStringLiteral("15"));
        QCOMPARE(m_form->Frame1->tpp->text(), QStringLiteral("33"));
        QCOMPARE(m_form->Frame1->TTT2->text(), QStringLiteral("4.12"));

        const QSet<QString> before = pdfFiles(m_pdfDir);
        testsupport::click(m_form->Command3);
        QTRY_VERIFY_WITH_TIMEOUT(!m_printer.isBusy(), 30000);
        // Neither "no printer, save as PDF?" nor "printing failed".
        QVERIFY(m_messages.asked.isEmpty());
        QVERIFY2(
            m_messages.shown.isEmpty(),
            qPrintable(m_messages.shown.isEmpty() ? QString() : m_messages.shown.first().text));

        const QString pdf = waitForNewPdf(m_pdfDir, before, 30000);
        QVERIFY2(!pdf.isEmpty(),
                 qPrintable(QStringLiteral("no PDF from the queue in ") + m_pdfDir.path()
                            + QStringLiteral(" after 30 s")));
        QCOMPARE(pdfFiles(m_pdfDir).size(), before.size() + 1);

        const ToolResult info = runTool(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.output.contains(QRegularExpression(QStringLiteral("^Pages:\\s+1$"),
                                                         QRegularExpression::MultilineOption)),
                 qPrintable(info.output));

        // The page is an image, so its text is usually empty; whatever text
        // it has must not be a caption of a hidden control.
        const ToolResult text = runTool(
            QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY2(text.ran && text.exitCode == 0, qPrintable(text.errors));
        for (const QString &caption : kHiddenCaptions)
            QVERIFY2(!text.output.contains(caption), qPrintable(caption));

        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString pngBase = work.filePath(QStringLiteral("page"));
        const ToolResult render = runTool(QStringLiteral("pdftoppm"),
                                          {QStringLiteral("-r"), QStringLiteral("150"),
                                           QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                           pdf, pngBase});
        QVERIFY2(render.ran && render.exitCode == 0, qPrintable(render.errors));
        const QImage page(pngBase + QStringLiteral(".png"));
        QVERIFY(!page.isNull());

        const QImage table = renderTable();
        const QRect tableInk = inkBox(table);
        QVERIFY(tableInk.isValid());
        const QRect pageInk = inkBox(page);
        QVERIFY2(pageInk.isValid(), "the printed page is blank");

        // Only the table frame is on paper: the printed image has the
        // frame's proportions. The whole window, or the frame with the
        // controls below it, would be much taller for its width.
        const double tableRatio = double(tableInk.width()) / tableInk.height();
        const double pageRatio = double(pageInk.width()) / pageInk.height();
        QVERIFY2(std::abs(pageRatio / tableRatio - 1) < 0.02,
                 qPrintable(QStringLiteral("printed %1x%2, table %3x%4")
                                .arg(pageInk.width())
                                .arg(pageInk.height())
                                .arg(tableInk.width())
                                .arg(tableInk.height())));

        // The same picture as on screen...
        const QImage printed = page.copy(pageInk).scaled(tableInk.size(), Qt::IgnoreAspectRatio,
                                                         Qt::SmoothTransformation);
        const double difference = meanDifference(printed, table.copy(tableInk));
        QVERIFY2(difference < 10, qPrintable(QString::number(difference)));

        // ...with the results in it: every computed cell carries about as
        // much ink on paper as on screen, where an empty cell has none.
        const double sx = double(pageInk.width()) / tableInk.width();
        const double sy = double(pageInk.height()) / tableInk.height();
        for (QLineEdit *cell : resultCells()) {
            const QRect onScreen = QRect(cell->mapTo(m_form->Frame1, QPoint(0, 0)), cell->size())
                                       .adjusted(2, 2, -2, -2);
            const QPointF offset = onScreen.topLeft() - tableInk.topLeft();
            const QRect onPaper = QRectF(pageInk.left() + offset.x() * sx,
                                         pageInk.top() + offset.y() * sy, onScreen.width() * sx,
                                         onScreen.height() * sy)
                                      .toAlignedRect();
            const double screenInk = inkShare(table, onScreen);
            const double paperInk = inkShare(page, onPaper);
            const QString where = QStringLiteral("%1 \"%2\": ink %3 on paper, %4 on screen")
                                      .arg(cell->objectName(), cell->text())
                                      .arg(paperInk)
                                      .arg(screenInk);
            QVERIFY2(screenInk > 0, qPrintable(where));
            QVERIFY2(paperInk > screenInk * 0.5 && paperInk < screenInk * 2, qPrintable(where));
        }
    }

    void a_queue_that_rejects_jobs_is_reported_and_the_table_stays()
    {
        const QString server = qEnvironmentVariable("CUPS_SERVER");
        const ToolResult reject = runTool(QStringLiteral("cupsreject"),
                                          {QStringLiteral("-h"), server, kQueue});
        QVERIFY2(reject.ran && reject.exitCode == 0, qPrintable(reject.errors));
        const auto accept = qScopeGuard([&server] {
            runTool(QStringLiteral("cupsaccept"), {QStringLiteral("-h"), server, kQueue});
        });
        expectFailedPrint(QStringLiteral("الطابعة لا تقبل مهام طباعة الآن"));
    }

    // A stopped printer keeps the job: the user hears so, and the page
    // comes out when the printer is started again.
    void a_stopped_printer_is_said_and_prints_when_started()
    {
        const QString server = qEnvironmentVariable("CUPS_SERVER");
        const ToolResult disable = runTool(QStringLiteral("cupsdisable"),
                                           {QStringLiteral("-h"), server, kQueue});
        QVERIFY2(disable.ran && disable.exitCode == 0, qPrintable(disable.errors));
        auto enable = qScopeGuard([&server] {
            runTool(QStringLiteral("cupsenable"), {QStringLiteral("-h"), server, kQueue});
        });
        fillTable();
        const QSet<QString> before = pdfFiles(m_pdfDir);
        testsupport::click(m_form->Command3);
        QTRY_VERIFY_WITH_TIMEOUT(!m_printer.isBusy(), 30000);

        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown.first().icon, ui::MessageIcon::Information);
        QVERIFY2(m_messages.shown.first().text.contains(QStringLiteral("متوقفة")),
                 qPrintable(m_messages.shown.first().text));
        QCOMPARE(pdfFiles(m_pdfDir), before);

        enable.dismiss();
        const ToolResult started = runTool(QStringLiteral("cupsenable"),
                                           {QStringLiteral("-h"), server, kQueue});
        QVERIFY2(started.ran && started.exitCode == 0, qPrintable(started.errors));
        QVERIFY2(!waitForNewPdf(m_pdfDir, before, 30000).isEmpty(),
                 "the held job did not print once the printer was started");
    }

    // The queue that wants a password, printed by the program's window.
    void a_queue_that_wants_a_password_is_reported()
    {
        const auto queue = printingOn(QStringLiteral("GPA_LOGIN"));
        expectFailedPrint(QStringLiteral("خادم الطباعة يطلب تسجيل الدخول"));
    }

    // libcups asks for a password on the process's terminal, and waits
    // there for ever, unless the printing thread answers for itself. One
    // print in a process whose terminal is a pseudo-terminal of the test's:
    // it ends at once, having asked nothing.
    void no_password_is_asked_on_the_terminal()
    {
        const QByteArray program = GPA_PRINT_ONCE;
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0);
        const QByteArray terminal = ::ptsname(master);
        // Everything the child needs is made before the fork.
        QList<QByteArray> environment;
        for (char **variable = environ; *variable; ++variable) {
            if (!QByteArray(*variable).startsWith("LPDEST="))
                environment << QByteArray(*variable);
        }
        environment << QByteArray("LPDEST=GPA_LOGIN");
        std::vector<char *> envp;
        for (QByteArray &variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            // A session of its own, whose controlling terminal is the first
            // terminal it opens.
            ::setsid();
            const int fd = ::open(terminal.constData(), O_RDWR);
            ::dup2(fd, 0);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::execle(program.constData(), program.constData(), static_cast<char *>(nullptr),
                     envp.data());
            ::_exit(127);
        }
        QVERIFY(child > 0);
        QByteArray said;
        auto readTerminal = [&said, master](int waitMs) {
            pollfd ready {master, POLLIN, 0};
            char buffer[512];
            while (::poll(&ready, 1, waitMs) > 0) {
                const ssize_t got = ::read(master, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                said.append(buffer, got);
                waitMs = 0;
            }
        };
        QElapsedTimer timer;
        timer.start();
        int status = 0;
        bool ended = false;
        while (!ended && timer.elapsed() < 15000) {
            readTerminal(100);
            ended = ::waitpid(child, &status, WNOHANG) == child;
        }
        if (!ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        readTerminal(0);
        ::close(master);
        QVERIFY2(ended,
                 qPrintable(QStringLiteral("still printing after 15 s; the terminal got: ")
                            + QString::fromUtf8(said)));
        QVERIFY2(!said.contains("Password"), said.constData());
        QVERIFY2(said.contains("outcome "
                               + QByteArray::number(int(platform::PrintOutcome::Kind::NeedsLogin))),
                 said.constData());
    }

    // Failures after the server took the job: the job is followed a few
    // seconds, and what became of it is said with the server's reason.
    void a_job_that_goes_wrong_after_it_was_taken_is_reported_data()
    {
        // clang-format off
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("reason");
        // Stopped and then given up, as the error policy says: either is said.
        QTest::newRow("filter fails") << QStringLiteral("GPA_FAILS")
                                      << QStringLiteral("أُرسلت النتيجة إلى الطابعة، لكن")
            << QStringLiteral("cannot render");
        QTest::newRow("job held") << QStringLiteral("GPA_HELD")
                                  << QStringLiteral("أُرسلت النتيجة إلى الطابعة، لكن خادم الطباعة يحتجز")
                                  << QStringLiteral("job-hold-until-specified");
        // clang-format on
    }

    void a_job_that_goes_wrong_after_it_was_taken_is_reported()
    {
        QFETCH(QString, queue);
        QFETCH(QString, opening);
        QFETCH(QString, reason);
        const QString server = qEnvironmentVariable("CUPS_SERVER");
        const auto cancel = qScopeGuard([&server, &queue] {
            runTool(QStringLiteral("cancel"),
                    {QStringLiteral("-a"), QStringLiteral("-h"), server, queue});
        });
        const auto printing = printingOn(queue);
        // The filters run while the job is followed: a loaded machine can
        // take longer than the program's few seconds to fail them.
        m_printer.setFollowTime(20000);
        const auto follow = qScopeGuard(
            [this] { m_printer.setFollowTime(platform::QtPrintService::kFollowMs); });
        expectFailedPrint(opening, reason);
    }

    // Jobs the server took and then lost, each by a backend that does what
    // a printer does: cancels the job (paper jam), or takes the printer
    // offline with the job still in its queue. The job is followed until
    // it ends, and the user hears what became of it in the server's words.
    void a_job_lost_after_it_was_taken_is_reported_in_the_servers_words_data()
    {
        // clang-format off
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("icon");
        QTest::newRow("backend cancels the job (exit 5)")
            << QStringLiteral("GPA_CANCELS")
            << QStringLiteral("أُرسلت النتيجة إلى الطابعة، لكن مهمة الطباعة أُلغيت فلم تُطبع.")
            << QStringLiteral("paper jam") << int(ui::MessageIcon::Error);
        QTest::newRow("backend takes the printer offline (exit 4)")
            << QStringLiteral("GPA_OFFLINE")
            << QStringLiteral("أُرسلت النتيجة إلى الطابعة، لكن الطابعة متوقفة الآن.")
            << QStringLiteral("cover open") << int(ui::MessageIcon::Information);
        // clang-format on
    }

    void a_job_lost_after_it_was_taken_is_reported_in_the_servers_words()
    {
        QFETCH(QString, queue);
        QFETCH(QString, opening);
        QFETCH(QString, reason);
        QFETCH(int, icon);
        const QString server = qEnvironmentVariable("CUPS_SERVER");
        const auto restore = qScopeGuard([&server, &queue] {
            runTool(QStringLiteral("cancel"),
                    {QStringLiteral("-a"), QStringLiteral("-h"), server, queue});
            runTool(QStringLiteral("cupsenable"), {QStringLiteral("-h"), server, queue});
        });
        const auto printing = printingOn(queue);
        // The backends run while the job is followed: a loaded machine can
        // take longer than the program's few seconds to get to them.
        m_printer.setFollowTime(30000);
        const auto follow = qScopeGuard(
            [this] { m_printer.setFollowTime(platform::QtPrintService::kFollowMs); });
        fillTable();
        const QStringList before = fieldTexts();
        testsupport::click(m_form->Command3);
        QTRY_VERIFY_WITH_TIMEOUT(!m_printer.isBusy(), 45000);

        QVERIFY(m_messages.asked.isEmpty());
        QCOMPARE(m_messages.shown.size(), 1);
        const testsupport::RecordedMessage &message = m_messages.shown.first();
        const QString shown = QString(message.text)
                                  .replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
        QCOMPARE(int(message.icon), icon);
        QVERIFY2(message.text.startsWith(opening), qPrintable(shown));
        QVERIFY2(message.text.contains(QStringLiteral("رد خادم الطباعة: ")), qPrintable(shown));
        QVERIFY2(message.text.contains(reason), qPrintable(shown));
        QCOMPARE(fieldTexts(), before);
    }

    // The queue removed while its job is printing: the job goes with it,
    // and the user hears so.
    void a_printer_removed_with_the_job_on_it_is_reported()
    {
        const QString server = qEnvironmentVariable("CUPS_SERVER");
        const QString queue = QStringLiteral("GPA_GOES");
        auto lpadmin = [&server](const QStringList &arguments) {
            const ToolResult result = runTool(
                QStringLiteral("lpadmin"), QStringList {QStringLiteral("-h"), server} + arguments);
            return result.ran && result.exitCode == 0;
        };
        QVERIFY(lpadmin({QStringLiteral("-p"), queue, QStringLiteral("-v"),
                         QStringLiteral("gpa-slow:/"), QStringLiteral("-P"),
                         QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"),
                         QStringLiteral("-E")}));
        const auto removed = qScopeGuard([&lpadmin, &queue] {
            lpadmin({QStringLiteral("-x"), queue});
        });
        const auto printing = printingOn(queue);
        m_printer.setFollowTime(30000);
        const auto follow = qScopeGuard(
            [this] { m_printer.setFollowTime(platform::QtPrintService::kFollowMs); });
        fillTable();
        testsupport::click(m_form->Command3);
        // Taken: the window is the user's again while the job is followed.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::overrideCursor() == nullptr, 15000);
        QTest::qWait(900);
        QVERIFY(m_printer.isBusy());
        QVERIFY(lpadmin({QStringLiteral("-x"), queue}));
        QTRY_VERIFY_WITH_TIMEOUT(!m_printer.isBusy(), 45000);

        QCOMPARE(m_messages.shown.size(), 1);
        const testsupport::RecordedMessage &message = m_messages.shown.first();
        QCOMPARE(message.icon, ui::MessageIcon::Error);
        QVERIFY2(message.text.startsWith(QStringLiteral("أُرسلت النتيجة إلى الطابعة ")
                                         + ui::markLeftToRight(queue)
                                         + QStringLiteral("، لكن الطابعة أُزيلت من خادم الطباعة")),
                 qPrintable(message.text));
    }

    // The print server stops answering (its process stopped, to go on
    // later) before it has any job: the user hears that it does not
    // answer, naming it, and that nothing was printed; and nothing prints
    // when the server goes on.
    void a_stopped_print_server_is_said_and_prints_nothing_when_it_goes_on()
    {
        QFile pidFile(QDir(serverDir()).filePath(QStringLiteral("cupsd.pid")));
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const pid_t server = pid_t(pidFile.readAll().trimmed().toInt());
        QFile command(QStringLiteral("/proc/%1/comm").arg(server));
        if (!command.open(QIODevice::ReadOnly) || command.readAll().trimmed() != "cupsd"
            || ::kill(server, SIGSTOP) != 0)
            QSKIP("the private cupsd cannot be stopped from here (it runs under sudo)");
        auto goOn = qScopeGuard([server] { ::kill(server, SIGCONT); });
        fillTable();
        const QSet<QString> before = pdfFiles(m_pdfDir);
        testsupport::click(m_form->Command3);
        QTRY_VERIFY_WITH_TIMEOUT(!m_printer.isBusy(), 30000);
        QCOMPARE(m_messages.shown.size(), 1);
        const QString text = m_messages.shown.first().text;
        QVERIFY2(text.startsWith(QStringLiteral("خادم الطباعة ")
                                 + ui::markLeftToRight(qEnvironmentVariable("CUPS_SERVER"))
                                 + QStringLiteral(" لا يستجيب، فلم تُطبع النتيجة.")),
                 qPrintable(text));
        goOn.dismiss();
        ::kill(server, SIGCONT);
        QVERIFY2(waitForNewPdf(m_pdfDir, before, 5000).isEmpty(),
                 "a job printed after the user was told that nothing was printed");
    }

    // Printers there are, but none is the default (or the user's default
    // is gone): the message names them, says how to choose one, and the
    // PDF file is still offered.
    void without_a_default_printer_the_printers_are_named_and_the_pdf_offered_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("lpoptions");
        QTest::addColumn<QString>("opening");
        QTest::newRow("none chosen") << QByteArray()
                                     << QStringLiteral("لم تُختر طابعة افتراضية على هذا الجهاز");
        QTest::newRow("lpoptions names a printer that is gone")
            << QByteArray("Default GPA_GONE\n")
            << QStringLiteral("الطابعة الافتراضية في إعداداتك ") + ui::markLeftToRight(QStringLiteral("GPA_GONE"))
                   + QStringLiteral(" لم تعد موجودة");
        // clang-format on
    }

    void without_a_default_printer_the_printers_are_named_and_the_pdf_offered()
    {
        QFETCH(QByteArray, lpoptions);
        QFETCH(QString, opening);
        const QString server = qEnvironmentVariable("CUPS_SERVER");
        auto lpadmin = [&server](const QStringList &arguments) {
            const ToolResult result = runTool(
                QStringLiteral("lpadmin"), QStringList {QStringLiteral("-h"), server} + arguments);
            return result.ran && result.exitCode == 0;
        };
        // The server forgets its default with the default printer.
        QVERIFY(lpadmin({QStringLiteral("-p"), QStringLiteral("GPA_GOING"), QStringLiteral("-v"),
                         QStringLiteral("ipp://127.0.0.1:1/ipp/print")}));
        QVERIFY(lpadmin({QStringLiteral("-d"), QStringLiteral("GPA_GOING")}));
        QVERIFY(lpadmin({QStringLiteral("-x"), QStringLiteral("GPA_GOING")}));
        const auto restore = qScopeGuard([&lpadmin] { lpadmin({QStringLiteral("-d"), kQueue}); });
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const auto inHome = homeWithLpoptions(home, lpoptions);

        fillTable();
        testsupport::click(m_form->Command3);
        QTRY_VERIFY_WITH_TIMEOUT(!m_printer.isBusy(), 30000);
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.shown.value(0).text));
        QCOMPARE(m_messages.asked.size(), 1);
        const QString question = m_messages.asked.first().text;
        QVERIFY2(question.startsWith(opening), qPrintable(question));
        // One printer a line.
        for (const char *printer : {"GPA_PDF", "GPA_LOGIN", "GPA_FAILS", "GPA_HELD"})
            QVERIFY2(question.contains(QStringLiteral("\r\n• ")
                                       + ui::markLeftToRight(QLatin1String(printer))
                                       + QStringLiteral("\r\n")),
                     qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("lpoptions -d")), qPrintable(question));
        QVERIFY2(
            question.endsWith(QStringLiteral("هل تريد حفظ النتيجة في ملف PDF بدلاً من طباعتها؟")),
            qPrintable(question));
    }

    // The server's spool on a file system with room for almost nothing:
    // it answers the document with HTTP 413 and cancels the job.
    void a_job_the_server_cannot_take_is_reported_in_its_own_words()
    {
        const QString spool = QDir(serverDir()).filePath(QStringLiteral("spool"));
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=16k,mode=0710,gid=lp"), QStringLiteral("gpa-spool"),
                     spool});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit
            || mount.exitCode() != 0)
            QSKIP(qPrintable(
                QStringLiteral("cannot mount a small tmpfs over the spool (needs root): ")
                + QString::fromLocal8Bit(mount.readAllStandardError()).trimmed()));
        const auto unmount = qScopeGuard(
            [&spool] { QProcess::execute(QStringLiteral("umount"), {spool}); });
        // The filters' own folder, as the server made it.
        const QString temp = QDir(spool).filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temp));
        QVERIFY(QProcess::execute(QStringLiteral("chgrp"), {QStringLiteral("lp"), temp}) == 0);
        QFile::setPermissions(temp,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                  | QFileDevice::WriteGroup | QFileDevice::ExeGroup);

        expectFailedPrint(QStringLiteral("تعذرت طباعة النتيجة"),
                          QStringLiteral("Request Entity Too Large"));
    }
};

GPA_TEST_MAIN(TestPrintCups)
#include "tst_print_cups.moc"
