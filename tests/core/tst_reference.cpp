/*
 * Checks the grade reference table against literal rows held here, against the symbol and weight
 * that grading writes, and against the bounds of the grading bands. Where a slot has a partner
 * ending in _data, Qt Test runs it once for each row the partner adds, so the rows carry the
 * expectations and the slot does the comparing. FindSymbol links the tests: it is first held to
 * the table's own entries, then used to look up what the chooser and grading produce. The slots
 * share no state, so each can run alone.
 */
#include "core/grading.h"
#include "core/numbertext.h"
#include "core/reference.h"

#include <QRegularExpression>
#include <QtTest>

#include <set>
#include <span>
#include <string>

using namespace gpa;

namespace {

// Decodes as UTF-8, which the Arabic texts need, and takes the length from the view, so no
// terminating null is required. QString on both sides also lets QCOMPARE print the two texts when
// they differ.
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// Qt Test finds the tests through the moc data, so a new one must be declared under private slots
// to run at all.
class TestReference : public QObject
{
    Q_OBJECT

private slots:
    void table_holds_each_symbol_in_order_data();
    void table_holds_each_symbol_in_order();
    void texts_keep_their_spaces();
    void chooser_lists_symbols_in_its_own_order();
    void unknown_text_finds_nothing_data();
    void unknown_text_finds_nothing();
    void every_symbol_weighs_what_grading_writes();
    void every_band_description_names_the_bands_bounds();
};

// The texts are compared character for character, spacing and punctuation included, so a change to
// the table's wording has to be made here as well.
void TestReference::table_holds_each_symbol_in_order_data()
{
    // Columns must be declared before the first row, in the order the values are streamed, and
    // with the names and types that QFETCH asks for.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("description");

    QTest::newRow("A+") << 0 << "A+"
                        << "5" << QString::fromUtf8("ممتاز مرتفع")
                        << QString::fromUtf8("يكون هذا الرمز يساوي 95 او اكثر او يساوي100درجة ");
    QTest::newRow("A") << 1 << "A"
                       << "4.75" << QString::fromUtf8("ممتاز")
                       << QString::fromUtf8("يكون هذا الرمز اقل من 95 او يساوي 90درجة");
    // Weights are compared as text in this test, so "4.5" would fail here although it is the same
    // number.
    QTest::newRow("B+") << 2 << "B+"
                        << "4.50" << QString::fromUtf8("جيد جداً مرتفع")
                        << QString::fromUtf8("اقل من 90 او يساوي 85درجة");
    QTest::newRow("B") << 3 << "B"
                       << "4" << QString::fromUtf8("جيد جيداً")
                       << QString::fromUtf8("اقل من 85 او يساوي 80درجة");
    QTest::newRow("C+") << 4 << "C+"
                        << "3.50" << QString::fromUtf8("جيد مرتفع")
                        << QString::fromUtf8("اقل من 80 او يساوي 75درجة");
    QTest::newRow("C") << 5 << "C"
                       << "3" << QString::fromUtf8("جيد")
                       << QString::fromUtf8("اقل من 75 او يساوي 70درجة");
    QTest::newRow("D+") << 6 << "D+"
                        << "2.50" << QString::fromUtf8("مقبول مرتفع")
                        << QString::fromUtf8("اقل 70 او يساوي 65درجة");
    QTest::newRow("D") << 7 << "D"
                       << "2" << QString::fromUtf8("مقبول")
                       << QString::fromUtf8("اقل من 65 او يساوي 60درجة");
    QTest::newRow("F") << 8 << "F"
                       << "1" << QString::fromUtf8("رااسب")
                       << QString::fromUtf8(
                              "اقل من الحد الادنى من درجة النجاح بمعنى اقل من 60درجة");
    QTest::newRow("DN")
        << 9 << "DN"
        << "1" << QString::fromUtf8("محروم")
        << QString::fromUtf8(
               "تعطى فقط لطالب الانتظام الذي يتغيب  25% من المحاضرات المقررة للمادة.");
    QTest::newRow("AF")
        << 10 << "AF"
        << "1" << QString::fromUtf8("راسب غائب")
        << QString::fromUtf8(
               "تعطى لطالب الانتظام الذي لم يحضر اي محاضرة من محاضرات المادة المقررة.");
    QTest::newRow("IP") << 11 << "IP"
                        << "0" << QString::fromUtf8("مستمر")
                        << QString::fromUtf8(
                               "يستخدم هذا الرمز للمواد ذات الصفة البحثية ومدتها فصلين دراسيين.");
    QTest::newRow("IC")
        << 12 << "IC"
        << "0" << QString::fromUtf8("غير مكتمل")
        << QString::fromUtf8(
               "تعطى بناء على توصية من مدرس المادة وموافقة مجلس القسم العلمي,ومدتها فصل دراسي واحد.");
    QTest::newRow("W") << 13 << "W"
                       << "0" << QString::fromUtf8("منسحب بعذر")
                       << QString::fromUtf8("الانسحاب من المادة بعذر");
    QTest::newRow("Y")
        << 14 << "Y"
        << "0" << QString::fromUtf8("نتيجة معلقة")
        << QString::fromUtf8(
               "تعطى لتعليق نتيجة الطالب وعلى الطالب مراجعة الشؤون التعليمية/شؤون الانتساب");
}

void TestReference::table_holds_each_symbol_in_order()
{
    QFETCH(int, index);
    QFETCH(QString, symbol);
    QFETCH(QString, weight);
    QFETCH(QString, meaning);
    QFETCH(QString, description);

    // Bound by reference because the last check compares addresses; a copy would never be the
    // element that FindSymbol points to.
    const SymbolEntry &entry = SymbolReference().at(std::size_t(index));
    QCOMPARE(qs(entry.symbol), symbol);
    QCOMPARE(qs(entry.weight), weight);
    QCOMPARE(qs(entry.meaning), meaning);
    QCOMPARE(qs(entry.description), description);
    // The lookup must return the table's own element and not merely an equal one. Two entries with
    // the same symbol would fail too, since one address cannot match both rows.
    QCOMPARE(FindSymbol(symbol.toStdString()), &entry);
}

// Spaces a reader could easily lose.
void TestReference::texts_keep_their_spaces()
{
    // The A+ text ends in a space and the DN text has two before 25%. An edit that trims or
    // collapses spaces in both the table and the rows above would keep those two equal, so the
    // spaces are also required here.
    QVERIFY(qs(FindSymbol("A+")->description).endsWith(QLatin1Char(' ')));
    QVERIFY(qs(FindSymbol("DN")->description).contains(QStringLiteral("  25%")));
}

void TestReference::chooser_lists_symbols_in_its_own_order()
{
    // The whole list is compared, so a missing, extra, repeated or moved symbol fails. This order
    // starts with DN and is independent of the table's, which starts with A+.
    const QStringList expected {"DN", "IC", "W", "IP", "AF", "Y",  "F", "A+",
                                "A",  "B+", "B", "C+", "C",  "D+", "D"};
    QStringList listed;
    for (std::string_view symbol : SymbolChooserOrder()) {
        listed << qs(symbol);
        // A failed QVERIFY2 leaves the slot at once, so a symbol absent from the table is reported
        // by name before the order is compared.
        QVERIFY2(FindSymbol(symbol), symbol.data());
    }
    QCOMPARE(listed, expected);
}

// Near misses of real symbols: the lookup must be exact, with no trimming and no folding of case,
// and empty text must not match an entry.
void TestReference::unknown_text_finds_nothing_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("small letters") << "a+";
    QTest::newRow("small code") << "dn";
    QTest::newRow("leading space") << " A";
    QTest::newRow("trailing space") << "A ";
    QTest::newRow("prefix of a symbol") << "D+ ";
    QTest::newRow("chooser prompt") << QString::fromUtf8("اختر رمز");
}

void TestReference::unknown_text_finds_nothing()
{
    QFETCH(QString, text);
    QCOMPARE(FindSymbol(text.toStdString()), nullptr);
}

// The scale and the reference window each hold the weights; a change to one
// without the other would have the window tell the student a weight that
// grading does not give. Every mark from 1 to 100 and every grade code is
// graded, and the weight written must be the reference's for the symbol
// written. A mark of 0 is the one exception: it weighs 0 with symbol "F".
void TestReference::every_symbol_weighs_what_grading_writes()
{
    std::vector<std::string> marks;
    // Starts at 1 because a mark of 0 yields "F" with weight 0, while the reference gives F a
    // weight of 1; it has its own check at the end.
    for (int mark = 1; mark <= 100; ++mark)
        marks.push_back(std::to_string(mark));
    // Symbols such as DN or IP belong to no band of marks, so without the codes the check for
    // unwritten symbols below would fail.
    for (const GradeCode &code : GradeCodes())
        marks.emplace_back(code.code);

    std::set<std::string> written;
    for (const std::string &mark : marks) {
        // EvaluateRow writes its results into the row it is given, so each mark gets a new row
        // with empty result cells.
        RowCells row {"3", mark, "", "", "", ""};
        QVERIFY2(EvaluateRow(row), mark.c_str());
        const SymbolEntry *entry = FindSymbol(row.symbol);
        QVERIFY2(entry, qPrintable(qs(row.symbol)));
        // Compared as numbers because the two sides may spell a weight differently: "4.50" in the
        // reference equals "4.5".
        QVERIFY2(TextToNumber(entry->weight) == TextToNumber(row.weight),
                 qPrintable(
                     QStringLiteral("mark %1: symbol %2 weighs %3 in the reference, %4 in grading")
                         .arg(qs(mark), qs(row.symbol), qs(entry->weight), qs(row.weight))));
        written.insert(row.symbol);
    }
    // The opposite direction: the loop above only sees symbols that grading writes, so a table
    // entry that no mark or code produces would otherwise go unnoticed.
    for (const SymbolEntry &entry : SymbolReference())
        QVERIFY2(written.count(std::string(entry.symbol)), qPrintable(qs(entry.symbol)));

    RowCells zero {"3", "0", "", "", "", ""};
    QVERIFY(EvaluateRow(zero));
    QCOMPARE(qs(zero.symbol), QStringLiteral("F"));
    QCOMPARE(qs(zero.weight), QStringLiteral("0"));
}

// The reference tells the student each symbol's marks in words ("95 او
// اكثر او يساوي100درجة"): the numbers in them must be the grading scale's
// bounds, the band's own lower bound and the one above it (100 for the top
// band), so that a band moved in grading fails here until the reference
// says the same. A fail names only the lowest passing band's bound.
void TestReference::every_band_description_names_the_bands_bounds()
{
    const std::span<const GradeBand> bands = GradeBands();
    // With no bands the loop would not run and the test would pass having compared nothing.
    QVERIFY(!bands.empty());
    // Carries the upper bound from band to band. A+ is checked against 100 and 95, then 95 is
    // handed down and A is checked against 95 and 90.
    double above = 100;
    for (const GradeBand &band : bands) {
        const SymbolEntry *entry = FindSymbol(band.symbol);
        QVERIFY2(entry, qPrintable(qs(band.symbol)));
        // A set, because the order of the numbers in the sentence does not matter: A+ names 95
        // before 100, A names 95 before 90.
        std::set<double> named;
        // Needs no word boundary, since the numbers can touch the Arabic words around them. Only
        // the digits 0 to 9 count, with an optional decimal part for a bound that is not whole.
        const QRegularExpression number(QStringLiteral("[0-9]+(\\.[0-9]+)?"));
        for (const auto &match : number.globalMatch(qs(entry->description)))
            named.insert(match.captured().toDouble());
        std::set<double> bounds {above};
        // A band that starts at 0 expects its upper bound alone: for F that is 60, the single
        // number in its text.
        if (band.lowerBound > 0)
            bounds.insert(band.lowerBound);
        // The sets must be equal, so a stray extra number in a description fails just as a missing
        // bound does.
        QVERIFY2(named == bounds,
                 qPrintable(QStringLiteral("%1: \"%2\" does not name the marks %3 to %4")
                                .arg(qs(band.symbol), qs(entry->description))
                                .arg(band.lowerBound)
                                .arg(above)));
        // Correct only while the bands run from the highest to the lowest.
        above = band.lowerBound;
    }
}

// The slots need no event loop or application object, so none is created.
QTEST_APPLESS_MAIN(TestReference)
#include "tst_reference.moc"
