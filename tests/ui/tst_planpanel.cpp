#include "tests/support/recorders.h"

#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/latintext.h"
#include "ui/planpanel.h"

#include <QApplication>
#include <QClipboard>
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
const QString kOpenCaption = QStringLiteral("خطة المعدل");
const QString kCloseCaption = QStringLiteral("إخفاء الخطة");

// The worked example: 45 earlier hours with 157.5 points, 15 current hours
// with 60 points (P 217.5 over H 60, G 3.62).
struct Totals
{
    QString earlierPoints = QStringLiteral("157.5");
    QString currentPoints = QStringLiteral("60");
    QString earlierHours = QStringLiteral("45");
    QString currentHours = QStringLiteral("15");
};

} // namespace

Q_DECLARE_METATYPE(Totals)

// The target-GPA plan of the cumulative window, opened by its button.
class TestPlanPanel : public testsupport::WindowTest
{
    Q_OBJECT

private:
    Form3 &form3() { return m_app->navigator.form3(); }
    PlanPanel &plan() { return *form3().plan; }

    void showForm3()
    {
        m_app->navigator.showForm(form3());
        QVERIFY(QTest::qWaitForWindowActive(&form3()));
    }

    void fill(const Totals &totals = {})
    {
        form3().MH1->setText(totals.earlierPoints);
        form3().MH2->setText(totals.currentPoints);
        form3().TPP1->setText(totals.earlierHours);
        form3().TPP2->setText(totals.currentHours);
    }

    // Opens the plan and computes it as a user does: target, Enter, hours,
    // Enter, Enter on the compute button.
    void compute(const QString &target, const QString &hours)
    {
        if (!plan().isOpen())
            testsupport::click(plan().planToggle);
        plan().planTarget->clear();
        plan().planHours->clear();
        plan().planTarget->setFocus();
        testsupport::typeText(plan().planTarget, target);
        testsupport::pressEnter(plan().planTarget);
        testsupport::typeText(plan().planHours, hours);
        testsupport::pressEnter(plan().planHours);
        testsupport::pressEnter(plan().planCompute);
    }

    QStringList planLines() { return plan().planText->toPlainText().split(QLatin1Char('\n')); }

private slots:
    void closed_plan_leaves_the_window_as_it_was()
    {
        showForm3();
        QCOMPARE(plan().planToggle->text(), kOpenCaption);
        QVERIFY(!plan().isVisible());
        const QSize client = form3().client()->size();
        const QRect frame = form3().frameGeometry();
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
        form3().move(available.right() - form3().frameGeometry().width() - 10, available.top());
        const QRect frame = form3().frameGeometry();
        QMap<QWidget *, QPoint> onScreen;
        for (QWidget *child : form3().client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            onScreen.insert(child, child->mapToGlobal(QPoint(0, 0)));

        testsupport::click(plan().planToggle);

        QCOMPARE(plan().planToggle->text(), kCloseCaption);
        QCOMPARE(form3().frameGeometry().right(), frame.right());
        QCOMPARE(form3().frameGeometry().top(), frame.top());
        QCOMPARE(form3().width(), frame.width() - (form3().frameGeometry().width() - form3().width())
                                      + plan().width());
        // The window's own controls stay where they were on the screen; the
        // plan takes the new room on the left.
        for (auto it = onScreen.begin(); it != onScreen.end(); ++it) {
            if (it.key() != &plan())
                QCOMPARE(it.key()->mapToGlobal(QPoint(0, 0)), it.value());
        }
        QCOMPARE(plan().geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(plan().height(), form3().client()->height());
        QCOMPARE(QApplication::focusWidget(), plan().planTarget);
    }

    void open_plan_follows_the_window_in_the_tab_order()
    {
        showForm3();
        testsupport::click(plan().planToggle);
        form3().Label3->setFocus();
        const QList<QWidget *> order = {plan().planToggle, plan().planTarget, plan().planHours,
                                        plan().planCompute, plan().planRequired, plan().planText,
                                        form3().MH1};
        for (QWidget *next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void enter_walks_target_then_hours_then_computes()
    {
        showForm3();
        fill();
        testsupport::click(plan().planToggle);
        testsupport::typeText(plan().planTarget, QStringLiteral("3.75"));
        QTest::keyClick(plan().planTarget, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), plan().planHours);
        testsupport::typeText(plan().planHours, QStringLiteral("15"));
        testsupport::pressEnter(plan().planHours);
        QCOMPARE(QApplication::focusWidget(), plan().planCompute);
        // The walk alone computes nothing.
        QVERIFY(plan().planRequired->text().isEmpty());

        testsupport::pressEnter(plan().planCompute);
        QCOMPARE(plan().planRequired->text(), QStringLiteral("4.25"));
        QVERIFY(m_app->messages.shown.isEmpty());
        // Nothing of the window's own changes.
        QVERIFY(form3().Text3->text().isEmpty());
        QCOMPARE(form3().MH1->text(), QStringLiteral("157.5"));
    }

    void plan_is_computed_from_the_fields_data()
    {
        QTest::addColumn<Totals>("totals");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("required");
        QTest::addColumn<QStringList>("lines");

        const QString basis = QStringLiteral("الخطة من مجموع الساعات 60 ومجموع النقاط 217.5، ومعدلك التراكمي الآن 3.62.");
        const QString aPlus = ui::markLeftToRight(QStringLiteral("A+"));
        const QString bPlus = ui::markLeftToRight(QStringLiteral("B+"));
        const QString b = ui::markLeftToRight(QStringLiteral("B"));
        const QString c = ui::markLeftToRight(QStringLiteral("C"));
        const QString f = ui::markLeftToRight(QStringLiteral("F"));
        const QString zeroCodes = QStringList {ui::markLeftToRight(QStringLiteral("W")),
                                               ui::markLeftToRight(QStringLiteral("IP")),
                                               ui::markLeftToRight(QStringLiteral("IC")),
                                               ui::markLeftToRight(QStringLiteral("Y"))}
                                      .join(QStringLiteral("، "));
        const QString range = QStringLiteral("وبعد هذه الساعات يكون معدلك التراكمي بين 3.9 (%1 في كل مادة) و3.1 (%2 في كل مادة).")
                                  .arg(aPlus, f);
        const QString zero = QStringLiteral("وعلامة 0 والرموز %1 وزنها 0 فتنزل به أكثر.").arg(zeroCodes);

        QTest::newRow("reachable: B+ everywhere, or 8 hours at B+ and B")
            << Totals {} << "3.75" << "15" << "4.25"
            << QStringList {basis,
                            QStringLiteral("يمكنك بلوغ المعدل التراكمي 3.75: تحتاج معدلاً فصلياً لا يقل عن 4.25 في الساعات القادمة (15)."),
                            QStringLiteral("أي %1 (85 فأكثر) في كل مادة، أو %1 في عدد من الساعات لا يقل عن 8 و%2 (80 فأكثر) في الباقي.")
                                .arg(bPlus, b),
                            range, zero};
        QTest::newRow("reached: C to stay there")
            << Totals {} << "3.5" << "15" << "3"
            << QStringList {basis,
                            QStringLiteral("معدلك التراكمي بلغ 3.5. لتبقى عند 3.5 على الأقل بعد الساعات القادمة (15) تحتاج معدلاً فصلياً لا يقل عن 3."),
                            QStringLiteral("أي %1 (70 فأكثر) في كل مادة.").arg(c), range, zero};
        QTest::newRow("impossible in 15 hours")
            << Totals {} << "4.5" << "15" << "8"
            << QStringList {basis,
                            QStringLiteral("لا يمكن بلوغ المعدل التراكمي 4.5 في الساعات القادمة (15): يلزم لذلك معدل فصلي 8، وأعلى معدل فصلي 5."),
                            QStringLiteral("أعلى ما يبلغه معدلك التراكمي بعد هذه الساعات 3.9، بتقدير %1 في كل مادة.").arg(aPlus),
                            QStringLiteral("لبلوغ 4.5 تحتاج إلى %1 في عدد من الساعات لا يقل عن 105، أي نحو 7 من الفصول، كل منها بعدد الساعات القادمة (15).")
                                .arg(aPlus)};
        QTest::newRow("5 out of reach once a lower grade is on record")
            << Totals {"290", "0", "60", "0"} << "5" << "15" << "5.67"
            << QStringList {QStringLiteral("الخطة من مجموع الساعات 60 ومجموع النقاط 290، ومعدلك التراكمي الآن 4.83."),
                            QStringLiteral("لا يمكن بلوغ المعدل 5 بعد الآن: في سجلك تقدير أدنى من %1، والمعدل 5 يعني %1 في كل الساعات.")
                                .arg(aPlus),
                            QStringLiteral("أعلى ما يبلغه معدلك التراكمي بعد الساعات القادمة (15) هو 4.86، بتقدير %1 في كل مادة.")
                                .arg(aPlus)};
        QTest::newRow("safe: F everywhere keeps it")
            << Totals {} << "3.1" << "15" << "0"
            << QStringList {basis,
                            QStringLiteral("لا ينزل معدلك التراكمي عن 3.1 حتى لو كان تقديرك %1 في كل مادة في الساعات القادمة (15)، فأدنى ما يبلغه 3.1.")
                                .arg(f),
                            QStringLiteral("لكن علامة 0 والرموز %1 وزنها 0 وقد تنزل به عن ذلك.").arg(zeroCodes)};
        QTest::newRow("a mix with the failing grade, whose mark of 0 weighs nothing")
            << Totals {"60", "0", "60", "0"} << "1.1" << "15" << "1.5"
            << QStringList {QStringLiteral("الخطة من مجموع الساعات 60 ومجموع النقاط 60، ومعدلك التراكمي الآن 1."),
                            QStringLiteral("يمكنك بلوغ المعدل التراكمي 1.1: تحتاج معدلاً فصلياً لا يقل عن 1.5 في الساعات القادمة (15)."),
                            QStringLiteral("أي %1 (60 فأكثر) في كل مادة، أو %1 في عدد من الساعات لا يقل عن 8 و%2 (فوق 0) في الباقي.")
                                .arg(ui::markLeftToRight(QStringLiteral("D")), f),
                            QStringLiteral("وبعد هذه الساعات يكون معدلك التراكمي بين 1.8 (%1 في كل مادة) و1 (%2 في كل مادة).")
                                .arg(aPlus, f),
                            zero};
        QTest::newRow("first semester: zeros typed, Arabic-Indic digits")
            << Totals {"0", "0", "0", "0"} << QStringLiteral("\u0663\u066B\u0665") << QStringLiteral("\u0661\u0665")
            << "3.5"
            << QStringList {QStringLiteral("لا ساعات سابقة: معدلك الفصلي القادم سيكون معدلك التراكمي."),
                            QStringLiteral("يمكنك بلوغ المعدل التراكمي 3.5: تحتاج معدلاً فصلياً لا يقل عن 3.5 في الساعات القادمة (15)."),
                            QStringLiteral("أي %1 (75 فأكثر) في كل مادة.").arg(ui::markLeftToRight(QStringLiteral("C+"))),
                            QStringLiteral("وبعد هذه الساعات يكون معدلك التراكمي بين 5 (%1 في كل مادة) و1 (%2 في كل مادة).")
                                .arg(aPlus, f),
                            zero};
    }

    void plan_is_computed_from_the_fields()
    {
        QFETCH(Totals, totals);
        QFETCH(QString, target);
        QFETCH(QString, hours);
        QFETCH(QString, required);
        QFETCH(QStringList, lines);
        showForm3();
        fill(totals);
        compute(target, hours);
        QVERIFY(m_app->messages.shown.isEmpty());
        QCOMPARE(plan().planRequired->text(), required);
        QCOMPARE(planLines(), lines);
    }

    void bad_input_empties_the_plan_and_names_the_field_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");

        const QString totals = QStringLiteral(
            "لحساب الخطة اكتب أرقاماً في خانات الساعات والنقاط الأربع: ساعات الفصل الحالي ونقاطه، "
            "وساعات الفصول السابقة ونقاطها. في فصلك الأول اكتب 0 في خانتي الفصول السابقة.");
        QTest::newRow("earlier points empty") << "MH1" << "" << totals;
        QTest::newRow("current hours letters") << "TPP2" << "abc" << totals;
        QTest::newRow("a negative total") << "TPP1" << "-45" << "مجموع الساعات أو النقاط لا يكون سالباً.";
        QTest::newRow("points above five times the hours")
            << "MH2" << "80"
            << "النقاط في هذه الخانة أكثر من 5 أضعاف ساعاتها، وهذا غير ممكن: هل كتبت الساعات مكان النقاط أو النقاط مكان الساعات؟";
        QTest::newRow("target empty") << "planTarget" << "" << "اكتب المعدل التراكمي الذي تريده رقماً، مثل 3.5.";
        QTest::newRow("target 0") << "planTarget" << "0" << "اكتب معدلاً تراكمياً مطلوباً أكبر من 0 ولا يزيد على 5.";
        QTest::newRow("target above 5") << "planTarget" << "5.5" << "اكتب معدلاً تراكمياً مطلوباً أكبر من 0 ولا يزيد على 5.";
        QTest::newRow("hours letters")
            << "planHours" << "x"
            << "اكتب عدد الساعات القادمة رقماً: ساعات الفصل القادم، أو مجموع ساعات عدة فصول قادمة.";
        QTest::newRow("hours 0") << "planHours" << "0" << "عدد الساعات القادمة يجب أن يكون أكبر من 0.";
        QTest::newRow("numbers too large")
            << "planHours" << "0.000001" << "الأرقام أكبر من أن تحسب بها الخطة: راجع الساعات والنقاط والمعدل المطلوب.";
    }

    void bad_input_empties_the_plan_and_names_the_field()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        showForm3();
        fill();
        compute(QStringLiteral("3.75"), QStringLiteral("15"));
        QCOMPARE(plan().planRequired->text(), QStringLiteral("4.25"));

        auto *fault = form3().findChild<QLineEdit *>(field);
        QVERIFY(fault);
        fault->setText(typed);
        QMap<QString, QString> before;
        for (QLineEdit *edit : form3().findChildren<QLineEdit *>())
            before.insert(edit->objectName(), edit->text());
        bool emptiedFirst = false;
        m_app->messages.onShow = [&](const testsupport::RecordedMessage &) {
            emptiedFirst = plan().planRequired->text().isEmpty() && plan().planText->toPlainText().isEmpty();
        };
        plan().planCompute->setFocus();
        testsupport::click(plan().planCompute);

        QCOMPARE(m_app->messages.shown.size(), 1);
        const testsupport::RecordedMessage &box = m_app->messages.shown.first();
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, kErrorTitle);
        QCOMPARE(box.icon, MessageIcon::Error);
        QCOMPARE(box.parent, &form3());
        QVERIFY(emptiedFirst);
        QVERIFY(plan().planRequired->text().isEmpty());
        QVERIFY(plan().planText->toPlainText().isEmpty());
        for (QLineEdit *edit : form3().findChildren<QLineEdit *>()) {
            if (edit != plan().planRequired)
                QCOMPARE(edit->text(), before.value(edit->objectName()));
        }
        QCOMPARE(QApplication::focusWidget(), fault);
    }

    void plan_text_is_read_only_and_copies()
    {
        showForm3();
        fill();
        compute(QStringLiteral("3.75"), QStringLiteral("15"));
        QTextEdit *text = plan().planText;
        QVERIFY(text->isReadOnly());
        QVERIFY(plan().planRequired->isReadOnly());
        QApplication::clipboard()->clear();

        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("x"));
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(QApplication::clipboard()->text(), text->toPlainText());
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("الخطة من مجموع الساعات 60")));
    }

    void clear_hand_off_and_closing_leave_the_plan_alone()
    {
        showForm3();
        fill();
        compute(QStringLiteral("3.75"), QStringLiteral("15"));
        const QString planned = plan().planText->toPlainText();

        testsupport::click(form3().Command2);
        testsupport::showSemesterTotals(m_app->navigator.form2(), QStringLiteral("12"),
                                        QStringLiteral("54"));
        m_app->navigator.handOffSemesterTotals(m_app->navigator.semesterTotals());
        testsupport::click(plan().planToggle);
        testsupport::click(plan().planToggle);

        QCOMPARE(form3().TPP2->text(), QStringLiteral("12"));
        QCOMPARE(plan().planTarget->text(), QStringLiteral("3.75"));
        QCOMPARE(plan().planHours->text(), QStringLiteral("15"));
        QCOMPARE(plan().planRequired->text(), QStringLiteral("4.25"));
        QCOMPARE(plan().planText->toPlainText(), planned);
    }
};

GPA_TEST_MAIN(TestPlanPanel)
#include "tst_planpanel.moc"
