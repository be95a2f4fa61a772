#include "core/formulas.h"

#include "core/numbertext.h"

#include <algorithm>

namespace gpa {

// The conversions run one after another, in the order the windows read
// their fields, so the first bad field is the one that fails.

double SemesterGpa(std::string_view totalPoints, std::string_view totalHours)
{
    const double points = TextToNumber(totalPoints);
    const double hours = TextToNumber(totalHours);
    return Divide(points, hours);
}

double CumulativeGpa(std::string_view currentPoints, std::string_view earlierPoints,
                     std::string_view currentHours, std::string_view earlierHours)
{
    const double curPoints = TextToNumber(currentPoints);
    const double oldPoints = TextToNumber(earlierPoints);
    const double curHours = TextToNumber(currentHours);
    const double oldHours = TextToNumber(earlierHours);
    return Divide(Add(curPoints, oldPoints), Add(curHours, oldHours));
}

double PreviousPoints(std::string_view gpa, std::string_view hours)
{
    const double average = TextToNumber(gpa);
    const double total = TextToNumber(hours);
    return Multiply(average, total);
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

} // namespace gpa
