#include "tests/support/recorders.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"
#include "ui/formwindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using testsupport::AppFixture;

// No caption of any window is clipped: every label and button is large
// enough for its text in the program's font (run also at 200 % scale, and
// on small screens at 150 % and 300 %).
class TestLayout : public testsupport::WindowTest
{
    Q_OBJECT

private slots:
    void no_caption_is_clipped_data()
    {
        QTest::addColumn<int>("number");
        for (int n = 1; n <= 5; ++n)
            QTest::newRow(qPrintable(QStringLiteral("Form%1").arg(n))) << n;
    }

    void no_caption_is_clipped()
    {
        QFETCH(int, number);
        QWidget *window = form(number);
        m_app->navigator.showForm(*window);
        QStringList clipped;
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (label->text().trimmed().isEmpty() || label->objectName().startsWith("qt_")
                || label->isHidden())
                continue;
            const QRect room = label->contentsRect();
            bool fits;
            if (label->wordWrap()) {
                fits = label->heightForWidth(room.width()) <= room.height() + 1;
            } else {
                const QRect needed = label->fontMetrics().boundingRect(
                    room, int(label->alignment()), label->text());
                fits = needed.width() <= room.width() + 1;
            }
            if (!fits)
                clipped << label->objectName();
        }
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            const int needed = button->fontMetrics().horizontalAdvance(button->text());
            if (needed > button->width() - 4)
                clipped << button->objectName();
        }
        for (QGroupBox *frame : window->findChildren<QGroupBox *>()) {
            const int needed = frame->fontMetrics().horizontalAdvance(frame->title());
            if (needed > frame->width() - 8)
                clipped << frame->objectName();
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
    }

    void every_control_lies_inside_its_window_data() { no_caption_is_clipped_data(); }

    void every_control_lies_inside_its_window()
    {
        QFETCH(int, number);
        QWidget *window = form(number);
        for (QWidget *child : window->findChildren<QWidget *>()) {
            QWidget *parent = child->parentWidget();
            if (child->isWindow() || !parent || parent == window || child->objectName().isEmpty()
                || child->objectName().startsWith("qt_") || child->isHidden()
                || child == static_cast<ui::FormWindow *>(window)->client())
                continue;
            QVERIFY2(parent->rect().contains(child->geometry()),
                     qPrintable(child->objectName()));
        }
    }

    // Run also on small screens and at high scales: the window, frame
    // included, lies inside the screen's available area, and where the
    // design does not fit, all of it can be scrolled into view.
    void every_window_lies_inside_the_screen_data() { no_caption_is_clipped_data(); }

    void every_window_lies_inside_the_screen()
    {
        QFETCH(int, number);
        auto *window = static_cast<ui::FormWindow *>(form(number));
        m_app->navigator.showForm(*window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect available = window->screen()->availableGeometry();
        QVERIFY2(available.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        QScrollArea *scroller = window->scroller();
        const QSize clientSize = window->client()->size();
        if (!scroller) {
            QVERIFY(window->centralWidget() == window->client());
            return;
        }
        QVERIFY2(scroller->viewport()->width() < clientSize.width()
                     || scroller->viewport()->height() < clientSize.height(),
                 "scrolls although the design fits");
        // The scroll bars reach every part of the client, so every control.
        const QSize view = scroller->viewport()->size();
        QCOMPARE(scroller->horizontalScrollBar()->maximum(),
                 qMax(0, clientSize.width() - view.width()));
        QCOMPARE(scroller->verticalScrollBar()->maximum(),
                 qMax(0, clientSize.height() - view.height()));
    }
};

GPA_TEST_MAIN(TestLayout)
#include "tst_layout.moc"
