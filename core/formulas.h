#pragma once

#include "core/numbertext.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gpa {

// Each throws CalcError on a text that is not a number, a zero divisor or
// an overflow. The results are the plain double results.
double SemesterGpa(std::string_view totalPoints, std::string_view totalHours);
double CumulativeGpa(std::string_view currentPoints, std::string_view earlierPoints,
                     std::string_view currentHours, std::string_view earlierHours);
double PreviousPoints(std::string_view gpa, std::string_view hours);

// The text a field of maxLength characters shows for a number: the first
// maxLength characters of NumberToText, dropping digits after the point
// without rounding. Empty when the cut would lose digits before the point
// or the text is in exponent form, since the field would then show a
// different number.
std::optional<std::string> FitNumberToField(double value, std::size_t maxLength);

// What a result field of maxLength characters shows for compute(): its
// FitNumberToField text, or empty when compute() fails with CalcError or the
// result does not fit. Each result handler shows its own message then.
template<typename Compute>
std::optional<std::string> ResultForField(Compute compute, std::size_t maxLength)
{
    try {
        return FitNumberToField(compute(), maxLength);
    } catch (const CalcError &) {
        return std::nullopt;
    }
}

} // namespace gpa
