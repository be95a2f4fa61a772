#include "core/formulas.h"

#include "core/numbertext.h"

#include <algorithm>

namespace gpa {

std::optional<double> SemesterGpa(std::string_view totalPoints, std::string_view totalHours)
{
    const auto points = TextToNumber(totalPoints);
    const auto hours = TextToNumber(totalHours);
    if (!points || !hours)
        return std::nullopt;
    return Divide(*points, *hours);
}

std::optional<double> CumulativeGpa(std::string_view currentPoints, std::string_view earlierPoints,
                                    std::string_view currentHours, std::string_view earlierHours)
{
    const auto curPoints = TextToNumber(currentPoints);
    const auto oldPoints = TextToNumber(earlierPoints);
    const auto curHours = TextToNumber(currentHours);
    const auto oldHours = TextToNumber(earlierHours);
    if (!curPoints || !oldPoints || !curHours || !oldHours)
        return std::nullopt;
    const auto points = Add(*curPoints, *oldPoints);
    const auto hours = Add(*curHours, *oldHours);
    if (!points || !hours)
        return std::nullopt;
    return Divide(*points, *hours);
}

std::optional<double> PreviousPoints(std::string_view gpa, std::string_view hours)
{
    const auto average = TextToNumber(gpa);
    const auto total = TextToNumber(hours);
    if (!average || !total)
        return std::nullopt;
    return Multiply(*average, *total);
}

std::optional<std::string> FitNumberToField(double value, std::size_t maxLength)
{
    std::string text = NumberToText(value);
    // Cutting an exponent form or whole-number digits would show a
    // different number, not a shorter one.
    if (text.find('E') != std::string::npos)
        return std::nullopt;
    const auto wholeLength = std::min(text.find('.'), text.size());
    if (wholeLength > maxLength)
        return std::nullopt;
    text.resize(std::min(text.size(), maxLength));
    return text;
}

std::optional<std::string> ResultForField(std::optional<double> value, std::size_t maxLength)
{
    if (!value)
        return std::nullopt;
    return FitNumberToField(*value, maxLength);
}

} // namespace gpa
