/*
 * Stands in for the platform while tests drive the real windows: the recorders store what the
 * program asks for, and the input helpers send it keys, clicks and wheel turns. AppFixture hands
 * its recorders to the navigator, so a test acts on a window and then reads the recorders' lists.
 * runTests has to wrap it all, since it creates the QApplication that the windows need.
 */
#include "tests/support/recorders.h"

#include "app/startup.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>

namespace testsupport {

void RecordingMessages::inform(QWidget *parent, const QString &text, const QString &title,
                               ui::MessageIcon icon)
{
    // Stored before onShow runs, so the callback already finds this message counted in shown.
    shown.append({text, title, icon, parent});
    if (onShow)
        onShow(shown.last());
}

bool RecordingMessages::confirm(QWidget *parent, const QString &text, const QString &title)
{
    asked.append({text, title, ui::MessageIcon::NoIcon, parent});
    // The preset answer, false unless a test sets it beforehand.
    return confirmAnswer;
}

void RecordingPrinter::print(const QImage &page, QWidget *owner)
{
    Q_UNUSED(owner);
    pages.append(page);
    if (onPrint)
        onPrint();
}

void RecordingUrls::openUrl(QWidget *owner, const QUrl &url)
{
    Q_UNUSED(owner);
    opened.append(url);
}

AppFixture::AppFixture()
{
    // Quitting only raises the count, so the test goes on. The handler keeps this pointer, so the
    // fixture must stay at its address.
    navigator.setQuitHandler([this] { ++quitCount; });
}

void AppFixture::start()
{
    ui::Form2 &form2 = navigator.form2();
    navigator.showForm(form2);
    if (!QTest::qWaitForWindowActive(&form2))
        qWarning("the semester window did not become active");
}

QWidget *AppFixture::form(ui::Window window)
{
    return &navigator.window(window);
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        // Printable ASCII goes out as a real key; a character such as U+0663 has no Latin-1 form
        // and travels as the event's text with an unknown key.
        if (ch.unicode() < 0x80 && ch.isPrint())
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void pressEnter(QWidget *widget, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, Qt::Key_Return, modifiers);
}

void pickFromList(QComboBox *combo, int index)
{
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    if (!QTest::qWaitFor([view] { return view->isVisible(); }))
        qWarning("the drop-down list did not open");
    // Rows count from zero: index 3 is the fourth entry. Scrolling comes before visualRect, which
    // would otherwise give a point outside the viewport for a hidden row.
    const QModelIndex item = combo->model()->index(index, 0);
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(item).center());
    QTest::qWait(0);
}

void turnWheel(QWidget *widget, int notches)
{
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // As from the window system: only then does an unhandled turn travel
    // on to the widget's parents, as it does on a desktop.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::sendEvent(widget, &event);
    QCoreApplication::processEvents();
}

void showSemesterTotals(ui::Form2 &form, const QString &hours, const QString &points)
{
    form.Frame1->showTotals({hours.toStdString(), points.toStdString()});
}

void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

int runTests(int argc, char **argv, QObject *testObject)
{
    // Must precede the QApplication, which chooses its platform plugin on construction.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::prepareApplication(application);

    bool unexpectedDialog = false;
    QTimer watchdog;
    // A dialog is unexpected once it has stayed open a whole period: a
    // test that answers a dialog from a timer of its own may be later than
    // the watchdog's tick when the dialog took long to appear.
    QPointer<QWidget> seenOpen;
    QObject::connect(&watchdog, &QTimer::timeout, &application, [&unexpectedDialog, &seenOpen] {
        QWidget *modal = QApplication::activeModalWidget();
        // A dialog opened at 700 ms is noted at the 1000 ms tick and closed at 1500 ms. The
        // QPointer turns null when a dialog is destroyed, so a later one at the same address is
        // not mistaken for it.
        const bool stillOpen = modal && modal == seenOpen;
        seenOpen = modal;
        if (stillOpen) {
            unexpectedDialog = true;
            std::fprintf(stderr, "FAIL: unexpected modal dialog \"%s\" closed by the watchdog\n",
                         qPrintable(modal->windowTitle()));
            modal->close();
        }
    });
    watchdog.start(500);

    const int result = QTest::qExec(testObject, argc, argv);
    // Closing the dialog lets the tests finish, perhaps all passing, so the flag overrides their
    // result.
    return unexpectedDialog ? 1 : result;
}

} // namespace testsupport
