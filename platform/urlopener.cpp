#include "platform/urlopener.h"

#include "ui/latintext.h"

#include <QDesktopServices>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>

#if defined(Q_OS_LINUX)
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;
#endif

namespace platform {

namespace {

const QString kTitle = QStringLiteral("فتح موقع الجامعة");
// Followed by the address.
const QString kNotOpened = QStringLiteral(
    "تعذر فتح صفحة الجامعة: لا يوجد على هذا الجهاز متصفح يفتحها.\r\n"
    "انسخ العنوان التالي من هذه الرسالة وافتحه في متصفح:\r\n");

#if defined(Q_OS_LINUX)
// How long a failing browser has to say so: xdg-open and a browser that
// cannot start end at once, while a browser that started may stay in the
// foreground until it is closed.
constexpr int kFailureWithinMs = 5000;
constexpr int kLookMs = 100;

// Watches a started xdg-open: a failure within the first seconds is
// reported; afterwards the process is only reaped when it ends, never
// waited for and never ended by the program.
void watch(QObject *context, pid_t pid, int waitedMs, const std::function<void()> &failed)
{
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
        if (waitedMs <= kFailureWithinMs && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
            failed();
        return;
    }
    if (done < 0)
        return;
    const int pause = waitedMs < kFailureWithinMs ? kLookMs : 1000;
    QTimer::singleShot(pause, context, [context, pid, waitedMs, pause, failed] {
        watch(context, pid, waitedMs + pause, failed);
    });
}
#endif

} // namespace

QtUrlOpener::QtUrlOpener(ui::MessageService &messages)
    : m_messages(messages)
    , m_context(std::make_unique<QObject>())
{
}

QtUrlOpener::~QtUrlOpener() = default;

void QtUrlOpener::tellNotOpened(QWidget *owner, const QUrl &url)
{
    m_messages.inform(owner, kNotOpened + ui::markLeftToRight(url.toString()), kTitle,
                      ui::MessageIcon::Error);
}

void QtUrlOpener::openUrl(QWidget *owner, const QUrl &url)
{
#if defined(Q_OS_LINUX)
    // Qt hands the address to xdg-open too, but does not look at how it
    // ended: a desktop with no browser says nothing but a line on stderr.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) {
        const QByteArray program = QFile::encodeName(opener);
        const QByteArray address = url.toEncoded();
        char *arguments[] = {const_cast<char *>("xdg-open"),
                             const_cast<char *>(address.constData()), nullptr};
        pid_t pid = 0;
        if (::posix_spawn(&pid, program.constData(), nullptr, nullptr, arguments, environ) == 0) {
            const QPointer<QWidget> guardedOwner(owner);
            watch(m_context.get(), pid, 0,
                  [this, guardedOwner, url] { tellNotOpened(guardedOwner.data(), url); });
            return;
        }
    }
#endif
    if (!QDesktopServices::openUrl(url))
        tellNotOpened(owner, url);
}

} // namespace platform
