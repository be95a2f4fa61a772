// One whole use of the program, as a user goes through it: the number of
// courses, the rows typed with Enter between the cells, the grades, the
// semester GPA, the printout, and the cumulative GPA in the next window.
// Small enough to run under valgrind (scripts/robustness.sh memcheck).

#include "tests/support/recorders.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

namespace {

QMainWindow *findForm(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name))
            return qobject_cast<QMainWindow *>(w);
    }
    return nullptr;
}

// Types into the focused field and presses Enter, as a user walks a row.
void typeAndEnter(QWidget *window, const QString &text)
{
    QWidget *field = window->focusWidget();
    QVERIFY(field);
    testsupport::typeText(field, text);
    testsupport::pressEnter(field);
}

} // namespace

class TestSemesterScenario : public QObject
{
    Q_OBJECT

private slots:
    void a_semester_from_the_pick_to_the_cumulative_gpa();
};

void TestSemesterScenario::a_semester_from_the_pick_to_the_cumulative_gpa()
{
    testsupport::AppFixture app;
    app.start();
    QMainWindow *form2 = findForm("Form2");
    QVERIFY(form2);
    const auto field = [](QWidget *form, const char *name) {
        return form->findChild<QLineEdit *>(name);
    };

    testsupport::pickFromList(form2->findChild<QComboBox *>("Com1"), 3);
    const QList<QStringList> rows = {
        {QString::fromUtf8("رياضيات"), "3", "96"},
        {QString::fromUtf8("فيزياء"), QString::fromUtf8("٣"), "87"},
        {QString::fromUtf8("لغة"), "2", "W"},
        {QString::fromUtf8("كيمياء"), "4", "55"},
    };
    for (const QStringList &row : rows) {
        for (const QString &text : row)
            typeAndEnter(form2, text);
    }
    QCOMPARE(form2->focusWidget()->objectName(), QStringLiteral("Command1"));

    testsupport::click(form2->findChild<QPushButton *>("Command1"));
    QCOMPARE(field(form2, "td1")->text(), QStringLiteral("A+"));
    QCOMPARE(field(form2, "td2")->text(), QStringLiteral("B+"));
    QCOMPARE(field(form2, "td3")->text(), QStringLiteral("W"));
    QCOMPARE(field(form2, "td4")->text(), QStringLiteral("F"));
    QCOMPARE(field(form2, "MH")->text(), QStringLiteral("12"));
    QCOMPARE(field(form2, "tpp")->text(), QStringLiteral("32.5"));

    testsupport::click(form2->findChild<QPushButton *>("CO4"));
    QCOMPARE(field(form2, "TTT2")->text(), QStringLiteral("2.70"));
    testsupport::click(form2->findChild<QPushButton *>("Command3"));
    QCOMPARE(app.printer.pages.size(), 1);
    QVERIFY(!app.printer.pages.first().isNull());

    testsupport::click(form2->findChild<QPushButton *>("Command2"));
    QMainWindow *form3 = findForm("Form3");
    QVERIFY(form3 && form3->isVisible());
    QVERIFY(!form2->isVisible());
    QCOMPARE(field(form3, "MH2")->text(), QStringLiteral("32.5"));
    QCOMPARE(field(form3, "TPP2")->text(), QStringLiteral("12"));

    field(form3, "TPP2")->setFocus();
    testsupport::pressEnter(field(form3, "TPP2")); // a note about the earlier hours
    typeAndEnter(form3, "30");
    testsupport::pressEnter(form3->focusWidget()); // the current points stay as copied
    typeAndEnter(form3, "120");
    testsupport::click(form3->findChild<QPushButton *>("Command1"));
    // (32.5 + 120) / (12 + 30) = 3.6309...
    QCOMPARE(field(form3, "Text3")->text(), QStringLiteral("3.63"));
    QCOMPARE(app.messages.shown.size(), 1);
}

GPA_TEST_MAIN(TestSemesterScenario)
#include "tst_semester_scenario.moc"
