// The cumulative window's link through the real desktop: QDesktopServices
// hands the address to xdg-open, which finds the default handler of the
// address's scheme as the freedesktop specifications say, in a private
// home: mimeapps.list in $XDG_CONFIG_HOME names a .desktop file in
// $XDG_DATA_HOME/applications, whose Exec line is a recording "browser".
// Only a desktop platform plugin opens addresses (the offscreen one does
// not), so ctest runs this test on xcb under xvfb-run.

#include "tests/support/recorders.h"

#include "buildconfig.h"
#include "ui/form3.h"
#include "platform/urlopener.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Appends one record per run: its arguments, each ended by a NUL, and a
// closing line break. Written to a side file and renamed into place, so
// that a reader never sees half a record.
const char kRecorder[] = R"(#!/bin/sh
log="$(dirname "$0")/$1"
shift
{ [ -f "$log" ] && cat "$log"; printf '%s\0' "$@"; printf '\n'; } >"$log.part.$$"
mv "$log.part.$$" "$log"
)";

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(contents) == contents.size();
}

// Each run of the recorder: the list of its arguments.
QList<QStringList> readRuns(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> runs;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        QStringList arguments;
        QList<QByteArray> parts = line.split('\0');
        parts.removeLast(); // after the last NUL
        for (const QByteArray &part : parts)
            arguments << QString::fromUtf8(part);
        runs << arguments;
    }
    return runs;
}

// The cumulative window of a whole program whose messages are recorded
// and whose link opens through the desktop, shown.
struct LinkClick
{
    testsupport::RecordingMessages messages;
    testsupport::RecordingPrinter printer;
    platform::QtUrlOpener urls {messages};
    app::Navigator navigator {ui::Platform {messages, printer, urls}};
    ui::Form3 &form3 = navigator.form3();

    LinkClick()
    {
        navigator.setQuitHandler([] {});
        navigator.showForm(form3);
    }
};

} // namespace

class TestBrowser : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    QString m_handlerLog;
    QString m_fallbackLog;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
            QSKIP("xdg-open is missing (Debian package xdg-utils): the desktop cannot open "
                  "web addresses here");
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            QSKIP(qPrintable(QStringLiteral("the %1 platform plugin cannot open web addresses: "
                                            "run with QT_QPA_PLATFORM=xcb under xvfb-run")
                                 .arg(platform)));
        QVERIFY(m_home.isValid());
        QDir home(m_home.path());
        for (const char *sub : {"config", "data/applications", "config-dirs", "data-dirs"})
            QVERIFY(home.mkpath(QString::fromLatin1(sub)));

        const QString recorder = home.filePath(QStringLiteral("recorder.sh"));
        QVERIFY(writeFile(recorder, kRecorder));
        QVERIFY(QFile::setPermissions(recorder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          | QFile::ReadGroup | QFile::ExeGroup));
        m_handlerLog = home.filePath(QStringLiteral("handler.log"));
        m_fallbackLog = home.filePath(QStringLiteral("fallback.log"));

        QVERIFY(writeFile(home.filePath(QStringLiteral("data/applications/gpa-recorder.desktop")),
                          "[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Recording browser\n"
                          "Exec="
                              + recorder.toUtf8()
                              + " handler.log %u\n"
                                "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n"
                                "NoDisplay=true\n"));
        QVERIFY(writeFile(home.filePath(QStringLiteral("config/mimeapps.list")),
                          "[Default Applications]\n"
                          "x-scheme-handler/http=gpa-recorder.desktop\n"
                          "x-scheme-handler/https=gpa-recorder.desktop\n"));

        // Only this home counts: no system handlers, no desktop
        // environment's own tool (X-Generic is xdg-open's plain path).
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", home.filePath(QStringLiteral("config-dirs")).toUtf8());
        qputenv("XDG_DATA_DIRS", home.filePath(QStringLiteral("data-dirs")).toUtf8());
        qputenv("XDG_CURRENT_DESKTOP", "X-Generic");
        for (const char *name : {"DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                                 "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG",
                                 "XDG_MENU_PREFIX", "DEFAULT_BROWSER"})
            qunsetenv(name);
        // xdg-open asks for the scheme's handler only when it believes a
        // display is there; it never connects to it.
        if (qEnvironmentVariableIsEmpty("DISPLAY")
            && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("DISPLAY", ":0");
        // What xdg-open runs when it finds no handler: recorded apart, so a
        // failure tells which way the address went.
        qputenv("BROWSER", (recorder + QStringLiteral(" fallback.log %s")).toUtf8());
    }

    void the_link_opens_the_records_page_in_the_default_browser_unchanged()
    {
        LinkClick link;
        QVERIFY(QTest::qWaitForWindowExposed(&link.form3));
        testsupport::click(link.form3.Label3);

        // The browser starts detached; give it time, then a little more to
        // see that it is started only once.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_handlerLog) || QFile::exists(m_fallbackLog),
                                 15000);
        QTest::qWait(1000);
        QVERIFY2(!QFile::exists(m_fallbackLog),
                 "xdg-open did not follow the x-scheme-handler/http default and fell back "
                 "to $BROWSER");
        const QList<QStringList> runs = readRuns(m_handlerLog);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first(), QStringList {QString::fromUtf8(GPA_STUDENT_RECORDS_URL)});
        QVERIFY(link.messages.shown.isEmpty());
    }

    // No browser: no handler for the address, and what xdg-open falls back
    // on fails at once. The user is told, with the address to copy.
    void without_a_browser_the_user_is_told_with_the_address()
    {
        const QStringList handlers = {
            m_home.filePath(QStringLiteral("config/mimeapps.list")),
            m_home.filePath(QStringLiteral("data/applications/gpa-recorder.desktop"))};
        for (const QString &file : handlers)
            QVERIFY(QFile::rename(file, file + QStringLiteral(".off")));
        const QByteArray browser = qgetenv("BROWSER");
        qputenv("BROWSER", "/bin/false");
        const auto restore = qScopeGuard([&handlers, &browser] {
            for (const QString &file : handlers)
                QFile::rename(file + QStringLiteral(".off"), file);
            qputenv("BROWSER", browser);
        });
        LinkClick link;
        QVERIFY(QTest::qWaitForWindowExposed(&link.form3));
        testsupport::click(link.form3.Label3);
        QTRY_COMPARE_WITH_TIMEOUT(link.messages.shown.size(), 1, 10000);
        const testsupport::RecordedMessage &message = link.messages.shown.first();
        QCOMPARE(message.icon, ui::MessageIcon::Error);
        QCOMPARE(message.parent, &link.form3);
        QVERIFY2(message.text.startsWith(QStringLiteral("تعذر فتح صفحة الجامعة")),
                 qPrintable(message.text));
        QVERIFY2(message.text.contains(QString::fromUtf8(GPA_STUDENT_RECORDS_URL)),
                 qPrintable(message.text));
    }
};

GPA_TEST_MAIN(TestBrowser)
#include "tst_browser.moc"
