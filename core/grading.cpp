#include "core/grading.h"

#include "core/numbertext.h"

#include <string>
#include <string_view>

namespace gpa {

namespace {

// A mark below 60 and the code "F" write the same remark.
constexpr std::string_view kBelowSixtyRemark = "راسب لأقل من 60درجة";

struct GradeBand
{
    double upperBound; // the first band includes its bound, the others do not
    double weight;
    std::string_view symbol;
    std::string_view remark;
};

// Tried from the top; every band that applies overwrites the one above.
constexpr std::array<GradeBand, 9> kBands{{
    {100, 5, "A+", "ممتاز مرتفع"},
    {95, 4.75, "A", "ممتاز"},
    {90, 4.5, "B+", "جيد جدأ مرتفع"},
    {85, 4, "B", "جيد جدأ"},
    {80, 3.5, "C+", " جيد مرتفع"},
    {75, 3, "C", "جيد"},
    {70, 2.5, "D+", "مقبول مرتفع"},
    {65, 2, "D", "مقبول"},
    {60, 1, "F", kBelowSixtyRemark},
}};

enum class CodeKind {
    FailWithHours, // weight 1: the points are the hours text itself
    NoWeight,      // weight 0 and points 0; the hours still count in the total
};

struct GradeCode
{
    std::string_view code;
    CodeKind kind;
    std::string_view remark;
};

// Compared in this order, as whole texts, capitals only.
constexpr std::array<GradeCode, 7> kCodes{{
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
void write(std::string &cell, std::string_view text)
{
    cell = std::string(text);
}

void writeCode(RowCells &row, const GradeCode &code)
{
    if (code.kind == CodeKind::FailWithHours) {
        write(row.points, row.hours);
        write(row.weight, "1");
        write(row.symbol, row.mark);
    } else {
        write(row.symbol, row.mark);
        write(row.weight, "0");
        write(row.points, "0");
    }
    write(row.remark, code.remark);
}

bool bandApplies(std::size_t index, double mark)
{
    const double bound = kBands[index].upperBound;
    return index == 0 ? mark <= bound : mark < bound;
}

// Stops at the first failing row and reports where, so that a semester
// evaluation can tell which row its totals failed at.
void totalRows(std::span<const RowCells> rows, Totals &totals, std::size_t &at)
{
    write(totals.hours, "0");
    write(totals.points, "0");
    for (at = 0; at < rows.size(); ++at) {
        const RowCells &row = rows[at];
        if (row.hours.empty())
            return;
        const double hoursSoFar = TextToNumber(totals.hours);
        const double hours = TextToNumber(row.hours);
        totals.hours = NumberToText(Add(hoursSoFar, hours));
        if (row.points.empty())
            return;
        const double pointsSoFar = TextToNumber(totals.points);
        const double points = TextToNumber(row.points);
        totals.points = NumberToText(Add(pointsSoFar, points));
    }
}

} // namespace

void EvaluateRow(RowCells &row)
{
    for (const GradeCode &code : kCodes) {
        if (row.mark == code.code) {
            writeCode(row, code);
            return;
        }
    }

    const double mark = TextToNumber(row.mark);
    // No band covers a mark outside 0..100; refusing it before writing
    // keeps the row as it was instead of half-grading it.
    if (mark < 0 || mark > 100)
        throw CalcError();

    for (std::size_t i = 0; i < kBands.size(); ++i) {
        if (!bandApplies(i, mark))
            continue;
        const GradeBand &band = kBands[i];
        row.weight = NumberToText(band.weight);
        // The weight goes through its text before it is trusted: the
        // symbol and remark follow only what the cells really hold.
        if (TextToNumber(row.weight) == band.weight)
            write(row.symbol, band.symbol);
        if (row.symbol == band.symbol)
            write(row.remark, band.remark);
    }
    if (mark == 0)
        write(row.weight, "0");

    const double hours = TextToNumber(row.hours);
    const double weight = TextToNumber(row.weight);
    row.points = NumberToText(Multiply(hours, weight));
}

void ComputeTotals(std::span<const RowCells> rows, Totals &totals)
{
    std::size_t at = 0;
    totalRows(rows, totals, at);
}

SemesterResult EvaluateSemester(std::span<RowCells> shownRows, Totals &totals)
{
    // Totals left from an earlier click, or partial sums, would be taken by
    // the semester GPA and the hand-off as this table's: a failed click
    // leaves none.
    const auto failed = [&totals](SemesterOutcome outcome, std::size_t at) {
        totals = {};
        return SemesterResult {outcome, at};
    };

    for (std::size_t i = 0; i < shownRows.size(); ++i) {
        RowCells &row = shownRows[i];
        if (row.mark.empty() || row.hours.empty())
            return failed(SemesterOutcome::Incomplete, i);
        try {
            EvaluateRow(row);
        } catch (const CalcError &) {
            return failed(SemesterOutcome::CalcError, i);
        }
    }

    // Only the shown rows count: hidden rows may still hold old texts.
    std::size_t at = 0;
    try {
        totalRows(shownRows, totals, at);
    } catch (const CalcError &) {
        return failed(SemesterOutcome::CalcError, at);
    }
    return {};
}

} // namespace gpa
