// The core's number text and grade evaluation alone, beside the standard
// library's conversions of the same values (the floor a text conversion
// can reach). Run with random interleaving so that the pairs share the
// machine's state.

#include "core/grading.h"
#include "core/numbertext.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// What the fields hold: hours, marks, weights, points, totals and GPAs.
constexpr std::array<std::string_view, 8> kTexts = {"3",    "95", "4.75",  "127.5",
                                                    "0.25", "27", "14.25", "3.45678901234567"};
constexpr std::array<double, 8> kValues = {3, 95, 4.75, 127.5, 0.25, 27, 14.25, 3.45678901234567};

void BM_TextToNumber(benchmark::State &state)
{
    for (auto _ : state) {
        for (std::string_view text : kTexts)
            benchmark::DoNotOptimize(gpa::TextToNumber(text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kTexts.size()));
}
BENCHMARK(BM_TextToNumber);

void BM_StdFromChars(benchmark::State &state)
{
    for (auto _ : state) {
        for (std::string_view text : kTexts) {
            double value = 0;
            const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(res.ptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kTexts.size()));
}
BENCHMARK(BM_StdFromChars);

void BM_NumberToText(benchmark::State &state)
{
    for (auto _ : state) {
        for (double value : kValues)
            benchmark::DoNotOptimize(gpa::NumberToText(value));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kValues.size()));
}
BENCHMARK(BM_NumberToText);

// Fifteen significant digits, as NumberToText gives.
void BM_StdToChars(benchmark::State &state)
{
    for (auto _ : state) {
        for (double value : kValues) {
            char buffer[32];
            const auto res = std::to_chars(buffer, buffer + sizeof buffer, value,
                                           std::chars_format::general, 15);
            benchmark::DoNotOptimize(buffer);
            benchmark::DoNotOptimize(res.ptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kValues.size()));
}
BENCHMARK(BM_StdToChars);

// Nine rows as a student fills them: marks across every band and two codes.
std::vector<gpa::RowCells> nineRows()
{
    const std::array<std::string_view, 9> marks = {"100", "93", "88", "82", "77",
                                                   "71",  "66", "45", "W"};
    const std::array<std::string_view, 9> hours = {"3", "3", "4", "2", "3", "3", "1", "3", "2"};
    std::vector<gpa::RowCells> rows(9);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].hours = hours[i];
        rows[i].mark = marks[i];
    }
    return rows;
}

// Evaluation writes every output cell from the hours and the mark, so the
// same rows can be evaluated again and again.
void BM_EvaluateRowNineRows(benchmark::State &state)
{
    std::vector<gpa::RowCells> rows = nineRows();
    for (auto _ : state) {
        for (gpa::RowCells &row : rows)
            benchmark::DoNotOptimize(gpa::EvaluateRow(row));
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_EvaluateRowNineRows);

void BM_ComputeTotalsNineRows(benchmark::State &state)
{
    std::vector<gpa::RowCells> rows = nineRows();
    for (gpa::RowCells &row : rows)
        benchmark::DoNotOptimize(gpa::EvaluateRow(row));
    gpa::Totals totals;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gpa::ComputeTotals(rows, totals));
        benchmark::DoNotOptimize(totals.points.data());
    }
}
BENCHMARK(BM_ComputeTotalsNineRows);

} // namespace

BENCHMARK_MAIN();
