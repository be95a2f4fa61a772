#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace gpa {

// The one failure a calculating handler traps: text that is not a number,
// division by zero, or a value beyond the range of a double.
class CalcError : public std::exception
{
public:
    const char *what() const noexcept override { return "CalcError"; }
};

// Field text (UTF-8) to a double. Accepts surrounding spaces, an optional
// sign, and decimal digits with at most one decimal point. Digits may be
// ASCII or Arabic-Indic (U+0660..U+0669, U+06F0..U+06F9), the point "." or
// the Arabic decimal separator U+066B. Marks that only set the reading
// direction (U+061C, U+200E, U+200F, U+202A..U+202C, U+2066..U+2069) are
// read as absent wherever they stand; the overrides U+202D and U+202E are
// refused. Never reads the process locale.
double TextToNumber(std::string_view text);

// A double to field text: at most 15 significant digits, plain positional
// form, ASCII digits; exponent form only for magnitudes >= 1E15 or < 0.0001.
std::string NumberToText(double x);

// Arithmetic that fails with CalcError instead of producing an infinity or
// a not-a-number value.
double Add(double a, double b);
double Multiply(double a, double b);
double Divide(double a, double b);

} // namespace gpa
