#include "core/formulas.h"

#include "core/numbertext.h"

#include <algorithm>

namespace gpa {

namespace {

// Reads both texts, then applies the checked operation: nothing when a text
// is not a number or the operation fails.
template <typename Operation>
std::optional<double> applyToTexts(std::string_view a, std::string_view b, Operation operation)
{
    const auto x = TextToNumber(a);
    const auto y = TextToNumber(b);
    if (!x || !y)
        return std::nullopt;
    return operation(*x, *y);
}

} // namespace

std::optional<double> SemesterGpa(std::string_view totalPoints, std::string_view totalHours)
{
    return applyToTexts(totalPoints, totalHours, Divide);
}

std::optional<double> CumulativeGpa(std::string_view currentPoints, std::string_view earlierPoints,
                                    std::string_view currentHours, std::string_view earlierHours)
{
    const auto points = applyToTexts(currentPoints, earlierPoints, Add);
    const auto hours = applyToTexts(currentHours, earlierHours, Add);
    if (!points || !hours)
        return std::nullopt;
    return Divide(*points, *hours);
}

std::optional<double> PreviousPoints(std::string_view gpa, std::string_view hours)
{
    return applyToTexts(gpa, hours, Multiply);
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

std::optional<std::string> FitResultToField(std::optional<double> value, std::size_t maxLength)
{
    if (!value)
        return std::nullopt;
    return FitNumberToField(*value, maxLength);
}

} // namespace gpa
