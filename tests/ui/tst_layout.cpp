#include "tests/support/recorders.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using testsupport::AppFixture;

// No caption of any window is clipped: every label and button is large
// enough for its text in the program's font (run also at 200 % scale).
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
                || child->objectName().startsWith("qt_") || child->isHidden())
                continue;
            QVERIFY2(parent->rect().contains(child->geometry()),
                     qPrintable(child->objectName()));
        }
    }
};

GPA_TEST_MAIN(TestLayout)
#include "tst_layout.moc"
