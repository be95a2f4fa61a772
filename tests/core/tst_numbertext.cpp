/*
 * Checks the conversion between cell text and double in both directions, and the arithmetic that
 * must fail where plain doubles would give infinity or NaN. Tables list texts that TextToNumber
 * must read or refuse, and values with the exact text NumberToText must write. Round-trip tests
 * then join the two functions, because a number written into a cell is later read back from it.
 * Two tests draw random values from generators with a fixed seed, so a failure can be repeated.
 */
#include "core/numbertext.h"

#include <QtTest>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace gpa;

namespace {

// TextToNumber works on UTF-8 bytes, in which an Arabic digit takes two bytes and most direction
// marks three.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

// A whole number written out in full: "1" followed by zeros.
QString oneThenZeros(int zeros)
{
    // A count of 308 zeros gives 309 digits, which is the value 1e308.
    return QStringLiteral("1") + QString(zeros, QLatin1Char('0'));
}

} // namespace

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void text_to_number_accepts_data();
    void text_to_number_accepts();
    void text_to_number_rejects_data();
    void text_to_number_rejects();
    void removing_a_mark_never_joins_broken_bytes_into_a_digit();
    void number_to_text_data();
    void number_to_text();
    void weights_survive_the_trip_through_text_data();
    void weights_survive_the_trip_through_text();
    void arithmetic_fails_instead_of_inf_or_nan_data();
    void arithmetic_fails_instead_of_inf_or_nan();
    void product_of_two_typed_201_digit_numbers_overflows();
    void values_of_15_digits_survive_the_trip_through_text();
    void number_to_text_never_writes_inf_or_nan();
};

// Accepted are an optional sign, digits with at most one point, spaces around the whole, and the
// exponent form that NumberToText writes. Digits may be missing on one side of the point, but not
// on both.
void TestNumberText::text_to_number_accepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("decimal") << "4.5" << 4.5;
    QTest::newRow("surrounding spaces") << " 12 " << 12.0;
    QTest::newRow("minus sign") << "-3" << -3.0;
    QTest::newRow("plus sign") << "+2" << 2.0;
    QTest::newRow("no digit before point") << ".5" << 0.5;
    QTest::newRow("no digit after point") << "5." << 5.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
    QTest::newRow("minus zero") << "-0" << 0.0;
    QTest::newRow("signed fraction") << "-.25" << -0.25;
    QTest::newRow("largest weight sum") << "32.5" << 32.5;
    // Still in range, as the largest double is about 1.8e308. One more zero is refused in the
    // other table.
    QTest::newRow("1E308 typed in full") << oneThenZeros(308) << 1e308;
    // The value is 1e-401, far below the smallest double. Too small reads as zero, while too large
    // is refused.
    QTest::newRow("fraction below double range is zero")
        << QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1") << 0.0;
    // U+0660..U+0669, U+066B, U+06F0..U+06F9
    QTest::newRow("arabic-indic 95") << QString::fromUtf8("\u0669\u0665") << 95.0;
    // U+066B is the Arabic decimal separator and stands for the point, so the three characters
    // read as 3.5.
    QTest::newRow("arabic-indic with arabic separator")
        << QString::fromUtf8("\u0663\u066B\u0665") << 3.5;
    QTest::newRow("arabic-indic with ascii point") << QString::fromUtf8("\u0660.\u0665") << 0.5;
    QTest::newRow("extended arabic-indic 12") << QString::fromUtf8("\u06F1\u06F2") << 12.0;
    QTest::newRow("extended arabic-indic 90") << QString::fromUtf8("\u06F9\u06F0") << 90.0;
    // Digits of different scripts may be mixed in one number: an ASCII 9 and U+0665 make 95.
    QTest::newRow("arabic-indic mixed with ascii") << QString::fromUtf8("9\u0665") << 95.0;
    QTest::newRow("arabic-indic negative with spaces") << QString::fromUtf8(" -\u0667 ") << -7.0;
    // The exponent form NumberToText writes reads back.
    QTest::newRow("exponent form written for 1E15") << "1E+15" << 1e15;
    QTest::newRow("small exponent form") << "-1.5E-07" << -1.5e-7;
    QTest::newRow("three-digit exponent") << "1.23456789012345E+300" << 1.23456789012345e300;
    // Underflow is no error in the exponent form either.
    QTest::newRow("exponent below double range is zero") << "1E-400" << 0.0;
    // The digits alone are 1e310 and too large for a double, but with the exponent the value is
    // 1e305. The range may be judged only on the whole number.
    QTest::newRow("long mantissa brought into range by its exponent")
        << oneThenZeros(310) + QStringLiteral("E-05") << 1e305;
    // The value is 1e-401 x 1e5 = 1e-396, still too small. A positive exponent must not make this
    // look like an overflow.
    QTest::newRow("tiny fraction with a positive exponent is zero")
        << QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1E+05") << 0.0;
    // Direction marks, as a number pasted from an Arabic document carries
    // them, are read as absent wherever they stand.
    QTest::newRow("right-to-left mark before") << QString::fromUtf8("\u200F3.75") << 3.75;
    QTest::newRow("left-to-right mark after") << QString::fromUtf8("3.75\u200E") << 3.75;
    // U+061C stands between 7 and 5. Once it is dropped the digits join into 3.75.
    QTest::newRow("arabic letter mark between digits") << QString::fromUtf8("3.7\u061C5") << 3.75;
    QTest::newRow("marks around the point") << QString::fromUtf8("3\u200F.\u200F75") << 3.75;
    QTest::newRow("left-to-right embedding") << QString::fromUtf8("\u202A3.75\u202C") << 3.75;
    QTest::newRow("right-to-left embedding") << QString::fromUtf8("\u202B3.75\u202C") << 3.75;
    QTest::newRow("left-to-right isolate") << QString::fromUtf8("\u20663.75\u2069") << 3.75;
    QTest::newRow("right-to-left isolate") << QString::fromUtf8("\u20673.75\u2069") << 3.75;
    QTest::newRow("first-strong isolate") << QString::fromUtf8("\u20683.75\u2069") << 3.75;
    // A mark may stand here although a space may not: "- 1" is refused.
    QTest::newRow("mark between sign and digit") << QString::fromUtf8("-\u200F3") << -3.0;
    // Without the mark two spaces remain in front, and they are skipped like any others. Trimming
    // before the mark is dropped would leave a space behind it.
    QTest::newRow("mark between spaces") << QString::fromUtf8(" \u200F 12 ") << 12.0;
    QTest::newRow("marks with arabic-indic digits")
        << QString::fromUtf8("\u200F\u0663\u066B\u0667\u0665\u200F") << 3.75;
    QTest::newRow("mark inside the exponent form") << QString::fromUtf8("1E+1\u200E5") << 1e15;
}

void TestNumberText::text_to_number_accepts()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const auto value = TextToNumber(utf8(text));
    // The result is empty when the text is refused. This has to be checked before the value is
    // read, and QVERIFY leaves the test if it fails.
    QVERIFY(value);
    // QCOMPARE allows doubles a tiny relative difference. For an expected 0 just a zero passes,
    // with either sign, which is what the minus zero row needs.
    QCOMPARE(*value, expected);
}

void TestNumberText::text_to_number_rejects_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("three spaces") << "   ";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("lone plus") << "+";
    QTest::newRow("lone point") << ".";
    // A sign and a point without a digit are no number, though "-.25" is one.
    QTest::newRow("sign then point") << "-.";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("two adjacent points") << "1..2";
    QTest::newRow("space between digits") << "1 2";
    QTest::newRow("space after sign") << "- 1";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("letter A") << "A";
    QTest::newRow("code DN") << "DN";
    QTest::newRow("arabic word") << QString::fromUtf8("\u062C\u064A\u062F");
    QTest::newRow("digits then letter") << "12a";
    // This row and the next two mark the limits of the exponent form: a capital E, then a sign,
    // then at least two digits. Anything looser is refused even where its meaning is plain.
    QTest::newRow("exponent") << "1E3";
    QTest::newRow("exponent in small letter") << "1e+15";
    QTest::newRow("exponent of one digit") << "1E+5";
    QTest::newRow("exponent without mantissa") << "E+15";
    QTest::newRow("exponent without digits") << "1E+";
    QTest::newRow("exponent with a point") << "1E+1.5";
    QTest::newRow("exponent beyond double range") << "1E+309";
    // The counterpart of the accepted long mantissa: 1e320 x 1e-5 = 1e315 is still too large.
    QTest::newRow("long mantissa beyond range despite a negative exponent")
        << oneThenZeros(320) + QStringLiteral("E-05");
    QTest::newRow("hexadecimal") << "0x10";
    // A comma is not read in either role, neither between thousands nor as a decimal point.
    QTest::newRow("thousands separator") << "1,000";
    QTest::newRow("comma decimal") << "1,5";
    QTest::newRow("trailing sign") << "5-";
    QTest::newRow("parentheses") << "(5)";
    QTest::newRow("tab is not a space") << "\t5";
    // Library conversions such as std::from_chars do read "inf" and "nan"; for a cell they are
    // just words.
    QTest::newRow("inf") << "inf";
    QTest::newRow("nan") << "nan";
    // That is 310 digits, above the largest double. It must be refused, not turned into infinity.
    QTest::newRow("1E309 typed in full") << oneThenZeros(309);
    QTest::newRow("arabic separator alone") << QString::fromUtf8("\u066B");
    // The Arabic separator counts as a point, so this number has two.
    QTest::newRow("arabic and ascii point together") << QString::fromUtf8("1\u066B2.3");
    QTest::newRow("arabic percent sign") << QString::fromUtf8("5\u066A");
    // Overrides show the characters in another order than they are held.
    QTest::newRow("right-to-left override") << QString::fromUtf8("\u202E3.75\u202C");
    QTest::newRow("left-to-right override") << QString::fromUtf8("\u202D3.75");
    // Nothing is left once the marks are dropped, so this is refused like an empty text.
    QTest::newRow("marks only") << QString::fromUtf8("\u200F\u200E");
    // Leaves "1 2" without the mark: dropping marks does not make a space between digits
    // acceptable.
    QTest::newRow("mark between digit and space") << QString::fromUtf8("1\u200F 2");
    QTest::newRow("mark then two points") << QString::fromUtf8("1.\u200F.2");
    // Nothing else invisible is loosened.
    QTest::newRow("zero width space") << QString::fromUtf8("3\u200B5");
    QTest::newRow("zero width joiner") << QString::fromUtf8("3\u200D5");
    QTest::newRow("zero width no-break space") << QString::fromUtf8("3\uFEFF5");
    QTest::newRow("no-break space") << QString::fromUtf8("\u00A035");
    QTest::newRow("mark as a lone point's company") << QString::fromUtf8("\u200F.");
}

void TestNumberText::text_to_number_rejects()
{
    QFETCH(QString, text);
    QVERIFY(!TextToNumber(utf8(text)));
}

// U+0660 is the bytes D9 A0. The first text holds them with the mark E2 80 8F in between, so
// cutting out the mark and reading afterwards would turn broken input into the digit 0. The text
// must be refused as it came in. The second literal is split before the 3 because a \x escape
// takes in every hexadecimal digit that follows it.
void TestNumberText::removing_a_mark_never_joins_broken_bytes_into_a_digit()
{
    // Bytes that are not UTF-8 around or inside a mark: the lead byte of
    // U+0660 before a right-to-left mark and its last byte after it, an
    // overlong right-to-left mark, a mark cut short.
    for (const std::string text : {"\xD9\xE2\x80\x8F\xA0",
                                   "\xF0\x82\x80\x8F"
                                   "3",
                                   "3\xE2\x80"})
        QVERIFY(!TextToNumber(text));
}

void TestNumberText::number_to_text_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0 << "0";
    // Printed directly, this value could show as "-0"; a cell must hold a plain "0".
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("whole") << 5.0 << "5";
    QTest::newRow("half") << 4.5 << "4.5";
    QTest::newRow("4.75 times 3") << 4.75 * 3 << "14.25";
    QTest::newRow("3.5 times 4") << 3.5 * 4 << "14";
    QTest::newRow("14.25 plus 7") << 14.25 + 7 << "21.25";
    // At most 15 significant digits are written: one before the point and fourteen after it.
    QTest::newRow("10 over 3 has 15 digits") << 10.0 / 3 << "3.33333333333333";
    // The zero before the point is not a significant digit, so fifteen follow it, the last rounded
    // up from 6 to 7.
    QTest::newRow("2 over 3 rounds the last digit") << 2.0 / 3 << "0.666666666666667";
    // The sum is slightly above 0.3 as a double. Fifteen digits round that away, and the zeros at
    // the end are dropped.
    QTest::newRow("0.1 plus 0.2") << 0.1 + 0.2 << "0.3";
    QTest::newRow("negative") << -3.0 << "-3";
    // Zeros are dropped only after the point; the 0 of 360 has to stay.
    QTest::newRow("whole with trailing zeros") << 360.0 << "360";
    // The plain form runs from 0.0001 up to fifteen digits before the point. Outside that range
    // the exponent form takes over.
    QTest::newRow("smallest plain fraction") << 0.0001 << "0.0001";
    QTest::newRow("largest plain whole") << 999999999999999.0 << "999999999999999";
    // Sixteen nines do not fit into fifteen digits, so rounding carries all the way up and gives
    // "1", without leftover zeros or a point.
    QTest::newRow("rounds up to the next power of ten") << 0.9999999999999999 << "1";
    // Written out, 1e15 would need sixteen digits. The exponent gets a sign and at least two
    // digits, the form that TextToNumber accepts.
    QTest::newRow("1E15 is exponent form") << 1e15 << "1E+15";
    QTest::newRow("below 0.0001 is exponent form") << 0.00001 << "1E-05";
    QTest::newRow("negative exponent form") << -1.5e-7 << "-1.5E-07";
    QTest::newRow("three-digit exponent") << 1e300 << "1E+300";
}

void TestNumberText::number_to_text()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(NumberToText(value)), expected);
}

// These are the ten weights that the grading tests expect. They are whole numbers, halves or
// quarters, so a double holds each one exactly.
void TestNumberText::weights_survive_the_trip_through_text_data()
{
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("text");

    QTest::newRow("5") << 5.0 << "5";
    QTest::newRow("4.75") << 4.75 << "4.75";
    QTest::newRow("4.5") << 4.5 << "4.5";
    QTest::newRow("4") << 4.0 << "4";
    QTest::newRow("3.5") << 3.5 << "3.5";
    QTest::newRow("3") << 3.0 << "3";
    QTest::newRow("2.5") << 2.5 << "2.5";
    QTest::newRow("2") << 2.0 << "2";
    QTest::newRow("1") << 1.0 << "1";
    QTest::newRow("0") << 0.0 << "0";
}

void TestNumberText::weights_survive_the_trip_through_text()
{
    QFETCH(double, weight);
    QFETCH(QString, text);
    const std::string written = NumberToText(weight);
    QCOMPARE(QString::fromStdString(written), text);
    // Compared with == and not QCOMPARE, so no tolerance applies. An empty result is unequal to
    // any number, which makes a refused text fail here too.
    QVERIFY(TextToNumber(written) == weight);
}

void TestNumberText::arithmetic_fails_instead_of_inf_or_nan_data()
{
    QTest::addColumn<char>("op");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");

    const double max = std::numeric_limits<double>::max();
    QTest::newRow("1 over 0") << '/' << 1.0 << 0.0;
    QTest::newRow("0 over 0") << '/' << 0.0 << 0.0;
    // Dividing by negative zero must fail like dividing by zero; plain doubles would give
    // infinity.
    QTest::newRow("negative over negative zero") << '/' << -1.0 << -0.0;
    // Testing the divisor for zero is not enough: dividing the largest double by 0.5 doubles it
    // and leaves the range.
    QTest::newRow("quotient beyond range") << '/' << max << 0.5;
    QTest::newRow("product beyond range") << '*' << max << 2.0;
    QTest::newRow("negative product beyond range") << '*' << -max << 2.0;
    QTest::newRow("sum beyond range") << '+' << max << max;
}

void TestNumberText::arithmetic_fails_instead_of_inf_or_nan()
{
    QFETCH(char, op);
    QFETCH(double, a);
    QFETCH(double, b);
    switch (op) {
    case '+':
        QVERIFY(!Add(a, b));
        break;
    case '*':
        QVERIFY(!Multiply(a, b));
        break;
    // Takes the '/' rows. A new operation needs its own case, or it would be tested as a division.
    default:
        QVERIFY(!Divide(a, b));
    }
}

// Overflow can be reached with typed numbers alone: each factor is 1 followed by 200 zeros and
// reads well, but the product would be 1e400.
void TestNumberText::product_of_two_typed_201_digit_numbers_overflows()
{
    const std::string typed = utf8(oneThenZeros(200));
    QCOMPARE(typed.size(), std::size_t(201));
    const auto factor = TextToNumber(typed);
    QVERIFY(factor);
    QCOMPARE(*factor, 1e200);
    QVERIFY(!Multiply(*factor, *factor));
}

// Every value of at most 15 significant digits in the plain range is
// written as exactly its shortest decimal text, which reads back to the
// same double: grade evaluation compares weights and totals read back.
void TestNumberText::values_of_15_digits_survive_the_trip_through_text()
{
    std::mt19937_64 random(20240607);
    std::uniform_int_distribution<int> digitCount(1, 15);
    // The power of ten of the first digit. From -4 to 14 it covers the range written without an
    // exponent.
    std::uniform_int_distribution<int> leadingExponent(-4, 14);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> nonZeroDigit(1, 9);
    std::bernoulli_distribution negative(0.5);

    for (int n = 0; n < 200000; ++n) {
        // The first digit is never 0, otherwise the exponent would not describe the leading digit.
        std::string digits(1, char('0' + nonZeroDigit(random)));
        const int count = digitCount(random);
        for (int i = 1; i < count; ++i)
            digits.push_back(char('0' + digit(random)));
        // Zeros at the end would be lost after a point, so the expected text must not have them.
        // Whole numbers get theirs back below.
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        const int exponent = leadingExponent(random);

        std::string expected = negative(random) ? "-" : "";
        if (exponent < 0) {
            // Example: digits "25" with exponent -3 give "0." + "00" + "25", which is 0.0025.
            expected += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
        } else {
            const auto whole = std::size_t(exponent) + 1;
            if (digits.size() <= whole) {
                // Example: digits "25" with exponent 2 need three places before the point, so one
                // zero is added and the text is "250".
                expected += digits + std::string(whole - digits.size(), '0');
            } else {
                // Example: digits "4755" with exponent 1 have two places before the point and give
                // "47.55".
                expected += digits.substr(0, whole) + "." + digits.substr(whole);
            }
        }

        double value = 0;
        // The value comes from the standard library and not from TextToNumber, so an error in
        // reading cannot cancel out one in writing.
        const auto parsed = std::from_chars(expected.data(), expected.data() + expected.size(),
                                            value);
        QVERIFY(parsed.ec == std::errc());

        const std::string written = NumberToText(value);
        // Both comparisons are exact. A text that TextToNumber refuses counts as different as
        // well.
        if (written != expected || TextToNumber(written) != value) {
            QFAIL(qPrintable(
                QStringLiteral("%1 was written as %2")
                    .arg(QString::fromStdString(expected), QString::fromStdString(written))));
        }
    }
}

void TestNumberText::number_to_text_never_writes_inf_or_nan()
{
    std::mt19937_64 random(77);
    // The text is lowered first so that any spelling of the two words is found. An empty text
    // fails too, since writing nothing would otherwise pass.
    const auto check = [](double value) {
        const QString text = QString::fromStdString(NumberToText(value)).toLower();
        return !text.contains(QLatin1String("inf")) && !text.contains(QLatin1String("nan"))
            && !text.isEmpty();
    };
    // Rounded to fifteen digits the largest double would be 1.79769313486232E+308, which is beyond
    // the range. Its text is therefore checked only for the forbidden words and not read back.
    QVERIFY(check(std::numeric_limits<double>::max()));
    QVERIFY(check(-std::numeric_limits<double>::max()));
    QVERIFY(check(std::numeric_limits<double>::denorm_min()));
    // For this value and the infinities the test fixes no particular text, just that there is one
    // without those words.
    QVERIFY(check(std::numeric_limits<double>::quiet_NaN()));
    QVERIFY(check(std::numeric_limits<double>::infinity()));
    QVERIFY(check(-std::numeric_limits<double>::infinity()));
    // Values written in exponent form come back as themselves.
    for (double value : {1e15, 9.99999999999999e307, 1.5e-5, -2.25e-300, 1.23456789012345e20})
        QCOMPARE(TextToNumber(NumberToText(value)).value_or(std::nan("")), value);
    for (int n = 0; n < 100000; ++n) {
        double value = 0;
        const std::uint64_t bits = random();
        // Random bits taken as a double reach very large and very small exponents alike, which an
        // even spread over a range would hardly do. Copying the bytes is the well-defined way to
        // reinterpret them.
        std::memcpy(&value, &bits, sizeof value);
        // Some bit patterns are NaN or infinity; these are skipped, as they were tested above. The
        // message uses QString::number with 17 digits, enough to identify the double without
        // relying on the function under test.
        if (std::isfinite(value) && !check(value))
            QFAIL(qPrintable(QString::number(value, 'g', 17)));
    }
}

// No application object is needed here either, and the moc include below serves the class declared
// in this source.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
