#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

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

struct Totals
{
    std::string hours;  // MH
    std::string points; // tpp
};

// Evaluates one row whose mark text is not empty, writing symbol, weight,
// points and remark in the order the window would. Throws CalcError; the
// cells then keep what had been written before the failure. A numeric mark
// below 0 or above 100 throws before anything is written.
void EvaluateRow(RowCells &row);

// Totals the hours and points texts of the rows, stopping (without failure)
// at the first empty hours cell, or after adding the hours of a row whose
// points cell is empty. Throws CalcError on a text that is not a number;
// the totals then keep what had been written before.
void ComputeTotals(std::span<const RowCells> rows, Totals &totals);

enum class SemesterOutcome {
    Ok,
    CalcError,  // a bad mark, bad hours, or a total that does not convert
    Incomplete, // a shown row with an empty hours or mark cell
};

struct SemesterResult
{
    SemesterOutcome outcome = SemesterOutcome::Ok;
    std::size_t failedRow = 0; // index into the shown rows, when not Ok
};

// The compute-grades click over exactly the shown rows: every shown row
// must have hours and a mark. Rows above a failing row keep their new
// results; the failing row keeps what was written before the failure;
// any failure leaves both totals empty.
SemesterResult EvaluateSemester(std::span<RowCells> shownRows, Totals &totals);

} // namespace gpa
