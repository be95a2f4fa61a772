// The toolkit's floor: the least a Qt Widgets program does to put a window
// on the screen. One window, one label; it quits after its first paint. The
// bench passes --stay so that it is ended from outside exactly like the
// calculator, which never quits by itself.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <cstring>

namespace {

class QuitAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After this paint returns, the window is flushed to the screen.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    bool stay = false;
    for (int i = 1; i < argc; ++i)
        stay = stay || std::strcmp(argv[i], "--stay") == 0;

    QLabel label(QStringLiteral("Qt"));
    label.resize(200, 100);
    QuitAfterFirstPaint quitter;
    if (!stay)
        label.installEventFilter(&quitter);
    label.show();
    return application.exec();
}
