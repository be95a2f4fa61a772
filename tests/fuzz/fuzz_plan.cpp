// The target-GPA plan on arbitrary field texts: earlier points, current
// points, earlier hours, current hours, target and planned hours, separated
// by newlines. A plan never flatters: the grades it names bring at least the
// target, an impossible target is out of reach of the top grade, a safe one
// is kept by the failing grade; every figure is finite and its texts are
// short; nothing ever throws.
#include "core/numbertext.h"
#include "core/plan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const std::array<std::string, 6> &texts, const char *what)
{
    std::fprintf(stderr, "fields \"%s\" \"%s\" \"%s\" \"%s\" target \"%s\" hours \"%s\": %s\n",
                 texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str(),
                 texts[4].c_str(), texts[5].c_str(), what);
    std::abort();
}

// a >= b but for floating-point error.
bool atLeast(double a, double b)
{
    return a >= b - 1e-7 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::array<std::string, 6> texts;
    std::size_t field = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n' && field + 1 < texts.size())
            ++field;
        else
            texts[field] += char(data[i]);
    }
    const gpa::PlanOutcome outcome =
        gpa::MakePlan({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]});
    if (!outcome.plan)
        return 0;
    const gpa::Plan &plan = *outcome.plan;
    const double P = plan.points, H = plan.hours, T = plan.target, h = plan.plannedHours;
    const double top = gpa::TopGrade().weight;
    const double failing = gpa::FailingGrade().weight;

    for (double value : {P, H, T, h, plan.highest, plan.lowest, plan.required, plan.hoursAtGrade,
                         plan.hoursAtTop, plan.semesters}) {
        if (!std::isfinite(value) || !(std::fabs(value) < gpa::kPlanLimit))
            fail(texts, "a figure is not finite or too large");
    }
    if (P < 0 || H < 0 || !(T > 0) || T > top || !(h > 0) || P > top * H * (1 + 1e-9) + 1e-9)
        fail(texts, "a plan from inputs that should have been refused");
    if (gpa::NumberToText(plan.required).size() > gpa::kRequiredLength)
        fail(texts, "the required GPA's text is too long");
    for (double gpa : {plan.highest, plan.lowest, plan.currentGpa.value_or(0)}) {
        if (gpa::ReachedText(gpa).size() > 4)
            fail(texts, "a reached GPA's text is longer than the result field");
    }
    // The exact requirement: the rounded one is at most a cent above it.
    const double exact = H > 0 ? (T * (H + h) - P) / h : T;
    if (!atLeast(plan.required, exact) || plan.required > exact + 0.01 + 1e-9 * std::fabs(exact))
        fail(texts, "R is not rounded up to two decimals");

    switch (plan.verdict) {
    case gpa::PlanVerdict::Reachable:
    case gpa::PlanVerdict::Reached: {
        if (!plan.grade || plan.hoursAtGrade <= 0 || plan.hoursAtGrade > h)
            fail(texts, "no grade, or more hours at it than planned");
        if (plan.verdict == gpa::PlanVerdict::Reached && (!plan.currentGpa || !atLeast(*plan.currentGpa, T)))
            fail(texts, "reached without the current GPA at the target");
        const double rest = plan.gradeBelow ? plan.gradeBelow->weight : plan.grade->weight;
        if (!plan.gradeBelow && plan.hoursAtGrade != h)
            fail(texts, "fewer hours at the grade but no grade for the rest");
        const double points = plan.hoursAtGrade * plan.grade->weight + (h - plan.hoursAtGrade) * rest;
        if (!atLeast((P + points) / (H + h), T))
            fail(texts, "the grades named do not bring the target");
        if (!atLeast(plan.grade->weight, exact))
            fail(texts, "the grade named weighs less than R");
        break;
    }
    case gpa::PlanVerdict::Impossible:
        if (!(H > 0) || !atLeast(T, plan.highest))
            fail(texts, "impossible, but the top grade would reach the target");
        if (plan.hoursAtTop < h || !atLeast((P + top * plan.hoursAtTop) / (H + plan.hoursAtTop), T))
            fail(texts, "the hours at the top grade do not bring the target");
        if (!atLeast(plan.semesters * h, plan.hoursAtTop))
            fail(texts, "the semesters do not hold the hours at the top grade");
        break;
    case gpa::PlanVerdict::TopOutOfReach:
        if (!(H > 0) || !(P < top * H))
            fail(texts, "the top GPA out of reach with no lower grade on record");
        break;
    case gpa::PlanVerdict::Safe:
        if (!atLeast((P + failing * h) / (H + h), T))
            fail(texts, "safe, but the failing grade everywhere falls below the target");
        break;
    }
    return 0;
}
