#include "tests/support/recorders.h"

#include "ui/qtplatform.h"

#include <QImage>
#include <QPrinterInfo>
#include <QTest>

// The real print service on a machine with no printer: it says so and
// offers a PDF file instead; declining prints nothing and shows nothing.
class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer; the no-printer path cannot be seen");
    }

    void without_a_printer_the_user_is_offered_a_pdf_file()
    {
        testsupport::RecordingMessages messages;
        messages.confirmAnswer = false;
        ui::QtPrintService printer(messages);
        QImage page(100, 50, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::white);

        printer.print(page, nullptr);

        QCOMPARE(messages.asked.size(), 1);
        QVERIFY(messages.asked.first().text.contains(QStringLiteral("لا توجد طابعة")));
        QVERIFY(messages.asked.first().text.contains(QStringLiteral("PDF")));
        QVERIFY(messages.shown.isEmpty());
    }
};

int main(int argc, char **argv)
{
    // A CUPS server that does not exist: no printer, whatever the machine has.
    qputenv("CUPS_SERVER", "/nonexistent/gpa-no-cups.sock");
    TestPrinting test;
    return testsupport::runTests(argc, argv, &test);
}
#include "tst_printing.moc"
