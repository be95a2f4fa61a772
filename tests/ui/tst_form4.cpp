/*
 * Checks the window that turns an earlier GPA and its hours into points, that is gpa * hours cut
 * to seven characters. setUp() shows the window and stores it in m_form, which the tests and
 * compute() then use. Most of the tests enter values, press the compute button and read the result
 * field together with the recorded messages. Two refusals are kept apart: unusable input leaves
 * the last result standing, while a GPA above the scale empties it.
 */
#include "tests/support/recorders.h"
#include "ui/widgets.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using testsupport::AppFixture;
using ui::Form4;

namespace {

// Shared by both refusals; the message text tells which one was shown.
const QString kErrorTitle = QStringLiteral("خطأ في التعامل مع البرنامج");
const QString kErrorMessage = QStringLiteral(
    "يجب ادخال قيمة في خانة المعدل التراكمي وفي خانة مجموع الوحدات السابقة");
// For a GPA that reads well as a number but lies above 5.
const QString kGpaAboveScaleMessage = QStringLiteral(
    "المعدل التراكمي لا يزيد على 5، وهو أعلى وزن في سلم التقديرات: راجع المعدل الذي كتبته.");
const QString kNoteTitle = QStringLiteral("ملاحظة");
const QString kHoursNote = QStringLiteral(
    "في الخانة التالية عليك ادخال اجمالي الساعات المدروسة الراسب فيها والساعات التي اجتزتها");

} // namespace

class TestForm4 : public testsupport::WindowTest
{
    Q_OBJECT

private:
    // Points to a window reached through the navigator and is set again in setUp(), so a test can
    // use it straight away.
    Form4 *m_form = nullptr;

    // Enters both values from code and clicks the button as a user would. It checks nothing
    // itself, so the caller has to look at the result and the messages.
    void compute(const QString &gpa, const QString &hours)
    {
        m_form->NT1->setText(gpa);
        m_form->NT2->setText(hours);
        testsupport::click(m_form->Command1);
    }

    void setUp() override
    {
        m_form = &m_app->navigator.form4();
        m_app->navigator.showForm(*m_form);
        // The tests below check focus and send keys, so they need the window active. A failure
        // here returns from setUp().
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

private slots:
    void opens_empty_with_the_caret_in_the_gpa_field()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("حساب نقاط الفصول السابقة"));
        for (QLineEdit *field : {m_form->NT1, m_form->NT2, m_form->NT3})
            QVERIFY(field->text().isEmpty());
        QCOMPARE(m_form->focusWidget(), m_form->NT1);
        // The result cannot be typed into, yet it still takes a Tab stop, as the next test shows.
        QVERIFY(m_form->NT3->isReadOnly());
    }

    void tab_visits_the_result_between_the_two_inputs()
    {
        // Starts from NT1, where the window opens, and ends there again, so the list is one full
        // round.
        const QList<QWidget *> expected = {m_form->NT3,      m_form->NT2,      m_form->Command1,
                                           m_form->Command4, m_form->Command2, m_form->NT1};
        for (QWidget *next : expected) {
            QTest::keyClick(m_form->focusWidget(), Qt::Key_Tab);
            QCOMPARE(m_form->focusWidget(), next);
        }
    }

    void shows_the_points_cut_to_seven_characters_data()
    {
        // clang-format off
        QTest::addColumn<QString>("gpa");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("points");
        QTest::newRow("whole_number_product") << "3.75" << "96" << "360";
        QTest::newRow("two_decimals") << "4.12" << "131" << "539.72";
        // 3.8571 * 97 = 374.1387. Seven characters, the point included, leave 374.138, where
        // rounding would give 374.139.
        QTest::newRow("digits_beyond_seven_dropped_not_rounded") << "3.8571" << "97" << "374.138";
        QTest::newRow("zero_hours") << "3.5" << "0" << "0";
        // 5 * 200000 = 1000000 fills the seven characters exactly. One more digit is refused, as
        // the eight_whole_digits row shows.
        QTest::newRow("seven_whole_digits_fit") << "5" << "200000" << "1000000";
        // Negative hours are not refused: 4 * -2 = -8.
        QTest::newRow("negative_hours_taken_as_typed") << "4" << "-2" << "-8";
        // clang-format on
    }

    void shows_the_points_cut_to_seven_characters()
    {
        QFETCH(QString, gpa);
        QFETCH(QString, hours);
        QFETCH(QString, points);
        testsupport::typeText(m_form->NT1, gpa);
        testsupport::typeText(m_form->NT2, hours);
        testsupport::click(m_form->Command1);
        QCOMPARE(m_form->NT3->text(), points);
        QVERIFY(m_app->messages.shown.isEmpty());
    }

    void refused_input_keeps_the_last_result_data()
    {
        // clang-format off
        QTest::addColumn<QString>("gpa");
        QTest::addColumn<QString>("hours");
        QTest::newRow("gpa_empty") << "" << "96";
        QTest::newRow("hours_empty") << "3.75" << "";
        QTest::newRow("both_empty") << "" << "";
        QTest::newRow("spaces_only") << " " << "96";
        QTest::newRow("not_a_number") << "3.75" << "abc";
        // The hours are 1 followed by 308 zeros, which a double can still hold. Five times that is
        // beyond its range, so the product has to be checked and not just the two inputs.
        QTest::newRow("product_overflows") << "5" << QLatin1Char('1') + QString(308, QLatin1Char('0'));
        // Too long for the field: cutting would show a different number.
        QTest::newRow("eight_whole_digits") << "5" << "2000000";
        // The product is 1.5e15. Cut down from exponent form, it could lose the exponent and read
        // as a small number.
        QTest::newRow("exponent_form") << "5" << "300000000000000";
        // clang-format on
    }

    void refused_input_keeps_the_last_result()
    {
        QFETCH(QString, gpa);
        QFETCH(QString, hours);
        // Gives the window a good result, 3.75 * 96 = 360, so the test can see that the refusal
        // leaves it alone.
        compute(QStringLiteral("3.75"), QStringLiteral("96"));
        QCOMPARE(m_form->NT3->text(), QStringLiteral("360"));

        m_form->NT1->setText(gpa);
        m_form->NT2->setText(hours);
        // The caret is put in NT2, not in the opening field, so that a refusal which reset it
        // would be noticed.
        m_form->NT2->setFocus();
        m_form->Command1->click(); // a click that leaves the focus where it is

        QCOMPARE(m_app->messages.shown.size(), 1);
        const testsupport::RecordedMessage &message = m_app->messages.shown.first();
        QCOMPARE(message.text, kErrorMessage);
        QCOMPARE(message.title, kErrorTitle);
        QCOMPARE(message.icon, ui::MessageIcon::Error);
        QCOMPARE(message.parent, m_form);
        QCOMPARE(m_form->NT3->text(), QStringLiteral("360"));
        QCOMPARE(m_form->NT1->text(), gpa);
        QCOMPARE(m_form->NT2->text(), hours);
        QCOMPARE(m_form->focusWidget(), m_form->NT2);
    }

    // A GPA above the top weight is no student's: its own message, the
    // caret back in the GPA, the last result emptied, the inputs as typed.
    // The top weight itself is a GPA.
    void gpa_above_the_scale_is_refused_data()
    {
        // clang-format off
        QTest::addColumn<QString>("gpa");
        QTest::addColumn<QString>("shown"); // empty: refused
        QTest::newRow("375 typed for 3.75") << "375" << "";
        QTest::newRow("a hair above 5") << "5.0001" << "";
        // 200 nines still fit in a double, and so does their product with 96. The row is refused
        // for being above 5, not for overflowing.
        QTest::newRow("a GPA beyond any product") << QString(200, QLatin1Char('9')) << "";
        // The limit itself is allowed: 5 * 96 = 480.
        QTest::newRow("5 itself") << "5" << "480";
        // clang-format on
    }

    void gpa_above_the_scale_is_refused()
    {
        QFETCH(QString, gpa);
        QFETCH(QString, shown);
        compute(QStringLiteral("3.75"), QStringLiteral("96"));
        QCOMPARE(m_form->NT3->text(), QStringLiteral("360"));

        m_form->NT1->setText(gpa);
        // The hours keep the 96 that compute() entered. The caret starts there, so finding it in
        // NT1 at the end proves that the refusal moved it.
        m_form->NT2->setFocus();
        m_form->Command1->click();

        // In the refused rows shown is empty, so this also checks that the earlier 360 is gone.
        QCOMPARE(m_form->NT3->text(), shown);
        QCOMPARE(m_form->NT1->text(), gpa);
        QCOMPARE(m_form->NT2->text(), QStringLiteral("96"));
        if (!shown.isEmpty()) {
            QVERIFY(m_app->messages.shown.isEmpty());
            return;
        }
        QCOMPARE(m_app->messages.shown.size(), 1);
        const testsupport::RecordedMessage &message = m_app->messages.shown.first();
        QCOMPARE(message.text, kGpaAboveScaleMessage);
        QCOMPARE(message.title, kErrorTitle);
        QCOMPARE(message.icon, ui::MessageIcon::Error);
        QCOMPARE(m_form->focusWidget(), m_form->NT1);
    }

    void pasted_numbers_read_without_their_direction_marks_data()
    {
        // clang-format off
        QTest::addColumn<QString>("gpa");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("points"); // empty: refused with the message
        QTest::newRow("right-to-left marks around") << QString::fromUtf8("\u200F3.75\u200F")
                                                    << QString::fromUtf8("96\u200F") << "360";
        // The marks sit inside the numbers here, so trimming the ends would not be enough.
        QTest::newRow("arabic letter mark between digits")
            << QString::fromUtf8("3.\u061C75") << QString::fromUtf8("9\u200E6") << "360";
        // The hours are written in Arabic-Indic digits inside an isolate and must still read as
        // 96.
        QTest::newRow("embedding and isolate") << QString::fromUtf8("\u202B3.75\u202C")
                                               << QString::fromUtf8("\u2067٩٦\u2069") << "360";
        // The override changes the order in which the digits are drawn, so the user sees 57.3
        // where the text holds 3.75. Neither reading can be taken for granted, and the input is
        // refused.
        QTest::newRow("override shows 57.3") << QString::fromUtf8("\u202E3.75\u202C") << "96"
                                             << "";
        // clang-format on
    }

    void pasted_numbers_read_without_their_direction_marks()
    {
        QFETCH(QString, gpa);
        QFETCH(QString, hours);
        QFETCH(QString, points);
        // Both fields go through the same steps: focus, clipboard, paste key. Pasting matters,
        // because it is the way such marks come in from other text.
        for (auto [field, text] : {std::pair {m_form->NT1, gpa}, std::pair {m_form->NT2, hours}}) {
            field->setFocus();
            QGuiApplication::clipboard()->setText(text);
            QTest::keySequence(field, QKeySequence::Paste);
            // The marks are dropped as the text comes in; the override is none.
            QCOMPARE(field->text(), ui::withoutDirectionMarks(text));
        }
        testsupport::click(m_form->Command1);

        QCOMPARE(m_form->NT3->text(), points);
        if (points.isEmpty()) {
            QCOMPARE(m_app->messages.shown.size(), 1);
            QCOMPARE(m_app->messages.shown.first().text, kErrorMessage);
        } else {
            QVERIFY(m_app->messages.shown.isEmpty());
        }
    }

    void enter_in_gpa_shows_the_hours_note_each_time_then_moves_on()
    {
        QList<QWidget *> focusWhileShown;
        // Collects the focus at each message, to show that the caret waits in the GPA field until
        // the note has been shown.
        m_app->messages.onShow = [this, &focusWhileShown](const testsupport::RecordedMessage &) {
            focusWhileShown.append(m_form->focusWidget());
        };
        testsupport::typeText(m_form->NT1, QStringLiteral("3.75"));
        testsupport::pressEnter(m_form->NT1);
        QCOMPARE(m_form->focusWidget(), m_form->NT2);

        testsupport::typeText(m_form->NT2, QStringLiteral("96"));
        // Enter moved the caret to the hours, so it has to be brought back for the second round.
        // That round adds Shift, which must make no difference.
        m_form->NT1->setFocus();
        testsupport::pressEnter(m_form->NT1, Qt::ShiftModifier);
        QCOMPARE(m_form->focusWidget(), m_form->NT2);

        QCOMPARE(m_app->messages.shown.size(), 2);
        for (const testsupport::RecordedMessage &note : m_app->messages.shown) {
            QCOMPARE(note.text, kHoursNote);
            QCOMPARE(note.title, kNoteTitle);
            QCOMPARE(note.icon, ui::MessageIcon::Information);
        }
        QCOMPARE(focusWhileShown, (QList<QWidget *> {m_form->NT1, m_form->NT1}));
        QCOMPARE(m_form->NT1->text(), QStringLiteral("3.75"));
        // Both inputs are filled by the second Enter, so an empty result proves that the key did
        // not compute.
        QVERIFY(m_form->NT3->text().isEmpty());
    }

    void enter_in_hours_moves_to_compute_without_computing()
    {
        m_form->NT1->setText(QStringLiteral("3.75"));
        m_form->NT2->setFocus();
        testsupport::typeText(m_form->NT2, QStringLiteral("96"));
        // The inputs are complete, 3.75 and 96. Enter must stop at the button and leave pressing
        // it to the user.
        QTest::keyClick(m_form->NT2, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(m_form->focusWidget(), m_form->Command1);
        QCOMPARE(m_form->NT2->text(), QStringLiteral("96"));
        QVERIFY(m_form->NT3->text().isEmpty());
        QVERIFY(m_app->messages.shown.isEmpty());
    }

    void clear_empties_all_three_fields()
    {
        compute(QStringLiteral("4.12"), QStringLiteral("131"));
        QCOMPARE(m_form->NT3->text(), QStringLiteral("539.72"));
        testsupport::click(m_form->Command2);
        for (QLineEdit *field : {m_form->NT1, m_form->NT2, m_form->NT3})
            QVERIFY(field->text().isEmpty());
        QVERIFY(m_app->messages.shown.isEmpty());
    }

    void result_stays_out_of_the_cumulative_window()
    {
        compute(QStringLiteral("3.75"), QStringLiteral("96"));
        // Computing points here must not create the cumulative window as a side effect. This has
        // to be checked before the next line asks for it.
        QVERIFY(!m_app->navigator.exists(ui::Window::Cumulative));

        QWidget *form3 = form(ui::Window::Cumulative);
        // Takes name=text for every line edit in the other window, so the comparison covers all
        // its fields and names the one that differs.
        QStringList before;
        const auto fields = form3->findChildren<QLineEdit *>();
        for (QLineEdit *field : fields)
            before << field->objectName() + QLatin1Char('=') + field->text();
        // Computes again with other values now that the cumulative window exists, so the points
        // had a place to go. The two lists must still be equal.
        compute(QStringLiteral("4.12"), QStringLiteral("131"));
        QStringList after;
        for (QLineEdit *field : fields)
            after << field->objectName() + QLatin1Char('=') + field->text();
        QCOMPARE(after, before);
    }
};

// As the class is defined in this .cpp, its moc output is included right after this line.
GPA_TEST_MAIN(TestForm4)
#include "tst_form4.moc"
