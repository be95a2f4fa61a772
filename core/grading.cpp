#include "core/grading.h"

#include "core/numbertext.h"

#include <optional>
#include <string>
#include <string_view>

namespace gpa {

namespace {

// A mark below 60 and the code "F" write the same remark.
constexpr std::string_view kBelowSixtyRemark = "راسب لأقل من 60درجة";

// A mark from 0 to 100 takes the first band whose lower bound it reaches.
constexpr std::array<GradeBand, 9> kBands {{
    {95, 5, "A+", "ممتاز مرتفع"},
    {90, 4.75, "A", "ممتاز"},
    {85, 4.5, "B+", "جيد جدأ مرتفع"},
    {80, 4, "B", "جيد جدأ"},
    {75, 3.5, "C+", " جيد مرتفع"},
    {70, 3, "C", "جيد"},
    {65, 2.5, "D+", "مقبول مرتفع"},
    {60, 2, "D", "مقبول"},
    {0, 1, "F", kBelowSixtyRemark},
}};
// Beside the bands, one rule of the university's scale: a mark of exactly 0
// weighs 0 and so earns no points, where every other fail earns one point
// an hour; its symbol and remark stay those of a fail below 60.
constexpr double kZeroMarkWeight = 0;

// Compared in this order, as whole texts, capitals only.
constexpr std::array<GradeCode, 7> kCodes {{
    {"DN", CodeKind::FailWithHours, " محروم بسبب غياب 25%ـ"},
    {"AF", CodeKind::FailWithHours, "راسب لعدم الحضور نهائيا"},
    {"F", CodeKind::FailWithHours, kBelowSixtyRemark},
    {"W", CodeKind::NoWeight, "منسحب بعذر"},
    {"IP", CodeKind::NoWeight, "مستمر..خاصة بالمواد البحثية"},
    {"IC", CodeKind::NoWeight, "غير مكتمل..توصية المدرس"},
    {"Y", CodeKind::NoWeight, "نتيجة معلقة/شؤون الانتساب"},
}};

// Fixed texts are written through here: GCC 12 at -O2 warns falsely
// (-Wrestrict) when a short literal is assigned to a std::string in place.
void assignText(std::string &cell, std::string_view text)
{
    cell = std::string(text);
}

void writeCode(RowCells &row, const GradeCode &code)
{
    if (code.kind == CodeKind::FailWithHours) {
        assignText(row.points, row.hours);
        assignText(row.weight, "1");
        assignText(row.symbol, row.mark);
    } else {
        assignText(row.symbol, row.mark);
        assignText(row.weight, "0");
        assignText(row.points, "0");
    }
    assignText(row.remark, code.remark);
}

// Adds the cell's number to the total's text; false, with the total as it
// was, when either is not a number or the sum is beyond range.
bool addInto(std::string &total, const std::string &cell)
{
    const auto soFar = TextToNumber(total);
    const auto value = TextToNumber(cell);
    const auto sum = soFar && value ? Add(*soFar, *value) : std::nullopt;
    if (!sum)
        return false;
    total = NumberToText(*sum);
    return true;
}

// Stops at the first failing row and reports where, so that a semester
// evaluation can tell which row its totals failed at.
bool totalRows(std::span<const RowCells> rows, Totals &totals, std::size_t &at)
{
    assignText(totals.hours, "0");
    assignText(totals.points, "0");
    for (at = 0; at < rows.size(); ++at) {
        const RowCells &row = rows[at];
        if (row.hours.empty())
            return true;
        if (!addInto(totals.hours, row.hours))
            return false;
        if (row.points.empty())
            return true;
        if (!addInto(totals.points, row.points))
            return false;
    }
    return true;
}

const GradeCode *findCode(const std::string &mark)
{
    for (const GradeCode &code : kCodes) {
        if (mark == code.code)
            return &code;
    }
    return nullptr;
}

// No band covers a mark outside 0..100.
std::optional<double> numericMark(const std::string &mark)
{
    const auto value = TextToNumber(mark);
    if (!value || *value < 0 || *value > 100)
        return std::nullopt;
    return value;
}

// A row whose evaluation fails with such a mark failed for its hours.
bool markIsGradable(const std::string &mark)
{
    return findCode(mark) || numericMark(mark);
}

} // namespace

std::span<const GradeBand> GradeBands()
{
    return kBands;
}

std::span<const GradeCode> GradeCodes()
{
    return kCodes;
}

bool EvaluateRow(RowCells &row)
{
    if (const GradeCode *code = findCode(row.mark)) {
        writeCode(row, *code);
        return true;
    }

    // Refusing a mark no band covers before writing keeps the row as it
    // was instead of half-grading it.
    const auto mark = numericMark(row.mark);
    if (!mark)
        return false;

    const GradeBand *band = kBands.data();
    while (*mark < band->lowerBound)
        ++band;
    const double weight = *mark == 0 ? kZeroMarkWeight : band->weight;
    row.weight = NumberToText(weight);
    assignText(row.symbol, band->symbol);
    assignText(row.remark, band->remark);

    const auto hours = TextToNumber(row.hours);
    const auto points = hours ? Multiply(*hours, weight) : std::nullopt;
    if (!points)
        return false;
    row.points = NumberToText(*points);
    return true;
}

bool ComputeTotals(std::span<const RowCells> rows, Totals &totals)
{
    std::size_t at = 0;
    return totalRows(rows, totals, at);
}

SemesterResult EvaluateSemester(std::span<RowCells> shownRows, Totals &totals)
{
    // Totals left from an earlier click, or partial sums, would be taken by
    // the semester GPA and the hand-off as this table's: a failed click
    // leaves none.
    const auto failed = [&totals](SemesterOutcome outcome, std::size_t at, RowField field) {
        totals = {};
        return SemesterResult {outcome, at, field};
    };

    for (std::size_t i = 0; i < shownRows.size(); ++i) {
        RowCells &row = shownRows[i];
        if (row.mark.empty() || row.hours.empty())
            return failed(SemesterOutcome::Incomplete, i,
                          row.mark.empty() ? RowField::Mark : RowField::Hours);
        if (!EvaluateRow(row))
            return failed(SemesterOutcome::CalcError, i,
                          markIsGradable(row.mark) ? RowField::Hours : RowField::Mark);
    }

    // Only the shown rows count: hidden rows may still hold old texts.
    std::size_t at = 0;
    if (!totalRows(shownRows, totals, at))
        return failed(SemesterOutcome::CalcError, at, RowField::Hours);
    return {};
}

} // namespace gpa
