/*
 * Puts a computed gpa::Plan into Arabic sentences: a one-sentence verdict, the panel's full text,
 * the chart's spoken description, and the messages for input that gives no plan. The templates
 * come first; small helpers turn numbers, counted nouns and grade symbols into the pieces that
 * fill them. describe opens with the present record and the verdict, then lets the plan's verdict
 * choose which further lines follow and so which optional parts of the plan are read. Nothing is
 * kept between calls: the text depends on the plan, the courses and the grade tables.
 */
#include "ui/plantext.h"

#include "core/numbertext.h"
#include "core/prose.h"
#include "ui/texts.h"

namespace ui::plantext {

namespace {

// %1, %2, ... are numbers, counted nouns and grade symbols.

// The record the plan starts from.
const QString kBasis = QStringLiteral("معدلك التراكمي الآن %1، من %2 في %3.");
// Takes the place of kBasis when the plan has no current GPA to state.
const QString kFirstBasis = QStringLiteral(
    "ليس في سجلك ساعات بعد: معدلك التراكمي هو معدل ما تدرسه من الآن.");

// The semesters planned: one, or several of the same hours.
const QString kOneSemester = QStringLiteral("في فصل قادم من %1");
// Distinct from gpa::kSemesters, the noun that counted takes; span uses both, and the qualifier is
// what tells them apart.
const QString kSemesters = QStringLiteral("على مدى %1، كل فصل %2");
// The semester GPA needed: over several semesters, on average.
const QString kNeeded = QStringLiteral("معدل فصلي لا يقل عن %1");
const QString kNeededOnAverage = QStringLiteral("معدل فصلي لا يقل عن %1 في المتوسط");

const QString kReachable = QStringLiteral("يمكنك بلوغ معدل تراكمي %1: يلزمك %2 %3.");
// The span is %2 and the needed GPA %3, the reverse of kReachable, so verdict passes them in a
// different order.
const QString kReached = QStringLiteral("بلغت المعدل التراكمي %1. لتبقى عنده أو فوقه %2 يلزمك %3.");
const QString kEveryCourse = QStringLiteral("أي تقدير %1 (%2) في كل مادة.");
// %1 appears twice, and arg fills both places with the one symbol.
const QString kEveryCourseOrMix = QStringLiteral(
    "أي تقدير %1 (%2) في كل مادة، أو %1 في %3 على الأقل و%4 (%5) في باقي الساعات.");
const QString kRange = QStringLiteral(
    "وبعد ذلك يكون معدلك التراكمي بين %1 بتقدير %2 في كل مادة و%3 بتقدير %4 في كل مادة.");
const QString kZeroWeights = QStringLiteral(
    "أما علامة الصفر والرموز %1 فوزنها 0، وهي تنزل بالمعدل دون ذلك.");

const QString kImpossible = QStringLiteral(
    "لا يمكن بلوغ معدل تراكمي %1 %2: يلزم لذلك معدل فصلي %3، وأعلى معدل فصلي %4.");
const QString kImpossibleOnAverage = QStringLiteral(
    "لا يمكن بلوغ معدل تراكمي %1 %2: يلزم لذلك معدل فصلي %3 في المتوسط، وأعلى معدل فصلي %4.");
const QString kHighest = QStringLiteral(
    "وأعلى ما يبلغه معدلك التراكمي بعد ذلك %1، بتقدير %2 في كل مادة.");
const QString kHoursAtTop = QStringLiteral(
    "لبلوغ %1 يلزمك تقدير %2 في %3 على الأقل، أي %4، كل فصل %5.");

const QString kTopOutOfReach = QStringLiteral(
    "لا يمكن بلوغ معدل %1 بعد الآن: في سجلك تقدير أدنى من %2، ولا يكون المعدل %1 إلا بتقدير %2 في كل "
    "الساعات.");
const QString kHighestAfter = QStringLiteral(
    "وأعلى ما يبلغه معدلك التراكمي %1 هو %2، بتقدير %3 في كل مادة.");

const QString kSafe = QStringLiteral(
    "يبقى معدلك التراكمي %1 أو أكثر %2 أياً كانت تقديراتك: حتى بتقدير %3 في كل مادة يبلغ %4.");
const QString kSafeButZero = QStringLiteral(
    "إلا أن علامة الصفر والرموز %1 وزنها 0، وقد تنزل به عن ذلك.");

// The ways: how many semesters of the hours each grade in every course
// takes to the target.
// A digit never follows a symbol: it would join the symbol's left-to-right
// run.
const QString kWays = QStringLiteral("حتى تبلغ %2 بالتقدير نفسه في كل مادة، في فصول من %1: %3.");
const QString kWay = QStringLiteral("%1 في %2");
const QString kNever = QStringLiteral("%1 لا يبلغه");
const QString kLinesEnd = QStringLiteral("معدلك التراكمي بعد %1 بالتقدير نفسه في كل مادة: %2.");
const QString kLineEnd = QStringLiteral("%1 إلى %2");
const QString kChartIntro = QStringLiteral(
    "رسم المعدل التراكمي في الفصول القادمة، خط لكل تقدير والمعدل المطلوب %1 خط متقطع. ");

// The courses of the semester window.
const QString kCourses = QStringLiteral("وفي مواد الفصل، أدنى علامة تلزم كل مادة:");
// The name and the symbol make one left-to-right run where the name is
// Latin; the hours come first, so that no digit follows a Latin name.
const QString kCourse = QStringLiteral("• %1، %2: %3 (%4)");
const QString kUnnamedCourse = QStringLiteral("المادة %1");

// The lowest mark of a grade, and of the failing grade, whose mark of 0
// weighs nothing.
const QString kMarkOrMore = QStringLiteral("علامة %1 فأكثر");
const QString kAboveZero = QStringLiteral("أي علامة غير الصفر");

const QString kTotalsMessage = QStringLiteral(
    "لحساب الخطة اكتب أرقاماً في خانات الساعات والنقاط الأربع: ساعات الفصل الحالي ونقاطه، "
    "وساعات الفصول السابقة ونقاطها. في فصلك الأول اكتب 0 في خانتي الفصول السابقة.");
const QString kNegativeMessage = QStringLiteral("مجموع الساعات أو النقاط لا يكون سالباً.");
const QString kTargetMessage = QStringLiteral("اكتب المعدل التراكمي الذي تريده رقماً، مثل 3.5.");
const QString kTargetScaleMessage = QStringLiteral(
    "اكتب معدلاً تراكمياً مطلوباً أكبر من 0 ولا يزيد على %1.");
const QString kHoursMessage = QStringLiteral("اكتب ساعات كل فصل من الفصول القادمة رقماً، مثل 15.");
const QString kHoursPositiveMessage = QStringLiteral("ساعات كل فصل يجب أن تكون أكثر من 0.");
// %1 is the most semesters a plan spans.
const QString kSemestersMessage = QStringLiteral(
    "اكتب عدد الفصول القادمة عدداً صحيحاً من 1 إلى %1 في خانة عدد الفصول.");
const QString kTooLargeMessage = QStringLiteral(
    "الأرقام أكبر من أن تحسب بها الخطة: راجع الساعات والنقاط والمعدل المطلوب.");
const QString kTooSmallMessage = QStringLiteral(
    "الأرقام أصغر من أن تحسب بها الخطة: راجع الساعات والنقاط والمعدل المطلوب.");
// Quotes the caption of the panel's button, as the two bad-course messages below do; they have to
// change together with kFromTableCaption in the panel.
const QString kNoCoursesMessage = QStringLiteral(
    "لا مواد ظاهرة في جدول المعدل الفصلي: اختر فيه عدد المواد واكتب ساعات كل مادة، ثم اضغط «مواد "
    "الفصل» من جديد.");
// %1 is the row, %2 the course's name.
const QString kBadCourseMessage = QStringLiteral(
    "ساعات المادة في السطر %1 من جدول المعدل الفصلي ليست رقماً أكبر من 0: صححها هناك، ثم اضغط "
    "«مواد الفصل» من جديد.");
const QString kBadNamedCourseMessage = QStringLiteral(
    "ساعات المادة «%2» في السطر %1 من جدول المعدل الفصلي ليست رقماً أكبر من 0: صححها هناك، ثم "
    "اضغط «مواد الفصل» من جديد.");

// For numbers inside sentences. The panel's own function of this name goes through
// gpa::NumberToText instead, for text that sits in a field.
QString number(double value)
{
    return QString::fromStdString(gpa::ProseNumber(value));
}

// An Arabic noun changes form with its number and with its role in the sentence, so the caller
// states the place. The templates here need Object after a preposition, as in "من %1", and Subject
// where the count stands by itself, as in "كل فصل %2".
QString counted(double value, const gpa::CountedNoun &noun, gpa::CountPlace place)
{
    return QString::fromStdString(gpa::CountedText(value, noun, place));
}

// Used for GPAs the record has or arrives at: the current, the lowest, the highest and the ends of
// the chart's lines. Targets, grade weights and the required GPA go through number.
QString reached(double gpa)
{
    return QString::fromStdString(gpa::ReachedText(gpa));
}

QString gradeSymbol(const gpa::GradeBand &band)
{
    return symbol(band.symbol);
}

// A band whose lower bound is 80 reads "علامة 80 فأكثر". The failing band is recognised by its
// lower bound and gets words that leave out the mark 0, which "0 or more" would wrongly take in.
QString lowestMark(const gpa::GradeBand &band)
{
    if (band.lowerBound == gpa::FailingGrade().lowerBound)
        return kAboveZero;
    return kMarkOrMore.arg(number(band.lowerBound));
}

// The codes that weigh nothing, as the grading table lists them.
QString zeroWeightCodes()
{
    QStringList codes;
    for (const gpa::GradeCode &code : gpa::GradeCodes()) {
        if (code.kind == gpa::CodeKind::NoWeight)
            codes << symbol(code.code);
    }
    // "و" between them keeps each in its own run, in the line's order.
    return codes.join(QStringLiteral(" و"));
}

// "في فصل قادم من 15 ساعة", "على مدى 3 فصول، كل فصل 15 ساعة".
QString span(const gpa::Plan &plan)
{
    using gpa::CountPlace;
    if (plan.semesterCount == 1)
        return kOneSemester.arg(counted(plan.hoursPerSemester, gpa::kHours, CountPlace::Object));
    return kSemesters.arg(counted(plan.semesterCount, gpa::kSemesters, CountPlace::Object),
                          counted(plan.hoursPerSemester, gpa::kHours, CountPlace::Subject));
}

// Over several semesters the requirement is an average: one semester may fall below it if another
// makes up for it.
QString needed(const gpa::Plan &plan)
{
    return (plan.semesterCount == 1 ? kNeeded : kNeededOnAverage).arg(number(plan.required));
}

// The grades the chart draws, and the ways table lists: from the top down
// to the first below the target.
bool lastDrawn(const gpa::GradeBand &band, const gpa::Plan &plan)
{
    // The comparison is strict, so a grade that weighs exactly the target is not the last. With a
    // target of 3 and weights of 4, 3.5, 3 and 2.5, the lines go down to 2.5.
    return band.weight < plan.target;
}

QString waysLine(const gpa::Plan &plan)
{
    QStringList ways;
    for (const gpa::GradeWay &way : plan.ways) {
        // The test asks whether semesters holds a value, not whether it is above zero; an empty
        // one means the grade does not get to the target.
        ways << (way.semesters
                     ? kWay.arg(gradeSymbol(way.grade),
                                counted(*way.semesters, gpa::kSemesters, gpa::CountPlace::Object))
                     : kNever.arg(gradeSymbol(way.grade)));
    }
    // Arguments go by number, not by their place in the sentence: the hours are %1 although %2 is
    // read first.
    return kWays.arg(counted(plan.hoursPerSemester, gpa::kHours, gpa::CountPlace::Object),
                     number(plan.target), ways.join(QStringLiteral("، ")));
}

// Yields an empty list when there are no course hours or the plan names no grade, so the heading
// does not appear without courses under it. The loop reads read.hours and atGrade at each course's
// index, and so relies on one hours entry per course once read.hours is not empty.
QStringList courseLines(const gpa::Plan &plan, std::span<const gpa::PlanCourse> courses)
{
    QStringList lines;
    const gpa::CourseHours read = gpa::ReadCourseHours(courses);
    if (read.hours.empty() || !plan.grade)
        return lines;
    // Starts with each course at the plan's grade. It is replaced only when a lower grade exists
    // to mix in, so gradeBelow is not dereferenced while empty.
    std::vector<bool> atGrade(read.hours.size(), true);
    if (plan.gradeBelow)
        atGrade = gpa::CoursesAtGrade(read.hours, plan.hoursAtGrade);
    lines << kCourses;
    for (std::size_t i = 0; i < courses.size(); ++i) {
        const gpa::GradeBand &grade = atGrade[i] ? *plan.grade : *plan.gradeBelow;
        // A name of nothing but spaces counts as missing: the third course, at index 2, is then
        // called "المادة 3".
        QString name = QString::fromStdString(courses[i].name).trimmed();
        if (name.isEmpty())
            name = kUnnamedCourse.arg(i + 1);
        // The strings are filled in by one arg call, in a single pass, so a course name that
        // itself contains "%1" is printed as typed. Chained calls would take it for a placeholder.
        lines << kCourse.arg(counted(read.hours[i], gpa::kHours, gpa::CountPlace::Subject), name,
                             gradeSymbol(grade), lowestMark(grade));
    }
    return lines;
}

} // namespace

// The text is read as UTF-8 by its size, since a string_view need not end in a null. "B+" gains
// the invisible mark as a third character and "B" stays as it is; an empty text stays empty, the
// first test keeping back() from being called on it.
QString symbol(std::string_view text)
{
    QString written = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // "+" at the end would join the right-to-left words after it and be
    // drawn before the letter: a mark keeps it in the symbol's run. A
    // symbol ending in a letter needs none.
    if (!written.isEmpty() && !written.back().isLetterOrNumber())
        written += QChar(0x200E);
    return written;
}

// Serves twice: as the second line of describe and as the sentence the panel announces with a new
// plan. A verdict added to the enum needs a case here, otherwise both come out empty.
QString verdict(const gpa::Plan &plan)
{
    const gpa::GradeBand &top = gpa::TopGrade();
    const QString T = number(plan.target);
    switch (plan.verdict) {
    case gpa::PlanVerdict::Reachable:
        return kReachable.arg(T, needed(plan), span(plan));
    case gpa::PlanVerdict::Reached:
        return kReached.arg(T, span(plan), needed(plan));
    case gpa::PlanVerdict::Impossible:
        return (plan.semesterCount == 1 ? kImpossible : kImpossibleOnAverage)
            .arg(T, span(plan), number(plan.required), number(top.weight));
    case gpa::PlanVerdict::TopOutOfReach:
        return kTopOutOfReach.arg(number(top.weight), gradeSymbol(top));
    case gpa::PlanVerdict::Safe:
        return kSafe.arg(T, span(plan), gradeSymbol(gpa::FailingGrade()), reached(plan.lowest));
    }
    return {};
}

// Each entry becomes one paragraph, as the panel joins them with line breaks. The order carries
// meaning: where the student stands, whether the target can be met, then what that takes.
QStringList describe(const gpa::Plan &plan, std::span<const gpa::PlanCourse> courses)
{
    const gpa::GradeBand &top = gpa::TopGrade();
    const gpa::GradeBand &failing = gpa::FailingGrade();
    using gpa::CountPlace;

    QStringList lines;
    lines << (plan.currentGpa ? kBasis.arg(reached(*plan.currentGpa),
                                           counted(plan.points, gpa::kPoints, CountPlace::Object),
                                           counted(plan.hours, gpa::kHours, CountPlace::Object))
                              : kFirstBasis);
    lines << verdict(plan);
    switch (plan.verdict) {
    case gpa::PlanVerdict::Reachable:
    case gpa::PlanVerdict::Reached: {
        // Relies on a plan with either of these verdicts holding a grade; gradeBelow may be
        // missing, and the line then asks for the one grade in every course.
        const gpa::GradeBand &grade = *plan.grade;
        if (plan.gradeBelow) {
            lines << kEveryCourseOrMix.arg(
                gradeSymbol(grade), lowestMark(grade),
                counted(plan.hoursAtGrade, gpa::kHours, CountPlace::Object),
                gradeSymbol(*plan.gradeBelow), lowestMark(*plan.gradeBelow));
        } else {
            lines << kEveryCourse.arg(gradeSymbol(grade), lowestMark(grade));
        }
        // Appending an empty list adds nothing, so plans from typed hours go straight on to the
        // range.
        lines << courseLines(plan, courses);
        lines << kRange.arg(reached(plan.lowest), gradeSymbol(failing), reached(plan.highest),
                            gradeSymbol(top));
        lines << kZeroWeights.arg(zeroWeightCodes());
        // For a target already reached there is no number of semesters to count up to it, so the
        // ways are left out.
        if (plan.verdict == gpa::PlanVerdict::Reachable)
            lines << waysLine(plan);
        break;
    }
    case gpa::PlanVerdict::Impossible:
        lines << kHighest.arg(reached(plan.highest), gradeSymbol(top));
        lines << kHoursAtTop.arg(number(plan.target), gradeSymbol(top),
                                 counted(plan.hoursAtTop, gpa::kHours, CountPlace::Object),
                                 counted(plan.semestersAtTop, gpa::kSemesters, CountPlace::Object),
                                 counted(plan.hoursPerSemester, gpa::kHours, CountPlace::Subject));
        lines << waysLine(plan);
        break;
    case gpa::PlanVerdict::TopOutOfReach:
        lines << kHighestAfter.arg(span(plan), reached(plan.highest), gradeSymbol(top));
        break;
    case gpa::PlanVerdict::Safe:
        // The verdict's floor is worked out with the failing grade in every course. A mark of 0
        // and the codes without weight count for less than that, so the promise needs this
        // exception.
        lines << kSafeButZero.arg(zeroWeightCodes());
        break;
    }
    return lines;
}

// Where the target is still ahead or cannot be met in time, the useful words are how many
// semesters each grade takes, so the ways are reused. For the other verdicts each drawn line is
// described by the GPA at its end.
QString chartDescription(const gpa::Plan &plan)
{
    const QString intro = kChartIntro.arg(number(plan.target));
    if (plan.verdict == gpa::PlanVerdict::Reachable || plan.verdict == gpa::PlanVerdict::Impossible)
        return intro + waysLine(plan);
    const int semesters = gpa::ChartSemesters(plan);
    QStringList ends;
    for (const gpa::GradeBand &band : gpa::GradeBands()) {
        // GpaAfter's result is dereferenced without a test, so it must hold a value for the
        // semesters the chart spans. The band is added before the check that ends the loop, which
        // keeps the first grade below the target in the list.
        ends << kLineEnd.arg(gradeSymbol(band),
                             reached(*gpa::GpaAfter(plan, band.weight, semesters)));
        if (lastDrawn(band, plan))
            break;
    }
    return intro
        + kLinesEnd.arg(counted(semesters, gpa::kSemesters, gpa::CountPlace::Object),
                        ends.join(QStringLiteral("، ")));
}

// The switch has no default, and TooLarge leaves it for the return at the end, so there is a
// message whatever value comes in.
QString message(gpa::PlanProblem problem)
{
    const QString top = number(gpa::TopGrade().weight);
    switch (problem) {
    case gpa::PlanProblem::TotalNotNumber:
        return kTotalsMessage;
    case gpa::PlanProblem::NegativeTotal:
        return kNegativeMessage;
    case gpa::PlanProblem::PointsAboveHours:
        return texts::kPointsAboveHoursMessage.arg(top);
    case gpa::PlanProblem::TargetNotNumber:
        return kTargetMessage;
    case gpa::PlanProblem::TargetOutOfScale:
        return kTargetScaleMessage.arg(top);
    case gpa::PlanProblem::HoursNotNumber:
        return kHoursMessage;
    case gpa::PlanProblem::HoursNotPositive:
        return kHoursPositiveMessage;
    case gpa::PlanProblem::SemestersNotWhole:
        return kSemestersMessage.arg(gpa::kMostSemesters);
    case gpa::PlanProblem::TooSmall:
        return kTooSmallMessage;
    case gpa::PlanProblem::TooLarge:
        break;
    }
    return kTooLargeMessage;
}

QString noCoursesMessage()
{
    return kNoCoursesMessage;
}

QString badCourseMessage(std::size_t row, const gpa::PlanCourse &course)
{
    const QString name = QString::fromStdString(course.name).trimmed();
    if (name.isEmpty())
        return kBadCourseMessage.arg(row + 1);
    // With the row turned into a string, both values go in by a single pass, so a "%1" typed in
    // the course name is not replaced by the row.
    return kBadNamedCourseMessage.arg(QString::number(row + 1), name);
}

} // namespace ui::plantext
