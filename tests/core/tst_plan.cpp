/*
 * Checks the GPA planner by typing text into it and comparing what comes back. Each case fills a
 * Typed record, plan() turns it into the planner's input and calls MakePlan, and the outcome holds
 * either a plan or a problem with the field to blame. describe() and ways() flatten a plan into
 * one line of text, so a table row can state the whole expected answer. Further tests call the
 * helpers directly: course selection, course hours, counted Arabic nouns, number texts and the
 * ends of the grading table. Qt Test runs each function whose name ends in _data first, then its
 * partner once per row.
 */
#include "core/grading.h"
#include "core/numbertext.h"
#include "core/plan.h"
#include "core/prose.h"

#include <QtTest>

#include <string>

using namespace gpa;

namespace {

// The seven fields, in the order the window's rows and the plan's panel
// show them: current hours, earlier hours, current points, earlier points,
// target, hours per semester, semesters.
struct Typed
{
    // All fields have the same type, so the compiler can't catch two values swapped in a braced
    // list. Hours come before points and current before earlier, which is not the order MakePlan
    // takes.
    QString currentHours, earlierHours, currentPoints, earlierPoints, target, planned;
    // Lists that stop after the planned hours get one semester from this default, as totals() and
    // the first-semester rows do.
    QString semesters = QStringLiteral("1");
};

// The worked example: P 217.5 over H 60 (45 earlier hours with 157.5
// points, 15 current with 60), G 3.62; semesters of 15 hours.
Typed example(const QString &target, const QString &planned = QStringLiteral("15"),
              const QString &semesters = QStringLiteral("1"))
{
    return {QStringLiteral("15"),
            QStringLiteral("45"),
            QStringLiteral("60"),
            QStringLiteral("157.5"),
            target,
            planned,
            semesters};
}

// A student with no current semester: both current totals are 0 and the whole record sits in the
// earlier ones. Note that points come before hours in the parameters, so totals("290", "60", "5")
// is 290 points over 60 hours, a GPA of 4.83.
Typed totals(const QString &points, const QString &hours, const QString &target,
             const QString &planned = QStringLiteral("15"))
{
    return {QStringLiteral("0"), hours, QStringLiteral("0"), points, target, planned};
}

// Passes the texts on unparsed, so number parsing is tested together with the arithmetic.
PlanOutcome plan(const Typed &typed)
{
    // Reorders the fields for MakePlan: points before hours, and earlier before current. A slip
    // here would mix up totals without a compile error, since every entry is a string.
    const std::string texts[] = {
        typed.earlierPoints.toStdString(), typed.currentPoints.toStdString(),
        typed.earlierHours.toStdString(),  typed.currentHours.toStdString(),
        typed.target.toStdString(),        typed.planned.toStdString(),
        typed.semesters.toStdString()};
    return MakePlan({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]});
}

QString text(double value)
{
    return QString::fromStdString(NumberToText(value));
}

QString grade(const GradeBand &band)
{
    // The symbol's length is passed explicitly, so the conversion doesn't depend on a terminating
    // zero. The result reads like "B+ 85+": the symbol, then the lowest mark of the band.
    return QString::fromUtf8(band.symbol.data(), qsizetype(band.symbol.size())) + QLatin1Char(' ')
        + text(band.lowerBound) + QLatin1Char('+');
}

// The plan in one line: its verdict, R, the current GPA, then what the
// verdict says: the range and the grades, or the hours at the top grade.
QString describe(const Plan &p)
{
    // Indexed by the numeric value of the verdict, so these names must stay in the order of the
    // PlanVerdict enumerators. A new enumerator needs an entry here and a case in the switch
    // below, or the lookup reads past the end.
    static const char *const verdicts[] = {"reachable", "reached", "impossible", "top out of reach",
                                           "safe"};
    // The current GPA is optional: with 0 hours on record there is nothing to divide by, and the
    // text says "none" instead of a number.
    QStringList parts = {QString::fromLatin1(verdicts[int(p.verdict)]),
                         QStringLiteral("R ") + text(p.required),
                         QStringLiteral("G ")
                             + (p.currentGpa ? QString::fromStdString(ReachedText(*p.currentGpa))
                                             : QStringLiteral("none"))};
    // The GPAs go through ReachedText, which cuts to two decimals instead of rounding. 365 points
    // over 75 hours, 4.8666..., therefore appear as 4.86 in the expected lines, not 4.87.
    const QString highest = QString::fromStdString(ReachedText(p.highest));
    const QString lowest = QString::fromStdString(ReachedText(p.lowest));
    switch (p.verdict) {
    case PlanVerdict::Reachable:
    case PlanVerdict::Reached:
        parts << highest + QStringLiteral("..") + lowest;
        parts << grade(*p.grade);
        // A grade below exists only when the hours are split between two grades. Without one, the
        // hours at the grade must equal the planned hours; if they differ, the extra sentence gets
        // into the line, matches no expected text and makes the row fail.
        if (p.gradeBelow)
            parts << text(p.hoursAtGrade) + QStringLiteral(" h, rest ") + grade(*p.gradeBelow);
        else if (p.hoursAtGrade != p.plannedHours)
            parts << QStringLiteral("all hours should be at the grade");
        break;
    case PlanVerdict::Impossible:
        parts << QStringLiteral("max ") + highest;
        // The semesters are not derived from the whole hours shown beside them. For 3.7 at half an
        // hour per semester, 4.5 missing points / 1.3 gained per hour is 3.46 hours: 4 when
        // rounded up, but 3.46 / 0.5 = 6.92, so 7 semesters and not 8.
        parts << text(p.hoursAtTop) + QStringLiteral(" h at the top, ") + text(p.semestersAtTop)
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

QString symbol(const GradeBand &band)
{
    return QString::fromUtf8(band.symbol.data(), qsizetype(band.symbol.size()));
}

// Each grade's way to the target: "A+ 7, A 14, B+ never".
QString ways(const Plan &p)
{
    QStringList parts;
    // A way without a semester count is a grade that never brings the GPA up to the target,
    // however long it is kept.
    for (const GradeWay &way : p.ways)
        parts << symbol(way.grade) + QLatin1Char(' ')
                + (way.semesters ? text(*way.semesters) : QStringLiteral("never"));
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Lets QTest::addColumn and QFETCH carry these types in table rows. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace that holds Typed.
Q_DECLARE_METATYPE(Typed)
Q_DECLARE_METATYPE(gpa::PlanProblem)
Q_DECLARE_METATYPE(gpa::PlanField)

class TestPlan : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name, so renaming a test means renaming its _data slot too. The
    // two tests without such a slot run once.
    void plan_answers_the_target_data();
    void plan_answers_the_target();
    void plan_keeps_its_numbers_data();
    void plan_keeps_its_numbers();
    void bad_input_names_the_field_at_fault_data();
    void bad_input_names_the_field_at_fault();
    void each_grade_counts_its_semesters_data();
    void each_grade_counts_its_semesters();
    void courses_at_the_grade_are_the_fewest_hours_data();
    void courses_at_the_grade_are_the_fewest_hours();
    void course_hours_name_the_bad_row_data();
    void course_hours_name_the_bad_row();
    void counted_nouns_agree_with_their_number_data();
    void counted_nouns_agree_with_their_number();
    void prose_numbers_have_no_exponent_data();
    void prose_numbers_have_no_exponent();
    void scale_ends_come_from_the_grading_table();
    void every_required_text_fits_its_length();
    void reached_text_cuts_as_the_result_field_data();
    void reached_text_cuts_as_the_result_field();
};

void TestPlan::plan_answers_the_target_data()
{
    // Column names and types must match the QFETCH calls in the test function; a mismatch shows up
    // only when the test runs. The first row traced: the target needs 3.75 * 75 = 281.25 points,
    // 63.75 more than the 217.5 on record, so R is 63.75 / 15 = 4.25. Eight hours at B+ (4.5) and
    // seven at B (4) give 64, enough; seven and eight give 63.5, too few.
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<QString>("described");

    // The issue's table.
    QTest::newRow("3.75: B+ everywhere, or at least 8 h at B+ and the rest at B")
        << example("3.75") << "reachable; R 4.25; G 3.62; 3.9..3.1; B+ 85+; 8 h, rest B 80+";
    // The boundary still counts as reachable: 217.5 + 15 * 5 = 292.5 points over 75 hours is 3.9
    // exactly, so R is 5, the top weight itself.
    QTest::newRow("3.9, exactly the highest: A+ everywhere")
        << example("3.9") << "reachable; R 5; G 3.62; 3.9..3.1; A+ 95+";
    // Each hour at A+ gains 5 - 4.5 = 0.5 over the target, and 4.5 * 60 - 217.5 = 52.5 points are
    // missing: 52.5 / 0.5 = 105 hours, or 7 semesters of 15.
    QTest::newRow("4.5: impossible in 15 h, 105 h at A+, 7 semesters")
        << example("4.5") << "impossible; R 8; G 3.62; max 3.9; 105 h at the top, 7 semesters";
    QTest::newRow("3.5: reached, C to stay there")
        << example("3.5") << "reached; R 3; G 3.62; 3.9..3.1; C 70+";
    // By the formula R would be 1, the weight of F, since (232.5 - 217.5) / 15 = 1. The worst
    // possible result already meets the target, so the plan reports 0.
    QTest::newRow("3.1: safe, F everywhere keeps it")
        << example("3.1") << "safe; R 0; G 3.62; min 3.1";
    // With a target of 5 an A+ gains nothing on it, so no number of further hours makes up for the
    // 10 missing points. That is why this gets its own verdict and no count of hours or semesters,
    // unlike the row for 4.5.
    QTest::newRow("5 with a grade below A+ on record")
        << totals("290", "60", "5") << "top out of reach; R 5.67; G 4.83; max 4.86";
    // Same target, but 300 points over 60 hours is 5 already. The verdict is "reached", and R 5 is
    // what it takes to stay there.
    QTest::newRow("5 with A+ everywhere so far")
        << totals("300", "60", "5") << "reached; R 5; G 5; 5..4.2; A+ 95+";
    QTest::newRow("first semester: all four totals 0")
        << Typed {"0", "0", "0", "0", "3.5", "15"} << "reachable; R 3.5; G none; 5..1; C+ 75+";
    // 3.5 h at A+ bring 3.7: seven semesters of half an hour, though the
    // whole hours at the top are 4.
    QTest::newRow("half an hour: the hours at the top rounded up, the semesters counted")
        << example("3.7", "0.5")
        << "impossible; R 12.7; G 3.62; max 3.63; 4 h at the top, 7 semesters";
    // R is 4.23, so (4.23 - 4) / 0.5 * 0.5 = 0.23 hours would need B+. Rounded up that is a whole
    // hour, more than the half hour planned, so the count is capped at 0.5 and no rest at a lower
    // grade remains.
    QTest::newRow("half an hour: never more hours at the grade than planned")
        << example("3.63", "0.5") << "reachable; R 4.23; G 3.62; 3.63..3.60; B+ 85+";

    // Around them.
    QTest::newRow("2.5 hours: one at B+, the rest at B")
        << example("3.644", "2.5")
        << "reachable; R 4.1; G 3.62; 3.68..3.52; B+ 85+; 1 h, rest B 80+";
    // R is (3.62 * 75 - 217.5) / 15 = 3.6, between C+ at 3.5 and B at 4. The share at B is 0.1 /
    // 0.5 of 15 hours, which is 3 with no rounding needed; floating-point error must not push it
    // to 4.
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
        << example("4.6", "20")
        << "impossible; R 7.53; G 3.62; max 3.96; 147 h at the top, 8 semesters";
    // The formula gives (2 * 75 - 217.5) / 15 = -4.5, which no grade corresponds to, so the
    // reported R stops at 0.
    QTest::newRow("far below the current GPA: nothing needed, not a negative R")
        << example("2") << "safe; R 0; G 3.62; min 3.1";
    QTest::newRow("first semester, target at the failing weight: safe")
        << Typed {"0", "0", "0", "0", "1", "15"} << "safe; R 0; G none; min 1";
    QTest::newRow("first semester, target 5: A+ everywhere")
        << Typed {"0", "0", "0", "0", "5", "15"} << "reachable; R 5; G none; 5..1; A+ 95+";
    // R 1.5 lies halfway between F at 1 and D at 2, so 7.5 of the 15 hours need a D, rounded up to
    // 8.
    QTest::newRow("just above the failing weight: D, or a mix with F")
        << totals("60", "60", "1.1") << "reachable; R 1.5; G 1; 1.8..1; D 60+; 8 h, rest F 0+";
    QTest::newRow("the current semester alone, no earlier one")
        << Typed {"15", "0", "60", "0", "4.5", "15"} << "reachable; R 5; G 4; 4.5..2.5; A+ 95+";
    // Gives the same answer as 7 semesters of 15 hours further down, because only the total of new
    // hours enters R and the range.
    QTest::newRow("several semesters typed as one block of hours")
        << example("4.5", "105") << "reachable; R 5; G 3.62; 4.5..1.95; A+ 95+";

    // Several semesters of the hours typed.
    QTest::newRow("4.5 over 3 semesters of 15 h: impossible, 7 semesters of A+")
        << example("4.5", "15", "3")
        << "impossible; R 5.67; G 3.62; max 4.21; 105 h at the top, 7 semesters";
    // Both semesters count together: 3.75 * 90 - 217.5 = 120 points over 30 hours is R 4. It
    // equals the weight of B exactly, so no mix is reported.
    QTest::newRow("3.75 over 2 semesters: R exactly 4, reachable with B everywhere")
        << example("3.75", "15", "2") << "reachable; R 4; G 3.62; 4.08..2.75; B 80+";
    QTest::newRow("7 semesters of 15 h bring 4.5 exactly")
        << example("4.5", "15", "7") << "reachable; R 5; G 3.62; 4.5..1.95; A+ 95+";
    QTest::newRow("semesters in Arabic-Indic digits")
        << example("3.75", "15", QStringLiteral("\u0662"))
        << "reachable; R 4; G 3.62; 4.08..2.75; B 80+";
    // Twenty is the largest count accepted; 21 is refused in the bad-input table. Over 300 hours R
    // is 4.675, shown as 4.68. The mix of A (4.75) and B+ (4.5) works from the unrounded value:
    // 0.175 / 0.25 * 300 = 210 hours.
    QTest::newRow("20 semesters, a whole degree")
        << example("4.5", "15", "20")
        << "reachable; R 4.68; G 3.62; 4.77..1.43; A 90+; 210 h, rest B+ 85+";

    // Floating-point error only: a hair above the highest is out of reach.
    QTest::newRow("3.900000001 over 15 h: impossible, 16 h of A+ in 2 semesters")
        << example("3.900000001")
        << "impossible; R 5.01; G 3.62; max 3.9; 16 h at the top, 2 semesters";
    // The target uses the Arabic decimal separator, and a right-to-left mark stands before the
    // hours. Both texts must parse like "3.75" and "15".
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
    // On failure QVERIFY returns from the test, so the next line never dereferences an empty plan.
    QVERIFY(outcome.plan);
    QCOMPARE(describe(*outcome.plan), described);
}

void TestPlan::plan_keeps_its_numbers_data()
{
    // Compares the plan's fields as numbers. The one-line description would hide a target that had
    // been cut to two decimals, for instance, because it doesn't print the target at all.
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("hours");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("planned");
    QTest::addColumn<double>("hoursAtGrade");

    QTest::newRow("the example") << example("3.75") << 217.5 << 60.0 << 3.75 << 15.0 << 8.0;
    QTest::newRow("no mix: every hour at the grade")
        << example("3.9") << 217.5 << 60.0 << 3.9 << 15.0 << 15.0;
    QTest::newRow("half an hour, capped")
        << example("3.63", "0.5") << 217.5 << 60.0 << 3.63 << 0.5 << 0.5;
    // The target has to survive with all four decimals; if it were cut to 3.75, R would drop from
    // 4.26 to 4.25.
    QTest::newRow("the target as typed, not cut")
        << example("3.7512") << 217.5 << 60.0 << 3.7512 << 15.0 << 8.0;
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
    // QCOMPARE treats doubles as equal when they differ by a tiny relative error, so the sums
    // don't have to match bit for bit.
    QCOMPARE(outcome.plan->points, points);
    QCOMPARE(outcome.plan->hours, hours);
    QCOMPARE(outcome.plan->target, target);
    QCOMPARE(outcome.plan->plannedHours, planned);
    QCOMPARE(outcome.plan->hoursAtGrade, hoursAtGrade);
    // An exact comparison, unlike the ones above: hours at the grade that exceed the planned hours
    // by even a rounding error fail here.
    QVERIFY(outcome.plan->hoursAtGrade <= outcome.plan->plannedHours);
}

void TestPlan::bad_input_names_the_field_at_fault_data()
{
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<PlanProblem>("problem");
    QTest::addColumn<PlanField>("field");

    // Takes the record by value and returns the changed copy, so ok stays valid for every row, and
    // calls can be nested to put two faults in one record.
    const auto with = [](Typed typed, QString Typed::*field, const QString &value) {
        typed.*field = value;
        return typed;
    };
    const Typed ok = example("3.75");
    QTest::newRow("earlier points empty (a first semester needs 0)")
        << with(ok, &Typed::earlierPoints, "") << PlanProblem::TotalNotNumber
        << PlanField::EarlierPoints;
    QTest::newRow("current points letters")
        << with(ok, &Typed::currentPoints, "abc") << PlanProblem::TotalNotNumber
        << PlanField::CurrentPoints;
    QTest::newRow("earlier hours spaces") << with(ok, &Typed::earlierHours, "  ")
                                          << PlanProblem::TotalNotNumber << PlanField::EarlierHours;
    QTest::newRow("current hours a grade code")
        << with(ok, &Typed::currentHours, "W") << PlanProblem::TotalNotNumber
        << PlanField::CurrentHours;
    // The order of the checks decides which field is named. Earlier points are looked at first
    // here, although Typed begins with the current hours.
    QTest::newRow("every total empty: the first in the tab order")
        << Typed {"", "", "", "", "3.75", "15"} << PlanProblem::TotalNotNumber
        << PlanField::EarlierPoints;
    QTest::newRow("target empty") << with(ok, &Typed::target, "") << PlanProblem::TargetNotNumber
                                  << PlanField::Target;
    QTest::newRow("target letters")
        << with(ok, &Typed::target, "B+") << PlanProblem::TargetNotNumber << PlanField::Target;
    QTest::newRow("target 0") << with(ok, &Typed::target, "0") << PlanProblem::TargetOutOfScale
                              << PlanField::Target;
    QTest::newRow("target negative")
        << with(ok, &Typed::target, "-3") << PlanProblem::TargetOutOfScale << PlanField::Target;
    QTest::newRow("target above 5")
        << with(ok, &Typed::target, "5.01") << PlanProblem::TargetOutOfScale << PlanField::Target;
    QTest::newRow("target a percentage")
        << with(ok, &Typed::target, "85") << PlanProblem::TargetOutOfScale << PlanField::Target;
    QTest::newRow("planned hours empty")
        << with(ok, &Typed::planned, "") << PlanProblem::HoursNotNumber << PlanField::PlannedHours;
    QTest::newRow("planned hours 0") << with(ok, &Typed::planned, "0")
                                     << PlanProblem::HoursNotPositive << PlanField::PlannedHours;
    QTest::newRow("planned hours negative")
        << with(ok, &Typed::planned, "-15") << PlanProblem::HoursNotPositive
        << PlanField::PlannedHours;
    QTest::newRow("negative earlier hours")
        << with(ok, &Typed::earlierHours, "-45") << PlanProblem::NegativeTotal
        << PlanField::EarlierHours;
    QTest::newRow("negative current points")
        << with(ok, &Typed::currentPoints, "-60") << PlanProblem::NegativeTotal
        << PlanField::CurrentPoints;
    QTest::newRow("earlier points a little below 0")
        << with(ok, &Typed::earlierPoints, "-0.5") << PlanProblem::NegativeTotal
        << PlanField::EarlierPoints;
    // The ceiling is the top weight times the hours of the same semester group: 15 current hours
    // allow at most 75 points.
    QTest::newRow("current points a little above five per hour")
        << with(ok, &Typed::currentPoints, "75.5") << PlanProblem::PointsAboveHours
        << PlanField::CurrentPoints;
    // 157.5 points over 15 hours exceed the ceiling of 75. The fault lies in either field, and the
    // points are the one named.
    QTest::newRow("earlier hours and points swapped")
        << with(with(ok, &Typed::earlierHours, "15"), &Typed::earlierPoints, "157.5")
        << PlanProblem::PointsAboveHours << PlanField::EarlierPoints;
    QTest::newRow("current points without hours")
        << with(ok, &Typed::currentHours, "0") << PlanProblem::PointsAboveHours
        << PlanField::CurrentPoints;
    // These points are also far above five per hour, so the size check has to win over the ratio
    // check.
    QTest::newRow("a total beyond a student's")
        << with(ok, &Typed::earlierPoints, "100000000000000000000") << PlanProblem::TooLarge
        << PlanField::EarlierPoints;
    // Each total alone is below the limit of a million, but their sum is 1,100,000. The larger of
    // the two is named.
    QTest::newRow("two hours totals adding up beyond a student's: the larger")
        << with(with(ok, &Typed::earlierHours, "400000"), &Typed::currentHours, "700000")
        << PlanProblem::TooLarge << PlanField::CurrentHours;
    // 400 nines overflow a double, so the text counts as not being a number, while the 21-digit
    // total above still parses and is too large.
    QTest::newRow("a total beyond a double")
        << with(ok, &Typed::earlierHours, QString(400, QLatin1Char('9')))
        << PlanProblem::TotalNotNumber << PlanField::EarlierHours;
    QTest::newRow("planned hours beyond a student's")
        << with(ok, &Typed::planned, "1000000") << PlanProblem::TooLarge << PlanField::PlannedHours;
    // Raising 60 hours from 3.625 to 3.75 takes 7.5 points; spread over a millionth of an hour, R
    // comes to about 7.5 million, past the limit.
    QTest::newRow("a required GPA too large: a millionth of an hour")
        << with(ok, &Typed::planned, "0.000001") << PlanProblem::TooLarge
        << PlanField::PlannedHours;
    // R itself is only about 10.5. What overflows the limit is the time at A+: 82.5 missing points
    // at a gain of 0.0000001 per hour are some 825 million hours, so the target is named.
    QTest::newRow("hours at the top too many: a target a hair under 5")
        << with(ok, &Typed::target, "4.9999999") << PlanProblem::TooLarge << PlanField::Target;
    // The value parses and is above 0, so it is neither "not a number" nor out of scale; it fails
    // for being too fine.
    QTest::newRow("a target finer than a millionth")
        << with(ok, &Typed::target, "4E-318") << PlanProblem::TooSmall << PlanField::Target;
    QTest::newRow("hours finer than a millionth")
        << with(ok, &Typed::planned, "0.0000001") << PlanProblem::TooSmall
        << PlanField::PlannedHours;
    QTest::newRow("earlier points finer than a millionth, and nothing else wrong")
        << with(ok, &Typed::earlierPoints, "0.0000001") << PlanProblem::TooSmall
        << PlanField::EarlierPoints;
    // Reaches the limit through the semesters alone. R is about 800,000, below it, but 13 hours
    // with 5.000001 points need almost 2 hours at A+, and at 0.000002 hours per semester that
    // rounds up to 1,000,000. The limit itself is already too large.
    QTest::newRow("a million semesters at the top, the limit itself")
        << Typed {"7", "6", "0.000001", "5", "1", "0.000002", "5"} << PlanProblem::TooLarge
        << PlanField::PlannedHours;
    QTest::newRow("semesters empty") << with(ok, &Typed::semesters, "")
                                     << PlanProblem::SemestersNotWhole << PlanField::Semesters;
    QTest::newRow("semesters 0") << with(ok, &Typed::semesters, "0")
                                 << PlanProblem::SemestersNotWhole << PlanField::Semesters;
    QTest::newRow("semesters 21") << with(ok, &Typed::semesters, "21")
                                  << PlanProblem::SemestersNotWhole << PlanField::Semesters;
    QTest::newRow("semesters not whole") << with(ok, &Typed::semesters, "1.5")
                                         << PlanProblem::SemestersNotWhole << PlanField::Semesters;
    QTest::newRow("semesters negative") << with(ok, &Typed::semesters, "-2")
                                        << PlanProblem::SemestersNotWhole << PlanField::Semesters;
    QTest::newRow("semesters letters") << with(ok, &Typed::semesters, "two")
                                       << PlanProblem::SemestersNotWhole << PlanField::Semesters;
    // With two faults in one record, only the first one in the order of the checks is reported.
    QTest::newRow("semesters wrong, hours wrong: the hours first")
        << with(with(ok, &Typed::semesters, "0"), &Typed::planned, "")
        << PlanProblem::HoursNotNumber << PlanField::PlannedHours;
    QTest::newRow("a negative total before an empty target")
        << with(with(ok, &Typed::earlierPoints, "-1"), &Typed::target, "")
        << PlanProblem::NegativeTotal << PlanField::EarlierPoints;
    // R is about 153,000 and the hours at the top are 765, both acceptable, but 765 / 0.0005 is
    // 1.53 million semesters.
    QTest::newRow("semesters too many: tiny planned hours")
        << example("4.9", "0.0005") << PlanProblem::TooLarge << PlanField::PlannedHours;
}

void TestPlan::bad_input_names_the_field_at_fault()
{
    QFETCH(Typed, typed);
    QFETCH(PlanProblem, problem);
    QFETCH(PlanField, field);
    const PlanOutcome outcome = plan(typed);
    // The conditional keeps describe away from an empty plan even where the message is evaluated
    // before the check. If a plan turns up unexpectedly, the failure shows what it says.
    QVERIFY2(!outcome.plan, outcome.plan ? qPrintable(describe(*outcome.plan)) : "");
    QCOMPARE(outcome.problem, problem);
    QCOMPARE(outcome.field, field);
}

void TestPlan::each_grade_counts_its_semesters_data()
{
    // The column afterOne is the GPA after a single semester of A+, and chart is the number of
    // semesters the chart covers.
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<QString>("ways");
    QTest::addColumn<int>("chart");
    QTest::addColumn<QString>("afterOne");

    // 52.5 points are missing. A gains 0.25 per hour on the target, so it needs 210 hours or 14
    // semesters; B+ weighs exactly the target and gains nothing. The list ends at the first grade
    // that never gets there.
    QTest::newRow("4.5: 7 semesters at A+, 14 at A, never at B+, which weighs 4.5")
        << example("4.5", "15", "3") << "A+ 7, A 14, B+ never" << 14 << "3.9";
    // B gains 0.25 per hour: 7.5 / 0.25 = 30 hours, exactly two semesters. An error in the last
    // digit must not turn that into three.
    QTest::newRow("3.75 at each grade: B in exactly 2, never at C+")
        << example("3.75") << "A+ 1, A 1, B+ 1, B 2, C+ never" << 2 << "3.9";
    // A weighs 4.75, so 66.9 missing points at 0.01 per hour take 6690 hours, or 446 semesters.
    // The chart stops at 20.
    QTest::newRow("a grade a hundredth above the target: more semesters than the chart shows")
        << example("4.74") << "A+ 18, A 446, B+ never" << 20 << "3.9";
    QTest::newRow("first semester: one semester at each grade reaching the target")
        << Typed {"0", "0", "0", "0", "3.5", "15"} << "A+ 1, A 1, B+ 1, B 1, C+ 1, C never" << 1
        << "5";
    // When the target is already met every grade counts 0, even F, so the list runs through the
    // whole table. The chart still covers the one planned semester.
    QTest::newRow("reached: no semester needed")
        << example("3.5") << "A+ 0, A 0, B+ 0, B 0, C+ 0, C 0, D+ 0, D 0, F 0" << 1 << "3.9";
    // The chart follows the larger of the two counts: 5 planned semesters against 2 for the
    // slowest grade that gets there.
    QTest::newRow("the planned semesters reach further than the ways")
        << example("3.75", "15", "5") << "A+ 1, A 1, B+ 1, B 2, C+ never" << 5 << "3.9";
}

void TestPlan::each_grade_counts_its_semesters()
{
    QFETCH(Typed, typed);
    QFETCH(QString, ways);
    QFETCH(int, chart);
    QFETCH(QString, afterOne);
    const PlanOutcome outcome = plan(typed);
    QVERIFY(outcome.plan);
    // The local variable from QFETCH hides the helper of the same name, hence the leading colons.
    QCOMPARE(::ways(*outcome.plan), ways);
    QCOMPARE(ChartSemesters(*outcome.plan), chart);
    // The chart's first step, A+ in every course.
    const auto gpa = GpaAfter(*outcome.plan, TopGrade().weight, 1);
    QVERIFY(gpa);
    QCOMPARE(QString::fromStdString(ReachedText(*gpa)), afterOne);
    // After 0 semesters the result is the current GPA, which exists only if there are hours on
    // record; a first semester has no starting point.
    QCOMPARE(GpaAfter(*outcome.plan, TopGrade().weight, 0).has_value(), outcome.plan->hours > 0);
}

void TestPlan::courses_at_the_grade_are_the_fewest_hours_data()
{
    QTest::addColumn<QList<double>>("hours");
    QTest::addColumn<double>("atGrade");
    QTest::addColumn<QString>("courses");

    const QList<double> five = {3, 3, 4, 2, 3};
    // Courses 1, 2, 4 and also 1, 4, 5 and 2, 4, 5 add up to 8 hours. The earliest rows win, so
    // the answer is predictable.
    QTest::newRow("8 h of 3, 3, 4, 2, 3: three ways to 8, the first in the table")
        << five << 8.0 << "1 2 4";
    QTest::newRow("7 h: 3 and 4, not 3, 2 and 3") << five << 7.0 << "1 3";
    QTest::newRow("5 h: 3 and 2") << five << 5.0 << "1 4";
    QTest::newRow("2 h: the one 2-hour course") << five << 2.0 << "4";
    QTest::newRow("every hour") << five << 15.0 << "1 2 3 4 5";
    QTest::newRow("nothing") << five << 0.0 << "";
    // No choice gives exactly 2 hours. Course 2 alone and courses 1 and 3 together both make 2.5,
    // and the tie goes to the earlier rows, not to the smaller number of courses.
    QTest::newRow("half hours: 1.5 and 1 come before 2.5")
        << QList<double> {1.5, 2.5, 1} << 2.0 << "1 3";
    // The sum may exceed the need but should do so by as little as possible: 2.5 for 2.2 needed,
    // instead of 1.5 + 1.5 = 3.
    QTest::newRow("half hours: 2.5 fewer than 1.5 and 1.5")
        << QList<double> {1.5, 1.5, 2.5} << 2.2 << "3";
}

void TestPlan::courses_at_the_grade_are_the_fewest_hours()
{
    QFETCH(QList<double>, hours);
    QFETCH(double, atGrade);
    QFETCH(QString, courses);
    const std::vector<double> list(hours.begin(), hours.end());
    const std::vector<bool> chosen = CoursesAtGrade(list, atGrade);
    QStringList numbers;
    // The flags stand in the order of the courses, and the expected texts count courses from 1.
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (chosen[i])
            numbers << QString::number(i + 1);
    }
    QCOMPARE(numbers.join(QLatin1Char(' ')), courses);
}

void TestPlan::course_hours_name_the_bad_row_data()
{
    // Rows are counted from 0, and -1 stands for no bad row. A bad row also resets the total: "3",
    // "3", "0" gives 0, not the 6 hours read before the fault.
    QTest::addColumn<QStringList>("hours");
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("badRow");

    QTest::newRow("five courses") << QStringList {"3", "3", "4", "2", "3"} << 15.0 << -1;
    QTest::newRow("Arabic-Indic digits")
        << QStringList {QStringLiteral("\u0663"), "1.5"} << 4.5 << -1;
    QTest::newRow("no rows") << QStringList {} << 0.0 << -1;
    QTest::newRow("an empty hours cell") << QStringList {"3", "", "4"} << 0.0 << 1;
    QTest::newRow("a grade code for hours") << QStringList {"W", "3"} << 0.0 << 0;
    QTest::newRow("0 hours") << QStringList {"3", "3", "0"} << 0.0 << 2;
    QTest::newRow("negative hours") << QStringList {"-3"} << 0.0 << 0;
}

void TestPlan::course_hours_name_the_bad_row()
{
    QFETCH(QStringList, hours);
    QFETCH(double, total);
    QFETCH(int, badRow);
    std::vector<PlanCourse> courses;
    for (const QString &h : hours)
        courses.push_back({"course", h.toStdString()});
    const CourseHours read = ReadCourseHours(courses);
    QCOMPARE(read.total, total);
    QCOMPARE(read.badRow ? int(*read.badRow) : -1, badRow);
    // With a bad row the list of hours must be empty, so a caller can't go on with the part that
    // was read.
    QCOMPARE(read.hours.size(), read.badRow ? 0 : std::size_t(hours.size()));
}

void TestPlan::counted_nouns_agree_with_their_number_data()
{
    // Arabic nouns change form with the number. One and two are written as words without a digit,
    // 3 to 10 take the plural, and 11 takes a singular with its own ending. After a preposition,
    // only the form for two differs in these rows.
    QTest::addColumn<double>("count");
    QTest::addColumn<QString>("semesters");
    QTest::addColumn<QString>("afterPreposition");
    QTest::addColumn<QString>("hours");

    QTest::newRow("1") << 1.0 << "فصل واحد"
                       << "فصل واحد"
                       << "ساعة واحدة";
    QTest::newRow("2") << 2.0 << "فصلان"
                       << "فصلين"
                       << "ساعتان";
    QTest::newRow("3") << 3.0 << "3 فصول"
                       << "3 فصول"
                       << "3 ساعات";
    QTest::newRow("10") << 10.0 << "10 فصول"
                        << "10 فصول"
                        << "10 ساعات";
    QTest::newRow("11") << 11.0 << "11 فصلاً"
                        << "11 فصلاً"
                        << "11 ساعة";
    QTest::newRow("100") << 100.0 << "100 فصل"
                         << "100 فصل"
                         << "100 ساعة";
    // From 100 on, the last two digits choose the form: 105 follows 5 and 111 follows 11. But 102
    // keeps its digits and takes the plain singular, since the word for "two semesters" can't
    // follow a number.
    QTest::newRow("102: the last two digits") << 102.0 << "102 فصل"
                                              << "102 فصل"
                                              << "102 ساعة";
    QTest::newRow("105") << 105.0 << "105 فصول"
                         << "105 فصول"
                         << "105 ساعات";
    QTest::newRow("111") << 111.0 << "111 فصلاً"
                         << "111 فصلاً"
                         << "111 ساعة";
    QTest::newRow("a fraction") << 7.5 << "7.5 فصل"
                                << "7.5 فصل"
                                << "7.5 ساعة";
    QTest::newRow("0") << 0.0 << "0 فصل"
                       << "0 فصل"
                       << "0 ساعة";
}

void TestPlan::counted_nouns_agree_with_their_number()
{
    QFETCH(double, count);
    QFETCH(QString, semesters);
    QFETCH(QString, afterPreposition);
    QFETCH(QString, hours);
    QCOMPARE(QString::fromStdString(CountedText(count, kSemesters)), semesters);
    QCOMPARE(QString::fromStdString(CountedText(count, kSemesters, CountPlace::Object)),
             afterPreposition);
    QCOMPARE(QString::fromStdString(CountedText(count, kHours)), hours);
}

void TestPlan::prose_numbers_have_no_exponent_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("a hundred-thousandth") << 0.00001 << "0.00001";
    QTest::newRow("negative and small") << -0.0000125 << "-0.0000125";
    QTest::newRow("a plain number") << 217.5 << "217.5";
    // Too small for the decimals that ProseNumber writes, so the text falls back to a plain 0.
    QTest::newRow("below what can be written") << 1e-20 << "0";
    QTest::newRow("near the limit") << 999999.99 << "999999.99";
}

void TestPlan::prose_numbers_have_no_exponent()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(ProseNumber(value)), text);
}

void TestPlan::scale_ends_come_from_the_grading_table()
{
    // Compares addresses, not values: both functions must return references into the grading table
    // itself, so a change to the table reaches them. It also ties the table's order to them, best
    // grade first and failing grade last.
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
    // The minus sign makes the negative value the longest text: sign, six digits, point and two
    // decimals are 10 characters. The length must match exactly here, while the positive text may
    // be shorter.
    QCOMPARE(NumberToText(-largest).size(), kRequiredLength);
    QVERIFY(NumberToText(largest).size() <= kRequiredLength);
    QCOMPARE(NumberToText(-largest), std::string("-999999.99"));
}

void TestPlan::reached_text_cuts_as_the_result_field_data()
{
    QTest::addColumn<double>("gpa");
    QTest::addColumn<QString>("shown");
    // Rounding and cutting part at such values. 4.8666... below is the clearest case: rounding
    // would show 4.87 and promise more than was reached.
    QTest::newRow("3.625") << 3.625 << "3.62";
    // 43 / 13 is 3.3076..., and the cut text keeps both decimals, "3.30". A value that needs no
    // cutting is written short, as 5 is.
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

// Supplies main without creating an application object, so tests added here can't rely on one. The
// moc include after it is needed because the Q_OBJECT class is defined in a source file, not in a
// header.
QTEST_APPLESS_MAIN(TestPlan)
#include "tst_plan.moc"
