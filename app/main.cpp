// The program in four layers (the README's "How it is built"): core/,
// plain C++, computes; ui/ is the five windows and the seams they call
// (ui/platform.h); platform/ answers those seams with Qt and the print
// server; app/ starts the program, and here hands the platform's services
// to the Navigator, which owns the windows.

#include "app/navigator.h"
#include "app/startup.h"
#include "platform/messagebox.h"
#include "platform/urlopener.h"
#include "platform/loadedprintservice.h"
#include "ui/formwindow.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    // Windows' own font engine draws neither the condensed widths nor the
    // faces' own bold, and captions get cut; FreeType draws the bundled
    // faces as they look on Linux.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    QApplication application(argc, argv);
    app::prepareApplication(application);
    // Without the program's fonts the windows may be all empty boxes, with
    // nothing on screen to say why. A Windows program has no standard error:
    // there the user is told, once, over the first window.
#ifdef Q_OS_WIN
    const QString fontsMessage = app::missingFacesMessage();
#else
    const QString fonts = app::missingFacesReport();
    if (!fonts.isEmpty())
        std::fputs(fonts.toUtf8().constData(), stderr);
#endif
    // No display name: Qt would add it to every window's title on X.
    QApplication::setApplicationName(QStringLiteral("gpa-calculator"));
    QApplication::setDesktopFileName(QStringLiteral("gpa-calculator"));

    platform::QtMessageService messages;
    platform::LoadedPrintService printer(messages);
    platform::QtUrlOpener urls(messages);
    // The semester window's hidden cells come right after its first frame.
    ui::FormWindow::setBuildHiddenControlsLate(true);
    app::Navigator navigator(ui::Platform {messages, printer, urls});

    navigator.show(ui::Window::Semester);
#ifdef Q_OS_WIN
    if (!fontsMessage.isEmpty()) {
        QWidget *first = &navigator.window(ui::Window::Semester);
        QMetaObject::invokeMethod(
            first,
            [&messages, first, fontsMessage] {
                messages.inform(first, fontsMessage, QStringLiteral("حاسبة المعدل"),
                                ui::MessageIcon::Error);
            },
            Qt::QueuedConnection);
    }
#endif
    return application.exec();
}
