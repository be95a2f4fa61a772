#include "core/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace gpa {

namespace {

// Returns the ASCII digit for the UTF-8 sequence at text[i], or -1, and
// advances i past it when it is a digit.
int takeDigit(std::string_view text, std::size_t &i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= '0' && c <= '9') {
        ++i;
        return c - '0';
    }
    if (i + 1 < text.size()) {
        const auto c2 = static_cast<unsigned char>(text[i + 1]);
        // U+0660..U+0669 ARABIC-INDIC DIGIT ZERO..NINE
        if (c == 0xD9 && c2 >= 0xA0 && c2 <= 0xA9) {
            i += 2;
            return c2 - 0xA0;
        }
        // U+06F0..U+06F9 EXTENDED ARABIC-INDIC DIGIT ZERO..NINE
        if (c == 0xDB && c2 >= 0xB0 && c2 <= 0xB9) {
            i += 2;
            return c2 - 0xB0;
        }
    }
    return -1;
}

bool takePoint(std::string_view text, std::size_t &i)
{
    if (text[i] == '.') {
        ++i;
        return true;
    }
    // U+066B ARABIC DECIMAL SEPARATOR
    if (i + 1 < text.size() && static_cast<unsigned char>(text[i]) == 0xD9
        && static_cast<unsigned char>(text[i + 1]) == 0xAB) {
        i += 2;
        return true;
    }
    return false;
}

// The text without its direction marks, or nothing when it holds none.
// The marks are found whole, code point by code point, so that removing
// one can never join the bytes around it into a digit. A text that is not
// UTF-8 gives nothing too: it is no number, and the grammar refuses it
// as it stands.
std::optional<std::string> withoutDirectionMarks(std::string_view text)
{
    // Every mark starts with one of these two bytes.
    if (text.find_first_of("\xD8\xE2") == std::string_view::npos)
        return std::nullopt;
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::string kept;
    kept.reserve(text.size());
    bool found = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1
            : lead >= 0xC2 && lead <= 0xDF     ? 2
            : lead >= 0xE0 && lead <= 0xEF     ? 3
            : lead >= 0xF0 && lead <= 0xF4     ? 4
                                               : 0;
        if (length == 0 || length > text.size() - i)
            return std::nullopt;
        char32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if (cp < kShortest[length])
            return std::nullopt;
        if (IsDirectionMark(cp))
            found = true;
        else
            kept.append(text.substr(i, length));
        i += length;
    }
    if (!found)
        return std::nullopt;
    return kept;
}

// Whether a decimal text (ASCII digits, an optional point, an optional
// "e±digits") that from_chars found out of range is below the range of a
// double rather than above it: its magnitude is then under one.
bool isTiny(std::string_view ascii)
{
    const auto ePos = ascii.find('e');
    const std::string_view mantissa = ascii.substr(0, ePos);
    long long exponent = 0;
    if (ePos != std::string_view::npos) {
        std::string_view digits = ascii.substr(ePos + 1);
        const bool negative = digits.front() == '-';
        digits.remove_prefix(1);
        for (char c : digits) {
            exponent = exponent * 10 + (c - '0');
            if (exponent > 100000)
                break; // far beyond any double either way
        }
        if (negative)
            exponent = -exponent;
    }
    // The power of ten of the first significant digit.
    const auto point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const auto firstWhole = whole.find_first_not_of('0');
    long long magnitude = 0;
    if (firstWhole != std::string_view::npos) {
        magnitude = static_cast<long long>(whole.size() - firstWhole) - 1;
    } else {
        const std::string_view fraction = point == std::string_view::npos
            ? std::string_view()
            : mantissa.substr(point + 1);
        const auto firstFraction = fraction.find_first_not_of('0');
        magnitude = firstFraction == std::string_view::npos
            ? -1
            : -static_cast<long long>(firstFraction) - 1;
    }
    return magnitude + exponent < 0;
}

std::optional<double> finite(double r)
{
    if (!std::isfinite(r))
        return std::nullopt;
    return r;
}

} // namespace

// Marks that only steer the reading direction of the characters around
// them: a number pasted from an Arabic document often carries them, and the
// field shows the same digits with or without them. The overrides U+202D
// and U+202E are not among them: they show the characters in another order
// than they are held ("3.75" is shown as "57.3"), so such a text stays
// refused.
bool IsDirectionMark(char32_t cp)
{
    return cp == 0x061C // ARABIC LETTER MARK
        || cp == 0x200E || cp == 0x200F // LEFT-TO-RIGHT, RIGHT-TO-LEFT MARK
        || (cp >= 0x202A && cp <= 0x202C) // embeddings and their POP
        || (cp >= 0x2066 && cp <= 0x2069); // isolates and their POP
}

std::optional<double> TextToNumber(std::string_view text)
{
    const std::string_view whole = text;
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    text = text.substr(begin, end - begin);

    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // The common case, plain ASCII digits with at most one point, goes
    // straight to from_chars; everything else takes the long way below.
    if (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) {
        double value = 0;
        const char *first = text.data() + i;
        const char *last = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
        if (ptr == last && ec == std::errc() && std::isfinite(value))
            return negative ? -value : value;
    }

    // Direction marks are read as absent, anywhere in the text; what is
    // left holds none, so this goes one level deep at most.
    if (const std::optional<std::string> bare = withoutDirectionMarks(whole))
        return TextToNumber(*bare);

    std::string ascii;
    ascii.reserve(text.size());
    bool seenPoint = false;
    bool seenDigit = false;
    bool hasExponent = false;
    while (i < text.size()) {
        const int digit = takeDigit(text, i);
        if (digit >= 0) {
            ascii.push_back(static_cast<char>('0' + digit));
            seenDigit = true;
            continue;
        }
        if (!seenPoint && takePoint(text, i)) {
            ascii.push_back('.');
            seenPoint = true;
            continue;
        }
        // The exponent form that NumberToText writes for very large and very
        // small values ("1E+15", "2.5E-05") reads back, so that every number
        // text the program writes is a number again. Only that form: a
        // capital E, a sign and at least two digits.
        if (seenDigit && text[i] == 'E' && i + 1 < text.size()
            && (text[i + 1] == '+' || text[i + 1] == '-')) {
            const std::string_view exponent = text.substr(i + 2);
            if (exponent.size() < 2
                || exponent.find_first_not_of("0123456789") != std::string_view::npos)
                return std::nullopt;
            ascii.push_back('e');
            ascii.push_back(text[i + 1]);
            ascii.append(exponent);
            hasExponent = true;
            break;
        }
        return std::nullopt;
    }
    if (!seenDigit)
        return std::nullopt;

    double value = 0;
    const char *first = ascii.data();
    const char *last = first + ascii.size();
    const auto [ptr, ec] = std::from_chars(
        first, last, value, hasExponent ? std::chars_format::scientific : std::chars_format::fixed);
    if (ptr != last)
        return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too large is a failure; a value too small for a double is the
        // nearest double, zero.
        if (!isTiny(ascii))
            return std::nullopt;
        value = 0;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::string NumberToText(double x)
{
    // The checked arithmetic never produces these; a number text is still
    // better than the letters of "inf" cut into digit positions. Zero has
    // no sign.
    if (!std::isfinite(x) || x == 0)
        return "0";
    // Fifteen significant digits, positional unless the exponent is 15 or
    // more or below -4, trailing zeros dropped: the general format. Only the
    // exponent's letter differs ("1E+15", "2.5E-05"). On the stack: this
    // runs for every cell a click writes.
    char out[32];
    const auto end = std::to_chars(out, out + sizeof out, x, std::chars_format::general, 15).ptr;
    std::replace(out, end, 'e', 'E');
    return std::string(out, end);
}

std::optional<double> Add(double a, double b)
{
    return finite(a + b);
}

std::optional<double> Multiply(double a, double b)
{
    return finite(a * b);
}

std::optional<double> Divide(double a, double b)
{
    if (b == 0)
        return std::nullopt;
    return finite(a / b);
}

} // namespace gpa
