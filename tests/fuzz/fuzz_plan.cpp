// The target-GPA plan on arbitrary field texts: earlier points, current
// points, earlier hours, current hours, target, hours per semester and
// semesters, separated by newlines (no seventh line: one semester). A plan
// never flatters: the grades it names bring at least the target, an
// impossible target is out of reach of the top grade, a safe one is kept
// by the failing grade, each grade's count of semesters is the smallest
// that brings the target; every figure is finite and its texts are short,
// with no exponent in the prose; nothing ever throws.
#include "core/numbertext.h"
#include "core/plan.h"
#include "core/prose.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Prints the fields as they were split, then aborts so that the fuzzer keeps the input. A field
// holding a zero byte is printed only up to that byte.
[[noreturn]] void fail(const std::array<std::string, 7> &texts, const char *what)
{
    std::fprintf(
        stderr,
        "fields \"%s\" \"%s\" \"%s\" \"%s\" target \"%s\" hours \"%s\" semesters \"%s\": %s\n",
        texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str(), texts[4].c_str(),
        texts[5].c_str(), texts[6].c_str(), what);
    std::abort();
}

// a >= b but for floating-point error.
bool atLeast(double a, double b)
{
    // The slack grows with the larger operand but is never below 1e-7: at a GPA of 4.5 it is
    // 4.5e-7, so 4.4999999 still counts as reaching 4.5.
    return a >= b - 1e-7 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

} // namespace

// The order of the checks matters: the figures are shown to be finite and the planned hours
// positive before later checks divide by them, and the ways are checked before the verdict that
// refers to them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::array<std::string, 7> texts;
    std::size_t field = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Only the first six newlines separate fields; the seventh text takes the rest of the
        // input, further newlines included.
        if (data[i] == '\n' && field + 1 < texts.size())
            ++field;
        else
            texts[field] += char(data[i]);
    }
    gpa::PlanFields fields {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]};
    // True only after six newlines. An empty seventh line is therefore passed on as empty text,
    // which differs from leaving the member at its default.
    if (field == 6)
        fields.semesters = texts[6];
    const gpa::PlanOutcome outcome = gpa::MakePlan(fields);
    // A refusal ends the run whatever its reason; the checks below apply to plans that were made.
    if (!outcome.plan)
        return 0;
    const gpa::Plan &plan = *outcome.plan;
    const double P = plan.points, H = plan.hours, T = plan.target, h = plan.plannedHours;
    const double perSemester = plan.hoursPerSemester;
    if (plan.semesterCount < 1 || plan.semesterCount > gpa::kMostSemesters
        || h != perSemester * plan.semesterCount)
        fail(texts, "semesters outside 1 to 20, or planned hours not their sum");
    const double top = gpa::TopGrade().weight;
    const double failing = gpa::FailingGrade().weight;

    for (double value : {P, H, T, h, plan.highest, plan.lowest, plan.required, plan.hoursAtGrade,
                         plan.hoursAtTop, plan.semestersAtTop}) {
        if (!std::isfinite(value) || !(std::fabs(value) < gpa::kPlanLimit))
            fail(texts, "a figure is not finite or too large");
    }
    // Earlier points cannot exceed the top weight for every earlier hour: with 30 hours and a top
    // weight of 5 the limit is 150, plus a tiny allowance for rounding. With 0 hours practically
    // no points are allowed.
    if (P < 0 || H < 0 || !(T > 0) || T > top || !(h > 0) || P > top * H * (1 + 1e-9) + 1e-9)
        fail(texts, "a plan from inputs that should have been refused");
    if (gpa::NumberToText(plan.required).size() > gpa::kRequiredLength)
        fail(texts, "the required GPA's text is too long");
    // An absent current GPA is checked as 0, whose text has to fit as well.
    for (double gpa : {plan.highest, plan.lowest, plan.currentGpa.value_or(0)}) {
        if (gpa::ReachedText(gpa).size() > 4)
            fail(texts, "a reached GPA's text is longer than the result field");
    }
    for (double value :
         {P, H, T, perSemester, h, plan.required, plan.hoursAtGrade, plan.hoursAtTop}) {
        if (gpa::ProseNumber(value).find('E') != std::string::npos)
            fail(texts, "a number of the prose has an exponent");
    }
    // Lenient, for claims that the target is reached: a result just under it through rounding is
    // accepted.
    const auto reaches = [&](double weight, double hours) {
        return atLeast((P + weight * hours) / (H + hours), T);
    };
    // Strict, for claims that the target is not reached: it must be exceeded by a margin before
    // the plan is called wrong. It also rules out a division by zero hours.
    const auto reachesFirmly = [&](double weight, double hours) {
        return H + hours > 0 && (P + weight * hours) / (H + hours) >= T + 1e-7 * std::max(1.0, T);
    };
    if (plan.ways.empty() || plan.ways.size() > gpa::GradeBands().size())
        fail(texts, "no way, or more ways than grades");
    for (std::size_t i = 0; i < plan.ways.size(); ++i) {
        const gpa::GradeWay &way = plan.ways[i];
        if (way.grade.weight != gpa::GradeBands()[i].weight)
            fail(texts, "the ways are not the grades from the top down");
        if (!way.semesters) {
            // Grades run from the top down, so once one never reaches the target no lower one can,
            // and the list must end there.
            if (i + 1 != plan.ways.size())
                fail(texts, "a way after one that never reaches the target");
            if (reachesFirmly(way.grade.weight, (gpa::kPlanLimit - 1) * perSemester))
                fail(
                    texts,
                    "never, but fewer than a million semesters at the grade would reach the target");
            continue;
        }
        const double n = *way.semesters;
        // Zero semesters is a valid count when earlier hours already hold the target, but with no
        // earlier hours there is no average until one semester is done.
        if (n != std::floor(n) || n < 0 || (H == 0 && n < 1))
            fail(texts, "a count of semesters that is not a whole number of them");
        if (!reaches(way.grade.weight, n * perSemester))
            fail(texts, "the semesters counted at a grade do not bring the target");
        // Tests that the count is minimal. With 120 points over 30 hours, target 4.5 and 15 hours
        // a semester at weight 5, one semester gives 195/45 = 4.33 and two give 270/60 = 4.5, so 2
        // is right. With no earlier hours a count of 1 has nothing smaller to try.
        if (n >= 1 && (H > 0 || n >= 2) && reachesFirmly(way.grade.weight, (n - 1) * perSemester))
            fail(texts, "one semester fewer at the grade would bring the target too");
    }
    const int chart = gpa::ChartSemesters(plan);
    if (chart < plan.semesterCount || chart > gpa::kMostSemesters)
        fail(texts, "the chart reaches fewer semesters than planned or more than 20");
    // The exact requirement: the rounded one is at most a cent above it;
    // nothing is required when even the failing grade keeps the target.
    const double exact = H > 0 ? (T * (H + h) - P) / h : T;
    if (plan.verdict == gpa::PlanVerdict::Safe) {
        if (plan.required != 0)
            fail(texts, "a safe plan that requires more than 0");
    } else if (!atLeast(plan.required, exact)
               || plan.required > exact + 0.01 + 1e-9 * std::fabs(exact)) {
        // With 120 points over 30 hours, target 4.5 and 45 planned hours, the exact need is (337.5
        // - 120) / 45 = 4.833. A figure of 4.84 passes, 4.83 is too low and 4.85 is more than a
        // cent above.
        fail(texts, "R is not rounded up to two decimals");
    }

    // There is no default, so a verdict added later passes unchecked here until it gets its own
    // case.
    switch (plan.verdict) {
    case gpa::PlanVerdict::Reachable:
    case gpa::PlanVerdict::Reached: {
        if (!plan.grade || plan.hoursAtGrade <= 0 || plan.hoursAtGrade > h)
            fail(texts, "no grade, or more hours at it than planned");
        if (plan.verdict == gpa::PlanVerdict::Reached
            && (!plan.currentGpa || !atLeast(*plan.currentGpa, T)))
            fail(texts, "reached without the current GPA at the target");
        // Without a lower grade all planned hours must be at the named one, so this fallback is
        // then multiplied by zero hours.
        const double rest = plan.gradeBelow ? plan.gradeBelow->weight : plan.grade->weight;
        if (!plan.gradeBelow && plan.hoursAtGrade != h)
            fail(texts, "fewer hours at the grade but no grade for the rest");
        // In the example above, 15 hours at 5 and 30 at 4.75 give 217.5 points, and 337.5/75 is
        // exactly 4.5.
        const double points = plan.hoursAtGrade * plan.grade->weight
            + (h - plan.hoursAtGrade) * rest;
        if (!atLeast((P + points) / (H + h), T))
            fail(texts, "the grades named do not bring the target");
        if (!atLeast(plan.grade->weight, exact))
            fail(texts, "the grade named weighs less than R");
        break;
    }
    case gpa::PlanVerdict::Impossible:
        // With no earlier hours the top grade alone gives the top GPA, which no accepted target
        // exceeds, so this verdict needs hours on record.
        if (!(H > 0) || !atLeast(T, plan.highest))
            fail(texts, "impossible, but the top grade would reach the target");
        // The planned hours fall short even at the top grade, so the hours needed cannot be fewer
        // than those planned.
        if (plan.hoursAtTop < h || !atLeast((P + top * plan.hoursAtTop) / (H + plan.hoursAtTop), T))
            fail(texts, "the hours at the top grade do not bring the target");
        if (!reaches(top, plan.semestersAtTop * perSemester)
            || plan.semestersAtTop != *plan.ways[0].semesters)
            fail(texts,
                 "the semesters at the top grade do not bring the target, or differ from its way");
        break;
    case gpa::PlanVerdict::TopOutOfReach:
        // An average below the top weight gets closer with each top grade but never equals it:
        // after 120 points in 30 hours, no number of 5s makes exactly 5.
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
