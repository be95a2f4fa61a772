/*
 * Checks the window that explains grade symbols: a pick in the chooser fills in the symbol, its
 * weight, its meaning and a description. setUp() shows the window, pick() chooses a symbol from
 * the list and details() reads the four texts back in the order that texts() gives for an expected
 * entry. Several tests separate what counts as a pick from what does not: an arrow key does,
 * typing and the wheel do not. Others look at how the list is drawn.
 */
#include "tests/support/recorders.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <memory>

using testsupport::AppFixture;
using ui::Form5;

namespace {

// The chooser shows this prompt until something is picked; it is not one of the listed symbols.
const QString kPrompt = QStringLiteral("اختر رمز");

struct Entry
{
    // Entries are built by position, so a new one has to keep this order.
    QString symbol, weight, meaning, description;
};

const Entry kBPlus = {QStringLiteral("B+"), QStringLiteral("4.50"), QStringLiteral("جيد جداً مرتفع"),
                      QStringLiteral("اقل من 90 او يساوي 85درجة")};
const Entry kY = {QStringLiteral("Y"), QStringLiteral("0"), QStringLiteral("نتيجة معلقة"),
                  QStringLiteral("تعطى لتعليق نتيجة الطالب وعلى الطالب مراجعة الشؤون "
                                 "التعليمية/شؤون الانتساب")};
const Entry kA = {QStringLiteral("A"), QStringLiteral("4.75"), QStringLiteral("ممتاز"),
                  QStringLiteral("يكون هذا الرمز اقل من 95 او يساوي 90درجة")};

} // namespace

// Needed for Entry to travel through a test table column as a QVariant.
Q_DECLARE_METATYPE(Entry)

class TestForm5 : public testsupport::WindowTest
{
    Q_OBJECT

private:
    Form5 *m_form = nullptr;

    void pick(const QString &symbol)
    {
        // findText returns -1 when the symbol is not listed. The check then ends this helper
        // before a bad index reaches the list.
        const int index = m_form->CM2->findText(symbol);
        QVERIFY2(index >= 0, qPrintable(symbol));
        testsupport::pickFromList(m_form->CM2, index);
    }

    // The four details as shown, in the order symbol, weight, meaning,
    // description.
    QStringList details() const
    {
        // LL3 comes before LL2: the weight is in LL3 and the meaning in LL2. The order here has to
        // match texts(), or each comparison would mix the two.
        return {m_form->LL1->text(), m_form->LL3->text(), m_form->LL2->text(),
                m_form->TOO1->toPlainText()};
    }

    static QStringList texts(const Entry &e)
    {
        return {e.symbol, e.weight, e.meaning, e.description};
    }

    void setUp() override
    {
        m_form = &m_app->navigator.form5();
        m_app->navigator.showForm(*m_form);
        QVERIFY(QTest::qWaitForWindowActive(m_form));
    }

private slots:
    void opens_asking_for_a_symbol_with_empty_details()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("تعريف الرموز"));
        QCOMPARE(m_form->CM2->currentText(), kPrompt);
        // Four empty strings: before the first pick no entry may be shown, not even that of the
        // first symbol.
        QCOMPARE(details(), QStringList(4, QString()));
        QCOMPARE(m_form->focusWidget(), m_form->CM2);
        QCOMPARE(m_form->Frame1->title(), QStringLiteral("تفاصيل  الرمز"));
        // The inner frame has to be a child of the outer one, so that it moves and hides with it.
        QCOMPARE(m_form->Frame2->parentWidget(), m_form->Frame1);
    }

    void chooser_lists_the_symbols_in_their_own_order()
    {
        // This is the list's own order, neither alphabetical nor by weight. The arrow key test
        // depends on IC following DN.
        const QStringList expected = {"DN", "IC", "W", "IP", "AF", "Y",  "F", "A+",
                                      "A",  "B+", "B", "C+", "C",  "D+", "D"};
        QStringList listed;
        for (int i = 0; i < m_form->CM2->count(); ++i)
            listed << m_form->CM2->itemText(i);
        QCOMPARE(listed, expected);
    }

    // The open list shows all fifteen symbols at once, none scrolled away.
    void open_list_shows_every_symbol_without_scrolling()
    {
        m_form->CM2->showPopup();
        QAbstractItemView *view = m_form->CM2->view();
        // The popup may take a moment to appear, and the item rectangles mean little before it has
        // been laid out.
        QVERIFY(QTest::qWaitFor([view] { return view->isVisible(); }));
        QCOMPARE(m_form->CM2->count(), 15);
        for (int i = 0; i < m_form->CM2->count(); ++i) {
            const QRect item = view->visualRect(m_form->CM2->model()->index(i, 0));
            // An item that needs scrolling lies partly or wholly outside the viewport, so its
            // rectangle is not contained and the message names the symbol.
            QVERIFY2(view->viewport()->rect().contains(item), qPrintable(m_form->CM2->itemText(i)));
        }
        m_form->CM2->hidePopup();
    }

    void tab_runs_chooser_description_button()
    {
        QTest::keyClick(m_form->focusWidget(), Qt::Key_Tab);
        QCOMPARE(m_form->focusWidget(), m_form->TOO1);
        QTest::keyClick(m_form->focusWidget(), Qt::Key_Tab);
        QCOMPARE(m_form->focusWidget(), m_form->Command4);
    }

    void a_pick_shows_that_symbols_entry_data()
    {
        // clang-format off
        QTest::addColumn<Entry>("entry");
        QTest::newRow("letter_grade") << kBPlus;
        QTest::newRow("circumstance_code") << kY;
        // The description ends in a space, and the comparison is exact, so the space belongs to
        // the expected text.
        QTest::newRow("trailing_space_kept")
            << Entry {"A+", "5", "ممتاز مرتفع", "يكون هذا الرمز يساوي 95 او اكثر او يساوي100درجة "};
        QTest::newRow("double_space_kept")
            << Entry {"DN", "1", "محروم",
                      "تعطى فقط لطالب الانتظام الذي يتغيب  25% من المحاضرات المقررة للمادة."};
        QTest::newRow("last_in_list") << Entry {"D", "2", "مقبول", "اقل من 65 او يساوي 60درجة"};
        // clang-format on
    }

    void a_pick_shows_that_symbols_entry()
    {
        QFETCH(Entry, entry);
        pick(entry.symbol);
        QCOMPARE(details(), texts(entry));
    }

    void the_next_pick_replaces_all_four_texts()
    {
        pick(kBPlus.symbol);
        QCOMPARE(details(), texts(kBPlus));
        pick(kY.symbol);
        QCOMPARE(details(), texts(kY));
        // Picking the symbol that is already chosen must leave its entry in place, not empty it.
        pick(kY.symbol);
        QCOMPARE(details(), texts(kY));
    }

    void typing_a_symbol_is_not_a_pick()
    {
        QLineEdit *edit = m_form->CM2->lineEdit();
        edit->selectAll();
        // "A" is a real symbol in the list, so this text could be matched. Neither Enter nor
        // leaving the field with Tab may turn it into a pick.
        testsupport::typeText(edit, QStringLiteral("A"));
        testsupport::pressEnter(edit);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(details(), QStringList(4, QString()));

        // The same symbol taken from the list does fill the details, so the empty result above is
        // not due to a missing entry.
        pick(kA.symbol);
        QCOMPARE(details(), texts(kA));
    }

    void wheel_over_the_chooser_changes_nothing_data()
    {
        // clang-format off
        QTest::addColumn<bool>("onTextField");
        QTest::addColumn<bool>("chooserFocused");
        QTest::newRow("over the box, focus on the button") << false << false;
        QTest::newRow("over its text, focus on the button") << true << false;
        QTest::newRow("over the box, box focused") << false << true;
        QTest::newRow("over its text, box focused") << true << true;
        // clang-format on
    }

    void wheel_over_the_chooser_changes_nothing()
    {
        QFETCH(bool, onTextField);
        QFETCH(bool, chooserFocused);
        pick(kBPlus.symbol);
        // The two widgets have different types, so one side is cast to give the conditional
        // expression a common type.
        QWidget *focused = chooserFocused ? static_cast<QWidget *>(m_form->CM2) : m_form->Command4;
        focused->setFocus();

        // The text field is a child widget of the chooser and gets wheel events of its own, so
        // both places are tried.
        QWidget *under = onTextField ? static_cast<QWidget *>(m_form->CM2->lineEdit())
                                     : m_form->CM2;
        // Two notches one way and three back do not cancel out. A chooser that followed the wheel
        // would end up off B+, and the check below would see it.
        for (int notches : {-1, -1, 1, 1, 1})
            testsupport::turnWheel(under, notches);

        QCOMPARE(m_form->CM2->currentText(), kBPlus.symbol);
        QCOMPARE(details(), texts(kBPlus));
        QCOMPARE(m_form->focusWidget(), focused);
    }

    // The list is drawn right to left; "A+" must not read "+A" there.
    void symbols_read_left_to_right_in_the_list()
    {
        m_form->CM2->showPopup();
        QAbstractItemView *view = m_form->CM2->view();
        QVERIFY(QTest::qWaitFor([view] { return view->isVisible(); }));
        QCOMPARE(view->layoutDirection(), Qt::RightToLeft);
        const int index = m_form->CM2->findText(QStringLiteral("A+"));
        const QModelIndex item = m_form->CM2->model()->index(index, 0);
        QStyleOptionViewItem option;
        // Takes font, palette and state from the view; the direction is then set to match the one
        // the list was just found to have.
        option.initFrom(view);
        option.direction = Qt::RightToLeft;
        const auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegate());
        QVERIFY(delegate);
        // Asks the delegate for the text it would draw, which may differ from the stored item
        // text. The last comparison makes sure that the stored text is still plain A+.
        const QString shown = delegate->displayText(item.data(), QLocale());
        QVERIFY(shown.contains(QStringLiteral("A+")));

        // Where the letter and the sign land in a right-to-left line.
        QTextLayout layout(shown, view->font());
        QTextOption rtl;
        rtl.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(rtl);
        layout.beginLayout();
        // One line, wide enough for the short text, laid out from right to left as in the list.
        QTextLine line = layout.createLine();
        line.setLineWidth(200);
        layout.endLayout();
        const int a = int(shown.indexOf(QLatin1Char('A')));
        // cursorToX gives the position before the letter and the one after the sign. When A+ runs
        // left to right the first is further left; if the sign jumped to the front, the order
        // would turn round.
        QVERIFY2(line.cursorToX(a) < line.cursorToX(a + 2), "drawn as \"+A\"");
        QCOMPARE(m_form->CM2->itemText(index), QStringLiteral("A+"));
        m_form->CM2->hidePopup();
    }

    void arrow_key_in_the_chooser_is_a_pick()
    {
        pick(QStringLiteral("DN"));
        // DN is first in the list, so one step down lands on IC, and the details have to follow
        // without the list being opened.
        QTest::keyClick(m_form->CM2, Qt::Key_Down);
        QCOMPARE(m_form->LL1->text(), QStringLiteral("IC"));
        QCOMPARE(m_form->LL3->text(), QStringLiteral("0"));
    }

    void description_cannot_be_typed_into()
    {
        pick(kA.symbol);
        m_form->TOO1->setFocus();
        testsupport::typeText(m_form->TOO1, QStringLiteral("x"));
        // Compares with the entry's own text, so a letter added anywhere in the description would
        // show.
        QCOMPARE(m_form->TOO1->toPlainText(), kA.description);
    }

    void details_stay_after_a_trip_to_the_main_menu()
    {
        pick(kBPlus.symbol);
        // The button leaves for the main menu, and the window is then shown again without a new
        // pick. The details must be those of the earlier one.
        testsupport::click(m_form->Command4);
        m_app->navigator.showForm(*m_form);
        QCOMPARE(details(), texts(kBPlus));
    }
};

// The moc output included below belongs to the Q_OBJECT class defined above.
GPA_TEST_MAIN(TestForm5)
#include "tst_form5.moc"
