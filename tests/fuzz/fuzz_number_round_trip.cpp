// NumberToText on any double, then back with TextToNumber. The text must
// be the nearest value of at most 15 significant digits, in plain
// positional form or, for magnitudes of 1E15 and more or below 0.0001,
// the exponent form "d.dddE+XX"; a value that already has at most 15
// significant digits must come back exactly.
#include "core/numbertext.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <string>

namespace {

const std::regex kPositional(R"(-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?)");
const std::regex kExponent(R"(-?[1-9](\.[0-9]*[1-9])?E[+-][0-9]{2,3})");

[[noreturn]] void fail(double x, const std::string &text, const char *what)
{
    std::fprintf(stderr, "NumberToText(%.17g) = \"%s\": %s\n", x, text.c_str(), what);
    std::abort();
}

// The nearest double to x rounded to 15 significant digits, by printf.
double roundedTo15(double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", x);
    return std::strtod(buf, nullptr);
}

// The program reads its own exponent form back only if it chose to
// accept exponents at all; without that, the form is checked by strtod.
bool readsExponentForm()
{
    return gpa::TextToNumber("1E+15") == 1e15;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool exponentReadable = readsExponentForm();
    if (size < sizeof(double))
        return 0;
    double x = 0;
    std::memcpy(&x, data, sizeof x);

    const std::string text = gpa::NumberToText(x);
    for (const char *bad : {"inf", "Inf", "INF", "nan", "NaN", "NAN"}) {
        if (text.find(bad) != std::string::npos)
            fail(x, text, "infinity or not-a-number text");
    }
    const bool positional = std::regex_match(text, kPositional);
    const bool exponent = std::regex_match(text, kExponent);
    if (!positional && !exponent)
        fail(x, text, "neither positional nor exponent form");
    if (!std::isfinite(x))
        return 0; // the checked arithmetic never passes one; any number text will do

    const double rounded = roundedTo15(x);
    const double magnitude = std::fabs(rounded);
    const bool wantExponent = magnitude >= 1e15 || (magnitude != 0 && magnitude < 1e-4);
    if (exponent != wantExponent)
        fail(x, text, wantExponent ? "needs the exponent form" : "needs the positional form");
    if (std::strtod(text.c_str(), nullptr) != rounded)
        fail(x, text, "not the nearest 15-digit value");

    if (!std::isfinite(rounded)) {
        // Within a few units of the largest double, fifteen digits round up
        // past it: that text is beyond the range of a double when read back.
        const bool rejected = !gpa::TextToNumber(text);
        if (exponentReadable && !rejected)
            fail(x, text, "a text beyond the range of a double reads as a number");
        return 0;
    }
    if (exponent && !exponentReadable)
        return 0;
    const std::optional<double> back = gpa::TextToNumber(text);
    if (!back)
        fail(x, text, "TextToNumber rejects it");
    // For an x of at most 15 significant digits rounded is x itself.
    if (*back != rounded)
        fail(x, text, "reads back as another number");
    return 0;
}
