#pragma once

#include "core/numbertext.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gpa {

// Each gives nothing for a text that is not a number, a zero divisor or an
// overflow. The results are the plain double results.
std::optional<double> SemesterGpa(std::string_view totalPoints, std::string_view totalHours);
std::optional<double> CumulativeGpa(std::string_view currentPoints, std::string_view earlierPoints,
                                    std::string_view currentHours, std::string_view earlierHours);
std::optional<double> PreviousPoints(std::string_view gpa, std::string_view hours);

// Every GPA the program shows, in a result field (the semester GPA's TTT2
// and tsy, the cumulative GPA's Text3) or in the plan's words, is cut to
// four characters: "d.dd" below 10.
inline constexpr std::size_t kGpaLength = 4;

// The text a field of maxLength characters shows for a number: the first
// maxLength characters of NumberToText, dropping digits after the point
// without rounding. Empty when the cut would lose digits before the point
// or the text is in exponent form, since the field would then show a
// different number.
std::optional<std::string> FitNumberToField(double value, std::size_t maxLength);

// What a result field of maxLength characters shows for a computed value
// that may have failed: its FitNumberToField text, or empty when the
// computation failed or the result does not fit. Each result handler shows its own message then.
std::optional<std::string> FitResultToField(std::optional<double> value, std::size_t maxLength);

} // namespace gpa
