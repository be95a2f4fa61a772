/*
 * Turns numbers into sentence text: CountedText picks the noun form from the count and takes its
 * digits from ProseNumber, which rewrites an exponent form positionally.
 */
#include "core/prose.h"

#include "core/numbertext.h"

#include <cmath>
#include <cstdio>

namespace gpa {

const CountedNoun kSemesters {"فصل واحد", "فصلان", "فصلين", "فصول", "فصل", "فصلاً"};
const CountedNoun kHours {"ساعة واحدة", "ساعتان", "ساعتين", "ساعات", "ساعة", "ساعة"};
const CountedNoun kPoints {"نقطة واحدة", "نقطتان", "نقطتين", "نقاط", "نقطة", "نقطة"};

std::string ProseNumber(double value)
{
    std::string text = NumberToText(value);
    if (text.find('E') == std::string::npos)
        return text;
    // Only magnitudes below 0.0001 come here in a plan: its numbers stay
    // below a million. Fifteen decimals keep what a student could type.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15f", value);
    text = buffer;
    // The fixed format has a decimal point, which stops this loop: 0.00001 arrives as
    // 0.000010000000000 and loses its last ten zeros.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    // A tiny negative value that rounds to zero still carries its sign.
    if (text == "-0")
        text = "0";
    return text;
}

std::string CountedText(double count, const CountedNoun &noun, CountPlace place)
{
    const std::string digits = ProseNumber(count);
    const auto with = [&](std::string_view word) { return digits + ' ' + std::string(word); };
    if (count != std::floor(count) || std::fabs(count) >= 1e15)
        return with(noun.singular);
    if (count == 1)
        return std::string(noun.one);
    if (count == 2)
        return std::string(place == CountPlace::Subject ? noun.twoSubject : noun.twoObject);
    // 103 leaves 3 and takes the plural, 111 leaves 11 and takes the accusative; 0, 100 and 102
    // fall through to the singular.
    const double lastTwo = std::fmod(std::fabs(count), 100);
    if (lastTwo >= 3 && lastTwo <= 10)
        return with(noun.plural);
    if (lastTwo >= 11)
        return with(noun.accusative);
    return with(noun.singular);
}

} // namespace gpa
