#pragma once

#include "core/grading.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The target-GPA plan of the cumulative window: what semester GPA the next
// hours need for a target cumulative GPA, or why the target cannot be
// reached. The weights and mark bands are those of GradeBands().
namespace gpa {

// The six field texts a plan reads, as typed. In the cumulative window the
// MH fields hold points and the TPP fields hours.
struct PlanFields
{
    std::string_view earlierPoints; // MH1
    std::string_view currentPoints; // MH2
    std::string_view earlierHours;  // TPP1
    std::string_view currentHours;  // TPP2
    std::string_view target;        // the target cumulative GPA
    std::string_view plannedHours;  // the next semester's hours, or several semesters'
};

// The field at fault when no plan can be made.
enum class PlanField { EarlierPoints, CurrentPoints, EarlierHours, CurrentHours, Target, PlannedHours };

enum class PlanProblem {
    TotalNotNumber,   // one of the four totals
    NegativeTotal,    // one of the four totals
    TargetNotNumber,
    TargetOutOfScale, // zero or less, or above the top weight
    HoursNotNumber,
    HoursNotPositive,
    PointsAboveHours, // a semester's points above the top weight times its hours
    TooLarge,         // a number or a figure of the plan of kPlanLimit or more
};

// No input nor figure of a plan (the required GPA, hours, semesters) may
// reach this size: such hours and points are no student's, and below it a
// required GPA with its two decimals is written exactly, in plain digits,
// within kRequiredLength characters.
inline constexpr double kPlanLimit = 1e6;
// The longest required GPA's text: "-999999.99".
inline constexpr std::size_t kRequiredLength = 10;

enum class PlanVerdict {
    Reachable,    // the planned hours can bring the target
    Reached,      // the current GPA is at the target already
    Impossible,   // not in the planned hours, even at the top grade
    TopOutOfReach, // the top GPA, once a lower grade is on record
    Safe,         // even the failing grade in every course keeps the target
};

struct Plan
{
    PlanVerdict verdict = PlanVerdict::Reachable;
    double points = 0;       // P: earlier and current points
    double hours = 0;        // H: earlier and current hours
    double target = 0;       // T, as typed
    double plannedHours = 0; // h

    // The exact figures; ReachedText() writes them as the window does.
    std::optional<double> currentGpa; // P/H; nothing without hours yet
    double highest = 0;               // every planned hour at the top grade
    double lowest = 0;                // every planned hour at the failing grade

    // R, rounded up to two decimals.
    double required = 0;

    // Reachable and Reached: the lowest grade whose weight reaches R, and,
    // when fewer than all planned hours at it suffice, the grade just below
    // it for the other hours: at least hoursAtGrade hours at grade.
    std::optional<GradeBand> grade;
    std::optional<GradeBand> gradeBelow;
    double hoursAtGrade = 0;

    // Impossible: the hours at the top grade that bring the target, and
    // about how many plans of plannedHours hours that is.
    double hoursAtTop = 0;
    double semesters = 0;
};

struct PlanOutcome
{
    std::optional<Plan> plan;   // or else:
    PlanProblem problem = PlanProblem::TotalNotNumber;
    PlanField field = PlanField::EarlierPoints;
};

// Requirements (R, hours, semesters) are rounded up and never flatter; the
// comparisons allow for floating-point error, so that a target exactly at
// the highest reachable GPA is reachable with R the top weight.
PlanOutcome MakePlan(const PlanFields &fields);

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
