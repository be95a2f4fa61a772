// Grade evaluation on arbitrary cell texts. The input is a row count byte
// followed by the hours and mark texts of rows 1 to 9, separated by
// newlines. A row that evaluates without failing has all four result
// cells written, a weight of the grading scale and a known symbol; totals
// that succeed are number texts; nothing ever throws.
#include "core/grading.h"
#include "core/numbertext.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::string_view, 10> kWeights = {"5", "4.75", "4.5", "4", "3.5",
                                                       "3", "2.5",  "2",   "1", "0"};
constexpr std::array<std::string_view, 15> kSymbols = {"A+", "A",  "B+", "B",  "C+", "C", "D+", "D",
                                                       "F",  "DN", "AF", "IP", "IC", "W", "Y"};
// Cells start with a text that no input cell can hold (inputs are split
// at newlines), so an unwritten cell shows.
constexpr std::string_view kUnwritten = "\nunwritten";

template <std::size_t N>
bool oneOf(const std::array<std::string_view, N> &set, const std::string &text)
{
    return std::find(set.begin(), set.end(), text) != set.end();
}

[[noreturn]] void fail(const gpa::RowCells &row, const char *what)
{
    std::fprintf(stderr,
                 "row hours=\"%s\" mark=\"%s\" -> symbol=\"%s\" weight=\"%s\" points=\"%s\": %s\n",
                 row.hours.c_str(), row.mark.c_str(), row.symbol.c_str(), row.weight.c_str(),
                 row.points.c_str(), what);
    std::abort();
}

// A text TextToNumber reads, or the exponent form NumberToText writes for
// huge and tiny magnitudes when the program does not read that form back.
bool isNumberText(const std::string &text)
{
    static const std::regex exponentForm(R"(-?[1-9](\.[0-9]*[1-9])?E[+-][0-9]{2,3})");
    if (gpa::TextToNumber(text))
        return true;
    if (gpa::TextToNumber("1E+15"))
        return false;
    return std::regex_match(text, exponentForm);
}

void checkEvaluated(const gpa::RowCells &row)
{
    if (row.symbol == kUnwritten || row.weight == kUnwritten || row.points == kUnwritten
        || row.remark == kUnwritten)
        fail(row, "a result cell was not written");
    if (!oneOf(kWeights, row.weight))
        fail(row, "weight outside the grading scale");
    if (!oneOf(kSymbols, row.symbol))
        fail(row, "unknown grade symbol");
    // Codes with weight 1 copy the hours text as it is; every other
    // points text is computed.
    const bool copiesHours = row.mark == "DN" || row.mark == "AF" || row.mark == "F";
    if (!copiesHours && !isNumberText(row.points))
        fail(row, "points are not a number text");
}

void checkTotals(const gpa::Totals &totals)
{
    if (!isNumberText(totals.hours) || !isNumberText(totals.points)) {
        std::fprintf(stderr, "totals MH=\"%s\" tpp=\"%s\" are not number texts\n",
                     totals.hours.c_str(), totals.points.c_str());
        std::abort();
    }
}

gpa::RowCells freshRow(const std::string &hours, const std::string &mark)
{
    const std::string unwritten(kUnwritten);
    return {hours, mark, unwritten, unwritten, unwritten, unwritten};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t shown = data[0] % 10;
    std::vector<std::string> texts;
    std::string_view rest(reinterpret_cast<const char *>(data + 1), size - 1);
    while (texts.size() < 18) {
        const std::size_t cut = rest.find('\n');
        texts.emplace_back(rest.substr(0, cut));
        if (cut == std::string_view::npos)
            break;
        rest.remove_prefix(cut + 1);
    }
    texts.resize(18);

    // Row by row, then the totals over whatever the rows hold.
    std::array<gpa::RowCells, 9> rows;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        rows[n] = freshRow(texts[2 * n], texts[2 * n + 1]);
        if (rows[n].mark.empty())
            continue;
        gpa::RowCells row = rows[n];
        if (gpa::EvaluateRow(row))
            checkEvaluated(row);
        rows[n] = row;
    }
    gpa::Totals totals {"\nold", "\nold"};
    if (gpa::ComputeTotals(rows, totals))
        checkTotals(totals);

    // The compute-grades click over the first rows shown.
    std::vector<gpa::RowCells> semester;
    for (std::size_t n = 0; n < shown; ++n)
        semester.push_back(freshRow(texts[2 * n], texts[2 * n + 1]));
    gpa::Totals semesterTotals {"\nold", "\nold"};
    const gpa::SemesterResult result = gpa::EvaluateSemester(semester, semesterTotals);
    if (result.outcome == gpa::SemesterOutcome::Ok) {
        for (const gpa::RowCells &row : semester)
            checkEvaluated(row);
        checkTotals(semesterTotals);
    } else {
        if (result.failedRow >= shown) {
            std::fprintf(stderr, "failure reported at row %zu of %zu\n", result.failedRow, shown);
            std::abort();
        }
        for (std::size_t n = 0; n < result.failedRow; ++n)
            checkEvaluated(semester[n]);
        // A failed click leaves no totals for a later click to compute from.
        if (!semesterTotals.hours.empty() || !semesterTotals.points.empty()) {
            std::fprintf(stderr, "failed semester left MH=\"%s\" tpp=\"%s\"\n",
                         semesterTotals.hours.c_str(), semesterTotals.points.c_str());
            std::abort();
        }
    }
    return 0;
}
