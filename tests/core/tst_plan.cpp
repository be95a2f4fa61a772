#include "core/grading.h"
#include "core/numbertext.h"
#include "core/plan.h"

#include <QtTest>

#include <string>

using namespace gpa;

namespace {

// The six fields, in the order the window's rows and the plan's panel show
// them: current hours, earlier hours, current points, earlier points,
// target, planned hours.
struct Typed
{
    QString currentHours, earlierHours, currentPoints, earlierPoints, target, planned;
};

// The worked example of the issue: P 217.5 over H 60 (45 earlier hours
// with 157.5 points, 15 current with 60), G 3.62; 15 planned hours.
Typed example(const QString &target, const QString &planned = QStringLiteral("15"))
{
    return {QStringLiteral("15"), QStringLiteral("45"), QStringLiteral("60"), QStringLiteral("157.5"),
            target, planned};
}

Typed totals(const QString &points, const QString &hours, const QString &target,
             const QString &planned = QStringLiteral("15"))
{
    return {QStringLiteral("0"), hours, QStringLiteral("0"), points, target, planned};
}

PlanOutcome plan(const Typed &typed)
{
    const std::string texts[] = {typed.earlierPoints.toStdString(), typed.currentPoints.toStdString(),
                                 typed.earlierHours.toStdString(),  typed.currentHours.toStdString(),
                                 typed.target.toStdString(),        typed.planned.toStdString()};
    return MakePlan({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]});
}

QString text(double value)
{
    return QString::fromStdString(NumberToText(value));
}

QString grade(const GradeBand &band)
{
    return QString::fromUtf8(band.symbol.data(), qsizetype(band.symbol.size())) + QLatin1Char(' ')
         + text(band.lowerBound) + QLatin1Char('+');
}

// The plan in one line: its verdict, R, the current GPA, then what the
// verdict says: the range and the grades, or the hours at the top grade.
QString describe(const Plan &p)
{
    static const char *const verdicts[] = {"reachable", "reached", "impossible", "top out of reach", "safe"};
    QStringList parts = {QString::fromLatin1(verdicts[int(p.verdict)]),
                         QStringLiteral("R ") + text(p.required),
                         QStringLiteral("G ")
                             + (p.currentGpa ? QString::fromStdString(ReachedText(*p.currentGpa))
                                             : QStringLiteral("none"))};
    const QString highest = QString::fromStdString(ReachedText(p.highest));
    const QString lowest = QString::fromStdString(ReachedText(p.lowest));
    switch (p.verdict) {
    case PlanVerdict::Reachable:
    case PlanVerdict::Reached:
        parts << highest + QStringLiteral("..") + lowest;
        parts << grade(*p.grade);
        if (p.gradeBelow)
            parts << text(p.hoursAtGrade) + QStringLiteral(" h, rest ") + grade(*p.gradeBelow);
        else if (p.hoursAtGrade != p.plannedHours)
            parts << QStringLiteral("all hours should be at the grade");
        break;
    case PlanVerdict::Impossible:
        parts << QStringLiteral("max ") + highest;
        parts << text(p.hoursAtTop) + QStringLiteral(" h at the top, ") + text(p.semesters)
                     + QStringLiteral(" semesters");
        break;
    case PlanVerdict::TopOutOfReach:
        parts << QStringLiteral("max ") + highest;
        break;
    case PlanVerdict::Safe:
        parts << QStringLiteral("min ") + lowest;
        break;
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

Q_DECLARE_METATYPE(Typed)
Q_DECLARE_METATYPE(gpa::PlanProblem)
Q_DECLARE_METATYPE(gpa::PlanField)

class TestPlan : public QObject
{
    Q_OBJECT

private slots:
    void plan_answers_the_target_data();
    void plan_answers_the_target();
    void plan_keeps_its_numbers_data();
    void plan_keeps_its_numbers();
    void bad_input_names_the_field_at_fault_data();
    void bad_input_names_the_field_at_fault();
    void scale_ends_come_from_the_grading_table();
    void every_required_text_fits_its_length();
    void reached_text_cuts_as_the_result_field_data();
    void reached_text_cuts_as_the_result_field();
};

void TestPlan::plan_answers_the_target_data()
{
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<QString>("described");

    // The table.
    QTest::newRow("3.75: B+ everywhere, or at least 8 h at B+ and the rest at B")
        << example("3.75") << "reachable; R 4.25; G 3.62; 3.9..3.1; B+ 85+; 8 h, rest B 80+";
    QTest::newRow("3.9, exactly the highest: A+ everywhere")
        << example("3.9") << "reachable; R 5; G 3.62; 3.9..3.1; A+ 95+";
    QTest::newRow("4.5: impossible in 15 h, 105 h at A+, 7 semesters")
        << example("4.5") << "impossible; R 8; G 3.62; max 3.9; 105 h at the top, 7 semesters";
    QTest::newRow("3.5: reached, C to stay there")
        << example("3.5") << "reached; R 3; G 3.62; 3.9..3.1; C 70+";
    QTest::newRow("3.1: safe, F everywhere keeps it")
        << example("3.1") << "safe; R 1; G 3.62; min 3.1";
    QTest::newRow("5 with a grade below A+ on record")
        << totals("290", "60", "5") << "top out of reach; R 5.67; G 4.83; max 4.86";
    QTest::newRow("5 with A+ everywhere so far")
        << totals("300", "60", "5") << "reached; R 5; G 5; 5..4.2; A+ 95+";
    QTest::newRow("first semester: all four totals 0")
        << Typed {"0", "0", "0", "0", "3.5", "15"} << "reachable; R 3.5; G none; 5..1; C+ 75+";
    QTest::newRow("half an hour: the hours at the top rounded up")
        << example("3.7", "0.5") << "impossible; R 12.7; G 3.62; max 3.63; 4 h at the top, 8 semesters";
    QTest::newRow("half an hour: never more hours at the grade than planned")
        << example("3.63", "0.5") << "reachable; R 4.23; G 3.62; 3.63..3.60; B+ 85+";

    // Around them.
    QTest::newRow("2.5 hours: one at B+, the rest at B")
        << example("3.644", "2.5") << "reachable; R 4.1; G 3.62; 3.68..3.52; B+ 85+; 1 h, rest B 80+";
    QTest::newRow("reached, with a mix: B in 3 h, the rest at C+")
        << example("3.62") << "reached; R 3.6; G 3.62; 3.9..3.1; B 80+; 3 h, rest C+ 75+";
    QTest::newRow("R rounded up, not to the nearest")
        << example("3.7512") << "reachable; R 4.26; G 3.62; 3.9..3.1; B+ 85+; 8 h, rest B 80+";
    // Where rounding up and rounding to the nearest part: R 4.252 up is
    // 4.26, to the nearest 4.25; 6.3 hours at B+ up are 7, to the nearest 6;
    // 146.25 hours at the top up are 147, and 147 / 20 = 7.35 semesters up
    // are 8, to the nearest or down 146 and 7.
    QTest::newRow("R 4.252 rounded up to 4.26")
        << example("3.7504") << "reachable; R 4.26; G 3.62; 3.9..3.1; B+ 85+; 8 h, rest B 80+";
    QTest::newRow("6.3 hours at the grade rounded up to 7")
        << example("3.742") << "reachable; R 4.21; G 3.62; 3.9..3.1; B+ 85+; 7 h, rest B 80+";
    QTest::newRow("146.25 hours at the top and 7.35 semesters rounded up")
        << example("4.6", "20") << "impossible; R 7.53; G 3.62; max 3.96; 147 h at the top, 8 semesters";
    QTest::newRow("far below the current GPA: R negative, still safe")
        << example("2") << "safe; R -4.5; G 3.62; min 3.1";
    QTest::newRow("first semester, target at the failing weight: safe")
        << Typed {"0", "0", "0", "0", "1", "15"} << "safe; R 1; G none; min 1";
    QTest::newRow("first semester, target 5: A+ everywhere")
        << Typed {"0", "0", "0", "0", "5", "15"} << "reachable; R 5; G none; 5..1; A+ 95+";
    QTest::newRow("just above the failing weight: D, or a mix with F")
        << totals("60", "60", "1.1") << "reachable; R 1.5; G 1; 1.8..1; D 60+; 8 h, rest F 0+";
    QTest::newRow("the current semester alone, no earlier one")
        << Typed {"15", "0", "60", "0", "4.5", "15"} << "reachable; R 5; G 4; 4.5..2.5; A+ 95+";
    QTest::newRow("several semesters planned at once")
        << example("4.5", "105") << "reachable; R 5; G 3.62; 4.5..1.95; A+ 95+";
    QTest::newRow("Arabic-Indic digits and direction marks")
        << example(QStringLiteral("\u0663\u066B\u0667\u0665"), QStringLiteral("\u200F\u0661\u0665"))
        << "reachable; R 4.25; G 3.62; 3.9..3.1; B+ 85+; 8 h, rest B 80+";
    QTest::newRow("surrounding spaces and a plus sign")
        << example(QStringLiteral(" +3.75 "), QStringLiteral(" 15 "))
        << "reachable; R 4.25; G 3.62; 3.9..3.1; B+ 85+; 8 h, rest B 80+";
}

void TestPlan::plan_answers_the_target()
{
    QFETCH(Typed, typed);
    QFETCH(QString, described);
    const PlanOutcome outcome = plan(typed);
    QVERIFY(outcome.plan);
    QCOMPARE(describe(*outcome.plan), described);
}

void TestPlan::plan_keeps_its_numbers_data()
{
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("hours");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("planned");
    QTest::addColumn<double>("hoursAtGrade");

    QTest::newRow("the example") << example("3.75") << 217.5 << 60.0 << 3.75 << 15.0 << 8.0;
    QTest::newRow("no mix: every hour at the grade") << example("3.9") << 217.5 << 60.0 << 3.9 << 15.0 << 15.0;
    QTest::newRow("half an hour, capped") << example("3.63", "0.5") << 217.5 << 60.0 << 3.63 << 0.5 << 0.5;
    QTest::newRow("the target as typed, not cut") << example("3.7512") << 217.5 << 60.0 << 3.7512 << 15.0 << 8.0;
}

void TestPlan::plan_keeps_its_numbers()
{
    QFETCH(Typed, typed);
    QFETCH(double, points);
    QFETCH(double, hours);
    QFETCH(double, target);
    QFETCH(double, planned);
    QFETCH(double, hoursAtGrade);
    const PlanOutcome outcome = plan(typed);
    QVERIFY(outcome.plan);
    QCOMPARE(outcome.plan->points, points);
    QCOMPARE(outcome.plan->hours, hours);
    QCOMPARE(outcome.plan->target, target);
    QCOMPARE(outcome.plan->plannedHours, planned);
    QCOMPARE(outcome.plan->hoursAtGrade, hoursAtGrade);
    QVERIFY(outcome.plan->hoursAtGrade <= outcome.plan->plannedHours);
}

void TestPlan::bad_input_names_the_field_at_fault_data()
{
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<PlanProblem>("problem");
    QTest::addColumn<PlanField>("field");

    const auto with = [](Typed typed, QString Typed::*field, const QString &value) {
        typed.*field = value;
        return typed;
    };
    const Typed ok = example("3.75");
    QTest::newRow("earlier points empty (a first semester needs 0)")
        << with(ok, &Typed::earlierPoints, "") << PlanProblem::TotalNotNumber << PlanField::EarlierPoints;
    QTest::newRow("current points letters")
        << with(ok, &Typed::currentPoints, "abc") << PlanProblem::TotalNotNumber << PlanField::CurrentPoints;
    QTest::newRow("earlier hours spaces")
        << with(ok, &Typed::earlierHours, "  ") << PlanProblem::TotalNotNumber << PlanField::EarlierHours;
    QTest::newRow("current hours a grade code")
        << with(ok, &Typed::currentHours, "W") << PlanProblem::TotalNotNumber << PlanField::CurrentHours;
    QTest::newRow("every total empty: the first in the tab order")
        << Typed {"", "", "", "", "3.75", "15"} << PlanProblem::TotalNotNumber << PlanField::EarlierPoints;
    QTest::newRow("target empty")
        << with(ok, &Typed::target, "") << PlanProblem::TargetNotNumber << PlanField::Target;
    QTest::newRow("target letters")
        << with(ok, &Typed::target, "B+") << PlanProblem::TargetNotNumber << PlanField::Target;
    QTest::newRow("target 0")
        << with(ok, &Typed::target, "0") << PlanProblem::TargetOutOfScale << PlanField::Target;
    QTest::newRow("target negative")
        << with(ok, &Typed::target, "-3") << PlanProblem::TargetOutOfScale << PlanField::Target;
    QTest::newRow("target above 5")
        << with(ok, &Typed::target, "5.01") << PlanProblem::TargetOutOfScale << PlanField::Target;
    QTest::newRow("target a percentage")
        << with(ok, &Typed::target, "85") << PlanProblem::TargetOutOfScale << PlanField::Target;
    QTest::newRow("planned hours empty")
        << with(ok, &Typed::planned, "") << PlanProblem::HoursNotNumber << PlanField::PlannedHours;
    QTest::newRow("planned hours 0")
        << with(ok, &Typed::planned, "0") << PlanProblem::HoursNotPositive << PlanField::PlannedHours;
    QTest::newRow("planned hours negative")
        << with(ok, &Typed::planned, "-15") << PlanProblem::HoursNotPositive << PlanField::PlannedHours;
    QTest::newRow("negative earlier hours")
        << with(ok, &Typed::earlierHours, "-45") << PlanProblem::NegativeTotal << PlanField::EarlierHours;
    QTest::newRow("negative current points")
        << with(ok, &Typed::currentPoints, "-60") << PlanProblem::NegativeTotal << PlanField::CurrentPoints;
    QTest::newRow("earlier points a little below 0")
        << with(ok, &Typed::earlierPoints, "-0.5") << PlanProblem::NegativeTotal << PlanField::EarlierPoints;
    QTest::newRow("current points a little above five per hour")
        << with(ok, &Typed::currentPoints, "75.5") << PlanProblem::PointsAboveHours << PlanField::CurrentPoints;
    QTest::newRow("earlier hours and points swapped")
        << with(with(ok, &Typed::earlierHours, "15"), &Typed::earlierPoints, "157.5")
        << PlanProblem::PointsAboveHours << PlanField::EarlierPoints;
    QTest::newRow("current points without hours")
        << with(ok, &Typed::currentHours, "0") << PlanProblem::PointsAboveHours << PlanField::CurrentPoints;
    QTest::newRow("a total beyond a student's")
        << with(ok, &Typed::earlierPoints, "100000000000000000000") << PlanProblem::TooLarge
        << PlanField::EarlierPoints;
    QTest::newRow("two hours totals adding up beyond a student's: the larger")
        << with(with(ok, &Typed::earlierHours, "400000"), &Typed::currentHours, "700000")
        << PlanProblem::TooLarge << PlanField::CurrentHours;
    QTest::newRow("a total beyond a double")
        << with(ok, &Typed::earlierHours, QString(400, QLatin1Char('9'))) << PlanProblem::TotalNotNumber
        << PlanField::EarlierHours;
    QTest::newRow("planned hours beyond a student's")
        << with(ok, &Typed::planned, "1000000") << PlanProblem::TooLarge << PlanField::PlannedHours;
    QTest::newRow("a required GPA too large: a millionth of an hour")
        << with(ok, &Typed::planned, "0.000001") << PlanProblem::TooLarge << PlanField::PlannedHours;
    QTest::newRow("hours at the top too many: a target a hair under 5")
        << with(ok, &Typed::target, "4.9999999") << PlanProblem::TooLarge << PlanField::Target;
    QTest::newRow("semesters too many: tiny planned hours")
        << example("4.9", "0.0005") << PlanProblem::TooLarge << PlanField::PlannedHours;
}

void TestPlan::bad_input_names_the_field_at_fault()
{
    QFETCH(Typed, typed);
    QFETCH(PlanProblem, problem);
    QFETCH(PlanField, field);
    const PlanOutcome outcome = plan(typed);
    QVERIFY2(!outcome.plan, outcome.plan ? qPrintable(describe(*outcome.plan)) : "");
    QCOMPARE(outcome.problem, problem);
    QCOMPARE(outcome.field, field);
}

void TestPlan::scale_ends_come_from_the_grading_table()
{
    QCOMPARE(&TopGrade(), &GradeBands().front());
    QCOMPARE(&FailingGrade(), &GradeBands().back());
    QCOMPARE(TopGrade().symbol, std::string_view("A+"));
    QCOMPARE(TopGrade().weight, 5.0);
    QCOMPARE(FailingGrade().symbol, std::string_view("F"));
    QCOMPARE(FailingGrade().weight, 1.0);
}

void TestPlan::every_required_text_fits_its_length()
{
    // The largest required GPAs a plan can hold, either sign.
    const double largest = kPlanLimit - 0.01;
    QCOMPARE(NumberToText(-largest).size(), kRequiredLength);
    QVERIFY(NumberToText(largest).size() <= kRequiredLength);
    QCOMPARE(NumberToText(-largest), std::string("-999999.99"));
}

void TestPlan::reached_text_cuts_as_the_result_field_data()
{
    QTest::addColumn<double>("gpa");
    QTest::addColumn<QString>("shown");
    QTest::newRow("3.625") << 3.625 << "3.62";
    QTest::newRow("43 over 13 keeps its zero") << 43.0 / 13 << "3.30";
    QTest::newRow("4.8666...") << 365.0 / 75 << "4.86";
    QTest::newRow("5") << 5.0 << "5";
    QTest::newRow("0") << 0.0 << "0";
    QTest::newRow("a tiny value in exponent form") << 0.00001 << "0";
}

void TestPlan::reached_text_cuts_as_the_result_field()
{
    QFETCH(double, gpa);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(ReachedText(gpa)), shown);
}

QTEST_APPLESS_MAIN(TestPlan)
#include "tst_plan.moc"
