#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace gpa {

// The texts of one course-table row that grade evaluation reads and writes.
// The course name is never read, so it is not here.
struct RowCells
{
    std::string hours;
    std::string mark;
    std::string symbol;
    std::string weight;
    std::string points;
    std::string remark;
};

// A semester's total hours and points texts, as the total row shows them
// and as the cumulative window receives them.
struct Totals
{
    std::string hours; // MH
    std::string points; // tpp
};

// One band of the grading scale: the weight, symbol and remark of the marks
// from its lower bound up to the next band's.
struct GradeBand
{
    double lowerBound;
    double weight;
    std::string_view symbol;
    std::string_view remark;
};

enum class CodeKind {
    FailWithHours, // weight 1: the points are the hours text itself
    NoWeight, // weight 0 and points 0; the hours still count in the total
};

// A grade code typed in place of a mark.
struct GradeCode
{
    std::string_view code;
    CodeKind kind;
    std::string_view remark;
};

// The scale, highest band first, and the codes in the order they are
// compared (as whole texts, capitals only).
std::span<const GradeBand> GradeBands();
std::span<const GradeCode> GradeCodes();

// Evaluates one row whose mark text is not empty, writing symbol, weight,
// remark and points. False when the row cannot be graded: the cells then
// keep what had been written before the failure. A numeric mark below 0 or
// above 100 fails before anything is written.
[[nodiscard]] bool EvaluateRow(RowCells &row);

// Totals the hours and points texts of the rows, stopping (without failure)
// at the first empty hours cell, or after adding the hours of a row whose
// points cell is empty. False on a text that is not a number or a sum
// beyond range; the totals then keep what had been written before.
[[nodiscard]] bool ComputeTotals(std::span<const RowCells> rows, Totals &totals);

enum class SemesterOutcome {
    Ok,
    CalcError, // a bad mark, bad hours, or a total that does not convert
    Incomplete, // a shown row with an empty hours or mark cell
};

// The cell of a row that a failed evaluation could not take.
enum class RowField { Hours, Mark };

struct SemesterResult
{
    SemesterOutcome outcome = SemesterOutcome::Ok;
    std::size_t failedRow = 0; // index into the shown rows, when not Ok
    RowField failedField = RowField::Mark;
};

// The compute-grades click over exactly the shown rows: every shown row
// must have hours and a mark. Rows above a failing row keep their new
// results; the failing row keeps what was written before the failure;
// any failure leaves both totals empty.
SemesterResult EvaluateSemester(std::span<RowCells> shownRows, Totals &totals);

} // namespace gpa
