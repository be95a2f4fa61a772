/*
 * Drives the target-GPA panel of the cumulative window through real clicks, key presses and typed
 * text, and checks what the user would see, copy or hear. Most tests show the window, fill its
 * four totals, compute a plan through the panel, then compare the required GPA, the prose lines,
 * the chart and the stale notice. The fixture's m_app supplies the windows through its navigator
 * and records message boxes, so a refusal can be read back rather than answered. Data-driven tests
 * pair a "_data" slot, which holds the rows, with the slot that runs once for each row. Expected
 * texts are spelled out in full, so a change of wording or rounding in the panel shows up here.
 */
#include "tests/support/recorders.h"

#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/accessibility.h"
#include "ui/coursetable.h"
#include "ui/planchart.h"
#include "ui/planpanel.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

using ui::Form3;
using ui::MessageIcon;
using ui::PlanPanel;

namespace {

const QString kErrorTitle = QStringLiteral("خطأ في التعامل مع البرنامج");
// The toggle button is captioned with what its next press does: this caption is expected while the
// plan is closed, the other while it is open.
const QString kOpenCaption = QStringLiteral("خطة المعدل");
const QString kCloseCaption = QStringLiteral("إخفاء الخطة");

// The worked example: 45 earlier hours with 157.5 points, 15 current hours
// with 60 points (P 217.5 over H 60, G 3.62).
struct Totals
{
    // The values are text because they go into the line edits as typed, which lets a row hold
    // anything a user could enter. Member order matters: rows such as {"290", "0", "60", "0"} fill
    // it by position, both points first and then both hours.
    QString earlierPoints = QStringLiteral("157.5");
    QString currentPoints = QStringLiteral("60");
    QString earlierHours = QStringLiteral("45");
    QString currentHours = QStringLiteral("15");
};

} // namespace

// Lets QTest carry Totals in a data column and QFETCH take it out again. The macro has to stand at
// global scope, after the type is complete.
Q_DECLARE_METATYPE(Totals)

// The target-GPA plan of the cumulative window, opened by its button.
class TestPlanPanel : public testsupport::WindowTest
{
    Q_OBJECT

private:
    Form3 &form3() { return m_app->navigator.form3(); }
    PlanPanel &plan() { return *form3().plan; }

    // Waits until the window is active, since focus checks and key presses sent to the focus
    // widget depend on that. A QVERIFY that fails here marks the test as failed but returns only
    // from this helper, not from its caller.
    void showForm3()
    {
        m_app->navigator.showForm(form3());
        QVERIFY(QTest::qWaitForWindowActive(&form3()));
    }

    // Sets the window's own four totals and nothing in the panel, so it can also restore the
    // totals in the middle of a test without touching target, hours or semesters.
    void fill(const Totals &totals = {})
    {
        form3().MH1->setText(totals.earlierPoints);
        form3().MH2->setText(totals.currentPoints);
        form3().TPP1->setText(totals.earlierHours);
        form3().TPP2->setText(totals.currentHours);
    }

    // Opens the plan and computes it as a user does: target, Enter, hours,
    // Enter, semesters, Enter, Enter on the compute button.
    void compute(const QString &target, const QString &hours,
                 const QString &semesters = QStringLiteral("1"))
    {
        // The button toggles, so clicking it with the plan already open would close the panel
        // before the typing starts.
        if (!plan().isOpen())
            testsupport::click(plan().planToggle);
        // All three fields are emptied before typing because typed text is added to what is there.
        // An opened panel already holds "1" for semesters, so typing "3" without the clear could
        // give "13".
        plan().planTarget->clear();
        plan().planHours->clear();
        plan().planSemesters->clear();
        plan().planTarget->setFocus();
        testsupport::typeText(plan().planTarget, target);
        testsupport::pressEnter(plan().planTarget);
        testsupport::typeText(plan().planHours, hours);
        testsupport::pressEnter(plan().planHours);
        testsupport::typeText(plan().planSemesters, semesters);
        testsupport::pressEnter(plan().planSemesters);
        testsupport::pressEnter(plan().planCompute);
    }

    // Splits the prose into one entry per line. Tests rely on the order: the present GPA comes
    // first (index 0) and the verdict second (index 1).
    QStringList planLines() { return plan().planText->toPlainText().split(QLatin1Char('\n')); }

    // True only when all three outputs are gone: the required GPA, the prose and the chart's plan.
    // The stale notice is left out on purpose, since it shows after a quiet change but stays
    // hidden after an error message.
    bool planEmptied()
    {
        return plan().planRequired->text().isEmpty() && plan().planText->toPlainText().isEmpty()
            && !plan().planChart->hasPlan();
    }

    // Returns the text now held by the announcer that lives under the window. Each announcement
    // replaces what is read here, so check it right after the step that should have spoken.
    QString announced() { return form3().findChild<ui::Announcer *>()->text(); }

    // The semester window's table with these courses shown: name and hours.
    void showCourses(const QList<QPair<QString, QString>> &courses)
    {
        // Works on the semester window directly, which need not be shown. Rows have to be made
        // visible before they are filled, and an empty list shows none.
        ui::CourseTable *table = m_app->navigator.form2().Frame1;
        table->showRows(int(courses.size()));
        // Table rows count from 1 and the list from 0, hence the n - 1. The messages checked below
        // use the same row numbers.
        for (int n = 1; n <= courses.size(); ++n) {
            table->row(n).course->setText(courses[n - 1].first);
            table->row(n).hours->setText(courses[n - 1].second);
        }
    }

private slots:
    // Opening and closing must be a perfect round trip: the same client size, the same frame on
    // the screen and the same place for each direct child, so that a user who never keeps the plan
    // open sees no shift.
    void closed_plan_leaves_the_window_as_it_was()
    {
        showForm3();
        QCOMPARE(plan().planToggle->text(), kOpenCaption);
        QVERIFY(!plan().isVisible());
        const QSize client = form3().client()->size();
        const QRect frame = form3().frameGeometry();
        // Geometry is looked up by object name after the round trip, so direct children need
        // distinct names: two that shared one would share a single entry.
        QMap<QString, QRect> places;
        for (QWidget *child : form3().client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            places.insert(child->objectName(), child->geometry());

        testsupport::click(plan().planToggle);
        QVERIFY(plan().isVisible());
        testsupport::click(plan().planToggle);

        QVERIFY(!plan().isVisible());
        QCOMPARE(plan().planToggle->text(), kOpenCaption);
        QCOMPARE(form3().client()->size(), client);
        QCOMPARE(form3().frameGeometry(), frame);
        for (QWidget *child : form3().client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QCOMPARE(child->geometry(), places.value(child->objectName()));
        // The button that opened it keeps the focus.
        QCOMPARE(QApplication::focusWidget(), plan().planToggle);
    }

    void open_plan_grows_the_window_on_its_left()
    {
        showForm3();
        // Room on the left for the plan: the window near the screen's right.
        const QRect available = form3().screen()->availableGeometry();
        // Puts the window's right edge near the screen's right edge, because the panel is added on
        // the left and needs free space there. Without that room the window could not grow
        // leftwards with its right edge fixed.
        form3().move(available.right() - form3().frameGeometry().width() - 10, available.top());
        const QRect frame = form3().frameGeometry();
        // Positions are kept in screen coordinates. Inside the client area the controls do move
        // right by the panel's width, and the window's left edge moves left by the same amount, so
        // only the screen position stays equal.
        QMap<QWidget *, QPoint> onScreen;
        for (QWidget *child : form3().client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            onScreen.insert(child, child->mapToGlobal(QPoint(0, 0)));

        testsupport::click(plan().planToggle);

        QCOMPARE(plan().planToggle->text(), kCloseCaption);
        QCOMPARE(form3().frameGeometry().right(), frame.right());
        QCOMPARE(form3().frameGeometry().top(), frame.top());
        // width() leaves out the window borders while the saved frame includes them, so the
        // borders are taken off first. For instance, a frame of 416 with 16 of borders and a panel
        // of 300 must give 416 - 16 + 300 = 700.
        QCOMPARE(form3().width(),
                 frame.width() - (form3().frameGeometry().width() - form3().width())
                     + plan().width());
        // The window's own controls stay where they were on the screen; the
        // plan takes the new room on the left.
        for (auto it = onScreen.begin(); it != onScreen.end(); ++it) {
            // The panel is itself a direct child of the client area, and it is the one that is
            // expected to change place.
            if (it.key() != &plan())
                QCOMPARE(it.key()->mapToGlobal(QPoint(0, 0)), it.value());
        }
        QCOMPARE(plan().geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(plan().height(), form3().client()->height());
        QCOMPARE(QApplication::focusWidget(), plan().planTarget);
        // The chart lies inside the panel, whatever it shows.
        QVERIFY(plan().rect().contains(plan().planChart->geometry()));
    }

    // Pins the whole keyboard path through the open panel: inputs, buttons, then the read-only
    // results and the chart, and back to the window's first field. Keeping the results in the path
    // lets keyboard and screen reader users reach them.
    void open_plan_follows_the_window_in_the_tab_order()
    {
        showForm3();
        testsupport::click(plan().planToggle);
        // Label3 is the stop just before the toggle, so the first Tab must land on planToggle.
        form3().Label3->setFocus();
        const QList<QWidget *> order = {
            plan().planToggle,  plan().planTarget,    plan().planHours,    plan().planSemesters,
            plan().planCompute, plan().planFromTable, plan().planRequired, plan().planText,
            plan().planChart,   form3().MH1};
        for (QWidget *next : order) {
            // The key goes to whichever widget has the focus at that moment, so a wrong stop fails
            // at once. The path includes planText, a text edit, where Tab has to move on rather
            // than act as text.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // Checks that Enter moves from field to field and that only Enter on the compute button
    // produces a plan.
    void enter_walks_target_hours_semesters_then_computes()
    {
        showForm3();
        fill();
        testsupport::click(plan().planToggle);
        QCOMPARE(plan().planSemesters->text(), QStringLiteral("1"));
        testsupport::typeText(plan().planTarget, QStringLiteral("3.75"));
        // The keypad's Enter is a different key code from the main one, so one step of the walk
        // uses it explicitly.
        QTest::keyClick(plan().planTarget, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), plan().planHours);
        testsupport::typeText(plan().planHours, QStringLiteral("15"));
        testsupport::pressEnter(plan().planHours);
        QCOMPARE(QApplication::focusWidget(), plan().planSemesters);
        // Selects the "1" that the panel starts with, so that the typed digit replaces it. The
        // digit is an Arabic-Indic 2, which must be read as a number: over two semesters the need
        // is (3.75 × 90 - 217.5) / 30 = 4.
        plan().planSemesters->selectAll();
        testsupport::typeText(plan().planSemesters, QStringLiteral("\u0662"));
        testsupport::pressEnter(plan().planSemesters);
        QCOMPARE(QApplication::focusWidget(), plan().planCompute);
        // The walk alone computes nothing.
        QVERIFY(plan().planRequired->text().isEmpty());

        testsupport::pressEnter(plan().planCompute);
        QCOMPARE(plan().planRequired->text(), QStringLiteral("4"));
        QVERIFY(m_app->messages.shown.isEmpty());
        // Nothing of the window's own changes.
        QVERIFY(form3().Text3->text().isEmpty());
        // Computing a plan only reads the window's totals. It must neither fill the window's own
        // result nor rewrite what was typed.
        QCOMPARE(form3().MH1->text(), QStringLiteral("157.5"));
    }

    // Each row gives totals and plan inputs, then the required GPA and the complete prose. The
    // need is (target × (H + h × n) - P) / (h × n) for h hours in each of n semesters. GPAs that
    // would result are cut to two decimals, while the required GPA is rounded up, so the text
    // never promises more than the numbers allow.
    void plan_is_computed_from_the_fields_data()
    {
        // clang-format off
        QTest::addColumn<Totals>("totals");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("semesters");
        QTest::addColumn<QString>("required");
        QTest::addColumn<QStringList>("lines");

        // The left-to-right mark that must follow a grade symbol ending in "+", so the sign stays
        // beside its letter in right-to-left text. It is passed in through %1 to keep an invisible
        // character out of the literals.
        const QString lrm(QChar(0x200E));
        // Shows the cut to two decimals: 217.5 / 60 is 3.625 and is written 3.62, not 3.63.
        const QString basis = QStringLiteral("معدلك التراكمي الآن 3.62، من 217.5 نقطة في 60 ساعة.");
        // Holds only for one coming semester of 15 hours on the worked example: F throughout gives
        // (217.5 + 15) / 75 = 3.1 and A+ throughout gives (217.5 + 75) / 75 = 3.9. Rows with other
        // hours or totals spell out their own range.
        const QString range = QStringLiteral("وبعد ذلك يكون معدلك التراكمي بين 3.1 بتقدير F في كل مادة و3.9 بتقدير A+%1 في كل مادة.").arg(lrm);
        // F weighs 1 here, not 0, so the lower end of the range is not the worst case. This line
        // tells the reader so and follows the range wherever a range is given.
        const QString zero = QStringLiteral("أما علامة الصفر والرموز W وIP وIC وY فوزنها 0، وهي تنزل بالمعدل دون ذلك.");

        // The need is (3.75 × 75 - 217.5) / 15 = 4.25, between B (4) and B+ (4.5). Eight hours of
        // B+ and seven of B give 36 + 28 = 64 points, enough for the 63.75 needed; seven and eight
        // give only 63.5. The last line counts semesters: the record is 7.5 points short and B
        // gains 0.25 × 15 = 3.75 each time, hence two, while C+ lies below the target and never
        // gets there.
        QTest::newRow("reachable: B+ everywhere, or 8 hours at B+ and B")
            << Totals {} << "3.75" << "15" << "1" << "4.25"
            << QStringList {basis,
                            QStringLiteral("يمكنك بلوغ معدل تراكمي 3.75: يلزمك معدل فصلي لا يقل عن 4.25 في فصل قادم من 15 ساعة."),
                            QStringLiteral("أي تقدير B+%1 (علامة 85 فأكثر) في كل مادة، أو B+%1 في 8 ساعات على الأقل وB (علامة 80 فأكثر) في باقي الساعات.").arg(lrm),
                            range, zero,
                            QStringLiteral("حتى تبلغ 3.75 بالتقدير نفسه في كل مادة، في فصول من 15 ساعة: A+%1 في فصل واحد، A في فصل واحد، B+%1 في فصل واحد، B في فصلين، C+%1 لا يبلغه.").arg(lrm)};
        // Two semesters need 3.75 × 90 - 217.5 = 120 points in 30 hours, exactly a B, so no mix of
        // two grades is offered. The range widens with the hours: 247.5 / 90 = 2.75 up to 367.5 /
        // 90 = 4.08.
        QTest::newRow("reachable over two semesters, on average")
            << Totals {} << "3.75" << "15" << "2" << "4"
            << QStringList {basis,
                            QStringLiteral("يمكنك بلوغ معدل تراكمي 3.75: يلزمك معدل فصلي لا يقل عن 4 في المتوسط على مدى فصلين، كل فصل 15 ساعة."),
                            QStringLiteral("أي تقدير B (علامة 80 فأكثر) في كل مادة."),
                            QStringLiteral("وبعد ذلك يكون معدلك التراكمي بين 2.75 بتقدير F في كل مادة و4.08 بتقدير A+%1 في كل مادة.").arg(lrm),
                            zero,
                            QStringLiteral("حتى تبلغ 3.75 بالتقدير نفسه في كل مادة، في فصول من 15 ساعة: A+%1 في فصل واحد، A في فصل واحد، B+%1 في فصل واحد، B في فصلين، C+%1 لا يبلغه.").arg(lrm)};
        // The present 3.625 is already above 3.5, so the verdict speaks of staying there: 3.5 × 75
        // - 217.5 = 45 points, or 3 an hour. The semester count for each grade is left out, as
        // there is nothing left to climb.
        QTest::newRow("reached: C to stay there")
            << Totals {} << "3.5" << "15" << "1" << "3"
            << QStringList {basis,
                            QStringLiteral("بلغت المعدل التراكمي 3.5. لتبقى عنده أو فوقه في فصل قادم من 15 ساعة يلزمك معدل فصلي لا يقل عن 3."),
                            QStringLiteral("أي تقدير C (علامة 70 فأكثر) في كل مادة."), range, zero};
        // 4.5 × 105 - 217.5 = 255 points in 45 hours is 5.67, above the highest grade. The record
        // is 4.5 × 60 - 217.5 = 52.5 points short: A+ gains 7.5 a semester (7 semesters, 105
        // hours) and A gains 3.75 (14). B+ weighs exactly the target, so it can never lift the
        // average up to it.
        QTest::newRow("impossible in 3 semesters: 7 of A+, 14 of A")
            << Totals {} << "4.5" << "15" << "3" << "5.67"
            << QStringList {basis,
                            QStringLiteral("لا يمكن بلوغ معدل تراكمي 4.5 على مدى 3 فصول، كل فصل 15 ساعة: يلزم لذلك معدل فصلي 5.67 في المتوسط، وأعلى معدل فصلي 5."),
                            QStringLiteral("وأعلى ما يبلغه معدلك التراكمي بعد ذلك 4.21، بتقدير A+%1 في كل مادة.").arg(lrm),
                            QStringLiteral("لبلوغ 4.5 يلزمك تقدير A+%1 في 105 ساعات على الأقل، أي 7 فصول، كل فصل 15 ساعة.").arg(lrm),
                            QStringLiteral("حتى تبلغ 4.5 بالتقدير نفسه في كل مادة، في فصول من 15 ساعة: A+%1 في 7 فصول، A في 14 فصلاً، B+%1 لا يبلغه.").arg(lrm)};
        // Guards the rounding direction. The need is about 5.000000005, which has to be shown as
        // 5.01: cut to 5 it would contradict the verdict. The hours behave alike, with just over
        // 15 of A+ needed, so 16 hours and two semesters.
        QTest::newRow("a hair above the highest: impossible, 2 semesters of A+")
            << Totals {} << "3.900000001" << "15" << "1" << "5.01"
            << QStringList {basis,
                            QStringLiteral("لا يمكن بلوغ معدل تراكمي 3.900000001 في فصل قادم من 15 ساعة: يلزم لذلك معدل فصلي 5.01، وأعلى معدل فصلي 5."),
                            QStringLiteral("وأعلى ما يبلغه معدلك التراكمي بعد ذلك 3.9، بتقدير A+%1 في كل مادة.").arg(lrm),
                            QStringLiteral("لبلوغ 3.900000001 يلزمك تقدير A+%1 في 16 ساعة على الأقل، أي فصلين، كل فصل 15 ساعة.").arg(lrm),
                            QStringLiteral("حتى تبلغ 3.900000001 بالتقدير نفسه في كل مادة، في فصول من 15 ساعة: A+%1 في فصلين، A في فصلين، B+%1 في فصلين، B في 12 فصلاً، C+%1 لا يبلغه.").arg(lrm)};
        // An average of exactly 5 requires a 5 in every hour, so one lower grade rules it out for
        // good and no number of semesters is offered. The best next result is (290 + 75) / 75 =
        // 4.8667, cut to 4.86.
        QTest::newRow("5 out of reach once a lower grade is on record")
            << Totals {"290", "0", "60", "0"} << "5" << "15" << "1" << "5.67"
            << QStringList {QStringLiteral("معدلك التراكمي الآن 4.83، من 290 نقطة في 60 ساعة."),
                            QStringLiteral("لا يمكن بلوغ معدل 5 بعد الآن: في سجلك تقدير أدنى من A+%1، ولا يكون المعدل 5 إلا بتقدير A+%1 في كل الساعات.").arg(lrm),
                            QStringLiteral("وأعلى ما يبلغه معدلك التراكمي في فصل قادم من 15 ساعة هو 4.86، بتقدير A+%1 في كل مادة.").arg(lrm)};
        // The arithmetic gives 3.1 × 75 - 217.5 = 15 points, or 1 an hour, which is just what F
        // weighs. Any listed grade therefore keeps the target, and the field shows 0. The second
        // line still warns about the marks and codes that weigh 0.
        QTest::newRow("safe: nothing required, F everywhere keeps it")
            << Totals {} << "3.1" << "15" << "1" << "0"
            << QStringList {basis,
                            QStringLiteral("يبقى معدلك التراكمي 3.1 أو أكثر في فصل قادم من 15 ساعة أياً كانت تقديراتك: حتى بتقدير F في كل مادة يبلغ 3.1."),
                            QStringLiteral("إلا أن علامة الصفر والرموز W وIP وIC وY وزنها 0، وقد تنزل به عن ذلك.")};
        // The need is 1.1 × 75 - 60 = 22.5 points in 15 hours. Eight hours of D and seven of F
        // give 16 + 7 = 23, while seven and eight give only 22. The text for F excludes a mark of
        // 0, since that would not earn the 1 the mix counts on.
        QTest::newRow("a mix with the failing grade, whose mark of 0 weighs nothing")
            << Totals {"60", "0", "60", "0"} << "1.1" << "15" << "1" << "1.5"
            << QStringList {QStringLiteral("معدلك التراكمي الآن 1، من 60 نقطة في 60 ساعة."),
                            QStringLiteral("يمكنك بلوغ معدل تراكمي 1.1: يلزمك معدل فصلي لا يقل عن 1.5 في فصل قادم من 15 ساعة."),
                            QStringLiteral("أي تقدير D (علامة 60 فأكثر) في كل مادة، أو D في 8 ساعات على الأقل وF (أي علامة غير الصفر) في باقي الساعات."),
                            QStringLiteral("وبعد ذلك يكون معدلك التراكمي بين 1 بتقدير F في كل مادة و1.8 بتقدير A+%1 في كل مادة.").arg(lrm),
                            zero,
                            QStringLiteral("حتى تبلغ 1.1 بالتقدير نفسه في كل مادة، في فصول من 15 ساعة: A+%1 في فصل واحد، A في فصل واحد، B+%1 في فصل واحد، B في فصل واحد، C+%1 في فصل واحد، C في فصل واحد، D+%1 في فصل واحد، D في فصل واحد، F لا يبلغه.").arg(lrm)};
        // With no hours on record the present GPA would be 0 / 0, so the first line says there is
        // none yet and the need equals the target. The input uses Arabic-Indic digits and the
        // Arabic decimal separator, and two hours take the Arabic dual form instead of a number.
        QTest::newRow("first semester: zeros typed, Arabic-Indic digits, two hours")
            << Totals {"0", "0", "0", "0"} << QStringLiteral("\u0663\u066B\u0665") << QStringLiteral("\u0662") << "1"
            << "3.5"
            << QStringList {QStringLiteral("ليس في سجلك ساعات بعد: معدلك التراكمي هو معدل ما تدرسه من الآن."),
                            QStringLiteral("يمكنك بلوغ معدل تراكمي 3.5: يلزمك معدل فصلي لا يقل عن 3.5 في فصل قادم من ساعتين."),
                            QStringLiteral("أي تقدير C+%1 (علامة 75 فأكثر) في كل مادة.").arg(lrm),
                            QStringLiteral("وبعد ذلك يكون معدلك التراكمي بين 1 بتقدير F في كل مادة و5 بتقدير A+%1 في كل مادة.").arg(lrm),
                            zero,
                            QStringLiteral("حتى تبلغ 3.5 بالتقدير نفسه في كل مادة، في فصول من ساعتين: A+%1 في فصل واحد، A في فصل واحد، B+%1 في فصل واحد، B في فصل واحد، C+%1 في فصل واحد، C لا يبلغه.").arg(lrm)};
        // Default number formatting would turn such a small value into 1e-05. The sentence has to
        // show it as plain decimals in both places where the hours appear.
        QTest::newRow("no exponent in the prose: a hundred-thousandth of an hour")
            << Totals {"0", "0", "0", "0"} << "3" << "0.00001" << "1" << "3"
            << QStringList {QStringLiteral("ليس في سجلك ساعات بعد: معدلك التراكمي هو معدل ما تدرسه من الآن."),
                            QStringLiteral("يمكنك بلوغ معدل تراكمي 3: يلزمك معدل فصلي لا يقل عن 3 في فصل قادم من 0.00001 ساعة."),
                            QStringLiteral("أي تقدير C (علامة 70 فأكثر) في كل مادة."),
                            QStringLiteral("وبعد ذلك يكون معدلك التراكمي بين 1 بتقدير F في كل مادة و5 بتقدير A+%1 في كل مادة.").arg(lrm),
                            zero,
                            QStringLiteral("حتى تبلغ 3 بالتقدير نفسه في كل مادة، في فصول من 0.00001 ساعة: A+%1 في فصل واحد، A في فصل واحد، B+%1 في فصل واحد، B في فصل واحد، C+%1 في فصل واحد، C في فصل واحد، D+%1 لا يبلغه.").arg(lrm)};
        // clang-format on
    }

    void plan_is_computed_from_the_fields()
    {
        QFETCH(Totals, totals);
        QFETCH(QString, target);
        QFETCH(QString, hours);
        QFETCH(QString, semesters);
        QFETCH(QString, required);
        QFETCH(QStringList, lines);
        showForm3();
        fill(totals);
        compute(target, hours, semesters);
        QVERIFY(m_app->messages.shown.isEmpty());
        QCOMPARE(plan().planRequired->text(), required);
        QCOMPARE(planLines(), lines);
        QVERIFY(plan().planChart->hasPlan());
        // Asks isHidden(), which reports whether the notice itself is hidden, whatever the state
        // of its parents.
        QVERIFY(plan().planStale->isHidden());
        // A screen reader hears R and the verdict.
        QCOMPARE(announced(),
                 QStringLiteral("المعدل الفصلي المطلوب %1. %2").arg(required, lines[1]));
    }

    // Each row breaks one field of a valid setup. The field column holds the object name, which
    // must match exactly since the test finds the edit by it, and that same edit must end up with
    // the focus.
    void bad_input_empties_the_plan_and_names_the_field_data()
    {
        // clang-format off
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");

        const QString totals = QStringLiteral(
            "لحساب الخطة اكتب أرقاماً في خانات الساعات والنقاط الأربع: ساعات الفصل الحالي ونقاطه، "
            "وساعات الفصول السابقة ونقاطها. في فصلك الأول اكتب 0 في خانتي الفصول السابقة.");
        const QString semesters = QStringLiteral("اكتب عدد الفصول القادمة عدداً صحيحاً من 1 إلى 20 في خانة عدد الفصول.");
        QTest::newRow("earlier points empty") << "MH1" << "" << totals;
        QTest::newRow("current hours letters") << "TPP2" << "abc" << totals;
        QTest::newRow("a negative total") << "TPP1" << "-45" << "مجموع الساعات أو النقاط لا يكون سالباً.";
        // 80 points in 15 hours is more than the 5 × 15 = 75 that can be earned. The focus is
        // expected on the points field, not on the hours.
        QTest::newRow("points above five times the hours")
            << "MH2" << "80"
            << "النقاط في هذه الخانة أكثر من 5 أضعاف ساعاتها، وهذا غير ممكن: هل كتبت الساعات مكان النقاط أو النقاط مكان الساعات؟";
        QTest::newRow("target empty") << "planTarget" << "" << "اكتب المعدل التراكمي الذي تريده رقماً، مثل 3.5.";
        QTest::newRow("target 0") << "planTarget" << "0" << "اكتب معدلاً تراكمياً مطلوباً أكبر من 0 ولا يزيد على 5.";
        QTest::newRow("target above 5") << "planTarget" << "5.5" << "اكتب معدلاً تراكمياً مطلوباً أكبر من 0 ولا يزيد على 5.";
        QTest::newRow("hours letters") << "planHours" << "x" << "اكتب ساعات كل فصل من الفصول القادمة رقماً، مثل 15.";
        QTest::newRow("hours 0") << "planHours" << "0" << "ساعات كل فصل يجب أن تكون أكثر من 0.";
        QTest::newRow("semesters empty") << "planSemesters" << "" << semesters;
        QTest::newRow("semesters 0") << "planSemesters" << "0" << semesters;
        // One past the upper limit of 20. With the rows for 0 and 2.5 it fences the accepted
        // values to whole numbers from 1 to 20.
        QTest::newRow("semesters 21") << "planSemesters" << "21" << semesters;
        QTest::newRow("semesters 2.5") << "planSemesters" << "2.5" << semesters;
        // Tiny hours make huge results: the record is 7.5 points short, and spread over 0.000001
        // of an hour that asks for a semester GPA of about 7.5 million. Such input must be refused
        // with a message rather than shown as a plan.
        QTest::newRow("numbers too large")
            << "planHours" << "0.000001" << "الأرقام أكبر من أن تحسب بها الخطة: راجع الساعات والنقاط والمعدل المطلوب.";
        // clang-format on
    }

    // Starts from a valid plan on purpose, so that there is something to empty when the faulty
    // value is met.
    void bad_input_empties_the_plan_and_names_the_field()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        showForm3();
        fill();
        compute(QStringLiteral("3.75"), QStringLiteral("15"));
        QCOMPARE(plan().planRequired->text(), QStringLiteral("4.25"));

        // The search goes through all descendants of the window, so the same call finds the
        // window's own totals and the panel's inputs.
        auto *fault = form3().findChild<QLineEdit *>(field);
        QVERIFY(fault);
        fault->setText(typed);
        // Taken after the fault is typed, so the comparison below also proves that the faulty text
        // is left for the user to correct.
        QMap<QString, QString> before;
        for (QLineEdit *edit : form3().findChildren<QLineEdit *>())
            before.insert(edit->objectName(), edit->text());
        bool emptiedFirst = false;
        // Runs while the message is being shown, which is the only moment that can prove the
        // order: old results go first, then the box appears. It writes to a local of this test, so
        // it must not be called after the test returns.
        m_app->messages.onShow = [&](const testsupport::RecordedMessage &) {
            emptiedFirst = planEmptied();
        };
        // Moves the focus away from the faulty field, so finding it there at the end means the
        // refusal put it there.
        plan().planCompute->setFocus();
        testsupport::click(plan().planCompute);

        QCOMPARE(m_app->messages.shown.size(), 1);
        const testsupport::RecordedMessage &box = m_app->messages.shown.first();
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, kErrorTitle);
        QCOMPARE(box.icon, MessageIcon::Error);
        QCOMPARE(box.parent, &form3());
        QVERIFY(emptiedFirst);
        QVERIFY(planEmptied());
        // The message said it: no stale line besides.
        QVERIFY(plan().planStale->isHidden());
        for (QLineEdit *edit : form3().findChildren<QLineEdit *>()) {
            // The required GPA is a line edit as well, but an output that has just been emptied,
            // so it is the one left out.
            if (edit != plan().planRequired)
                QCOMPARE(edit->text(), before.value(edit->objectName()));
        }
        QCOMPARE(QApplication::focusWidget(), fault);
    }

    // The first seven rows use an object name both as row name and as field; the others name an
    // action that the test carries out. A hand-off of unchanged totals counts as a change too.
    void any_change_to_what_the_plan_read_empties_it_quietly_data()
    {
        // clang-format off
        QTest::addColumn<QString>("field");
        for (const char *name : {"MH1", "MH2", "TPP1", "TPP2", "planTarget", "planHours", "planSemesters"})
            QTest::newRow(name) << QString::fromLatin1(name);
        // The window's own ways of changing its totals.
        QTest::newRow("the clear button") << "Command2";
        QTest::newRow("a hand-off of the same totals") << "hand-off";
        QTest::newRow("a hand-off of new totals") << "new hand-off";
        // clang-format on
    }

    void any_change_to_what_the_plan_read_empties_it_quietly()
    {
        QFETCH(QString, field);
        showForm3();
        fill();
        // Gives the semester window the same 15 hours and 60 points that fill() put in the current
        // fields, so that the plain "hand-off" row writes back equal values.
        testsupport::showSemesterTotals(m_app->navigator.form2(), QStringLiteral("15"),
                                        QStringLiteral("60"));
        compute(QStringLiteral("3.75"), QStringLiteral("15"));
        QCOMPARE(plan().planRequired->text(), QStringLiteral("4.25"));

        if (field == QLatin1String("Command2")) {
            testsupport::click(form3().Command2);
        } else if (field.endsWith(QLatin1String("hand-off"))) {
            // Only the "new" row alters the semester window before the shared hand-off below, so
            // both rows go through the same call.
            if (field.startsWith(QLatin1String("new")))
                testsupport::showSemesterTotals(m_app->navigator.form2(), QStringLiteral("12"),
                                                QStringLiteral("54"));
            m_app->navigator.handOffSemesterTotals(m_app->navigator.semesterTotals());
        } else {
            auto *edit = form3().findChild<QLineEdit *>(field);
            QVERIFY(edit);
            edit->setFocus();
            // Puts the cursor at the end with nothing selected, so the 0 is appended. "3.75"
            // becomes "3.750" and "157.5" becomes "157.50": equal as numbers, yet the plan must
            // still be emptied, because any edit counts.
            edit->end(false);
            testsupport::typeText(edit, QStringLiteral("0"));
        }

        QVERIFY(planEmptied());
        QVERIFY(plan().planStale->isVisible());
        QCOMPARE(plan().planStale->text(),
                 QStringLiteral("تغيرت الأرقام بعد حساب الخطة: اضغط «احسب الخطة» من جديد."));
        QVERIFY(m_app->messages.shown.isEmpty());
        // Computing again takes the line away.
        fill();
        // Only the totals were restored before this click. A changed plan field keeps its extra 0,
        // for example 150 hours or 10 semesters, which is still within the accepted ranges, so the
        // plan can be computed again.
        testsupport::click(plan().planCompute);
        QVERIFY(plan().planStale->isHidden());
    }

    void closing_and_opening_keep_the_plan()
    {
        showForm3();
        fill();
        compute(QStringLiteral("3.75"), QStringLiteral("15"));
        const QString planned = plan().planText->toPlainText();
        // The first click closes the panel and the second opens it. Neither may count as a change
        // of input, so the results stay and no stale notice appears.
        testsupport::click(plan().planToggle);
        testsupport::click(plan().planToggle);
        QCOMPARE(plan().planRequired->text(), QStringLiteral("4.25"));
        QCOMPARE(plan().planText->toPlainText(), planned);
        QVERIFY(plan().planStale->isHidden());
    }

    // Copied text is pasted into other programs, so it must match what is displayed and carry as
    // few invisible characters as possible: one mark after a grade's "+", none elsewhere.
    void copy_has_one_mark_after_a_plus_and_no_isolates()
    {
        showForm3();
        fill();
        compute(QStringLiteral("3.75"), QStringLiteral("15"));
        QTextEdit *text = plan().planText;
        QVERIFY(text->isReadOnly());
        QVERIFY(plan().planRequired->isReadOnly());
        QApplication::clipboard()->clear();

        text->setFocus();
        // Tries to type into the read-only text. An accepted "x" would reach the copy and break
        // the check on how it begins.
        QTest::keyClicks(text, QStringLiteral("x"));
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);

        const QString copied = QApplication::clipboard()->text();
        QCOMPARE(copied, text->toPlainText());
        QVERIFY(copied.startsWith(QStringLiteral("معدلك التراكمي الآن 3.62")));
        // These four are Unicode's directional isolate controls, which would travel along
        // invisibly with the copied text.
        for (QChar isolate : {QChar(0x2066), QChar(0x2067), QChar(0x2068), QChar(0x2069)})
            QVERIFY(!copied.contains(isolate));
        // Each mark follows a symbol's "+", and one is enough.
        const QChar lrm(0x200E);
        // Without this the loop below would pass on a text that holds no mark at all.
        QVERIFY(copied.count(lrm) > 0);
        for (qsizetype at = copied.indexOf(lrm); at >= 0; at = copied.indexOf(lrm, at + 1)) {
            // A mark needs two characters before it, a capital letter and "+", so a mark at index
            // 0 or 1 fails before anything is read in front of it.
            QVERIFY2(at >= 2 && copied[at - 1] == QLatin1Char('+') && copied[at - 2].isUpper(),
                     qPrintable(copied.mid(at - 5, 10)));
            // The end of the text is tested first, so the character after a final mark is never
            // read.
            QVERIFY(at + 1 == copied.size() || copied[at + 1] != lrm);
        }
        // A symbol that ends in a letter is found as it is typed.
        QVERIFY(copied.contains(QStringLiteral("وB (علامة 80 فأكثر) في باقي الساعات")));
        const QMimeData *mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime->hasHtml());
        // The HTML copy has to keep the right-to-left direction for programs that paste rich text.
        // Either quote style is accepted.
        QVERIFY(mime->html().contains(QStringLiteral("dir=\"rtl\""))
                || mime->html().contains(QStringLiteral("dir='rtl'")));
    }

    // One press of the course button must do the whole job: take over the sum of the hours, set
    // one semester, compute, and divide the required grades among the courses.
    void courses_of_the_semester_give_the_hours_and_each_course_its_mark()
    {
        // The hours add up to 3 + 3 + 4 + 2 + 3 = 15. The names cover the awkward cases: one that
        // ends in "+" like a grade, one left empty and one in Latin letters with a digit.
        showCourses({{QStringLiteral("رياضيات"), "3"},
                     {QStringLiteral("فيزياء"), "3"},
                     {QStringLiteral("C++"), "4"},
                     {"", "2"},
                     {QStringLiteral("Math 1"), "3"}});
        showForm3();
        fill();
        testsupport::click(plan().planToggle);
        testsupport::typeText(plan().planTarget, QStringLiteral("3.75"));
        // A value other than 1, so that the check below shows the button resetting it.
        plan().planSemesters->setText(QStringLiteral("4"));
        testsupport::click(plan().planFromTable);

        QVERIFY(m_app->messages.shown.isEmpty());
        QCOMPARE(plan().planHours->text(), QStringLiteral("15"));
        QCOMPARE(plan().planSemesters->text(), QStringLiteral("1"));
        QCOMPARE(plan().planRequired->text(), QStringLiteral("4.25"));
        // 8 hours at B+, the fewest that cover them: the first, second and
        // fourth courses.
        const QString lrm(QChar(0x200E));
        const QStringList lines = planLines();
        // Looks for the heading of the course section, then compares the five lines after it. It
        // must not be the first line, as the present GPA comes before it.
        const qsizetype at = lines.indexOf(
            QStringLiteral("وفي مواد الفصل، أدنى علامة تلزم كل مادة:"));
        QVERIFY(at > 0);
        // Courses 1, 2 and 4 make exactly 8 hours. So would 1, 4, 5 or 2, 4, 5, and the earliest
        // courses in the table are the ones expected. The unnamed course is called by its row
        // number, and the name "C++" gets no mark, since marks belong to grade symbols only.
        QCOMPARE(lines.mid(at + 1, 5),
                 (QStringList {QStringLiteral("• 3 ساعات، رياضيات: B+%1 (علامة 85 فأكثر)").arg(lrm),
                               QStringLiteral("• 3 ساعات، فيزياء: B+%1 (علامة 85 فأكثر)").arg(lrm),
                               QStringLiteral("• 4 ساعات، C++: B (علامة 80 فأكثر)"),
                               QStringLiteral("• ساعتان، المادة 4: B+%1 (علامة 85 فأكثر)").arg(lrm),
                               QStringLiteral("• 3 ساعات، Math 1: B (علامة 80 فأكثر)")}));

        // Other hours typed are no longer the courses'.
        plan().planHours->setText(QStringLiteral("16"));
        // The courses still sum to 15, so 16 typed hours no longer describe them and the section
        // has to disappear from the new plan.
        testsupport::click(plan().planCompute);
        QVERIFY(!planLines().contains(QStringLiteral("وفي مواد الفصل، أدنى علامة تلزم كل مادة:")));
    }

    // The message must lead the user to the right cell: it gives the row, counted from 1, and adds
    // the course name only when there is one.
    void courses_that_cannot_give_the_hours_change_nothing_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("hours");
        QTest::addColumn<QString>("message");
        QTest::newRow("no rows shown") << QStringList {}
            << "لا مواد ظاهرة في جدول المعدل الفصلي: اختر فيه عدد المواد واكتب ساعات كل مادة، ثم اضغط «مواد الفصل» من جديد.";
        QTest::newRow("an empty hours cell in row 3") << QStringList {"3", "3", "", "2"}
            << "ساعات المادة في السطر 3 من جدول المعدل الفصلي ليست رقماً أكبر من 0: صححها هناك، ثم اضغط «مواد الفصل» من جديد.";
        QTest::newRow("a grade code for hours in row 1") << QStringList {"W", "3"}
            << "ساعات المادة «المادة» في السطر 1 من جدول المعدل الفصلي ليست رقماً أكبر من 0: صححها هناك، ثم اضغط «مواد الفصل» من جديد.";
        // clang-format on
    }

    void courses_that_cannot_give_the_hours_change_nothing()
    {
        QFETCH(QStringList, hours);
        QFETCH(QString, message);
        QList<QPair<QString, QString>> courses;
        // Only the "W" row gets a course name, which makes the rows cover both wordings of the
        // message, with and without a name.
        for (const QString &h : hours)
            courses.append({h == QLatin1String("W") ? QStringLiteral("المادة") : QString(), h});
        showCourses(courses);
        showForm3();
        fill();
        // Uses 12 hours and 2 semesters, which a successful take-over would replace, so unchanged
        // fields prove that the refusal came before anything was written.
        compute(QStringLiteral("3.75"), QStringLiteral("12"), QStringLiteral("2"));
        const QString planned = plan().planText->toPlainText();
        QVERIFY(!planned.isEmpty());
        plan().planFromTable->setFocus();
        testsupport::click(plan().planFromTable);

        QCOMPARE(m_app->messages.shown.size(), 1);
        QCOMPARE(m_app->messages.shown.first().text, message);
        QCOMPARE(m_app->messages.shown.first().title, kErrorTitle);
        QCOMPARE(plan().planHours->text(), QStringLiteral("12"));
        QCOMPARE(plan().planSemesters->text(), QStringLiteral("2"));
        QCOMPARE(plan().planText->toPlainText(), planned);
        // The fault lies in the other window's table, so no field here is at fault and the focus
        // stays on the button.
        QCOMPARE(QApplication::focusWidget(), plan().planFromTable);
    }

    void chart_says_what_it_draws_data()
    {
        // clang-format off
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("semesters");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("grades");

        const QString lrm(QChar(0x200E));
        // The description stops at B+, the first grade that never reaches the target, while the
        // chart draws one line more, B.
        QTest::newRow("impossible: the semesters of each grade")
            << "4.5" << "3"
            << QStringLiteral("رسم المعدل التراكمي في الفصول القادمة، خط لكل تقدير والمعدل المطلوب 4.5 خط متقطع. حتى تبلغ 4.5 بالتقدير نفسه في كل مادة، في فصول من 15 ساعة: A+%1 في 7 فصول، A في 14 فصلاً، B+%1 لا يبلغه.").arg(lrm)
            << QStringList {"A+", "A", "B+", "B"};
        // Once the target is reached, semesters to reach it mean nothing, so each grade is given
        // with the GPA it ends at after two semesters: A+ 367.5 / 90 = 4.08, C 307.5 / 90 = 3.41.
        // C is the last one drawn and the first to end below 3.5.
        QTest::newRow("reached: where each line ends")
            << "3.5" << "2"
            << QStringLiteral("رسم المعدل التراكمي في الفصول القادمة، خط لكل تقدير والمعدل المطلوب 3.5 خط متقطع. معدلك التراكمي بعد فصلين بالتقدير نفسه في كل مادة: A+%1 إلى 4.08، A إلى 4، B+%1 إلى 3.91، B إلى 3.75، C+%1 إلى 3.58، C إلى 3.41.").arg(lrm)
            << QStringList {"A+", "A", "B+", "B", "C+", "C"};
        // clang-format on
    }

    void chart_says_what_it_draws()
    {
        QFETCH(QString, target);
        QFETCH(QString, semesters);
        QFETCH(QString, description);
        QFETCH(QStringList, grades);
        showForm3();
        fill();
        compute(target, QStringLiteral("15"), semesters);
        QCOMPARE(plan().planChart->accessibleDescription(), description);
        QStringList drawn;
        // The symbol is read by pointer and length, so nothing here depends on a terminating zero.
        // These are the bare symbols, without the mark used in the prose.
        for (const gpa::GradeBand &band : plan().planChart->grades())
            drawn << QString::fromUtf8(band.symbol.data(), qsizetype(band.symbol.size()));
        QCOMPARE(drawn, grades);
        // Drawn into its box, whatever its size.
        plan().planChart->resize(60, 40);
        QImage small(plan().planChart->size(), QImage::Format_ARGB32);
        // No pixels are compared. The step only requires that painting gets through in a box far
        // smaller than the panel gives it.
        plan().planChart->render(&small);
    }

    void screen_readers_hear_the_panel_open_and_close()
    {
        showForm3();
        // What the window says as it opens comes first.
        QCoreApplication::processEvents();
        QCOMPARE(plan().planToggle->accessibleDescription(),
                 QStringLiteral("الخطة مخفية: يعرضها الزر بجانب النافذة"));
        testsupport::click(plan().planToggle);
        // The note's text is read from its label rather than repeated, so what is heard is checked
        // against what is shown.
        QCOMPARE(announced(),
                 QStringLiteral("الخطة ظاهرة. ")
                     + plan().findChild<QLabel *>(QStringLiteral("planNote"))->text());
        QCOMPARE(plan().planToggle->accessibleDescription(),
                 QStringLiteral("الخطة ظاهرة بجانب النافذة: يخفيها الزر"));
        testsupport::click(plan().planToggle);
        QCOMPARE(announced(), QStringLiteral("الخطة مخفية"));
        QCOMPARE(plan().planToggle->accessibleDescription(),
                 QStringLiteral("الخطة مخفية: يعرضها الزر بجانب النافذة"));
    }
};

// The test class is declared in a source file, not a header, so the moc output for its Q_OBJECT
// macro has to be included right here, after the class.
GPA_TEST_MAIN(TestPlanPanel)
#include "tst_planpanel.moc"
