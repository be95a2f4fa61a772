#include "tests/support/recorders.h"

#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"
#include "ui/widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kNoTotalsMessage = QStringLiteral(
    "لا توجد مجاميع ساعات ونقاط لنقلها الى نافذة المعدل التراكمي، فبقيت خاناتها كما هي.\r\n"
    "احسب التقادير أولاً بزر «حساب التقادير» ثم اضغط «المعدل التراكمي» من جديد.");

} // namespace

// The keyboard paths between the windows' handlers: what Enter does in
// the fields it must not act on, the modifiers it ignores, the keys that
// open or pick from a chooser, and what a failed or empty result leaves
// behind.
class TestKeyboard : public testsupport::WindowTest
{
    Q_OBJECT

private:
    ui::Form2 &form2() { return m_app->navigator.form2(); }
    ui::Form3 &form3() { return m_app->navigator.form3(); }

    // Every field's text in the window, by name.
    static QMap<QString, QString> texts(QWidget *window)
    {
        QMap<QString, QString> all;
        for (QLineEdit *field : window->findChildren<QLineEdit *>())
            all[field->objectName()] = field->text();
        return all;
    }

    // One course graded, the totals and the semester GPA computed.
    void computeOneCourse()
    {
        testsupport::pickFromList(form2().Com1, 0);
        form2().row(1).hours->setText(QStringLiteral("3"));
        form2().row(1).mark->setText(QStringLiteral("90"));
        testsupport::click(form2().Command1);
        testsupport::click(form2().CO4);
        QVERIFY(!form2().Frame1->TTT2->text().isEmpty());
    }

    // Brings the window up, active, as the program shows it.
    QWidget *showWindow(ui::Window which)
    {
        QWidget *window = form(which);
        m_app->navigator.showForm(*window);
        if (!QTest::qWaitForWindowActive(window))
            qWarning("%s did not become active", testsupport::designName(which).constData());
        return window;
    }

private slots:
    // A locked or computed field is no step of an Enter walk: Enter there
    // moves nothing, computes nothing and says nothing.
    void enter_in_a_locked_field_does_nothing_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        for (const char *name : {"td1", "te1", "tf1", "tg1", "MH", "tpp", "TTT2", "tsy"}) {
            QTest::addRow("semester %s, Return", name) << ui::Window::Semester << name << int(Qt::Key_Return);
            QTest::addRow("semester %s, keypad Enter", name) << ui::Window::Semester << name << int(Qt::Key_Enter);
        }
        QTest::newRow("cumulative result") << ui::Window::Cumulative << "Text3" << int(Qt::Key_Return);
        QTest::newRow("cumulative result, keypad") << ui::Window::Cumulative << "Text3" << int(Qt::Key_Enter);
        QTest::newRow("previous points result") << ui::Window::PreviousPoints << "NT3" << int(Qt::Key_Return);
        QTest::newRow("previous points result, keypad") << ui::Window::PreviousPoints << "NT3" << int(Qt::Key_Enter);
        // clang-format on
    }

    void enter_in_a_locked_field_does_nothing()
    {
        QFETCH(ui::Window, which);
        QFETCH(QString, name);
        QFETCH(int, key);
        if (which == ui::Window::Semester)
            computeOneCourse();
        QWidget *window = showWindow(which);
        auto *field = window->findChild<QLineEdit *>(name);
        QVERIFY(field && field->isReadOnly());
        field->setFocus();
        const QMap<QString, QString> before = texts(window);
        const int shown = m_app->messages.shown.size();

        QTest::keyClick(field, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

        QCOMPARE(window->focusWidget(), field);
        QCOMPARE(texts(window), before);
        QCOMPARE(m_app->messages.shown.size(), shown);
        QVERIFY(window->isVisible());
    }

    // Alt or Ctrl held with Enter: the walk goes on as with Enter alone.
    void enter_with_alt_or_ctrl_walks_as_plain_enter_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("which");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("modifiers");
        const struct
        {
            ui::Window window;
            const char *from, *to;
        } steps[] = {
            {ui::Window::Semester, "Ta1", "tb1"},
            {ui::Window::Semester, "tb1", "tc1"},
            {ui::Window::Semester, "tc1", "Command1"},
            {ui::Window::Cumulative, "TPP1", "MH2"},
            {ui::Window::Cumulative, "MH2", "MH1"},
            {ui::Window::Cumulative, "MH1", "Command1"},
            {ui::Window::PreviousPoints, "NT2", "Command1"},
        };
        for (const auto &step : steps) {
            QTest::addRow("%s, Alt", step.from)
                << step.window << step.from << step.to << int(Qt::AltModifier);
            QTest::addRow("%s, Ctrl", step.from)
                << step.window << step.from << step.to << int(Qt::ControlModifier);
        }
        // clang-format on
    }

    void enter_with_alt_or_ctrl_walks_as_plain_enter()
    {
        QFETCH(ui::Window, which);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, modifiers);
        if (which == ui::Window::Semester)
            testsupport::pickFromList(form2().Com1, 0);
        QWidget *window = showWindow(which);
        auto *field = window->findChild<QLineEdit *>(from);
        QVERIFY(field);
        field->setFocus();
        testsupport::pressEnter(field, Qt::KeyboardModifiers(modifiers));
        QVERIFY(window->focusWidget());
        QCOMPARE(window->focusWidget()->objectName(), to);
        QVERIFY(m_app->messages.shown.isEmpty());
    }

    // On the closed course-count chooser the arrow and page keys open the
    // list, as Space does: a pick empties the table, and a stray key must
    // not cost the rows typed. A pick from the opened list still does.
    void chooser_keys_open_the_list_and_keep_the_rows_data()
    {
        // clang-format off
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier);
        QTest::newRow("keypad Down") << int(Qt::Key_Down) << int(Qt::KeypadModifier);
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << int(Qt::NoModifier);
        QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier);
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << int(Qt::NoModifier);
        // clang-format on
    }

    void chooser_keys_open_the_list_and_keep_the_rows()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ui::Form2 &semester = form2();
        showWindow(ui::Window::Semester);
        testsupport::pickFromList(semester.Com1, 2);
        semester.row(1).hours->setText(QStringLiteral("3"));
        semester.row(1).mark->setText(QStringLiteral("90"));
        semester.row(2).hours->setText(QStringLiteral("2"));
        semester.row(2).mark->setText(QStringLiteral("75"));
        semester.Com1->setFocus();

        QTest::keyClick(semester.Com1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QTRY_VERIFY(semester.Com1->view()->isVisible());
        QCOMPARE(semester.LN->text(), QStringLiteral("3"));
        QCOMPARE(semester.Com1->currentText(), QStringLiteral("ثلاث مواد"));
        QCOMPARE(semester.row(1).mark->text(), QStringLiteral("90"));
        QCOMPARE(semester.row(2).hours->text(), QStringLiteral("2"));
        QVERIFY(semester.row(3).course->isVisibleTo(&semester));
        QVERIFY(!semester.row(4).course->isVisibleTo(&semester));

        // In the open list the keys walk the items; Return picks one.
        QTest::keyClick(semester.Com1->view(), Qt::Key_Down);
        QTest::keyClick(semester.Com1->view(), Qt::Key_Return);
        QTRY_VERIFY(!semester.Com1->view()->isVisible());
        QCOMPARE(semester.LN->text(), QStringLiteral("4"));
        QVERIFY(semester.row(4).course->isVisibleTo(&semester));
        QVERIFY(semester.row(1).mark->text().isEmpty());
        QVERIFY(semester.row(2).hours->text().isEmpty());
        QCOMPARE(semester.focusWidget(), semester.row(1).course);
    }

    void symbol_chooser_keys_pick_like_down_data()
    {
        // clang-format off
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected"); // the index picked from the third
        QTest::newRow("Down") << int(Qt::Key_Down) << 3;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 3;
        QTest::newRow("Up") << int(Qt::Key_Up) << 1;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 1;
        // clang-format on
    }

    void symbol_chooser_keys_pick_like_down()
    {
        QFETCH(int, key);
        QFETCH(int, expected);
        auto *reference = static_cast<ui::Form5 *>(showWindow(ui::Window::Reference));
        testsupport::pickFromList(reference->CM2, 2);
        reference->CM2->setFocus();

        QTest::keyClick(reference->CM2, Qt::Key(key));

        QCOMPARE(reference->LL1->text(), reference->CM2->itemText(expected));
        QVERIFY(!reference->LL2->text().isEmpty());
    }

    // A semester GPA that cannot be computed says so and leaves the last
    // one standing, in the table and in the summary.
    void failed_semester_gpa_keeps_the_previous_one()
    {
        ui::Form2 &semester = form2();
        testsupport::showSemesterTotals(semester, QStringLiteral("12"), QStringLiteral("54"));
        testsupport::click(semester.CO4);
        QCOMPARE(semester.Frame1->TTT2->text(), QStringLiteral("4.5"));
        QCOMPARE(semester.tsy->text(), QStringLiteral("4.5"));
        QVERIFY(m_app->messages.shown.isEmpty());

        for (const QString &hours : {QStringLiteral("0"), QString()}) {
            testsupport::showSemesterTotals(semester, hours, QStringLiteral("54"));
            testsupport::click(semester.CO4);
            QCOMPARE(semester.Frame1->TTT2->text(), QStringLiteral("4.5"));
            QCOMPARE(semester.tsy->text(), QStringLiteral("4.5"));
        }
        QCOMPARE(m_app->messages.shown.size(), 2);
    }

    // A hand-off with nothing computed, or after a failed evaluation,
    // carries no empty totals over what the user typed in the cumulative
    // window: a note says why, and the move goes on.
    void hand_off_without_totals_keeps_the_current_semester_data()
    {
        // clang-format off
        QTest::addColumn<bool>("failedEvaluation");
        QTest::newRow("nothing computed") << false;
        QTest::newRow("after a failed evaluation") << true;
        // clang-format on
    }

    void hand_off_without_totals_keeps_the_current_semester()
    {
        QFETCH(bool, failedEvaluation);
        ui::Form3 &cumulative = form3();
        cumulative.MH2->setText(QStringLiteral("60"));
        cumulative.TPP2->setText(QStringLiteral("15"));
        cumulative.MH1->setText(QStringLiteral("120"));
        if (failedEvaluation) {
            computeOneCourse();
            form2().row(1).mark->setText(QStringLiteral("x"));
            testsupport::click(form2().Command1);
            m_app->messages.shown.clear();
        }
        QVERIFY(form2().Frame1->MH->text().isEmpty() && form2().Frame1->tpp->text().isEmpty());

        testsupport::click(form2().Command2);

        QCOMPARE(m_app->messages.shown.size(), 1);
        const testsupport::RecordedMessage &note = m_app->messages.shown.first();
        QCOMPARE(note.text, kNoTotalsMessage);
        QCOMPARE(note.title, QStringLiteral("ملاحظة"));
        QCOMPARE(note.icon, ui::MessageIcon::Information);
        QVERIFY(cumulative.isVisible());
        QVERIFY(!form2().isVisible());
        QCOMPARE(cumulative.MH2->text(), QStringLiteral("60"));
        QCOMPARE(cumulative.TPP2->text(), QStringLiteral("15"));
        QCOMPARE(cumulative.MH1->text(), QStringLiteral("120"));
    }
};

GPA_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
