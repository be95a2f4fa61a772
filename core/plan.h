#pragma once

#include "core/grading.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The target-GPA plan of the cumulative window: what semester GPA the next
// semesters need for a target cumulative GPA, how many semesters each grade
// takes to reach it, or why the target cannot be reached. The weights and
// mark bands are those of GradeBands().
namespace gpa {

// The seven field texts a plan reads, as typed. In the cumulative window
// the MH fields hold points and the TPP fields hours.
struct PlanFields
{
    std::string_view earlierPoints; // MH1
    std::string_view currentPoints; // MH2
    std::string_view earlierHours; // TPP1
    std::string_view currentHours; // TPP2
    std::string_view target; // the target cumulative GPA
    std::string_view hoursPerSemester; // the hours of each planned semester
    std::string_view semesters = "1"; // how many semesters are planned
};

// The field at fault when no plan can be made.
enum class PlanField {
    EarlierPoints,
    CurrentPoints,
    EarlierHours,
    CurrentHours,
    Target,
    PlannedHours,
    Semesters
};

enum class PlanProblem {
    TotalNotNumber, // one of the four totals
    NegativeTotal, // one of the four totals
    TargetNotNumber,
    TargetOutOfScale, // zero or less, or above the top weight
    HoursNotNumber,
    HoursNotPositive,
    SemestersNotWhole, // not a whole number from 1 to kMostSemesters
    PointsAboveHours, // a semester's points above the top weight times its hours
    TooLarge, // a number or a figure of the plan of kPlanLimit or more
    TooSmall, // a number above 0 but below 1 / kPlanLimit
};

// No input nor figure of a plan (the required GPA, hours, semesters) may
// reach this size: such hours and points are no student's, and below it a
// required GPA with its two decimals is written exactly, in plain digits,
// within kRequiredLength characters. A grade that would take this many
// semesters or more to reach the target never reaches it, for a student.
// Nor is any number above 0 finer than a millionth: beyond it products of
// the plan's numbers would lose the digits its comparisons rely on.
inline constexpr double kPlanLimit = 1e6;
// The longest required GPA's text: "-999999.99".
inline constexpr std::size_t kRequiredLength = 10;
// The most semesters a plan spans: a whole degree, and the chart's width.
inline constexpr int kMostSemesters = 20;

enum class PlanVerdict {
    Reachable, // the planned semesters can bring the target
    Reached, // the current GPA is at the target already
    Impossible, // not in the planned semesters, even at the top grade
    TopOutOfReach, // the top GPA, once a lower grade is on record
    Safe, // even the failing grade in every course keeps the target
};

// How many semesters of the planned hours one grade in every course takes
// to bring the cumulative GPA to the target; none when it never does.
struct GradeWay
{
    GradeBand grade;
    std::optional<double> semesters;
};

struct Plan
{
    PlanVerdict verdict = PlanVerdict::Reachable;
    double points = 0; // P: earlier and current points
    double hours = 0; // H: earlier and current hours
    double target = 0; // T, as typed
    double hoursPerSemester = 0; // h
    int semesterCount = 1; // k
    double plannedHours = 0; // k h

    // The exact figures; ReachedText() writes them as the window does.
    std::optional<double> currentGpa; // P/H; nothing without hours yet
    double highest = 0; // every planned hour at the top grade
    double lowest = 0; // every planned hour at the failing grade

    // R, the semester GPA the planned hours need on average, rounded up to
    // two decimals; 0 when the plan is Safe, which any grades keep.
    double required = 0;

    // Reachable and Reached: the lowest grade whose weight reaches R, and,
    // when fewer than all planned hours at it suffice, the grade just below
    // it for the other hours: at least hoursAtGrade hours at grade.
    std::optional<GradeBand> grade;
    std::optional<GradeBand> gradeBelow;
    double hoursAtGrade = 0;

    // Impossible: the hours at the top grade that bring the target, and
    // how many semesters of h hours that is.
    double hoursAtTop = 0;
    double semestersAtTop = 0;

    // Every grade from the top down to the first one that never brings the
    // target (or down to the failing grade).
    std::vector<GradeWay> ways;
};

struct PlanOutcome
{
    std::optional<Plan> plan; // or else:
    PlanProblem problem = PlanProblem::TotalNotNumber;
    PlanField field = PlanField::EarlierPoints;
};

// Requirements (R, hours, semesters) are rounded up and never flatter; the
// comparisons allow for floating-point error alone (relative 1e-12, on the
// points a grade brings against the points the target needs), so that a
// target exactly at the highest reachable GPA is reachable with R the top
// weight, and one a hair above it is not.
PlanOutcome MakePlan(const PlanFields &fields);

// The cumulative GPA after the given number of semesters of the plan's
// hours with this weight in every course; nothing at 0 semesters without
// hours on record.
std::optional<double> GpaAfter(const Plan &plan, double weight, int semesters);

// How far the plan's chart reaches: the planned semesters or the longest
// way of its grades that gets there, whichever is more, and at most
// kMostSemesters.
int ChartSemesters(const Plan &plan);

// A course of the semester window's shown rows, as its cells read.
struct PlanCourse
{
    std::string name;
    std::string hours;
};

struct CourseHours
{
    std::vector<double> hours; // or else, empty:
    std::optional<std::size_t> badRow; // the first row whose hours are not a positive number
    double total = 0;
};

// The hours of each course; no rows at all give no hours and no bad row.
CourseHours ReadCourseHours(std::span<const PlanCourse> courses);

// Which courses take the grade when at least hoursAtGrade of their hours
// must: the fewest hours that cover it, and among equal hours the courses
// that come first in the table.
std::vector<bool> CoursesAtGrade(std::span<const double> hours, double hoursAtGrade);

// A reached GPA as the cumulative window's result field shows one: the
// written number cut after two decimals, never rounded ("3.62" for 3.625,
// "3.30" for 43/13, "0" for a tiny value).
std::string ReachedText(double gpa);

// The scale's ends, from GradeBands(): the top grade (A+, weight 5) and the
// failing grade (F, weight 1).
const GradeBand &TopGrade();
const GradeBand &FailingGrade();

// A semester's points are at most the top weight times its hours: more is
// hours and points typed the wrong way round, or a digit too many. Allows
// for floating-point error, as the plan's comparisons do.
bool PointsAboveHours(double points, double hours);
// A GPA above the top weight is on no student's record.
bool GpaAboveScale(double gpa);

} // namespace gpa
