#include "tests/support/recorders.h"

#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The real message box, answered as a user would: what it says, how it
// reads, and its one button.
class TestMessageBox : public QObject
{
    Q_OBJECT

private:
    struct Seen
    {
        QString text;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        int buttons = 0;
        QString shown;
        Qt::Alignment alignment;
    };

    // Answers the next modal box with its OK button, noting what it showed.
    static void answerNextBox(Seen &seen)
    {
        QTimer::singleShot(0, [&seen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.text = box->text();
            seen.title = box->windowTitle();
            seen.icon = box->icon();
            seen.direction = box->layoutDirection();
            seen.buttons = box->buttons().size();
            for (QLabel *label : box->findChildren<QLabel *>()) {
                if (label->isVisibleTo(box) && !label->text().isEmpty()) {
                    seen.shown = label->text();
                    seen.alignment = label->alignment();
                }
            }
            box->button(QMessageBox::Ok)->click();
        });
    }

private slots:
    void the_box_keeps_the_text_and_reads_every_line_right_to_left()
    {
        const QString text = QStringLiteral("بسم الله الرحمن الرحيم\r\n\r\nE-mail :  a@b.example\r\n");
        platform::QtMessageService messages;
        Seen seen;
        answerNextBox(seen);
        messages.inform(nullptr, text, QStringLiteral("ملاحظة"), ui::MessageIcon::Information);

        QCOMPARE(seen.text, text);
        QCOMPARE(seen.title, QStringLiteral("ملاحظة"));
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(seen.direction, Qt::RightToLeft);
        QCOMPARE(seen.buttons, 1);
        // Shown: one line each, each starting with a right-to-left mark, so
        // that the Latin line reads right to left too; no closing empty line.
        const QStringList lines = seen.shown.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        for (const QString &line : lines)
            QVERIFY(line.startsWith(QChar(0x200F)));
        QVERIFY(!seen.shown.contains(QLatin1Char('\r')));
        QVERIFY(seen.alignment & Qt::AlignRight);
        QVERIFY(seen.alignment & Qt::AlignAbsolute);
    }

    // The no-printer question offers a way out: Enter takes it.
    void enter_answers_a_question_yes()
    {
        platform::QtMessageService messages;
        QString defaultCaption;
        QTimer::singleShot(0, [&defaultCaption] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (box->defaultButton())
                defaultCaption = box->defaultButton()->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QVERIFY(messages.confirm(nullptr, QStringLiteral("سؤال"), QStringLiteral("عنوان")));
        QCOMPARE(defaultCaption, QStringLiteral("نعم"));
    }

    void icons_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("expected");
        QTest::newRow("error") << int(ui::MessageIcon::Error) << int(QMessageBox::Critical);
        QTest::newRow("information") << int(ui::MessageIcon::Information)
                                     << int(QMessageBox::Information);
        QTest::newRow("none") << int(ui::MessageIcon::NoIcon) << int(QMessageBox::NoIcon);
    }

    void icons()
    {
        QFETCH(int, icon);
        QFETCH(int, expected);
        platform::QtMessageService messages;
        Seen seen;
        answerNextBox(seen);
        messages.inform(nullptr, QStringLiteral("نص"), QStringLiteral("عنوان"),
                        ui::MessageIcon(icon));
        QCOMPARE(int(seen.icon), expected);
    }
};

GPA_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
