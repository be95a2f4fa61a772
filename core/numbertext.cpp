#include "core/numbertext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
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

} // namespace

double TextToNumber(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    text = text.substr(begin, end - begin);

    std::string ascii;
    ascii.reserve(text.size());
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool seenPoint = false;
    bool seenDigit = false;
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
        throw CalcError();
    }
    if (!seenDigit)
        throw CalcError();

    double value = 0;
    const char *first = ascii.data();
    const char *last = first + ascii.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (ptr != last)
        throw CalcError();
    if (ec == std::errc::result_out_of_range) {
        // Too large is a failure; a fraction too small for a double is
        // the nearest double, zero.
        const auto whole = std::string_view(ascii).substr(0, ascii.find('.'));
        if (whole.find_first_not_of('0') != std::string_view::npos)
            throw CalcError();
        value = 0;
    } else if (ec != std::errc()) {
        throw CalcError();
    }
    if (!std::isfinite(value))
        throw CalcError();
    return negative ? -value : value;
}

std::string NumberToText(double x)
{
    if (std::isnan(x))
        return "0"; // never produced by the checked arithmetic
    if (x == 0)
        return "0";

    // Fifteen significant digits, as d.dddddddddddddde±XX.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x),
                                   std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (x < 0)
        out.push_back('-');

    if (exponent >= 15 || exponent < -4) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const int absExp = exponent < 0 ? -exponent : exponent;
        if (absExp < 10)
            out.push_back('0');
        out += std::to_string(absExp);
        return out;
    }

    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= wholeDigits) {
        out += digits;
        out.append(wholeDigits - digits.size(), '0');
    } else {
        out.append(digits, 0, wholeDigits);
        out.push_back('.');
        out.append(digits, wholeDigits);
    }
    return out;
}

double Add(double a, double b)
{
    const double r = a + b;
    if (!std::isfinite(r))
        throw CalcError();
    return r;
}

double Multiply(double a, double b)
{
    const double r = a * b;
    if (!std::isfinite(r))
        throw CalcError();
    return r;
}

double Divide(double a, double b)
{
    if (b == 0)
        throw CalcError();
    const double r = a / b;
    if (!std::isfinite(r))
        throw CalcError();
    return r;
}

} // namespace gpa
