// TextToNumber against a second, deliberately simple reading of its
// grammar: decode UTF-8, map each digit and point to ASCII, and let the C
// library find the nearest double. Both must accept the same texts and
// give the same double, bit for bit. If the program reads back the
// exponent form that NumberToText writes ("1E+15"), the reference also
// takes a tail of "E", a sign and two ASCII digits or more. Marks that set
// only the reading direction are left out wherever they stand.
#include "core/numbertext.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Decodes one UTF-8 code point at text[i]; nullopt on a malformed sequence.
std::optional<char32_t> decode(std::string_view text, std::size_t &i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (i + static_cast<std::size_t>(length) > text.size())
        return std::nullopt;
    for (int k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    // An overlong form (such as C0 B0 for "0") is not UTF-8.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[length])
        return std::nullopt;
    i += static_cast<std::size_t>(length);
    return cp;
}

enum class Outcome { Value, Rejected, OutOfRange };

struct Reading
{
    Outcome outcome = Outcome::Rejected;
    double value = 0;
};

bool readsExponentForm()
{
    return gpa::TextToNumber("1E+15") == 1e15;
}

// The marks that set only the reading direction, read as absent; the
// overrides U+202D and U+202E are not among them.
bool isDirectionOnly(char32_t cp)
{
    switch (cp) {
    case 0x061C:
    case 0x200E:
    case 0x200F:
    case 0x202A:
    case 0x202B:
    case 0x202C:
    case 0x2066:
    case 0x2067:
    case 0x2068:
    case 0x2069:
        return true;
    default:
        return false;
    }
}

Reading referenceRead(std::string_view text, bool exponentTail)
{
    // Decode the whole text first, leaving out the direction marks.
    std::u32string cps;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<char32_t> cp = decode(text, at);
        if (!cp)
            return {};
        if (!isDirectionOnly(*cp))
            cps.push_back(*cp);
    }
    std::u32string_view rest(cps);
    while (!rest.empty() && rest.front() == U' ')
        rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == U' ')
        rest.remove_suffix(1);

    std::string ascii;
    std::size_t i = 0;
    if (i < rest.size() && (rest[i] == U'+' || rest[i] == U'-'))
        ascii.push_back(static_cast<char>(rest[i++]));
    int digits = 0;
    int points = 0;
    for (; i < rest.size(); ++i) {
        const char32_t cp = rest[i];
        if (cp >= U'0' && cp <= U'9') {
            ascii.push_back(static_cast<char>(cp));
        } else if (cp >= 0x0660 && cp <= 0x0669) {
            ascii.push_back(static_cast<char>('0' + (cp - 0x0660)));
        } else if (cp >= 0x06F0 && cp <= 0x06F9) {
            ascii.push_back(static_cast<char>('0' + (cp - 0x06F0)));
        } else if (cp == U'.' || cp == 0x066B) {
            ascii.push_back('.');
            ++points;
            continue;
        } else if (cp == U'E' && exponentTail && digits > 0) {
            std::u32string_view tail = rest.substr(i + 1);
            ascii.push_back('e');
            // Only the form NumberToText writes: a sign and two digits or more.
            if (tail.empty() || (tail.front() != U'+' && tail.front() != U'-'))
                return {};
            ascii.push_back(static_cast<char>(tail.front()));
            tail.remove_prefix(1);
            if (tail.size() < 2)
                return {};
            for (char32_t d : tail) {
                if (d < U'0' || d > U'9')
                    return {};
                ascii.push_back(static_cast<char>(d));
            }
            break;
        } else {
            return {};
        }
        ++digits;
    }
    if (digits == 0 || points > 1)
        return {};

    errno = 0;
    char *end = nullptr;
    const double value = std::strtod(ascii.c_str(), &end);
    if (end != ascii.c_str() + ascii.size())
        std::abort(); // the reference built something strtod cannot read
    // ERANGE with a finite result is an underflow: strtod still gives the
    // nearest double, which is what the program must give.
    if (errno == ERANGE && (value == HUGE_VAL || value == -HUGE_VAL))
        return {Outcome::OutOfRange, 0};
    return {Outcome::Value, value};
}

[[noreturn]] void fail(std::string_view text, const char *what)
{
    std::fprintf(stderr, "TextToNumber(\"%.*s\"): %s\n", static_cast<int>(text.size()), text.data(),
                 what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    static const bool exponentTail = readsExponentForm();
    const Reading expected = referenceRead(text, exponentTail);

    const std::optional<double> got = gpa::TextToNumber(text);

    if (expected.outcome != Outcome::Value) {
        if (got)
            fail(text,
                 expected.outcome == Outcome::Rejected ? "accepted a text outside the grammar"
                                                       : "gave a number beyond the range");
        return 0;
    }
    if (!got)
        fail(text, "rejected a number text");
    if (std::memcmp(&*got, &expected.value, sizeof(double)) != 0) {
        std::fprintf(stderr, "got %.17g, nearest double is %.17g\n", *got, expected.value);
        fail(text, "not the nearest double");
    }
    return 0;
}
