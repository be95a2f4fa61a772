#pragma once

#include "app/navigator.h"
#include "ui/platform.h"
#include "ui/widgets.h"

#include <QList>
#include <QObject>
#include <QImage>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;
class QComboBox;

namespace ui {
class Form2;
}

namespace testsupport {

struct RecordedMessage
{
    QString text;
    QString title;
    ui::MessageIcon icon = ui::MessageIcon::NoIcon;
    QWidget *parent = nullptr;
};

// Records every message instead of showing a box; onShow runs while the
// "box" is open, as a user would see the program at that moment.
class RecordingMessages : public ui::MessageService
{
public:
    void inform(QWidget *parent, const QString &text, const QString &title,
                ui::MessageIcon icon) override;
    bool confirm(QWidget *parent, const QString &text, const QString &title) override;

    QList<RecordedMessage> shown;
    QList<RecordedMessage> asked;
    bool confirmAnswer = false;
    std::function<void(const RecordedMessage &)> onShow;
};

class RecordingPrinter : public ui::PrintService
{
public:
    void print(const QImage &page, QWidget *owner) override;

    QList<QImage> pages;
    std::function<void()> onPrint;
};

class RecordingUrls : public ui::UrlOpener
{
public:
    void openUrl(QWidget *owner, const QUrl &url) override;

    QList<QUrl> opened;
};

// The five windows, in their designs' order (Form1 to Form5).
inline constexpr ui::Window kWindows[] = {ui::Window::MainMenu, ui::Window::Semester,
                                          ui::Window::Cumulative, ui::Window::PreviousPoints,
                                          ui::Window::Reference};
// The design's name of the window, "Form2", for data rows and messages.
inline QByteArray designName(ui::Window window)
{
    return "Form" + QByteArray::number(int(window));
}

// The whole program with its platform replaced by recorders.
class AppFixture
{
public:
    AppFixture();

    RecordingMessages messages;
    RecordingPrinter printer;
    RecordingUrls urls;
    app::Navigator navigator {ui::Platform {messages, printer, urls}};
    int quitCount = 0;

    // Starts as the program does: the semester window shown and active.
    void start();
    // The window, created on this first use if need be.
    QWidget *form(ui::Window window);
};

// Base of the window tests: each test function gets the whole program
// anew, with its platform recorded, and leaves nothing behind.
class WindowTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<AppFixture> m_app;

    // The window, created on this first use if need be.
    QWidget *form(ui::Window window) { return m_app->form(window); }
    // What each test starts from: by default, as the program starts.
    virtual void setUp() { m_app->start(); }

private slots:
    void init()
    {
        m_app = std::make_unique<AppFixture>();
        setUp();
    }
    void cleanup() { m_app.reset(); }
};

// The semester window's totals as an evaluation would leave them.
void showSemesterTotals(ui::Form2 &form, const QString &hours, const QString &points);

// Typing as a user does, one key event per character (Arabic included).
void typeText(QWidget *widget, const QString &text);
void pressEnter(QWidget *widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A pick from the combo box's drop-down list with the mouse.
void pickFromList(QComboBox *combo, int index);
// One wheel notch (down when notches is negative) with the pointer resting
// on the widget, no button held.
void turnWheel(QWidget *widget, int notches = -1);
// Clicks a button and lets queued events run.
void click(QWidget *button);

// Runs the test object with the offscreen platform (unless one is set),
// the application prepared as the program prepares it (right to left, Qt's
// Arabic texts, the Arabic face), and a watchdog that fails the run
// instead of hanging on an unexpected modal dialog.
int runTests(int argc, char **argv, QObject *testObject);

} // namespace testsupport

// A window by name in a test's data table.
Q_DECLARE_METATYPE(ui::Window)

#define GPA_TEST_MAIN(TestClass)                                                                   \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        TestClass tc;                                                                              \
        return testsupport::runTests(argc, argv, &tc);                                             \
    }
