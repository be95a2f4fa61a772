#pragma once

#include <optional>
#include <string>
#include <string_view>

// Every function of core that can fail returns its failure as a value (an
// empty optional, a false, an outcome): the one failure a calculation
// knows is text that is not a number, a division by zero, or a value beyond
// the range of a double, and the windows answer each with their message.
namespace gpa {

// Field text (UTF-8) to a double, or nothing for a text that is not a
// number or lies beyond the range of a double. Accepts surrounding spaces, an optional
// sign, and decimal digits with at most one decimal point. Digits may be
// ASCII or Arabic-Indic (U+0660..U+0669, U+06F0..U+06F9), the point "." or
// the Arabic decimal separator U+066B. Marks that only set the reading
// direction (U+061C, U+200E, U+200F, U+202A..U+202C, U+2066..U+2069) are
// read as absent wherever they stand; the overrides U+202D and U+202E are
// refused. Never reads the process locale.
std::optional<double> TextToNumber(std::string_view text);

// Whether a code point is one of the marks above that TextToNumber reads
// as absent. Fields for numbers drop them from what the user types or
// pastes, so that they take no place in a field's maximum length.
bool IsDirectionMark(char32_t cp);

// A double to field text: at most 15 significant digits, plain positional
// form, ASCII digits; exponent form only for magnitudes >= 1E15 or < 0.0001.
std::string NumberToText(double x);

// Arithmetic that gives nothing instead of an infinity or a not-a-number
// value.
std::optional<double> Add(double a, double b);
std::optional<double> Multiply(double a, double b);
std::optional<double> Divide(double a, double b);

} // namespace gpa
