#include "tests/support/recorders.h"

#include "platform/messagebox.h"
#include "ui/latintext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTextLayout>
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
        // This has to be armed before inform() is called, or nothing would be left to close the
        // box. The lambda holds a reference to seen, which stays valid because the caller's
        // variable outlives the blocking call.
        QTimer::singleShot(0, [&seen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.text = box->text();
            seen.title = box->windowTitle();
            seen.icon = box->icon();
            seen.direction = box->layoutDirection();
            seen.buttons = box->buttons().size();
            // text() gives back the string as it was set, while the label holds what is put on the
            // screen. Labels without text, such as one that carries just an icon, are passed over.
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
        const QString text = QStringLiteral(
            "بسم الله الرحمن الرحيم\r\n\r\nE-mail :  a@b.example\r\n");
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

    // The address of the no-browser message, copied as a user copies it:
    // Ctrl+A and Ctrl+C from the box's button, Ctrl+C on a selection of
    // the address, the text's own context menu, and (where the platform
    // has one) the selection the mouse leaves for the middle button. Each
    // gives the program's own text, the address with no direction mark.
    void a_copy_gives_the_plain_text_data()
    {
        // clang-format off
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+A, Ctrl+C") << "keyboard";
        QTest::newRow("Ctrl+C alone") << "keyboard, nothing selected";
        QTest::newRow("selection, Ctrl+C") << "selection";
        QTest::newRow("context menu") << "menu";
        QTest::newRow("mouse selection") << "mouse";
        // clang-format on
    }

    void a_copy_gives_the_plain_text()
    {
        QFETCH(QString, way);
        if (way == QLatin1String("mouse") && !QGuiApplication::clipboard()->supportsSelection())
            QSKIP("this platform has no selection for the middle button");
        const QString address = QStringLiteral(
            "http://records.university.example/&Student-system/dsa1.asp");
        const QString text = QStringLiteral(
                                 "انسخ العنوان التالي من هذه الرسالة وافتحه في متصفح:\r\n")
            + ui::markLeftToRight(address);
        QGuiApplication::clipboard()->clear();
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
        QString copied;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            auto *shown = box->findChild<QLabel *>(QStringLiteral("gpa_msgbox_display"));
            // The address's whole line, as a triple click or a drag over it
            // selects it, its marks included.
            const qsizetype start = shown->text().lastIndexOf(QLatin1Char('\n')) + 1;
            const qsizetype end = shown->text().size();
            if (way.startsWith(QLatin1String("keyboard"))) {
                QWidget *focused = QApplication::focusWidget();
                if (way == QLatin1String("keyboard"))
                    QTest::keyClick(focused ? focused : box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(focused ? focused : box, Qt::Key_C, Qt::ControlModifier);
                copied = QGuiApplication::clipboard()->text();
            } else if (way == QLatin1String("selection")) {
                shown->setSelection(int(start), int(end - start));
                QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
                copied = QGuiApplication::clipboard()->text();
            } else if (way == QLatin1String("menu")) {
                shown->setSelection(int(start), int(end - start));
                QContextMenuEvent open(QContextMenuEvent::Mouse, shown->rect().center(),
                                       shown->mapToGlobal(shown->rect().center()));
                QApplication::sendEvent(shown, &open);
                if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                    if (!menu->actions().isEmpty())
                        menu->actions().first()->trigger();
                    menu->close();
                }
                copied = QGuiApplication::clipboard()->text();
            } else {
                shown->setSelection(int(start), int(end - start));
                QTest::mouseRelease(shown, Qt::LeftButton, {}, shown->rect().center());
                copied = QGuiApplication::clipboard()->text(QClipboard::Selection);
            }
            box->button(QMessageBox::Ok)->click();
        });
        platform::QtMessageService messages;
        messages.inform(nullptr, text, QStringLiteral("فتح موقع الجامعة"), ui::MessageIcon::Error);
        if (way.startsWith(QLatin1String("keyboard")))
            QCOMPARE(copied,
                     QString(text)
                         .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                         .remove(QChar(0x200E))
                         .remove(QChar(0x2066))
                         .remove(QChar(0x2069)));
        else
            QCOMPARE(copied, address);
    }

    // An address never ends a line at its hyphen, whatever the width
    // there is: "&Student-" at a line's end reads as a word cut off.
    void an_address_never_breaks_at_its_hyphen()
    {
        const QString address = QStringLiteral(
            "http://records.university.example/&Student-system/dsa1.asp");
        const QString shown = platform::displayText(ui::markLeftToRight(address));
        const QFont font = QApplication::font();
        const int whole = QFontMetrics(font).horizontalAdvance(shown);
        for (int width = whole; width > 40; width -= 3) {
            QTextLayout layout(shown, font);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                QString words = shown.mid(line.textStart(), line.textLength()).trimmed();
                words.removeIf([](QChar ch) { return ch.category() == QChar::Other_Format; });
                QVERIFY2(!words.endsWith(QLatin1Char('-')),
                         qPrintable(QStringLiteral("%1 at %2 pixels").arg(words).arg(width)));
            }
            layout.endLayout();
        }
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
        // clang-format off
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("expected");
        QTest::newRow("error") << int(ui::MessageIcon::Error) << int(QMessageBox::Critical);
        QTest::newRow("information") << int(ui::MessageIcon::Information)
                                     << int(QMessageBox::Information);
        QTest::newRow("none") << int(ui::MessageIcon::NoIcon) << int(QMessageBox::NoIcon);
        // clang-format on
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
