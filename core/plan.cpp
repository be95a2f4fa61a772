#include "core/plan.h"

#include "core/formulas.h"
#include "core/numbertext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace gpa {

namespace {

// Floating-point error allowed in every comparison, relative to the
// numbers compared.
constexpr double kTolerance = 1e-9;

double slack(double a, double b)
{
    return kTolerance * std::max(std::fabs(a), std::fabs(b));
}

bool atMost(double a, double b)
{
    return a <= b + slack(a, b);
}

bool below(double a, double b)
{
    return a < b - slack(a, b);
}

// Rounded up to a whole number, unless it is one but for floating-point
// error: 7.5 gives 8, 104.99999999999999 gives 105. The error allowed is
// relative, so a requirement above 0, however small, stays above 0.
double ceilWithin(double value)
{
    const double whole = std::round(value);
    // Adding 0 turns a negative zero into 0, which is written "0".
    if (std::fabs(value - whole) <= slack(value, whole))
        return whole + 0.0;
    return std::ceil(value) + 0.0;
}

// Rounded up to two decimals, as a written number holds them.
double roundUpToCents(double value)
{
    return ceilWithin(value * 100) / 100;
}

PlanOutcome fault(PlanProblem problem, PlanField field)
{
    PlanOutcome outcome;
    outcome.problem = problem;
    outcome.field = field;
    return outcome;
}

bool tooLarge(double value)
{
    return !(std::fabs(value) < kPlanLimit);
}

struct Total
{
    std::string_view text;
    PlanField field;
    double value = 0;
};

} // namespace

const GradeBand &TopGrade()
{
    return GradeBands().front();
}

const GradeBand &FailingGrade()
{
    return GradeBands().back();
}

bool PointsAboveHours(double points, double hours)
{
    return below(TopGrade().weight * hours, points);
}

bool GpaAboveScale(double gpa)
{
    return gpa > TopGrade().weight;
}

std::string ReachedText(double gpa)
{
    return FitNumberToField(gpa, kGpaLength).value_or("0");
}

PlanOutcome MakePlan(const PlanFields &fields)
{
    const double top = TopGrade().weight;
    const double failing = FailingGrade().weight;

    // In the window's tab order: what the user types first is checked first.
    std::array<Total, 4> totals = {{
        {fields.earlierPoints, PlanField::EarlierPoints},
        {fields.currentPoints, PlanField::CurrentPoints},
        {fields.earlierHours, PlanField::EarlierHours},
        {fields.currentHours, PlanField::CurrentHours},
    }};
    for (Total &total : totals) {
        const auto value = TextToNumber(total.text);
        if (!value)
            return fault(PlanProblem::TotalNotNumber, total.field);
        total.value = *value;
    }
    for (const Total &total : totals) {
        if (total.value < 0)
            return fault(PlanProblem::NegativeTotal, total.field);
        if (tooLarge(total.value))
            return fault(PlanProblem::TooLarge, total.field);
    }
    const auto &[earlierPoints, currentPoints, earlierHours, currentHours] = totals;

    const auto target = TextToNumber(fields.target);
    if (!target)
        return fault(PlanProblem::TargetNotNumber, PlanField::Target);
    if (*target <= 0 || GpaAboveScale(*target))
        return fault(PlanProblem::TargetOutOfScale, PlanField::Target);

    const auto planned = TextToNumber(fields.plannedHours);
    if (!planned)
        return fault(PlanProblem::HoursNotNumber, PlanField::PlannedHours);
    if (*planned <= 0)
        return fault(PlanProblem::HoursNotPositive, PlanField::PlannedHours);
    if (tooLarge(*planned))
        return fault(PlanProblem::TooLarge, PlanField::PlannedHours);

    for (const auto &[points, hours] : {std::pair(earlierPoints, earlierHours),
                                        std::pair(currentPoints, currentHours)}) {
        if (PointsAboveHours(points.value, hours.value))
            return fault(PlanProblem::PointsAboveHours, points.field);
    }

    Plan plan;
    plan.points = earlierPoints.value + currentPoints.value;
    plan.hours = earlierHours.value + currentHours.value;
    plan.target = *target;
    plan.plannedHours = *planned;
    // Two totals each below the limit may add up beyond it: the larger one
    // is at fault.
    const auto larger = [](const Total &a, const Total &b) {
        return a.value >= b.value ? a.field : b.field;
    };
    if (tooLarge(plan.points))
        return fault(PlanProblem::TooLarge, larger(earlierPoints, currentPoints));
    if (tooLarge(plan.hours))
        return fault(PlanProblem::TooLarge, larger(earlierHours, currentHours));
    const double P = plan.points;
    const double H = plan.hours;
    const double T = plan.target;
    const double h = plan.plannedHours;

    const double exactRequired = H > 0 ? (T * (H + h) - P) / h : T;
    plan.required = roundUpToCents(exactRequired);
    if (tooLarge(plan.required))
        return fault(PlanProblem::TooLarge, PlanField::PlannedHours);
    if (H > 0)
        plan.currentGpa = P / H;
    plan.highest = (P + top * h) / (H + h);
    plan.lowest = (P + failing * h) / (H + h);

    const bool targetIsTop = atMost(top, T);
    if (targetIsTop && H > 0 && below(P, top * H)) {
        plan.verdict = PlanVerdict::TopOutOfReach;
        return {plan};
    }
    if (below(top, exactRequired)) {
        // Here H > 0 and T below the top: n hours at the top grade bring
        // (P + top n) / (H + n) up to T.
        plan.verdict = PlanVerdict::Impossible;
        plan.hoursAtTop = ceilWithin((T * H - P) / (top - T));
        if (tooLarge(plan.hoursAtTop))
            return fault(PlanProblem::TooLarge, PlanField::Target);
        plan.semesters = ceilWithin(plan.hoursAtTop / h);
        if (tooLarge(plan.semesters))
            return fault(PlanProblem::TooLarge, PlanField::PlannedHours);
        return {plan};
    }
    if (atMost(exactRequired, failing)) {
        plan.verdict = PlanVerdict::Safe;
        return {plan};
    }
    plan.verdict = plan.currentGpa && atMost(T, *plan.currentGpa) ? PlanVerdict::Reached
                                                                  : PlanVerdict::Reachable;

    // The bands run from the top grade down: the last one whose weight
    // still reaches R is the lowest grade that does.
    const auto bands = GradeBands();
    std::size_t at = 0;
    while (at + 1 < bands.size() && atMost(exactRequired, bands[at + 1].weight))
        ++at;
    plan.grade = bands[at];
    plan.hoursAtGrade = h;
    if (at + 1 < bands.size()) {
        const GradeBand &lower = bands[at + 1];
        const double hours = ceilWithin(h * (exactRequired - lower.weight)
                                        / (bands[at].weight - lower.weight));
        if (below(hours, h)) {
            plan.gradeBelow = lower;
            plan.hoursAtGrade = hours;
        }
    }
    return {plan};
}

} // namespace gpa
