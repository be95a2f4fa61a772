/*
 * Checks the grading of course rows at three levels: a single row through EvaluateRow, the sums
 * through ComputeTotals, and a whole table through EvaluateSemester, which grades the rows in
 * place and then fills the totals. Cells are text on the way in and out, so expectations are exact
 * texts such as "14.25" and not numbers. Rows made by row() start with leftovers in their result
 * cells, which shows after a call what was replaced and what stayed. The table-driven tests draw
 * their cases from a matching _data slot by column name. No test changes state that another one
 * reads, so their order does not matter.
 */
#include "core/grading.h"
#include "core/numbertext.h"

#include <QtTest>

#include <array>
#include <string>
#include <vector>

using namespace gpa;

namespace {

// The remarks that grade evaluation writes.
const QString kTopA = QString::fromUtf8("ممتاز مرتفع");
const QString kA = QString::fromUtf8("ممتاز");
const QString kTopB = QString::fromUtf8("جيد جدأ مرتفع");
const QString kB = QString::fromUtf8("جيد جدأ");
// The space at the start is part of the expected text. Remarks are compared whole, so trimming it
// here would make the C+ rows fail.
const QString kTopC = QString::fromUtf8(" جيد مرتفع");
const QString kC = QString::fromUtf8("جيد");
const QString kTopD = QString::fromUtf8("مقبول مرتفع");
const QString kD = QString::fromUtf8("مقبول");
const QString kBelowSixty = QString::fromUtf8("راسب لأقل من 60درجة");
// This one starts with a space too and ends in a lengthening stroke after the percent sign; both
// count in the comparison.
const QString kDeprived = QString::fromUtf8(" محروم بسبب غياب 25%ـ");
const QString kAbsent = QString::fromUtf8("راسب لعدم الحضور نهائيا");
const QString kWithdrawn = QString::fromUtf8("منسحب بعذر");
const QString kInProgress = QString::fromUtf8("مستمر..خاصة بالمواد البحثية");
const QString kIncomplete = QString::fromUtf8("غير مكتمل..توصية المدرس");
const QString kSuspended = QString::fromUtf8("نتيجة معلقة/شؤون الانتساب");

// Row cells are std::string holding UTF-8, while the test tables use QString; toStdString encodes
// as UTF-8, so Arabic digits and remarks pass through unchanged.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The way back, so that QCOMPARE gets two QStrings and can print both when they differ.
QString qs(const std::string &text)
{
    return QString::fromStdString(text);
}

// A row whose result cells hold earlier texts, so that a test can see which
// cells an evaluation wrote. The weight converts, so a stray points write
// would not fail.
RowCells row(const QString &hours, const QString &mark)
{
    // The values are positional: hours, mark, symbol, weight, points, remark. The first two are
    // the input of an evaluation, the last four its results.
    return {utf8(hours), utf8(mark), "old symbol", "2", "old points", "old remark"};
}

// Gives a row with genuine results in it, for a test that needs a row graded beforehand.
RowCells evaluated(const char *hours, const char *mark)
{
    RowCells r = row(QString::fromUtf8(hours), QString::fromUtf8(mark));
    // QVERIFY leaves the function with a return that has no value, which cannot compile in a
    // function returning RowCells. The failure is therefore recorded by hand; the row is still
    // returned and the calling test runs on.
    if (!EvaluateRow(r))
        QTest::qFail("the row was not graded", __FILE__, __LINE__);
    return r;
}

// Compares inputs as well as results. A field added to RowCells must be added here too, or a stray
// write to it would go unnoticed by the tests that expect an untouched row.
bool sameCells(const RowCells &a, const RowCells &b)
{
    return a.hours == b.hours && a.mark == b.mark && a.symbol == b.symbol && a.weight == b.weight
        && a.points == b.points && a.remark == b.remark;
}

// Rows built from "hours|points" texts, for the totals.
std::vector<RowCells> totalRows(const QStringList &cells)
{
    // Splits each text at the bar: "3|15" gives hours "3" and points "15", "3|" gives empty
    // points, and "|" gives two empty cells. Spaces are kept, so " |0" has hours that are not
    // empty.
    std::vector<RowCells> rows;
    for (const QString &cell : cells) {
        // The other four cells stay empty, as the sums are taken from hours and points alone.
        RowCells r;
        r.hours = utf8(cell.section(QLatin1Char('|'), 0, 0));
        r.points = utf8(cell.section(QLatin1Char('|'), 1, 1));
        rows.push_back(r);
    }
    return rows;
}

} // namespace

// QtTest runs the private slots as tests. A slot named like another plus "_data" is not run as a
// test of its own but fills the table for the other one, so the two have to be renamed together.
class TestGrading : public QObject
{
    Q_OBJECT

private slots:
    void numeric_mark_gives_band_data();
    void numeric_mark_gives_band();
    void grade_code_fills_row_without_reading_hours_data();
    void grade_code_fills_row_without_reading_hours();
    void bad_mark_fails_and_leaves_row_as_it_was_data();
    void bad_mark_fails_and_leaves_row_as_it_was();
    void numeric_mark_with_bad_hours_keeps_earlier_points_data();
    void numeric_mark_with_bad_hours_keeps_earlier_points();
    void totals_add_up_and_stop_data();
    void totals_add_up_and_stop();
    void semester_of_four_courses_gives_worked_totals();
    void semester_of_nine_courses_sums_all_rows();
    void semester_with_no_shown_rows_has_zero_totals();
    void semester_totals_ignore_rows_that_are_not_shown();
    void semester_failure_stops_and_empties_totals_data();
    void semester_failure_stops_and_empties_totals();
};

// Tries the lowest mark of each band and marks near its upper end. A band includes its lower
// limit: 95 is A+ while 94 is A. Points are hours times weight, so with 3 hours an A gives 3 x
// 4.75 = 14.25.
void TestGrading::numeric_mark_gives_band_data()
{
    // The names and types of these columns must match the QFETCH lines of the test, which look
    // them up by name at run time.
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("remark");

    QTest::newRow("100 is the top of A+") << "3"
                                          << "100"
                                          << "A+"
                                          << "5"
                                          << "15" << kTopA;
    QTest::newRow("99 A+") << "3"
                           << "99"
                           << "A+"
                           << "5"
                           << "15" << kTopA;
    QTest::newRow("96 A+") << "3"
                           << "96"
                           << "A+"
                           << "5"
                           << "15" << kTopA;
    QTest::newRow("95 A+") << "3"
                           << "95"
                           << "A+"
                           << "5"
                           << "15" << kTopA;
    // A mark is not rounded before its band is chosen: 94.99 stays below 95, so the weight is 4.75
    // and not 5.
    QTest::newRow("94.99 A") << "3"
                             << "94.99"
                             << "A"
                             << "4.75"
                             << "14.25" << kA;
    QTest::newRow("94 A") << "3"
                          << "94"
                          << "A"
                          << "4.75"
                          << "14.25" << kA;
    QTest::newRow("90 A") << "3"
                          << "90"
                          << "A"
                          << "4.75"
                          << "14.25" << kA;
    QTest::newRow("89 B+") << "3"
                           << "89"
                           << "B+"
                           << "4.5"
                           << "13.5" << kTopB;
    QTest::newRow("87 B+") << "3"
                           << "87"
                           << "B+"
                           << "4.5"
                           << "13.5" << kTopB;
    QTest::newRow("85 B+") << "3"
                           << "85"
                           << "B+"
                           << "4.5"
                           << "13.5" << kTopB;
    QTest::newRow("84 B") << "3"
                          << "84"
                          << "B"
                          << "4"
                          << "12" << kB;
    QTest::newRow("80 B") << "3"
                          << "80"
                          << "B"
                          << "4"
                          << "12" << kB;
    QTest::newRow("79 C+") << "3"
                           << "79"
                           << "C+"
                           << "3.5"
                           << "10.5" << kTopC;
    QTest::newRow("75 C+") << "3"
                           << "75"
                           << "C+"
                           << "3.5"
                           << "10.5" << kTopC;
    QTest::newRow("74 C") << "3"
                          << "74"
                          << "C"
                          << "3"
                          << "9" << kC;
    QTest::newRow("70 C") << "3"
                          << "70"
                          << "C"
                          << "3"
                          << "9" << kC;
    QTest::newRow("69 D+") << "3"
                           << "69"
                           << "D+"
                           << "2.5"
                           << "7.5" << kTopD;
    QTest::newRow("65 D+") << "3"
                           << "65"
                           << "D+"
                           << "2.5"
                           << "7.5" << kTopD;
    QTest::newRow("64 D") << "3"
                          << "64"
                          << "D"
                          << "2"
                          << "6" << kD;
    QTest::newRow("60 D") << "3"
                          << "60"
                          << "D"
                          << "2"
                          << "6" << kD;
    // The same at the pass limit: 59.99 is an F. Its weight is 1, not 0, so a failed course still
    // brings its 3 hours as points.
    QTest::newRow("59.99 F") << "3"
                             << "59.99"
                             << "F"
                             << "1"
                             << "3" << kBelowSixty;
    QTest::newRow("59 F") << "3"
                          << "59"
                          << "F"
                          << "1"
                          << "3" << kBelowSixty;
    QTest::newRow("1 F") << "3"
                         << "1"
                         << "F"
                         << "1"
                         << "3" << kBelowSixty;
    // Reads as 0.5, which is above zero and so weighs 1. Cutting the fraction off before the test
    // for zero would wrongly give weight 0.
    QTest::newRow("fraction .5 F") << "3"
                                   << ".5"
                                   << "F"
                                   << "1"
                                   << "3" << kBelowSixty;
    QTest::newRow("fraction 9. F") << "3"
                                   << "9."
                                   << "F"
                                   << "1"
                                   << "3" << kBelowSixty;
    // A mark of zero shares symbol and remark with the other F marks but weighs 0, so 3 hours give
    // 0 points where a mark of 1 gives 3.
    QTest::newRow("0 F with weight 0") << "3"
                                       << "0"
                                       << "F"
                                       << "0"
                                       << "0" << kBelowSixty;
    // Zero is judged by value and not by spelling; a comparison with the text "0" would miss this
    // row and the next.
    QTest::newRow("00 is zero") << "3"
                                << "00"
                                << "F"
                                << "0"
                                << "0" << kBelowSixty;
    // The minus sign alone does not put a mark below the range, since -0 equals 0.
    QTest::newRow("-0 is zero") << "3"
                                << "-0"
                                << "F"
                                << "0"
                                << "0" << kBelowSixty;
    // Zero hours are a valid number. The row is graded in full and its points are 0 x 5 = 0.
    QTest::newRow("zero hours") << "0"
                                << "95"
                                << "A+"
                                << "5"
                                << "0" << kTopA;
    // Spaces around a number are accepted: 2 x 4.5 = 9. The hours cell itself has to keep its
    // spaces.
    QTest::newRow("hours with spaces") << " 2 "
                                       << "87"
                                       << "B+"
                                       << "4.5"
                                       << "9" << kTopB;
    // The digits are U+0669 and U+0665, read as 95. Weight and points are still written with ASCII
    // digits.
    QTest::newRow("arabic-indic mark") << "3" << QString::fromUtf8("\u0669\u0665") << "A+"
                                       << "5"
                                       << "15" << kTopA;
    // U+0664 is 4, and 55 weighs 1, so the points are 4 x 1 = 4.
    QTest::newRow("arabic-indic hours") << QString::fromUtf8("\u0664") << "55"
                                        << "F"
                                        << "1"
                                        << "4" << kBelowSixty;
}

void TestGrading::numeric_mark_gives_band()
{
    QFETCH(QString, hours);
    QFETCH(QString, mark);
    QFETCH(QString, symbol);
    QFETCH(QString, weight);
    QFETCH(QString, points);
    QFETCH(QString, remark);

    RowCells r = row(hours, mark);
    QVERIFY(EvaluateRow(r));
    QCOMPARE(qs(r.symbol), symbol);
    QCOMPARE(qs(r.weight), weight);
    QCOMPARE(qs(r.points), points);
    QCOMPARE(qs(r.remark), remark);
    // EvaluateRow takes the row by reference, so it could change the inputs. They must come back
    // as typed, with their spaces and Arabic digits, and not tidied into the number they were read
    // as.
    QCOMPARE(qs(r.hours), hours);
    QCOMPARE(qs(r.mark), mark);
}

// Codes fall into two groups. DN, AF and F weigh 1 and copy the hours text into the points; W, IP,
// IC and Y weigh 0 and write "0". In neither group are the hours converted, so hours that are no
// number do not make the row fail.
void TestGrading::grade_code_fills_row_without_reading_hours_data()
{
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("remark");

    QTest::newRow("DN points are the hours") << "3"
                                             << "DN"
                                             << "1"
                                             << "3" << kDeprived;
    QTest::newRow("AF points are the hours") << "3"
                                             << "AF"
                                             << "1"
                                             << "3" << kAbsent;
    // F is the one band symbol accepted here as a typed code. It gets the same weight and remark
    // as a numeric mark from above 0 to below 60.
    QTest::newRow("F code points are the hours") << "4"
                                                 << "F"
                                                 << "1"
                                                 << "4" << kBelowSixty;
    QTest::newRow("W weighs nothing") << "3"
                                      << "W"
                                      << "0"
                                      << "0" << kWithdrawn;
    QTest::newRow("IP weighs nothing") << "3"
                                       << "IP"
                                       << "0"
                                       << "0" << kInProgress;
    QTest::newRow("IC weighs nothing") << "3"
                                       << "IC"
                                       << "0"
                                       << "0" << kIncomplete;
    QTest::newRow("Y weighs nothing") << "3"
                                      << "Y"
                                      << "0"
                                      << "0" << kSuspended;
    // EvaluateRow alone accepts empty hours for a code, and the points become empty too.
    // EvaluateSemester refuses the same row as incomplete before it is graded.
    QTest::newRow("DN copies empty hours") << ""
                                           << "DN"
                                           << "1"
                                           << "" << kDeprived;
    // The leading space shows that the text is copied as it is, neither trimmed nor read as a
    // number and written again.
    QTest::newRow("AF copies hours text unchanged") << " x"
                                                    << "AF"
                                                    << "1"
                                                    << " x" << kAbsent;
    // For the codes without weight the hours play no part at all, so "x" neither fails the row nor
    // turns up in the points.
    QTest::newRow("W ignores bad hours") << "x"
                                         << "W"
                                         << "0"
                                         << "0" << kWithdrawn;
    QTest::newRow("Y ignores empty hours") << ""
                                           << "Y"
                                           << "0"
                                           << "0" << kSuspended;
}

void TestGrading::grade_code_fills_row_without_reading_hours()
{
    QFETCH(QString, hours);
    QFETCH(QString, mark);
    QFETCH(QString, weight);
    QFETCH(QString, points);
    QFETCH(QString, remark);

    RowCells r = row(hours, mark);
    QVERIFY(EvaluateRow(r));
    // The symbol of a code is the code itself, so the table needs no symbol column and the mark
    // serves as the expected text.
    QCOMPARE(qs(r.symbol), mark);
    QCOMPARE(qs(r.weight), weight);
    QCOMPARE(qs(r.points), points);
    QCOMPARE(qs(r.remark), remark);
}

// Codes must match exactly, in capitals and without spaces, although spaces around a number are
// allowed. Numbers must lie from 0 to 100, both ends included.
void TestGrading::bad_mark_fails_and_leaves_row_as_it_was_data()
{
    QTest::addColumn<QString>("mark");

    QTest::newRow("code in small letters dn") << "dn";
    QTest::newRow("code in small letters w") << "w";
    QTest::newRow("code in mixed letters") << "Dn";
    QTest::newRow("code after a space") << " DN";
    QTest::newRow("code before a space") << "W ";
    // A is a symbol that grading writes, but it is not accepted as input: no single weight is
    // taken from it.
    QTest::newRow("letter grade is not a code") << "A";
    QTest::newRow("symbol") << "*";
    // The cell is not empty, yet holds neither a code nor a digit, so it fails like any other
    // unreadable mark.
    QTest::newRow("spaces alone") << "  ";
    QTest::newRow("arabic letter") << QString::fromUtf8("\u062C");
    QTest::newRow("above 100") << "101";
    // The limit applies to the exact value; rounding or cutting 100.5 to 100 first would let it
    // through.
    QTest::newRow("just above 100") << "100.5";
    QTest::newRow("below 0") << "-1";
    // Likewise -0.5 must not become 0 and pass as a zero mark.
    QTest::newRow("just below 0") << "-.5";
}

void TestGrading::bad_mark_fails_and_leaves_row_as_it_was()
{
    QFETCH(QString, mark);
    RowCells r = row(QStringLiteral("3"), mark);
    // The copy is taken before the call because EvaluateRow works in place. All six cells must
    // match it afterwards, which means the mark has to be judged before the first result is
    // written.
    const RowCells before = r;
    QVERIFY(!EvaluateRow(r));
    QVERIFY(sameCells(r, before));
}

void TestGrading::numeric_mark_with_bad_hours_keeps_earlier_points_data()
{
    QTest::addColumn<QString>("hours");

    QTest::newRow("empty hours") << "";
    QTest::newRow("letter hours") << "x";
    QTest::newRow("space hours") << " ";
}

// Here the failure comes late. The mark 87 is good, so symbol, weight and remark are written, and
// then the hours cannot be converted and the points stay as they were. A caller therefore cannot
// take false to mean an untouched row: that holds after a bad mark, but not after bad hours.
void TestGrading::numeric_mark_with_bad_hours_keeps_earlier_points()
{
    QFETCH(QString, hours);
    RowCells r = row(hours, QStringLiteral("87"));
    QVERIFY(!EvaluateRow(r));
    QCOMPARE(qs(r.symbol), QStringLiteral("B+"));
    QCOMPARE(qs(r.weight), QStringLiteral("4.5"));
    QCOMPARE(qs(r.remark), kTopB);
    QCOMPARE(qs(r.points), QStringLiteral("old points"));
}

// Rows are added from the top down. An empty cell ends the sum with success, a cell that holds
// text but no number ends it with failure, and in both cases the sums reached so far are written.
void TestGrading::totals_add_up_and_stop_data()
{
    QTest::addColumn<QStringList>("rows"); // "hours|points"
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("points");

    const QStringList empty(9, QStringLiteral("|"));
    QTest::newRow("no rows") << QStringList() << false << "0"
                             << "0";
    QTest::newRow("nine empty rows") << empty << false << "0"
                                     << "0";
    // The hours are 3 + 3 + 2 + 4 = 12 and the points 15 + 13.5 + 0 + 4 = 32.5. The third course
    // adds hours though it has no points.
    QTest::newRow("four courses") << QStringList {"3|15", "3|13.5", "2|0", "4|4", "|", "|"} << false
                                  << "12"
                                  << "32.5";
    // No row is empty here, so the end of the list has to stop the sum: 32 hours and 116.25
    // points.
    QTest::newRow("nine full rows")
        << QStringList {"3|15", "3|14.25", "2|9", "4|4", "1|0", "9|45", "3|7.5", "2|4", "5|17.5"}
        << false << "32"
        << "116.25";
    // An empty row is an end and not a gap: the 4 hours below it are not counted.
    QTest::newRow("stops at empty hours, rows below ignored")
        << QStringList {"3|15", "|", "4|4"} << false << "3"
        << "15";
    // Hours are looked at before points, so the 9 is never reached.
    QTest::newRow("empty hours with points ignores its points")
        << QStringList {"3|15", "|9"} << false << "3"
        << "15";
    // The hours of a row are added before its points are looked at: 3 + 2 = 5 hours, but still 15
    // points.
    QTest::newRow("empty points counts its hours then stops")
        << QStringList {"3|15", "2|", "4|4"} << false << "5"
        << "15";
    QTest::newRow("empty points in first row") << QStringList {"3|", "4|4"} << false << "3"
                                               << "0";
    QTest::newRow("code hours copied as points") << QStringList {"3|3", "4|0"} << false << "7"
                                                 << "3";
    QTest::newRow("bad first hours keeps zeros") << QStringList {"x|3"} << true << "0"
                                                 << "0";
    QTest::newRow("bad hours keeps sums above") << QStringList {"3|15", "x|0", "4|4"} << true << "3"
                                                << "15";
    // The same order shows in a failure: the 2 hours are already in the sum of 5 when "y" cannot
    // be read.
    QTest::newRow("bad points keeps hours of the row")
        << QStringList {"3|15", "2|y", "4|4"} << true << "5"
        << "15";
    // A space is text, so it does not end the sum quietly as an empty cell would; it fails the
    // conversion.
    QTest::newRow("hours of spaces fail") << QStringList {"3|15", " |0"} << true << "3"
                                          << "15";
}

void TestGrading::totals_add_up_and_stop()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, fails);
    QFETCH(QString, hours);
    QFETCH(QString, points);

    const std::vector<RowCells> cells = totalRows(rows);
    // Both totals start with old text, so a case that expects "0" proves that zeros were written
    // even when there was no row to add.
    Totals totals {"old hours", "old points"};
    // Stopping at an empty cell counts as success. The return value alone tells the failing cases
    // apart, since the totals hold partial sums in both.
    QCOMPARE(ComputeTotals(cells, totals), !fails);
    QCOMPARE(qs(totals.hours), hours);
    QCOMPARE(qs(totals.points), points);
}

void TestGrading::semester_of_four_courses_gives_worked_totals()
{
    // Worked out: 3 x 5 = 15, 3 x 4.5 = 13.5, nothing for W, and 4 x 1 = 4 for the failed course.
    std::array<RowCells, 4> rows {row("3", "96"), row("3", "87"), row("2", "W"), row("4", "55")};
    Totals totals {"old", "old"};

    const SemesterResult result = EvaluateSemester(rows, totals);

    QCOMPARE(result.outcome, SemesterOutcome::Ok);
    // These three arrays run parallel to the rows; a course added above needs an entry in each, or
    // the loop reads past their end.
    const char *symbols[] = {"A+", "B+", "W", "F"};
    const char *weights[] = {"5", "4.5", "0", "1"};
    const char *points[] = {"15", "13.5", "0", "4"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].symbol, std::string(symbols[i]));
        QCOMPARE(rows[i].weight, std::string(weights[i]));
        QCOMPARE(rows[i].points, std::string(points[i]));
    }
    // The 2 hours of the W course count here: 3 + 3 + 2 + 4 = 12.
    QCOMPARE(totals.hours, std::string("12"));
    QCOMPARE(totals.points, std::string("32.5"));
}

void TestGrading::semester_of_nine_courses_sums_all_rows()
{
    // DN brings its 2 hours as points, while IC and the mark 0 bring none. Their 4 and 1 hours are
    // still part of the 32.
    std::array<RowCells, 9> rows {row("3", "95"), row("3", "94"), row("2", "DN"),
                                  row("4", "IC"), row("1", "0"),  row("9", "99"),
                                  row("3", "69"), row("2", "60"), row("5", "75")};
    Totals totals;
    QCOMPARE(EvaluateSemester(rows, totals).outcome, SemesterOutcome::Ok);
    // 15 + 14.25 + 2 + 0 + 0 + 45 + 7.5 + 4 + 17.5
    QCOMPARE(totals.hours, std::string("32"));
    QCOMPARE(totals.points, std::string("105.25"));
}

void TestGrading::semester_with_no_shown_rows_has_zero_totals()
{
    // Values of an earlier run. With no rows they must turn into "0"; empty totals are what a
    // failure leaves behind.
    Totals totals {"12", "32.5"};
    QCOMPARE(EvaluateSemester({}, totals).outcome, SemesterOutcome::Ok);
    QCOMPARE(totals.hours, std::string("0"));
    QCOMPARE(totals.points, std::string("0"));
}

void TestGrading::semester_totals_ignore_rows_that_are_not_shown()
{
    // The third row still holds an earlier result but is hidden.
    std::array<RowCells, 3> rows {row("3", "96"), row("2", "87"), evaluated("4", "90")};
    Totals totals;
    // The span alone limits the work to two rows: 3 + 2 = 5 hours and 15 + 9 = 24 points. The
    // third row is full, so the sum would not stop at it by itself; passing all three would give 9
    // hours and 15 + 9 + 19 = 43 points.
    QCOMPARE(EvaluateSemester(std::span(rows).first(2), totals).outcome, SemesterOutcome::Ok);
    QCOMPARE(totals.hours, std::string("5"));
    QCOMPARE(totals.points, std::string("24"));
}

// Makes both enums usable as test columns, which are stored in a QVariant. The macro has to stand
// outside any namespace and before the first addColumn or QFETCH that names the type.
Q_DECLARE_METATYPE(gpa::SemesterOutcome)
Q_DECLARE_METATYPE(gpa::RowField)

// The second of three rows fails; the first is always graded, the totals of
// an earlier click are always emptied.
void TestGrading::semester_failure_stops_and_empties_totals_data()
{
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<SemesterOutcome>("outcome");
    // The failing row's symbol and points afterwards ("old symbol" and "old
    // points": the row as it was), and whether the third row was graded
    // before the totals failed.
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("thirdGraded");
    // The cell the failure is told of.
    QTest::addColumn<RowField>("field");

    // Incomplete stands for an empty cell, CalcError for a cell whose text cannot be used.
    const auto incomplete = SemesterOutcome::Incomplete;
    const auto calcError = SemesterOutcome::CalcError;
    const auto markCell = RowField::Mark;
    const auto hoursCell = RowField::Hours;
    QTest::newRow("empty mark") << "3"
                                << "" << incomplete << "old symbol"
                                << "old points" << false << markCell;
    // EvaluateRow would write B+ before it failed on these hours. The symbol stays old here, so
    // empty cells have to be looked for before the row is graded.
    QTest::newRow("empty hours for a mark") << ""
                                            << "87" << incomplete << "old symbol"
                                            << "old points" << false << hoursCell;
    QTest::newRow("empty hours for DN") << ""
                                        << "DN" << incomplete << "old symbol"
                                        << "old points" << false << hoursCell;
    QTest::newRow("empty hours for W") << ""
                                       << "W" << incomplete << "old symbol"
                                       << "old points" << false << hoursCell;
    // With both cells empty the mark is the one reported, so it is looked at first.
    QTest::newRow("both empty") << ""
                                << "" << incomplete << "old symbol"
                                << "old points" << false << markCell;
    QTest::newRow("bad mark") << "3"
                              << "dn" << calcError << "old symbol"
                              << "old points" << false << markCell;
    QTest::newRow("mark over 100") << "3"
                                   << "101" << calcError << "old symbol"
                                   << "old points" << false << markCell;
    // The mark comes first here as well: -1 is refused before the hours are read, so the failure
    // names the mark.
    QTest::newRow("bad mark and bad hours") << "x"
                                            << "-1" << calcError << "old symbol"
                                            << "old points" << false << markCell;
    // Graded, then its points cannot be worked out: the earlier points stay.
    QTest::newRow("bad hours for a mark") << "x"
                                          << "87" << calcError << "B+"
                                          << "old points" << false << hoursCell;
    // Every row is graded; the totals fail at the second, and the sum of the
    // first is not left behind as if it were the table's.
    QTest::newRow("bad hours for a code") << "x"
                                          << "W" << calcError << "W"
                                          << "0" << true << hoursCell;
    // A code that fails with hours takes their text as its points, even
    // when the totals then cannot read it.
    QTest::newRow("bad hours for DN") << "x"
                                      << "DN" << calcError << "DN"
                                      << "x" << true << hoursCell;
}

void TestGrading::semester_failure_stops_and_empties_totals()
{
    QFETCH(QString, hours);
    QFETCH(QString, mark);
    QFETCH(SemesterOutcome, outcome);
    QFETCH(QString, symbol);
    QFETCH(QString, points);
    QFETCH(bool, thirdGraded);
    QFETCH(RowField, field);

    std::array<RowCells, 3> rows {row("3", "96"), row(hours, mark), row("4", "55")};
    const auto before = rows;
    // Totals that are not empty beforehand, so that the checks at the end can tell clearing from
    // leaving alone.
    Totals totals {"7", "20"};

    const SemesterResult result = EvaluateSemester(rows, totals);

    QCOMPARE(result.outcome, outcome);
    // The index counts from 0, so 1 is the second row, the one built from the test data.
    QCOMPARE(result.failedRow, std::size_t(1));
    QCOMPARE(result.failedField, field);
    QCOMPARE(rows[0].symbol, std::string("A+"));
    QCOMPARE(rows[0].points, std::string("15"));
    // An old symbol means that the row was never written to. Comparing the whole row then also
    // covers weight, remark and the two inputs, which have no columns.
    if (symbol == QLatin1String("old symbol"))
        QVERIFY(sameCells(rows[1], before[1]));
    QCOMPARE(qs(rows[1].symbol), symbol);
    QCOMPARE(qs(rows[1].points), points);
    // The third row, with mark 55, is graded when the failure shows up only in the totals; if
    // grading stops at the second row it must keep its old texts.
    if (thirdGraded)
        QCOMPARE(rows[2].symbol, std::string("F"));
    else
        QVERIFY(sameCells(rows[2], before[2]));
    // ComputeTotals alone would leave 3 and 15 from the first row. EvaluateSemester must clear
    // both, and to an empty text, not to "0", which is a valid result.
    QVERIFY(totals.hours.empty());
    QVERIFY(totals.points.empty());
}

// Creates a main without an application object, which is enough for plain function calls. The moc
// output is included after it because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_APPLESS_MAIN(TestGrading)
#include "tst_grading.moc"
