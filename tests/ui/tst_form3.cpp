/*
 * Drives the cumulative GPA window through its own widgets and checks what it computes, what it
 * refuses and where the caret goes. Qt Test runs the private slots as tests, and a slot whose name
 * ends in _data supplies the rows for the slot of the same base name. The windows are reached
 * through the navigator in m_app, while message boxes and opened links are read back from its
 * recorders. The semester totals are copied into this window once, so tests that depend on the
 * copy set them before they touch the window.
 */
#include "tests/support/recorders.h"

#include "buildconfig.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using testsupport::AppFixture;
using ui::Form3;
using ui::MessageIcon;

namespace {

// Both kinds of refusal carry this title, so the tests tell them apart by the message text.
const QString kErrorTitle = QStringLiteral("خطأ في التعامل مع البرنامج");
// Expected when the inputs give no result that can be shown: an empty or unreadable field, a zero
// sum of hours, or a result too long for its field.
const QString kInputMessage = QStringLiteral("يجب كتابة بيانات في جميع الخانات بصيغة صحيحة");
// The plan's message for the same totals.
const QString kPointsAboveHoursMessage = QStringLiteral(
    "النقاط في هذه الخانة أكثر من 5 أضعاف ساعاتها، وهذا غير ممكن: هل كتبت الساعات مكان "
    "النقاط أو النقاط مكان الساعات؟");
const QString kNoteTitle = QStringLiteral("ملاحظة");
const QString kEarlierHoursNote = QStringLiteral(
    "في الخانة التالية عليك ادخال اجمالي الساعات المدروسة الراسب فيها والساعات التي اجتزتها");

// The four inputs in the order of the window's rows, top to bottom.
struct Inputs
{
    // Rows are built by position, so this order matters: both hours come first, then both points.
    // {"15", "45", "60", "157.5"} means 60 points over 15 current hours and 157.5 points over 45
    // earlier ones.
    QString currentHours, earlierHours, currentPoints, earlierPoints;
};

} // namespace

// Lets QVariant carry an Inputs, which QTest::addColumn<Inputs> and QFETCH(Inputs, ...) depend on.
Q_DECLARE_METATYPE(Inputs)

class TestForm3 : public testsupport::WindowTest
{
    Q_OBJECT

private:
    // A test that needs the window not to exist yet has to make that check before it calls this,
    // as the first hand-off test does.
    Form3 &form3() { return m_app->navigator.form3(); }
    ui::Form2 &form2() { return m_app->navigator.form2(); }

    // Sets the texts from code, so no key is pressed and the focus stays where it was. Tests that
    // care about focus can therefore fill first and place the caret afterwards.
    void fill(const Inputs &in)
    {
        form3().TPP2->setText(in.currentHours);
        form3().TPP1->setText(in.earlierHours);
        form3().MH2->setText(in.currentPoints);
        form3().MH1->setText(in.earlierPoints);
    }

    // Reads the fields back in the order fill() writes them, so a test can compare the result with
    // its row member by member.
    Inputs inputs()
    {
        return {form3().TPP2->text(), form3().TPP1->text(), form3().MH2->text(),
                form3().MH1->text()};
    }

    // The window on screen and active, as after a move to it.
    void showForm3()
    {
        m_app->navigator.showForm(form3());
        // Focus checks need an active window. A QVERIFY that fails here marks the test as failed
        // but returns from this helper alone, so the caller still runs on.
        QVERIFY(QTest::qWaitForWindowActive(&form3()));
    }

private slots:
    void load_copies_the_semester_totals_once_data()
    {
        // clang-format off
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("points");
        QTest::newRow("computed totals") << "13" << "43";
        // Empty totals must arrive as empty text, not as a zero.
        QTest::newRow("no totals yet") << "" << "";
        // clang-format on
    }

    void load_copies_the_semester_totals_once()
    {
        QFETCH(QString, hours);
        QFETCH(QString, points);
        // The totals are put in place before form3() is first called, because the window takes its
        // copy when it loads.
        testsupport::showSemesterTotals(form2(), hours, points);

        // Points go to MH2 and hours to TPP2: the names run the other way here.
        QCOMPARE(form3().MH2->text(), points);
        QCOMPARE(form3().TPP2->text(), hours);
        // Reading the fields through the navigator must not bring the window on screen.
        QVERIFY(!form3().isVisible());

        // Later shows keep what the window holds.
        testsupport::showSemesterTotals(form2(), QStringLiteral("99"), QStringLiteral("88"));
        // By now the semester window holds 99 and 88. Showing this window again must leave the
        // first copy alone, so the comparisons below still expect the row's values.
        showForm3();
        QCOMPARE(form3().MH2->text(), points);
        QCOMPARE(form3().TPP2->text(), hours);
    }

    void hand_off_as_first_use_fills_the_current_semester()
    {
        testsupport::showSemesterTotals(form2(), QStringLiteral("12"), QStringLiteral("54"));
        // Checked before any call to form3(), so that the click below is known to be the window's
        // first use.
        QVERIFY(!m_app->navigator.exists(ui::Window::Cumulative));

        testsupport::click(form2().Command2);

        QVERIFY(!form2().isVisible());
        QVERIFY(form3().isVisible());
        QCOMPARE(form3().MH2->text(), QStringLiteral("54"));
        QCOMPARE(form3().TPP2->text(), QStringLiteral("12"));
        // The hand-off knows nothing about earlier semesters, so their two fields stay empty for
        // the user to fill.
        QVERIFY(form3().TPP1->text().isEmpty());
        QVERIFY(form3().MH1->text().isEmpty());
    }

    // Follows one window through two hand-offs with a clear between them. The second hand-off must
    // replace the current hours and points, and leave the earlier fields and the shown result as
    // they are.
    void hand_off_after_a_clear_overwrites_only_the_current_semester()
    {
        testsupport::showSemesterTotals(form2(), QStringLiteral("15"), QStringLiteral("60"));
        testsupport::click(form2().Command2);
        fill({QStringLiteral("15"), QStringLiteral("45"), QStringLiteral("60"),
              QStringLiteral("157.5")});
        testsupport::click(form3().Command1);
        // (60 + 157.5) / (15 + 45) = 217.5 / 60 = 3.625, of which the field shows the first four
        // characters.
        QCOMPARE(form3().Text3->text(), QStringLiteral("3.62"));

        testsupport::click(form3().Command2);
        // Covers the four inputs and the result; the object name in the failure message tells
        // which one kept its text.
        for (QLineEdit *field :
             {form3().TPP2, form3().TPP1, form3().MH2, form3().MH1, form3().Text3})
            QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
        // The clear does not read the semester window again.
        QCOMPARE(form2().Frame1->MH->text(), QStringLiteral("15"));

        // The earlier fields get typed zeros, since empty ones would be refused. The result is 68
        // / 17 = 4.
        fill(
            {QStringLiteral("17"), QStringLiteral("0"), QStringLiteral("68"), QStringLiteral("0")});
        testsupport::click(form3().Command1);
        QCOMPARE(form3().Text3->text(), QStringLiteral("4"));
        // Leaves for the main menu and goes on from there, so the second hand-off meets a window
        // that was used and then left.
        testsupport::click(form3().Command4);
        testsupport::click(m_app->navigator.form1().co1);

        testsupport::showSemesterTotals(form2(), QStringLiteral("13"), QStringLiteral("43"));
        testsupport::click(form2().Command2);

        QCOMPARE(form3().MH2->text(), QStringLiteral("43"));
        QCOMPARE(form3().TPP2->text(), QStringLiteral("13"));
        QCOMPARE(form3().TPP1->text(), QStringLiteral("0"));
        QCOMPARE(form3().MH1->text(), QStringLiteral("0"));
        // The old result survives the hand-off although 43 / 13 would give about 3.31: new totals
        // alone do not compute or clear anything.
        QCOMPARE(form3().Text3->text(), QStringLiteral("4"));
    }

    void compute_shows_the_first_four_characters_data()
    {
        // clang-format off
        QTest::addColumn<QString>("currentHours");
        QTest::addColumn<QString>("currentPoints");
        QTest::addColumn<QString>("earlierHours");
        QTest::addColumn<QString>("earlierPoints");
        QTest::addColumn<QString>("shown");
        QTest::newRow("3.625 cut, not rounded") << "15" << "60" << "45" << "157.5" << "3.62";
        // (70 + 251.5) / (17 + 64) = 321.5 / 81 = 3.969135..., where rounding to two decimals
        // would give 3.97.
        QTest::newRow("3.969135 cut, not rounded") << "17" << "70" << "64" << "251.5" << "3.96";
        QTest::newRow("first semester with zeros typed") << "17" << "68" << "0" << "0" << "4";
        QTest::newRow("4.5 as it is") << "12" << "54" << "0" << "0" << "4.5";
        // 300 / 60 = 5. Both semesters sit exactly on five points per hour, 75 for 15 and 225 for
        // 45, so this row also proves that the limit itself is accepted.
        QTest::newRow("every hour at the top grade: 5") << "15" << "75" << "45" << "225" << "5";
        // (-4 - 2) / (2 + 2) = -1.5. The sign takes one of the four characters, so this result
        // just fits.
        QTest::newRow("negative points as they come") << "2" << "-4" << "2" << "-2" << "-1.5";
        // Zero points are a valid sum as long as the hours are not zero: 0 / 15 shows 0.
        QTest::newRow("zero points over hours") << "12" << "0" << "3" << "0" << "0";
        // clang-format on
    }

    void compute_shows_the_first_four_characters()
    {
        QFETCH(QString, currentHours);
        QFETCH(QString, currentPoints);
        QFETCH(QString, earlierHours);
        QFETCH(QString, earlierPoints);
        QFETCH(QString, shown);
        showForm3();
        // Typed as the user does, in the order of the tab walk.
        testsupport::typeText(form3().MH1, earlierPoints);
        // MH2 and TPP2 are the fields the load fills, so each is emptied before typing; otherwise
        // the keys could add to a copied value.
        form3().MH2->clear();
        testsupport::typeText(form3().MH2, currentPoints);
        testsupport::typeText(form3().TPP1, earlierHours);
        form3().TPP2->clear();
        testsupport::typeText(form3().TPP2, currentHours);

        testsupport::click(form3().Command1);

        QCOMPARE(form3().Text3->text(), shown);
        // A result alone is not enough: a successful compute must not open a message either.
        QVERIFY(m_app->messages.shown.isEmpty());
    }

    void failed_compute_keeps_the_last_result_data()
    {
        // clang-format off
        QTest::addColumn<Inputs>("in");
        // 400 nines are far above the largest double, about 1.8e308, so the text consists of
        // digits and still has no usable value.
        const QString tooManyDigits(400, QLatin1Char('9'));
        QTest::newRow("all fields empty") << Inputs {};
        // An empty field does not count as zero. The same figures with typed zeros are accepted
        // and give 4.
        QTest::newRow("earlier fields left empty") << Inputs {"17", "", "68", ""};
        QTest::newRow("hours and points all zero") << Inputs {"0", "0", "0", "0"};
        // Neither field is zero, but 5 + (-5) leaves nothing to divide by. The check has to look
        // at the sum of the hours, not at each field.
        QTest::newRow("hours cancel out") << Inputs {"5", "-5", "25", "-25"};
        QTest::newRow("letters in a field") << Inputs {"15", "45", "abc", "157.5"};
        QTest::newRow("a field of spaces") << Inputs {"15", "  ", "60", "157.5"};
        QTest::newRow("points beyond a double") << Inputs {"15", "45", tooManyDigits, "1"};
        // The field would show a different number: the cut of "-12345"
        // would read -123, an exponent form would lose its exponent.
        QTest::newRow("negative whole part too long") << Inputs {"1", "0", "-12345", "0"};
        QTest::newRow("result in exponent form") << Inputs {"1", "0", "-100000000000000000000", "0"};
        // clang-format on
    }

    // Computes a good result first, so that there is something to keep, then feeds in the bad row.
    // The message must appear once and the result, the inputs and the focus must all be as before.
    void failed_compute_keeps_the_last_result()
    {
        QFETCH(Inputs, in);
        showForm3();
        fill({QStringLiteral("15"), QStringLiteral("45"), QStringLiteral("60"),
              QStringLiteral("157.5")});
        // QPushButton's own click() fires the button without giving it the focus, which the focus
        // check at the end relies on.
        form3().Command1->click();
        QCOMPARE(form3().Text3->text(), QStringLiteral("3.62"));

        fill(in);
        // Puts the caret in a known field, so that a refusal which moved it would show.
        form3().TPP1->setFocus();
        form3().Command1->click();

        // One message in total also proves that the first, valid compute showed none.
        QCOMPARE(m_app->messages.shown.size(), 1);
        const testsupport::RecordedMessage &box = m_app->messages.shown.first();
        QCOMPARE(box.text, kInputMessage);
        QCOMPARE(box.title, kErrorTitle);
        QCOMPARE(box.icon, MessageIcon::Error);
        QCOMPARE(box.parent, &form3());
        QCOMPARE(form3().Text3->text(), QStringLiteral("3.62"));
        // Refused text must stay exactly as entered, so the user can correct it instead of typing
        // it again.
        const Inputs after = inputs();
        QCOMPARE(after.currentHours, in.currentHours);
        QCOMPARE(after.earlierHours, in.earlierHours);
        QCOMPARE(after.currentPoints, in.currentPoints);
        QCOMPARE(after.earlierPoints, in.earlierPoints);
        QCOMPARE(form3().focusWidget(), form3().TPP1);
    }

    // Points above five per hour in either semester are no student's: the
    // plan's message, with the caret in the points at fault, the last
    // result emptied and every input as typed.
    void impossible_points_are_refused_data()
    {
        // clang-format off
        QTest::addColumn<Inputs>("in");
        QTest::addColumn<QString>("fault");
        // 45 hours allow at most 5 * 45 = 225 points. 157.5 passes, while 1575, with its point
        // lost, does not.
        QTest::newRow("1575 typed for 157.5") << Inputs {"15", "45", "60", "1575"} << "MH1";
        // 15 hours allow 75 points, so 75.5 is just over. The compute table accepts exactly 75 for
        // the same hours.
        QTest::newRow("current points above five per hour") << Inputs {"15", "45", "75.5", "157.5"} << "MH2";
        // Zero hours allow zero points. The 45 earlier hours do not help, because each semester is
        // held to its own limit.
        QTest::newRow("current points without hours") << Inputs {"0", "45", "10", "157.5"} << "MH2";
        // Both points break the limit here, since there are no hours at all, and the earlier field
        // is the one that gets the caret. This is also a zero sum of hours, yet the limit's
        // message wins over the general one.
        QTest::newRow("points without any hours") << Inputs {"0", "0", "60", "157.5"} << "MH1";
        QTest::newRow("12345.6 points in one hour") << Inputs {"1", "0", "12345.6", "0"} << "MH2";
        QTest::newRow("points beyond a double's digits") << Inputs {"1", "0", "100000000000000000000", "0"} << "MH2";
        // 100 is above 75 and 1575 is above 225. With two faults the caret goes to the earlier
        // points.
        QTest::newRow("both semesters: the earlier first") << Inputs {"15", "45", "100", "1575"} << "MH1";
        // clang-format on
    }

    void impossible_points_are_refused()
    {
        QFETCH(Inputs, in);
        QFETCH(QString, fault);
        showForm3();
        fill({QStringLiteral("15"), QStringLiteral("45"), QStringLiteral("60"),
              QStringLiteral("157.5")});
        form3().Command1->click();
        QCOMPARE(form3().Text3->text(), QStringLiteral("3.62"));

        fill(in);
        form3().TPP1->setFocus();
        form3().Command1->click();

        QCOMPARE(m_app->messages.shown.size(), 1);
        const testsupport::RecordedMessage &box = m_app->messages.shown.first();
        QCOMPARE(box.text, kPointsAboveHoursMessage);
        QCOMPARE(box.title, kErrorTitle);
        QCOMPARE(box.icon, MessageIcon::Error);
        // Unlike the general refusal, this one empties the result, so the 3.62 computed above must
        // be gone.
        QVERIFY(form3().Text3->text().isEmpty());
        const Inputs after = inputs();
        QCOMPARE(after.currentHours, in.currentHours);
        QCOMPARE(after.earlierHours, in.earlierHours);
        QCOMPARE(after.currentPoints, in.currentPoints);
        QCOMPARE(after.earlierPoints, in.earlierPoints);
        // The caret started in TPP1, which no row names as the fault, so a match proves that the
        // refusal moved it.
        QCOMPARE(form3().focusWidget()->objectName(), fault);
    }

    void first_show_puts_the_caret_in_earlier_points_then_tab_walks_the_design()
    {
        // Goes through the main menu instead of the hand-off button, so the window opens the way a
        // user reaches it directly.
        testsupport::click(form2().Command4);
        testsupport::click(m_app->navigator.form1().co2);
        QVERIFY(QTest::qWaitForWindowActive(&form3()));
        QCOMPARE(QApplication::focusWidget(), form3().MH1);

        // The plan's button follows the design's controls; its panel,
        // closed, takes no stop.
        const QList<QWidget *> order = {
            form3().MH2,      form3().TPP1,     form3().TPP2,
            form3().Text3,    form3().Command1, form3().Command4,
            form3().Command2, form3().Label3,   form3().findChild<QWidget *>("planToggle"),
            form3().MH1};
        for (QWidget *next : order) {
            // Each key goes to the widget that has the focus at that moment, so one wrong stop
            // fails at once instead of shifting the rest of the walk.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void enter_walks_the_fields_without_computing_data()
    {
        // clang-format off
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // True for rows that leave the current hours: that step shows a note about the earlier
        // hours before the caret moves there.
        QTest::addColumn<bool>("note");
        const auto none = Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::newRow("current hours to earlier hours, with the note")
            << "TPP2" << "TPP1" << Qt::Key_Return << none << true;
        QTest::newRow("earlier hours to current points") << "TPP1" << "MH2" << Qt::Key_Return << none << false;
        QTest::newRow("current points to earlier points") << "MH2" << "MH1" << Qt::Key_Return << none << false;
        QTest::newRow("earlier points to the compute button") << "MH1" << "Command1" << Qt::Key_Return << none << false;
        // Qt reports the keypad key as Key_Enter with the keypad modifier, unlike the main key's
        // Key_Return, so both need rows.
        QTest::newRow("keypad Enter") << "MH1" << "Command1" << Qt::Key_Enter
                                      << Qt::KeyboardModifiers(Qt::KeypadModifier) << false;
        QTest::newRow("shift and ctrl are not looked at")
            << "TPP1" << "MH2" << Qt::Key_Return
            << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << false;
        QTest::newRow("keypad Enter in current hours") << "TPP2" << "TPP1" << Qt::Key_Enter
                                                       << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
        // clang-format on
    }

    void enter_walks_the_fields_without_computing()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, note);
        showForm3();
        // These are complete inputs that would compute to 3.62. If Enter fired the button, the
        // result field would not stay empty.
        fill({QStringLiteral("15"), QStringLiteral("45"), QStringLiteral("60"),
              QStringLiteral("157.5")});
        auto *source = form3().findChild<QLineEdit *>(from);
        auto *target = form3().findChild<QWidget *>(to);
        QVERIFY(source && target);
        source->setFocus();
        const QString typed = source->text();
        QWidget *focusWhileOpen = nullptr;
        // Notes which field has the focus at the moment the message is shown. The final focus
        // alone could not tell whether the caret moved before or after the note.
        m_app->messages.onShow = [&](const testsupport::RecordedMessage &) {
            focusWhileOpen = form3().focusWidget();
        };

        QTest::keyClick(source, key, modifiers);

        QCOMPARE(form3().focusWidget(), target);
        QVERIFY(form3().Text3->text().isEmpty());
        QCOMPARE(source->text(), typed);
        // Rows without the note end here, after making sure that nothing was shown.
        if (!note) {
            QVERIFY(m_app->messages.shown.isEmpty());
            return;
        }
        QCOMPARE(m_app->messages.shown.size(), 1);
        const testsupport::RecordedMessage &box = m_app->messages.shown.first();
        QCOMPARE(box.text, kEarlierHoursNote);
        QCOMPARE(box.title, kNoteTitle);
        QCOMPARE(box.icon, MessageIcon::Information);
        // The caret is still in the current hours while the note is up; it moves on to TPP1
        // afterwards.
        QCOMPARE(focusWhileOpen, form3().TPP2);
    }

    void enter_in_current_hours_shows_the_note_every_time()
    {
        showForm3();
        testsupport::typeText(form3().TPP1, QStringLiteral("45"));
        testsupport::typeText(form3().TPP2, QStringLiteral("15"));
        // Typing into the fields does not bring up the note; it takes the Enter key.
        QVERIFY(m_app->messages.shown.isEmpty());
        for (int round = 1; round <= 3; ++round) {
            // The previous round left the caret in TPP1, so each round has to return to TPP2. The
            // message count then grows by one per round, which rules out a note shown once and
            // remembered.
            form3().TPP2->setFocus();
            testsupport::pressEnter(form3().TPP2);
            QCOMPARE(m_app->messages.shown.size(), round);
            QCOMPARE(m_app->messages.shown.last().text, kEarlierHoursNote);
            QCOMPARE(form3().focusWidget(), form3().TPP1);
        }
        QCOMPARE(form3().TPP2->text(), QStringLiteral("15"));
    }

    void link_opens_the_records_page_once_per_click()
    {
        showForm3();
        ui::ClickableLabel *link = form3().Label3;
        // The caption and the address come from the build configuration, so the test compares with
        // the same macros instead of copies of their text.
        QCOMPARE(link->text(), QString::fromUtf8(GPA_UNIVERSITY_SITE_CAPTION));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

        for (int clicks = 1; clicks <= 2; ++clicks) {
            QTest::mouseClick(link, Qt::LeftButton);
            // Counted after each click, so neither a click that opens the page twice nor one that
            // opens nothing can pass.
            QCOMPARE(m_app->urls.opened.size(), clicks);
        }
        for (const QUrl &url : m_app->urls.opened) {
            // Reaches the desktop exactly as configured, "&" in the path included.
            QCOMPARE(url.toString(), QString::fromUtf8(GPA_STUDENT_RECORDS_URL));
            QCOMPARE(url.scheme(), QStringLiteral("http"));
            QCOMPARE(url.path(), QStringLiteral("/&Student-system/dsa1.asp"));
        }
        QVERIFY(m_app->messages.shown.isEmpty());
    }

    void design_details_that_are_easy_to_get_wrong_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The runs of two and three spaces belong to the expected text; tidying them here would
        // make the comparison fail.
        QTest::newRow("current points caption, spaced") << "Label1_1" << "ادخل هنا مجموع  النقاط   للفصل  الحالي";
        QTest::newRow("earlier points caption, spaced") << "Label1_3" << "ادخل هنا مجموع  النقاط   للفصول السابقة";
        QTest::newRow("result caption, trailing space") << "Label1_4" << "المعدل التراكمي ";
        QTest::newRow("equals sign") << "Label10_1" << "=";
        // clang-format on
    }

    void design_details_that_are_easy_to_get_wrong()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        // findChild looks the label up by object name and returns null when there is none, hence
        // the check before it is read.
        auto *label = form3().findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
    }

    void result_field_is_locked_to_four_characters()
    {
        // The length limit is what four characters of result means here: -1.5 fills the field, and
        // 3.625 loses its last digit.
        QCOMPARE(form3().Text3->maxLength(), 4);
        QVERIFY(form3().Text3->isReadOnly());
        QCOMPARE(
            form3().TPP1->toolTip(),
            QStringLiteral("هنا عليك ادخال اجمالي الساعات التي رسبت فيها والتي اجتزتها بنجاح"));
    }

    void notes_wrap_whole_inside_their_boxes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::newRow("points note") << "Label4";
        QTest::newRow("records note") << "Label2";
        // clang-format on
    }

    void notes_wrap_whole_inside_their_boxes()
    {
        QFETCH(QString, name);
        auto *note = form3().findChild<QLabel *>(name);
        QVERIFY(note);
        QVERIFY(note->wordWrap());
        // Measures the text with the label's own font, width and alignment. With word wrap on,
        // text that does not fit makes the rectangle grow past the box, which the containment
        // check below then catches.
        const QRect needed = QFontMetrics(note->font())
                                 .boundingRect(note->contentsRect(),
                                               Qt::TextWordWrap | int(note->alignment()),
                                               note->text());
        // The failure message gives the size the text needs, so the box can be adjusted without
        // measuring again.
        QVERIFY2(note->contentsRect().contains(needed),
                 qPrintable(QStringLiteral("%1 needs %2x%3")
                                .arg(name)
                                .arg(needed.width())
                                .arg(needed.height())));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so moc's output for it has to be included here,
// after the class.
GPA_TEST_MAIN(TestForm3)
#include "tst_form3.moc"
