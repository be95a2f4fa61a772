/*
 * Checks the grade formulas and the cutting of their results to a field's width, from the text a
 * user types to the text a field shows. Qt Test runs a test function once for each row its _data
 * partner adds. In the success tests a row carries the typed inputs, the expected number and the
 * expected field text, so the arithmetic and the cutting are checked separately. The failure tests
 * pass when the formula returns no value. No state is shared between rows.
 */
#include "core/formulas.h"
#include "core/numbertext.h"

#include <QtTest>

#include <limits>
#include <string>

using namespace gpa;

namespace {

// The formulas take their inputs as std::string, while the rows hold QString; toStdString gives
// UTF-8.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

// What a field of the given length shows, or "(does not fit)".
QString shown(double value, std::size_t maxLength)
{
    // The result is empty when the number can't be shown in that length, so it is tested before it
    // is read.
    const auto text = FitNumberToField(value, maxLength);
    return text ? QString::fromStdString(*text) : QStringLiteral("(does not fit)");
}

// Must stay the same text as the fallback in shown(), because rows that expect a refusal compare
// against it.
const QString kDoesNotFit = QStringLiteral("(does not fit)");

} // namespace

// Qt Test finds the private slots through the meta-object and pairs a test with its rows by name:
// semester_gpa takes them from semester_gpa_data. Renaming one without the other leaves the test
// without its rows.
class TestFormulas : public QObject
{
    Q_OBJECT

private slots:
    void semester_gpa_data();
    void semester_gpa();
    void semester_gpa_fails_data();
    void semester_gpa_fails();
    void cumulative_gpa_data();
    void cumulative_gpa();
    void cumulative_gpa_fails_data();
    void cumulative_gpa_fails();
    void previous_points_data();
    void previous_points();
    void previous_points_fails_data();
    void previous_points_fails();
    void field_cuts_digits_without_rounding_data();
    void field_cuts_digits_without_rounding();
};

void TestFormulas::semester_gpa_data()
{
    // Column names and types must match the QFETCH calls in the test function. A literal streamed
    // into a row becomes a QString, while a double column needs a double, hence 0.0 and not 0.
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<double>("gpa");
    QTest::addColumn<QString>("field"); // four characters

    // 43 / 13 is 3.3076..., and its first four characters are 3.30. The last zero is a real digit
    // of the quotient, not padding: 4.5 in the next row stays at three characters.
    QTest::newRow("43 over 13 is cut to 3.30") << "43"
                                               << "13" << 43.0 / 13 << "3.30";
    QTest::newRow("54 over 12") << "54"
                                << "12" << 4.5 << "4.5";
    // Zero points over real hours is a valid average of 0, unlike zero hours, which must fail.
    QTest::newRow("0 over 12") << "0"
                               << "12" << 0.0 << "0";
    QTest::newRow("60 over 12") << "60"
                                << "12" << 5.0 << "5";
    // 35.965 / 9 is 3.9961...; rounding to two decimals would show 4.00, a grade the student has
    // not reached.
    QTest::newRow("just under 4 is not carried") << "35.965"
                                                 << "9" << 35.965 / 9 << "3.99";
    QTest::newRow("worked four courses") << "32.5"
                                         << "12" << 32.5 / 12 << "2.70";
}

void TestFormulas::semester_gpa()
{
    QFETCH(QString, points);
    QFETCH(QString, hours);
    QFETCH(double, gpa);
    QFETCH(QString, field);

    const auto result = SemesterGpa(utf8(points), utf8(hours));
    // QVERIFY leaves the function when it fails, so the dereferences below never touch an empty
    // result.
    QVERIFY(result);
    // QCOMPARE on doubles allows a tiny relative difference, so the last bits of the division need
    // not agree.
    QCOMPARE(*result, gpa);
    QCOMPARE(shown(*result, 4), field);
}

void TestFormulas::semester_gpa_fails_data()
{
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("hours");

    QTest::newRow("totals not filled yet") << ""
                                           << "";
    QTest::newRow("empty points") << ""
                                  << "12";
    QTest::newRow("empty hours") << "32.5"
                                 << "";
    // Both divisions by zero must give no value, rather than the NaN or infinity that
    // floating-point division would produce.
    QTest::newRow("zero over zero") << "0"
                                    << "0";
    QTest::newRow("points over zero hours") << "15"
                                            << "0";
    QTest::newRow("letter in points") << "x"
                                      << "12";
}

void TestFormulas::semester_gpa_fails()
{
    QFETCH(QString, points);
    QFETCH(QString, hours);
    QVERIFY(!SemesterGpa(utf8(points), utf8(hours)));
}

void TestFormulas::cumulative_gpa_data()
{
    QTest::addColumn<QString>("currentPoints");
    QTest::addColumn<QString>("earlierPoints");
    QTest::addColumn<QString>("currentHours");
    QTest::addColumn<QString>("earlierHours");
    QTest::addColumn<double>("gpa");
    QTest::addColumn<QString>("field"); // four characters

    // Points and hours are summed before dividing: (60 + 157.5) / (15 + 45) = 217.5 / 60 = 3.625,
    // cut to 3.62. Averaging the two GPAs, 4 and 3.5, would give 3.75.
    QTest::newRow("217.5 over 60") << "60"
                                   << "157.5"
                                   << "15"
                                   << "45" << 3.625 << "3.62";
    QTest::newRow("321.5 over 81") << "70"
                                   << "251.5"
                                   << "17"
                                   << "64" << 321.5 / 81 << "3.96";
    QTest::newRow("first semester with typed zeros") << "68"
                                                     << "0"
                                                     << "17"
                                                     << "0" << 4.0 << "4";
    QTest::newRow("no current semester") << "0"
                                         << "45"
                                         << "0"
                                         << "10" << 4.5 << "4.5";
    // There is no upper limit at 5: 123.45 / 10 = 12.345. With two whole digits and the point, one
    // decimal is left in four characters.
    QTest::newRow("above 5 is shown as it comes") << "100"
                                                  << "23.45"
                                                  << "10"
                                                  << "0" << 12.345 << "12.3";
    QTest::newRow("negative values are computed") << "-7"
                                                  << "0"
                                                  << "2"
                                                  << "0" << -3.5 << "-3.5";
}

void TestFormulas::cumulative_gpa()
{
    QFETCH(QString, currentPoints);
    QFETCH(QString, earlierPoints);
    QFETCH(QString, currentHours);
    QFETCH(QString, earlierHours);
    QFETCH(double, gpa);
    QFETCH(QString, field);

    const auto result = CumulativeGpa(utf8(currentPoints), utf8(earlierPoints), utf8(currentHours),
                                      utf8(earlierHours));
    QVERIFY(result);
    QCOMPARE(*result, gpa);
    QCOMPARE(shown(*result, 4), field);
}

void TestFormulas::cumulative_gpa_fails_data()
{
    QTest::addColumn<QString>("currentPoints");
    QTest::addColumn<QString>("earlierPoints");
    QTest::addColumn<QString>("currentHours");
    QTest::addColumn<QString>("earlierHours");

    // An empty field is not read as zero: the same 68 and 17 with typed zeros succeed in
    // cumulative_gpa_data.
    QTest::newRow("first semester left empty") << "68"
                                               << ""
                                               << "17"
                                               << "";
    QTest::newRow("current fields empty") << ""
                                          << "157.5"
                                          << ""
                                          << "45";
    QTest::newRow("hours add up to zero") << "0"
                                          << "0"
                                          << "0"
                                          << "0";
    // The divisor to check is the sum, not its parts: 5 + -5 = 0 although neither value is zero,
    // and the points still add up to 15.
    QTest::newRow("hours cancel out with points") << "10"
                                                  << "5"
                                                  << "5"
                                                  << "-5";
    QTest::newRow("earlier hours not a number") << "60"
                                                << "157.5"
                                                << "15"
                                                << "4 5";
}

void TestFormulas::cumulative_gpa_fails()
{
    QFETCH(QString, currentPoints);
    QFETCH(QString, earlierPoints);
    QFETCH(QString, currentHours);
    QFETCH(QString, earlierHours);
    QVERIFY(!CumulativeGpa(utf8(currentPoints), utf8(earlierPoints), utf8(currentHours),
                           utf8(earlierHours)));
}

void TestFormulas::previous_points_data()
{
    QTest::addColumn<QString>("gpa");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("field"); // seven characters

    QTest::newRow("3.75 over 96 hours") << "3.75"
                                        << "96" << 360.0 << "360";
    // The text ends at 539.72, one short of the seven characters allowed, so neither padding nor
    // stray binary digits may appear.
    QTest::newRow("4.12 over 131 hours") << "4.12"
                                         << "131" << 4.12 * 131 << "539.72";
    // The product is 374.1387; seven characters keep 374.138, where rounding would give 374.139.
    QTest::newRow("3.8571 over 97 hours is cut") << "3.8571"
                                                 << "97" << 3.8571 * 97 << "374.138";
    // Zero hours are valid here because this formula multiplies; the two averages fail on them
    // because they divide.
    QTest::newRow("zero hours") << "3.75"
                                << "0" << 0.0 << "0";
    QTest::newRow("gpa above 5 multiplied as typed") << "6"
                                                     << "10" << 60.0 << "60";
}

void TestFormulas::previous_points()
{
    QFETCH(QString, gpa);
    QFETCH(QString, hours);
    QFETCH(double, points);
    QFETCH(QString, field);

    const auto result = PreviousPoints(utf8(gpa), utf8(hours));
    QVERIFY(result);
    QCOMPARE(*result, points);
    QCOMPARE(shown(*result, 7), field);
}

void TestFormulas::previous_points_fails_data()
{
    QTest::addColumn<QString>("gpa");
    QTest::addColumn<QString>("hours");

    // 1 followed by 200 zeros is 1e200, which a double can hold. The product 1e400 is beyond its
    // largest value, about 1.8e308, so the row tests the result and not the inputs.
    const QString huge = QStringLiteral("1") + QString(200, QLatin1Char('0'));
    QTest::newRow("empty gpa") << ""
                               << "96";
    QTest::newRow("empty hours") << "3.75"
                                 << "";
    QTest::newRow("both empty") << ""
                                << "";
    QTest::newRow("product beyond range") << huge << huge;
}

void TestFormulas::previous_points_fails()
{
    QFETCH(QString, gpa);
    QFETCH(QString, hours);
    QVERIFY(!PreviousPoints(utf8(gpa), utf8(hours)));
}

void TestFormulas::field_cuts_digits_without_rounding_data()
{
    QTest::addColumn<double>("value");
    // Declared int to match the literals in the rows; the test converts it to std::size_t for the
    // call.
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("field");

    QTest::newRow("fits whole") << 4.5 << 4 << "4.5";
    QTest::newRow("exact length") << 3.625 << 5 << "3.625";
    QTest::newRow("fraction dropped not rounded") << 3.96913580246914 << 4 << "3.96";
    QTest::newRow("nines not carried") << 3.99999 << 4 << "3.99";
    // The cut is purely by characters, so a point that lands in the last place stays.
    QTest::newRow("cut ends at the point") << 123.45 << 4 << "123.";
    QTest::newRow("whole digits exactly fill") << 1234.5 << 4 << "1234";
    QTest::newRow("whole digits do not fit") << 12345.0 << 4 << kDoesNotFit;
    // -12.5 in three characters gives -12, which loses just the fraction. In the next row -123
    // alone needs four, and dropping a whole digit would show a wrong number, so it is refused.
    QTest::newRow("sign counts as a character") << -12.5 << 3 << "-12";
    QTest::newRow("sign pushes whole digits out") << -123.5 << 3 << kDoesNotFit;
    QTest::newRow("zero") << 0.0 << 4 << "0";
    // Twenty characters are plenty for either exponent row, so the refusal comes from the notation
    // and not the length: a cut exponent would change the value.
    QTest::newRow("exponent form large") << 1e15 << 20 << kDoesNotFit;
    QTest::newRow("exponent form small") << 0.00001 << 20 << kDoesNotFit;
    // A value of plain form may lose all its significant digits: 0.0001234 becomes 0.00 and is
    // still accepted.
    QTest::newRow("small plain fraction") << 0.0001234 << 4 << "0.00";
}

void TestFormulas::field_cuts_digits_without_rounding()
{
    QFETCH(double, value);
    QFETCH(int, maxLength);
    QFETCH(QString, field);
    QCOMPARE(shown(value, std::size_t(maxLength)), field);
}

// Supplies main() without creating an application object, so nothing tested here may depend on
// one.
QTEST_APPLESS_MAIN(TestFormulas)
#include "tst_formulas.moc"
