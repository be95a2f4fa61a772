#include "core/plan.h"

#include "core/formulas.h"
#include "core/numbertext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace gpa {

namespace {

// Floating-point error allowed in every comparison, relative to the
// numbers compared: a few units in the last place of a double, so that
// 3.900000001 is above 3.9.
constexpr double kTolerance = 1e-12;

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

bool tooLarge(double value)
{
    return !(std::fabs(value) < kPlanLimit);
}

bool tooSmall(double value)
{
    return value != 0 && std::fabs(value) < 1 / kPlanLimit;
}

// The smallest whole number from `from` up for which `enough` holds,
// starting from an estimate that floating-point error may have put one off
// either way; nothing when that number is kPlanLimit or more.
template <typename Enough>
std::optional<double> smallestWhole(double estimate, double from, Enough enough)
{
    if (!(estimate < kPlanLimit))
        return std::nullopt;
    double n = std::max(from, std::ceil(estimate));
    while (n > from && enough(n - 1))
        --n;
    while (!enough(n)) {
        if (tooLarge(++n))
            return std::nullopt;
    }
    if (tooLarge(n))
        return std::nullopt;
    return n + 0.0;
}

PlanOutcome fault(PlanProblem problem, PlanField field)
{
    PlanOutcome outcome;
    outcome.problem = problem;
    outcome.field = field;
    return outcome;
}

// Step 1, reading: each field's text as a number, or nothing.
struct Read
{
    std::string_view text;
    PlanField field;
    std::optional<double> value;
};

using ReadFields = std::array<Read, 7>;

ReadFields read(const PlanFields &fields)
{
    // In the window's tab order: what the user types first is checked first.
    ReadFields read = {{
        {fields.earlierPoints, PlanField::EarlierPoints, {}},
        {fields.currentPoints, PlanField::CurrentPoints, {}},
        {fields.earlierHours, PlanField::EarlierHours, {}},
        {fields.currentHours, PlanField::CurrentHours, {}},
        {fields.target, PlanField::Target, {}},
        {fields.hoursPerSemester, PlanField::PlannedHours, {}},
        {fields.semesters, PlanField::Semesters, {}},
    }};
    for (Read &field : read)
        field.value = TextToNumber(field.text);
    return read;
}

// Step 2, checking: the first field at fault in the tab order, then what
// the fields say together.
std::optional<PlanOutcome> check(const ReadFields &fields)
{
    for (const Read &f : fields) {
        switch (f.field) {
        case PlanField::EarlierPoints:
        case PlanField::CurrentPoints:
        case PlanField::EarlierHours:
        case PlanField::CurrentHours:
            if (!f.value)
                return fault(PlanProblem::TotalNotNumber, f.field);
            if (*f.value < 0)
                return fault(PlanProblem::NegativeTotal, f.field);
            if (tooLarge(*f.value))
                return fault(PlanProblem::TooLarge, f.field);
            break;
        case PlanField::Target:
            if (!f.value)
                return fault(PlanProblem::TargetNotNumber, f.field);
            if (*f.value <= 0 || GpaAboveScale(*f.value))
                return fault(PlanProblem::TargetOutOfScale, f.field);
            break;
        case PlanField::PlannedHours:
            if (!f.value)
                return fault(PlanProblem::HoursNotNumber, f.field);
            if (*f.value <= 0)
                return fault(PlanProblem::HoursNotPositive, f.field);
            if (tooLarge(*f.value))
                return fault(PlanProblem::TooLarge, f.field);
            break;
        case PlanField::Semesters:
            if (!f.value || *f.value != std::floor(*f.value) || *f.value < 1
                || *f.value > kMostSemesters)
                return fault(PlanProblem::SemestersNotWhole, f.field);
            break;
        }
        if (tooSmall(*f.value))
            return fault(PlanProblem::TooSmall, f.field);
    }
    const auto &[earlierPoints, currentPoints, earlierHours, currentHours, target, hours,
                 semesters] = fields;
    for (const auto &[points, pointsHours] :
         {std::pair(earlierPoints, earlierHours), std::pair(currentPoints, currentHours)}) {
        if (PointsAboveHours(*points.value, *pointsHours.value))
            return fault(PlanProblem::PointsAboveHours, points.field);
    }
    // Two totals each below the limit may add up beyond it: the larger one
    // is at fault.
    for (const auto &[a, b] :
         {std::pair(earlierPoints, currentPoints), std::pair(earlierHours, currentHours)}) {
        if (tooLarge(*a.value + *b.value))
            return fault(PlanProblem::TooLarge, *a.value >= *b.value ? a.field : b.field);
    }
    if (tooLarge(*hours.value * *semesters.value))
        return fault(PlanProblem::TooLarge, PlanField::PlannedHours);
    return std::nullopt;
}

// Step 3, computing: the figures every verdict shares.
class Figures
{
public:
    explicit Figures(const Plan &plan)
        : m_plan(plan)
    {
    }

    // Whether `hours` more hours at this weight bring the cumulative GPA to
    // the target: compared as points, where neither side loses digits.
    bool reaches(double weight, double hours) const
    {
        const double needed = m_plan.target * (m_plan.hours + hours);
        const double brought = m_plan.points + weight * hours;
        return m_plan.hours + hours > 0 && atMost(needed, brought);
    }

    // The smallest whole number of hours at the weight that bring the
    // target.
    std::optional<double> hoursAt(double weight) const
    {
        const Plan &p = m_plan;
        return smallestWhole((p.target * p.hours - p.points) / (weight - p.target), 0,
                             [&](double n) { return reaches(weight, n); });
    }

    // The smallest number of semesters of h hours at the weight that bring
    // the target; nothing when it never does.
    std::optional<double> semestersAt(double weight) const
    {
        const Plan &p = m_plan;
        const double h = p.hoursPerSemester;
        // With no hours on record, the first semester's GPA is the weight.
        const double from = p.hours > 0 ? 0 : 1;
        if (reaches(weight, from * h))
            return from;
        if (!below(p.target, weight))
            return std::nullopt;
        return smallestWhole((p.target * p.hours - p.points) / ((weight - p.target) * h), from,
                             [&](double n) { return reaches(weight, n * h); });
    }

    // R: the smallest GPA in cents that the planned hours need.
    double required() const
    {
        const Plan &p = m_plan;
        const double exact = p.hours > 0
            ? (p.target * (p.hours + p.plannedHours) - p.points) / p.plannedHours
            : p.target;
        if (tooLarge(exact))
            return exact;
        double cents = std::ceil(exact * 100);
        while (reaches((cents - 1) / 100, p.plannedHours))
            --cents;
        while (!reaches(cents / 100, p.plannedHours))
            ++cents;
        return cents / 100 + 0.0;
    }

    // The hours at the upper of two neighbouring grades, the rest at the
    // lower, that bring the target.
    double hoursAtUpper(double upper, double lower) const
    {
        const Plan &p = m_plan;
        const double planned = p.plannedHours;
        const auto enough = [&](double x) {
            const double needed = p.target * (p.hours + planned);
            return atMost(needed, p.points + upper * x + lower * (planned - x));
        };
        const double estimate = (p.target * (p.hours + planned) - p.points - lower * planned)
            / (upper - lower);
        return smallestWhole(estimate, 0, enough).value_or(planned);
    }

private:
    const Plan &m_plan;
};

// Step 4, the verdict and what it says.
std::optional<PlanOutcome> judge(Plan &plan, const Figures &figures)
{
    const GradeBand &top = TopGrade();
    const GradeBand &failing = FailingGrade();
    const double P = plan.points, H = plan.hours, T = plan.target;

    if (atMost(top.weight, T) && H > 0 && below(P, top.weight * H)) {
        plan.verdict = PlanVerdict::TopOutOfReach;
        return std::nullopt;
    }
    if (!figures.reaches(top.weight, plan.plannedHours)) {
        // Here H > 0 and T below the top.
        plan.verdict = PlanVerdict::Impossible;
        const auto hoursAtTop = figures.hoursAt(top.weight);
        if (!hoursAtTop)
            return fault(PlanProblem::TooLarge, PlanField::Target);
        plan.hoursAtTop = *hoursAtTop;
        const auto semesters = figures.semestersAt(top.weight);
        if (!semesters)
            return fault(PlanProblem::TooLarge, PlanField::PlannedHours);
        plan.semestersAtTop = *semesters;
        return std::nullopt;
    }
    if (figures.reaches(failing.weight, plan.plannedHours)) {
        plan.verdict = PlanVerdict::Safe;
        return std::nullopt;
    }
    plan.verdict = H > 0 && atMost(T * H, P) ? PlanVerdict::Reached : PlanVerdict::Reachable;

    // The bands run from the top grade down: the last one that still
    // brings the target is the lowest grade that does.
    const auto bands = GradeBands();
    std::size_t at = 0;
    while (at + 1 < bands.size() && figures.reaches(bands[at + 1].weight, plan.plannedHours))
        ++at;
    plan.grade = bands[at];
    plan.hoursAtGrade = plan.plannedHours;
    if (at + 1 < bands.size()) {
        const GradeBand &lower = bands[at + 1];
        const double hours = figures.hoursAtUpper(bands[at].weight, lower.weight);
        if (below(hours, plan.plannedHours)) {
            plan.gradeBelow = lower;
            plan.hoursAtGrade = hours;
        }
    }
    return std::nullopt;
}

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
    const ReadFields values = read(fields);
    if (auto problem = check(values))
        return *problem;

    Plan plan;
    plan.points = *values[0].value + *values[1].value;
    plan.hours = *values[2].value + *values[3].value;
    plan.target = *values[4].value;
    plan.hoursPerSemester = *values[5].value;
    plan.semesterCount = int(*values[6].value);
    plan.plannedHours = plan.hoursPerSemester * plan.semesterCount;

    const Figures figures(plan);
    if (plan.hours > 0)
        plan.currentGpa = plan.points / plan.hours;
    const double after = plan.hours + plan.plannedHours;
    plan.highest = (plan.points + TopGrade().weight * plan.plannedHours) / after;
    plan.lowest = (plan.points + FailingGrade().weight * plan.plannedHours) / after;
    for (const GradeBand &band : GradeBands()) {
        plan.ways.push_back({band, figures.semestersAt(band.weight)});
        if (!plan.ways.back().semesters)
            break;
    }

    if (auto problem = judge(plan, figures))
        return *problem;
    // Whatever the grades, a safe plan keeps the target: it needs nothing.
    if (plan.verdict != PlanVerdict::Safe) {
        plan.required = figures.required();
        if (tooLarge(plan.required))
            return fault(PlanProblem::TooLarge, PlanField::PlannedHours);
    }
    return {plan};
}

std::optional<double> GpaAfter(const Plan &plan, double weight, int semesters)
{
    const double hours = plan.hoursPerSemester * semesters;
    if (plan.hours + hours <= 0)
        return std::nullopt;
    return (plan.points + weight * hours) / (plan.hours + hours);
}

int ChartSemesters(const Plan &plan)
{
    double longest = plan.semesterCount;
    for (const GradeWay &way : plan.ways) {
        if (way.semesters)
            longest = std::max(longest, *way.semesters);
    }
    return int(std::min<double>(longest, kMostSemesters));
}

CourseHours ReadCourseHours(std::span<const PlanCourse> courses)
{
    CourseHours read;
    for (std::size_t row = 0; row < courses.size(); ++row) {
        const auto hours = TextToNumber(courses[row].hours);
        if (!hours || !(*hours > 0) || tooLarge(*hours)) {
            read.hours.clear();
            read.total = 0;
            read.badRow = row;
            return read;
        }
        read.hours.push_back(*hours);
        read.total += *hours;
    }
    return read;
}

std::vector<bool> CoursesAtGrade(std::span<const double> hours, double hoursAtGrade)
{
    const std::size_t n = hours.size();
    // A semester has at most nine courses: every choice is tried.
    if (n > 20)
        return std::vector<bool>(n, true);
    unsigned long best = (1ul << n) - 1;
    double bestHours = 0;
    for (double h : hours)
        bestHours += h;
    for (unsigned long choice = 0; choice < (1ul << n); ++choice) {
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (choice & (1ul << i))
                sum += hours[i];
        }
        if (below(sum, hoursAtGrade) || below(bestHours, sum))
            continue;
        // Equal hours: the choice whose first course differing from the
        // best one's is in it comes first in the table.
        const unsigned long differ = choice ^ best;
        if (below(sum, bestHours) || (differ && (choice & differ & (~differ + 1))))
            best = choice, bestHours = sum;
    }
    std::vector<bool> atGrade(n);
    for (std::size_t i = 0; i < n; ++i)
        atGrade[i] = (best >> i) & 1;
    return atGrade;
}

} // namespace gpa
