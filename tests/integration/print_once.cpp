// Prints one small page on the default printer through the print queue and
// says what became of it: for a test that needs a process of its own, one
// started from a terminal as a user may start the program.

#include "platform/printqueue.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QImage page(200, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    const platform::PrintOutcome outcome = platform::printOnDefaultPrinter(
        page, QStringLiteral("print_once"), QDeadlineTimer(5000));
    std::printf("outcome %d %s\n", int(outcome.kind), outcome.reason.toUtf8().constData());
    return 0;
}
