#pragma once

#include <string>
#include <string_view>

// Numbers in sentences: written in plain digits, never with an exponent,
// and a number with its counted noun as a careful Arabic writer writes them in
// digits: the noun follows the number's last two digits (1 and 2 have their
// own words, 3 to 10 take the plural, 11 to 99 the singular in the
// accusative, hundreds and what follows them the singular), and a fraction
// takes the singular: "فصل واحد", "فصلان", "3 فصول", "11 فصلاً", "100 فصل",
// "7.5 ساعة".
namespace gpa {

// The forms of one counted noun, without diacritics.
struct CountedNoun
{
    std::string_view one; // with its number word: "فصل واحد"
    std::string_view twoSubject; // the dual as a subject: "فصلان"
    std::string_view twoObject; // after a preposition or as an object: "فصلين"
    std::string_view plural; // 3 to 10: "فصول"
    std::string_view singular; // 100, and a fraction: "فصل"
    std::string_view accusative; // 11 to 99: "فصلاً"
};

// The grammatical place of the counted phrase in its sentence, which only
// the dual shows in writing without diacritics.
enum class CountPlace { Subject, Object };

// A number in a sentence: NumberToText's digits (at most 15 significant
// ones), but a small number in plain positional form too, where a field
// would show an exponent: "0.00001", never "1E-05".
std::string ProseNumber(double value);

extern const CountedNoun kSemesters;
extern const CountedNoun kHours;
extern const CountedNoun kPoints;

// The number as ProseNumber writes it, and its noun; 1 and 2 are written as words.
std::string CountedText(double count, const CountedNoun &noun,
                        CountPlace place = CountPlace::Subject);

} // namespace gpa
