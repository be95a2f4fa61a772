/*
 * Drives the main menu window through its own buttons and logo and checks what the user gets:
 * message boxes, focus order and images. Message boxes land in the recorder m_app->messages, where
 * the tests read their text, title, icon and parent. The label as1 is the state that links the
 * controls: closing the dedication box of Command1 turns it from "0" to "1", and a click on
 * Picture1 then shows the list of names instead of the notice that it was not reached. Long texts
 * are checked line by line against shape lists, in which a placeholder stands for lines whose
 * words are not repeated here.
 */
#include "tests/support/recorders.h"

#include "ui/content.h"
#include "ui/design.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"

#include <QCalendar>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using testsupport::click;
using ui::MessageIcon;

// Makes the enum a Qt metatype, so that it can be a column's type in addColumn and be read back by
// QFETCH.
Q_DECLARE_METATYPE(ui::MessageIcon)

namespace {

// The message texts break their lines with this pair. Splitting at it keeps empty parts, so an
// empty line and a closing break each appear as an empty entry.
const QString kCrLf = QStringLiteral("\r\n");
const QString kAboutTitle = QStringLiteral("معلومات حول البرنامج");
const QString kDedicationTitle = QStringLiteral("اهداء");
const QString kNotReachedTitle = QStringLiteral("لم يتم الوصول للأهداء");
const QString kListTitle = QStringLiteral("أهداء خاص لهؤولاء الاشخاص");
const QString kNotReachedText = QStringLiteral(
    "وراء هذا الشعار يوجد اهداء لعدة اشخاص\r\n"
    "لن تظهر لك الاسماء حتى تضغط على زر (اهداء) في القائمة الرئيسية");

// Stands for a line whose words are the program's own content: any
// non-empty line.
const QString kContentLine = QStringLiteral("<content>");

// The About text as the user reads it, one entry a line; lines 13 and 14
// share a line, and the final entry is what follows the closing line break.
const QStringList kAboutShape = {
    QStringLiteral("بسم الله الرحمن الرحيم"),
    QString(),
    kContentLine,
    kContentLine,
    QString(),
    kContentLine,
    QStringLiteral("الفصلي والتراكمي وتوضيح رموز الدرجات الاكاديمية."),
    QStringLiteral("تم الانتهاء من برمجة هذا البرنامج :"),
    kContentLine,
    QString(),
    QStringLiteral("برمجة:"),
    kContentLine,
    kContentLine,
    kContentLine,
    kContentLine,
    QString(),
    QStringLiteral("E-mail :  ") + ui::content::authorEmail(),
    QString(),
    QStringLiteral("الأصدار الثاني رقم 2.07"),
    QStringLiteral("والحمدلله والشكر لله على اتمامها"),
    QString(),
    QStringLiteral(" البرنامج للجميع وقيمته دعوة بالهداية لك و للمبرمج"),
    kContentLine,
    QStringLiteral("آمين"),
    QStringLiteral("جزاك وجزانا الله كل خير لطاعته وابتغاء مرضاته"),
    QString(),
};
// Zero-based indexes into the About lines: 3 is the second content line after the opening, 8 the
// line below the completion heading. A line added or removed above them in kAboutShape moves both.
constexpr int kAboutAcknowledgementEnd = 3;
constexpr int kAboutDateLine = 8;

// Entries other than the placeholder are compared exactly, so the spaces that end two of them
// count. kContentLine must stay defined above the lists, since objects in one source file are
// initialised in order of definition.
const QStringList kDedicationShape = {
    QStringLiteral("هذا المجهود الصغير والمتواضع هدية صغيرة ومتواضعه"),
    QStringLiteral("اهديها لكل شخص "),
    QStringLiteral("علمني الأخلاق والأمانة والاعتزاز بديني "),
    kContentLine,
    QStringLiteral("حتى ترى اسماء هؤلاء الاشخاص المحترمين"),
};

// The line counts are compared first, so the loop can index both lists. A failed check returns
// from this helper alone: the calling test is marked as failed but goes on.
void compareShape(const QString &text, const QStringList &shape)
{
    const QStringList lines = text.split(kCrLf);
    QCOMPARE(lines.size(), shape.size());
    for (qsizetype i = 0; i < shape.size(); ++i) {
        // Splitting at the pair leaves a lone carriage return or line feed inside a line; this
        // finds it. Messages count lines from 1.
        QVERIFY2(!lines[i].contains(QLatin1Char('\r')) && !lines[i].contains(QLatin1Char('\n')),
                 qPrintable(QStringLiteral("stray line break in line %1").arg(i + 1)));
        if (shape[i] == kContentLine)
            QVERIFY2(!lines[i].trimmed().isEmpty(),
                     qPrintable(QStringLiteral("line %1 is empty").arg(i + 1)));
        else
            QCOMPARE(lines[i], shape[i]);
    }
}

// With no position given, mouseClick presses and releases at the middle of the picture.
void clickLogo(ui::Form1 &form1)
{
    QTest::mouseClick(form1.Picture1, Qt::LeftButton);
}

} // namespace

// Each test starts on the main menu, reached from the semester window as a
// user reaches it.
class TestForm1 : public testsupport::WindowTest
{
    Q_OBJECT

private:
    // Set again by setUp for each test. It must not be used once the window has been closed and
    // its deferred delete has run.
    ui::Form1 *m_form = nullptr;

    // Waiting until the window is active matters for the keyboard test:
    // QApplication::focusWidget() is null while no window of the program has the focus.
    void setUp() override
    {
        m_app->start();
        click(m_app->navigator.form2().Command4);
        m_form = &m_app->navigator.form1();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

private slots:
    void each_message_has_its_title_and_icon_data();
    void each_message_has_its_title_and_icon();
    void about_text_keeps_its_lines_and_empty_lines();
    void about_completion_date_is_the_same_day_in_both_calendars();
    void dedication_text_has_five_lines_and_no_closing_break();
    void dedication_list_has_21_titled_lines_each_ended();
    void logo_shows_the_list_only_after_the_dedication_box_is_closed();
    void dedication_clicked_twice_keeps_the_flag_set();
    void flag_label_keeps_its_design_box();
    void flag_survives_leaving_and_coming_back_to_the_main_menu();
    void closed_main_menu_comes_back_with_the_flag_cleared();
    void focus_starts_on_the_first_button_and_tabs_in_design_order();
    void logo_and_window_icon_come_from_the_program_itself();
};

// The expected texts of three rows come from ui::content itself, so these rows check which text,
// title and icon a control brings up; the wording is checked by the shape tests below.
void TestForm1::each_message_has_its_title_and_icon_data()
{
    QTest::addColumn<bool>("seenDedication");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("title");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<QString>("text");

    QTest::newRow("about") << false << "co5" << kAboutTitle << MessageIcon::Information
                           << ui::content::aboutText();
    QTest::newRow("dedication") << false << "Command1" << kDedicationTitle
                                << MessageIcon::Information << ui::content::dedicationText();
    QTest::newRow("logo before the dedication")
        << false << "Picture1" << kNotReachedTitle << MessageIcon::Information << kNotReachedText;
    QTest::newRow("logo after the dedication")
        << true << "Picture1" << kListTitle << MessageIcon::NoIcon
        << ui::content::dedicationListText();
}

void TestForm1::each_message_has_its_title_and_icon()
{
    QFETCH(bool, seenDedication);
    QFETCH(QString, control);
    QFETCH(QString, title);
    QFETCH(MessageIcon, icon);
    QFETCH(QString, text);

    ui::Form1 &form1 = *m_form;
    if (seenDedication)
        click(form1.Command1);
    // Drops the dedication message that setting the flag recorded, so the count of 1 below belongs
    // to the click under test.
    m_app->messages.shown.clear();

    auto *widget = form1.findChild<QWidget *>(control);
    QVERIFY(widget);
    // A mouse event works for the buttons and for the picture alike, so one test serves all four
    // rows.
    QTest::mouseClick(widget, Qt::LeftButton);

    QCOMPARE(m_app->messages.shown.size(), 1);
    const testsupport::RecordedMessage &message = m_app->messages.shown.first();
    QCOMPARE(message.title, title);
    QCOMPARE(message.icon, icon);
    QCOMPARE(message.text, text);
    QCOMPARE(message.parent, &form1);
}

void TestForm1::about_text_keeps_its_lines_and_empty_lines()
{
    ui::Form1 &form1 = *m_form;
    click(form1.co5);
    // The second click shows that building the text again gives the same text, with nothing added
    // to the first.
    click(form1.co5);

    QCOMPARE(m_app->messages.shown.size(), 2);
    const QString text = m_app->messages.shown.first().text;
    QCOMPARE(m_app->messages.shown.last().text, text);
    compareShape(text, kAboutShape);

    const QStringList lines = text.split(kCrLf);
    QVERIFY(lines[kAboutAcknowledgementEnd].endsWith(QLatin1Char('.')));
    const QString email = ui::content::authorEmail();
    QVERIFY(email.contains(QLatin1Char('@')));
    QVERIFY(!email.contains(QLatin1Char(' ')));
}

// A sighted (Umm al-Qura) date may lead the tabular Islamic calendar by a
// day; anything further off, or a weekday that is not the Gregorian day's,
// is a wrong date.
void TestForm1::about_completion_date_is_the_same_day_in_both_calendars()
{
    const QString line = ui::content::aboutText().split(kCrLf)[kAboutDateLine];
    // Group 1 is the weekday, groups 2 to 4 the Hijri year, month and day, groups 5 to 7 the
    // Gregorian ones. The word before the weekday and the space before each era mark may be
    // absent.
    static const QRegularExpression form(QStringLiteral(
        "^(?:يوم )?(\\S+) (\\d{4})/(\\d{1,2})/(\\d{1,2}) ?هـ الموافق (\\d{4})/(\\d{1,2})/(\\d{1,2}) ?مـ$"));
    const QRegularExpressionMatch match = form.match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line));

    const QDate gregorian(match.captured(5).toInt(), match.captured(6).toInt(),
                          match.captured(7).toInt());
    QVERIFY(gregorian.isValid());
    // Starts on Monday because QDate::dayOfWeek() gives 1 for Monday and 7 for Sunday: Sunday
    // reads index 6, the last entry.
    const QStringList weekdays = {
        QStringLiteral("الاثنين"), QStringLiteral("الثلاثاء"), QStringLiteral("الأربعاء"),
        QStringLiteral("الخميس"),  QStringLiteral("الجمعة"),   QStringLiteral("السبت"),
        QStringLiteral("الأحد"),
    };
    QCOMPARE(match.captured(1), weekdays[gregorian.dayOfWeek() - 1]);

    const QCalendar hijri(QCalendar::System::IslamicCivil);
    // A QDate names a day independently of the calendar that built it, so daysTo can count between
    // the two: -1, 0 and 1 pass, 2 fails.
    const QDate tabular = hijri.dateFromParts(match.captured(2).toInt(), match.captured(3).toInt(),
                                              match.captured(4).toInt());
    QVERIFY(tabular.isValid());
    QVERIFY2(qAbs(tabular.daysTo(gregorian)) <= 1,
             qPrintable(QStringLiteral("%1 days apart").arg(tabular.daysTo(gregorian))));
}

void TestForm1::dedication_text_has_five_lines_and_no_closing_break()
{
    ui::Form1 &form1 = *m_form;
    click(form1.Command1);

    QCOMPARE(m_app->messages.shown.size(), 1);
    const QString text = m_app->messages.shown.first().text;
    // A closing break would also add a sixth, empty entry to the five of the shape; this check
    // names the cause directly.
    QVERIFY(!text.endsWith(kCrLf));
    compareShape(text, kDedicationShape);
}

void TestForm1::dedication_list_has_21_titled_lines_each_ended()
{
    ui::Form1 &form1 = *m_form;
    // The dedication must be shown first, or the logo brings up the other notice. The list is
    // therefore the second message.
    click(form1.Command1);
    clickLogo(form1);

    QCOMPARE(m_app->messages.shown.size(), 2);
    const QString text = m_app->messages.shown.last().text;
    QVERIFY(text.endsWith(kCrLf));
    QStringList lines = text.split(kCrLf);
    // The break that ends the last line leaves one empty entry after it. Taking it off leaves the
    // 21 names to count.
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.size(), 21);
    // A title abbreviation (أ.د. / د. / أ. / م.) and then a name.
    static const QRegularExpression titled(QStringLiteral("^\\S+\\. \\S.*\\S$"));
    // The pattern lets a title contain dots of its own and wants exactly one space before the
    // name's first character, which is no space. The name needs at least two characters and can't
    // end in a space.
    for (const QString &line : lines)
        QVERIFY2(titled.match(line).hasMatch(), qPrintable(line));
}

void TestForm1::logo_shows_the_list_only_after_the_dedication_box_is_closed()
{
    ui::Form1 &form1 = *m_form;
    QCOMPARE(form1.as1->text(), QStringLiteral("0"));

    clickLogo(form1);
    QCOMPARE(m_app->messages.shown.last().title, kNotReachedTitle);
    QCOMPARE(form1.as1->text(), QStringLiteral("0"));

    QString flagWhileOpen;
    // The recorder calls this while the message is being shown, so it reads the flag as it stands
    // before the box is closed: still "0". Once click returns the flag is "1".
    m_app->messages.onShow = [&](const testsupport::RecordedMessage &) {
        flagWhileOpen = form1.as1->text();
    };
    click(form1.Command1);
    // The callback refers to a local variable, so it is removed before later messages, or the end
    // of the test, can meet it.
    m_app->messages.onShow = nullptr;
    QCOMPARE(flagWhileOpen, QStringLiteral("0"));
    QCOMPARE(form1.as1->text(), QStringLiteral("1"));

    clickLogo(form1);
    QCOMPARE(m_app->messages.shown.last().title, kListTitle);
    QCOMPARE(m_app->messages.shown.last().icon, MessageIcon::NoIcon);
    QVERIFY(form1.as1->isHidden());
}

// The flag is never shown: nothing about its text may grow its box.
void TestForm1::flag_label_keeps_its_design_box()
{
    QVERIFY(m_form->as1->isHidden());
    QCOMPARE(m_form->as1->geometry(), ui::twipRect(2280, 2640, 15, 15));
    // This click changes the label's text from "0" to "1"; the box must be the same on both sides
    // of it.
    click(m_form->Command1);
    QCOMPARE(m_form->as1->geometry(), ui::twipRect(2280, 2640, 15, 15));
}

void TestForm1::dedication_clicked_twice_keeps_the_flag_set()
{
    ui::Form1 &form1 = *m_form;
    click(form1.Command1);
    click(form1.Command1);

    QCOMPARE(m_app->messages.shown.size(), 2);
    QCOMPARE(m_app->messages.shown[1].text, m_app->messages.shown[0].text);
    // The flag is set, not counted or toggled: after two clicks it is "1", not "2" or "0".
    QCOMPARE(form1.as1->text(), QStringLiteral("1"));
}

void TestForm1::flag_survives_leaving_and_coming_back_to_the_main_menu()
{
    ui::Form1 &form1 = *m_form;
    click(form1.Command1);

    click(form1.co1);
    QVERIFY(form1.isHidden());
    click(m_app->navigator.form2().Command4);
    // Comparing addresses shows that the window was hidden and shown again, not rebuilt, which is
    // why the flag is still there.
    QCOMPARE(&m_app->navigator.form1(), &form1);
    QVERIFY(form1.isVisible());

    QCOMPARE(form1.as1->text(), QStringLiteral("1"));
    clickLogo(form1);
    QCOMPARE(m_app->messages.shown.last().title, kListTitle);
}

void TestForm1::closed_main_menu_comes_back_with_the_flag_cleared()
{
    ui::Form1 &form1 = *m_form;
    click(form1.Command1);
    QCOMPARE(form1.as1->text(), QStringLiteral("1"));

    form1.close();
    // close() leaves the window's deletion queued. Sending the queued deletes now ends the window
    // before exists() is asked, without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_app->navigator.exists(ui::Window::MainMenu));

    click(m_app->navigator.form2().Command4);
    // A new reference is needed: form1 and m_form name the window that is gone. The new one starts
    // with the flag at "0".
    ui::Form1 &again = m_app->navigator.form1();
    QVERIFY(again.isVisible());
    QCOMPARE(again.as1->text(), QStringLiteral("0"));
    clickLogo(again);
    QCOMPARE(m_app->messages.shown.last().title, kNotReachedTitle);
}

void TestForm1::focus_starts_on_the_first_button_and_tabs_in_design_order()
{
    ui::Form1 &form1 = *m_form;
    QCOMPARE(form1.focusWidget(), form1.co1);

    // Starts with co2 because co1 already has the focus, and ends with co1 to show that the eighth
    // Tab closes the circle with no other stop in between.
    const QList<QWidget *> order = {form1.co2, form1.co3,      form1.co4,      form1.co5,
                                    form1.co6, form1.Picture1, form1.Command1, form1.co1};
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(form1.focusWidget(), next);
    }
}

// The images are built into the program: a resource left unregistered
// would leave the logo blank and the windows without their icon.
void TestForm1::logo_and_window_icon_come_from_the_program_itself()
{
    ui::Form1 &form1 = *m_form;
    QVERIFY(!form1.Picture1->pixmap().isNull());
#ifndef Q_OS_WIN
    // Asking for a pixmap makes the icon load its image, so a missing resource shows as a null
    // pixmap. The check is left out of Windows builds.
    QVERIFY(!form1.windowIcon().pixmap(32).isNull());
#endif
}

GPA_TEST_MAIN(TestForm1)
#include "tst_form1.moc"
