/*
 * Tests the semester window from choosing a number of courses to handing the totals to the
 * cumulative window, with the program's own grading behind it. The usual path is to pick a count,
 * fill hours and marks, press Command1 for the grades and totals, CO4 for the semester GPA, and
 * Command2 to pass points and hours on. Picking a count empties the table, so a test picks before
 * it fills. Messages and printed pages are caught by recorders in m_app. Around that path, the
 * tests cover entry by keyboard, paste, drop and wheel, the limits of the cells, what is left
 * after a failure, and printing.
 */
#include "tests/support/recorders.h"

#include "core/grading.h"
#include "ui/design.h"
#include "ui/form2.h"
#include "ui/form3.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMenu>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

using testsupport::AppFixture;
using ui::Form2;

namespace {

// Shared by the evaluation errors and the semester GPA notice, which differ in their text and
// icon.
const QString kErrorTitle = QStringLiteral("خطأ في التعامل مع البرنامج");
// Compared as a whole, so its line breaks and uneven spacing are part of what is checked.
const QString kEvaluationMessage = QStringLiteral(
    "يجب الارقام المدخلة بخانة الدرجات ان لا تزيد عن 100ولا تقل عن الصفر\r\n\r\n"
    " وتكون كتابة الرموز الانجليزية بأحرف انجليزية كبيرة !!!\r\n"
    "ولا تكون البيانات المدخلة تخرج عن هذه الرموز التالية:\r\n\r\n"
    "( DN : AF : F : IP : IC : W :Y )");
// The number in the text is the failing row's, counted from 1. The failure test puts its bad cells
// into row 2 to match it.
const QString kIncompleteRowTwo = QStringLiteral(
    "يجب ادخال عدد الساعات والدرجة لكل مادة في الجدول قبل حساب التقادير\r\n"
    "بيانات المادة رقم 2 غير مكتملة");
// Unlike the two texts above, this one ends with a line break.
const QString kSemesterGpaMessage = QStringLiteral(
    "لا يمكنه حساب المعدل الفصلي وانت لم تدخل معطيات للجدول ليقوم\r\n"
    "بحسابها واستخراج عدد الساعات والنقاط لإتمام عملية الحساب\r\n");

// Calls back on every paint event of a widget, its own or a render's.
class PaintWatcher : public QObject
{
public:
    // The watcher doesn't own the widget. When it is destroyed, Qt takes it off the widget's list
    // of filters, so a watcher on the stack ends with its test.
    PaintWatcher(QWidget *watched, std::function<void()> onPaint)
        : m_onPaint(std::move(onPaint))
    {
        watched->installEventFilter(this);
    }

protected:
    // Returning false passes the event on, so the widget still paints as usual; returning true for
    // a paint would leave the page blank.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_onPaint();
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

// A row's seven cells from course to remark. The first three are for the user to fill; the last
// four are written by the evaluation and are read-only.
QList<QLineEdit *> cells(const Form2::CourseRow &r)
{
    return {r.course, r.hours, r.mark, r.symbol, r.weight, r.points, r.remark};
}

} // namespace

// Each test works on the semester window of a started program. Rows are numbered from 1 to
// Form2::kRowCount, as row() and the object names number them, while lists in the tests count from
// 0.
class TestForm2 : public testsupport::WindowTest
{
    Q_OBJECT

private:
    // Set by setUp; refers to the navigator's window and isn't deleted here.
    Form2 *m_form = nullptr;

    // Takes a number of courses from 1 to 9. The chooser's items count from 0, so 3 courses is
    // item 2.
    void pickCount(int n) { testsupport::pickFromList(m_form->Com1, n - 1); }

    // Fills the first rows as a user types them: hours then mark.
    void fillRows(const QList<QPair<QString, QString>> &rows)
    {
        // Entry 0 goes to row 1. The course cell, the computed cells and rows beyond the list keep
        // what they hold, which the failure tests rely on to see earlier grades survive.
        for (int i = 0; i < rows.size(); ++i) {
            m_form->row(i + 1).hours->setText(rows[i].first);
            m_form->row(i + 1).mark->setText(rows[i].second);
        }
    }

    // Counts the rows shown and insists that a row's seven cells agree. It stops the program with
    // qFatal on a half-shown row, because QVERIFY returns without a value and can't be used in a
    // method that returns int.
    int shownRows() const
    {
        int shown = 0;
        for (int n = 1; n <= Form2::kRowCount; ++n) {
            const auto rowCells = cells(m_form->row(n));
            // isVisibleTo asks whether the cell would show if the form did, so the count doesn't
            // depend on the form being on screen.
            const bool visible = rowCells.first()->isVisibleTo(m_form);
            for (QLineEdit *cell : rowCells)
                if (cell->isVisibleTo(m_form) != visible)
                    qFatal("row %d is not shown or hidden as a whole", n);
            shown += visible ? 1 : 0;
        }
        return shown;
    }

    // Doesn't wait for the window to become active. The form's own focusWidget() names the child
    // that last took the focus even in an inactive window, so tests that ask it need no wait.
    void setUp() override
    {
        m_app->start();
        m_form = &m_app->navigator.form2();
    }

private slots:
    void starts_with_an_empty_hidden_table()
    {
        QCOMPARE(m_form->objectName(), QStringLiteral("Form2"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("حساب المعدل الفصلي"));
        QCOMPARE(m_form->layoutDirection(), Qt::RightToLeft);
        QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(shownRows(), 0);
        // Before the first pick the label holds a word with two leading spaces; after a pick it
        // holds the count in digits.
        QCOMPARE(m_form->LN->text(), QStringLiteral("  صفر"));
        // A prompt and not one of the nine items: the chooser has an editable text field, so its
        // text can differ from the list.
        QCOMPARE(m_form->Com1->currentText(), QStringLiteral("اختر عدد المواد"));
        QCOMPARE(m_form->Com1->count(), 9);
        QCOMPARE(m_form->Com1->itemText(0), QStringLiteral("مادة"));
        QCOMPARE(m_form->Com1->itemText(8), QStringLiteral("تسعة مواد"));
        QCOMPARE(m_form->focusWidget(), m_form->Com1);
        // Other tests and data rows find widgets by these names. Their mixed case, such as Ta1,
        // ta2 and TA9, must be kept, as the lookup is case-sensitive.
        for (const char *name :
             {"Ta1",      "ta2", "ta8",    "TA9",       "tb5",       "tc9",  "td1",
              "te4",      "tf7", "tg9",    "MH",        "tpp",       "TTT2", "tsy",
              "Command1", "CO4", "Frame1", "Label10_0", "Label10_1", "Com1", "LN"})
            QVERIFY2(m_form->findChild<QWidget *>(QLatin1String(name)), name);
    }

    // The window keeps the condensed widths its captions need instead of
    // measuring them before it is first shown: they must be what the
    // fitting pass finds, or its check would change the shown window.
    void stored_widths_are_what_fitting_finds()
    {
        // A second program that is not started, so the fitting pass works on a form this test has
        // neither shown nor changed.
        AppFixture fresh;
        Form2 &form = fresh.navigator.form2();
        // QFont::key() describes a font with its size, weight and stretch in one string, so a
        // caption condensed by even one step gives a different key.
        QMap<QString, QString> before;
        for (QWidget *w : form.findChildren<QWidget *>())
            before[w->objectName()] = w->font().key();
        ui::condenseCaptionsToFit(form);
        for (QWidget *w : form.findChildren<QWidget *>())
            QCOMPARE(w->font().key(), before.value(w->objectName()));
    }

    void pick_shows_that_many_rows_and_empties_everything_data()
    {
        // clang-format off
        QTest::addColumn<int>("count");
        // Covers the smallest and largest counts and the step between eight and nine, where the
        // last row appears.
        QTest::newRow("one course") << 1;
        QTest::newRow("three courses") << 3;
        QTest::newRow("eight courses") << 8;
        QTest::newRow("nine courses") << 9;
        // clang-format on
    }

    void pick_shows_that_many_rows_and_empties_everything()
    {
        QFETCH(int, count);
        // All nine rows are filled first, so that rows the second pick hides have something to
        // lose. In the nine courses case the same item is picked twice in a row, and the second
        // pick must still empty the table.
        pickCount(9);
        for (int n = 1; n <= 9; ++n)
            for (QLineEdit *cell : cells(m_form->row(n)))
                cell->setText(QStringLiteral("1"));
        for (QLineEdit *field :
             {m_form->Frame1->MH, m_form->Frame1->tpp, m_form->Frame1->TTT2, m_form->tsy})
            field->setText(QStringLiteral("4"));

        pickCount(count);

        QCOMPARE(shownRows(), count);
        QCOMPARE(m_form->LN->text(), QString::number(count));
        // Goes to row 9 whatever the count: a hidden row that kept its text would bring it back
        // when a later pick shows the row.
        for (int n = 1; n <= 9; ++n)
            for (QLineEdit *cell : cells(m_form->row(n)))
                QVERIFY2(cell->text().isEmpty(), qPrintable(cell->objectName()));
        for (QLineEdit *field :
             {m_form->Frame1->MH, m_form->Frame1->tpp, m_form->Frame1->TTT2, m_form->tsy})
            QVERIFY(field->text().isEmpty());
        QCOMPARE(m_form->focusWidget(), m_form->row(1).course);
    }

    void typing_into_the_chooser_runs_nothing_data()
    {
        // clang-format off
        QTest::addColumn<bool>("pressEnter");
        QTest::newRow("item text then Enter") << true;
        QTest::newRow("item text then leaving the field") << false;
        // clang-format on
    }

    void typing_into_the_chooser_runs_nothing()
    {
        QFETCH(bool, pressEnter);
        pickCount(2);
        m_form->row(1).mark->setText(QStringLiteral("90"));
        m_form->Com1->setFocus();
        m_form->Com1->lineEdit()->selectAll();
        // This is the exact text of the fifth item. An editable QComboBox can by default match
        // typed text to its list on Enter and pick that item, which would show five rows and empty
        // the table.
        testsupport::typeText(m_form->Com1->lineEdit(), QStringLiteral("خمسة مواد"));
        // Enter and loss of focus are the two ways in which a line edit reports that editing is
        // finished; neither may count as a pick.
        if (pressEnter)
            testsupport::pressEnter(m_form->Com1->lineEdit());
        else
            m_form->row(1).hours->setFocus();

        QCOMPARE(shownRows(), 2);
        QCOMPARE(m_form->LN->text(), QStringLiteral("2"));
        QCOMPARE(m_form->row(1).mark->text(), QStringLiteral("90"));
        // A typed text must not be added to the list as a tenth item either.
        QCOMPARE(m_form->Com1->count(), 9);
    }

    // Keys reach the chooser itself, as a user's do: the space inside a
    // typed text is typed, no list opens and nothing is picked.
    void typed_text_keeps_its_spaces()
    {
        pickCount(2);
        m_form->Com1->setFocus();
        m_form->Com1->lineEdit()->selectAll();
        testsupport::typeText(m_form->Com1, QStringLiteral("خمسة مواد"));
        QVERIFY(!m_form->Com1->view()->isVisible());
        QCOMPARE(m_form->Com1->currentText(), QStringLiteral("خمسة مواد"));
        // Enter in the chooser leaves the focus where it is, unlike Enter in a table cell, which
        // moves it on.
        testsupport::pressEnter(m_form->Com1);
        QCOMPARE(shownRows(), 2);
        QCOMPARE(m_form->LN->text(), QStringLiteral("2"));
        QCOMPARE(m_form->focusWidget(), m_form->Com1);
        // Over the whole text selected, Space opens the list instead.
        m_form->Com1->lineEdit()->selectAll();
        QTest::keyClick(m_form->Com1, Qt::Key_Space);
        // Tried repeatedly, since the list may take a few turns of the event loop to appear.
        QTRY_VERIFY(m_form->Com1->view()->isVisible());
        QCOMPARE(m_form->Com1->currentText(), QStringLiteral("خمسة مواد"));
        // Closes the list without choosing. The table still has two rows, so opening the list is
        // no pick in itself.
        m_form->Com1->hidePopup();
        QCOMPARE(shownRows(), 2);
    }

    // One style for the seven headers; each fits its column in at most two
    // lines, clear of the rules on both sides.
    void table_headers_share_one_style()
    {
        const QList<QLabel *> headers(m_form->Frame1->headers.begin(),
                                      m_form->Frame1->headers.end());
        const QFont style = headers.first()->font();
        QVERIFY(style.bold());
        QCOMPARE(style.pointSizeF(), 9.0);
        for (QLabel *header : headers) {
            const QFont font = header->font();
            // Compares family, weight, size and stretch one by one; stretch is included because
            // condensing a single header would make it look different from its neighbours.
            QVERIFY2(font.families() == style.families() && font.bold() == style.bold()
                         && font.pointSizeF() == style.pointSizeF()
                         && font.stretch() == style.stretch(),
                     qPrintable(header->objectName()));
            const QRect room = header->contentsRect();
            // QRect::right() is the last pixel inside, so contents as wide as the label would end
            // at width() - 1. Both comparisons being strict leaves at least one free pixel on each
            // side for the rules.
            QVERIFY2(room.left() > 0 && room.right() < header->width() - 1,
                     qPrintable(header->objectName()));
            // heightForWidth() takes the whole width and leaves the margins out itself.
            const int height = header->heightForWidth(header->width());
            // Two limits: no more than two lines of text, and no taller than the room the label
            // has, so nothing is cut off.
            QVERIFY2(height <= 2 * header->fontMetrics().lineSpacing() && height <= room.height(),
                     qPrintable(header->objectName()));
        }
    }

    void wheel_over_the_chooser_changes_nothing_data()
    {
        // clang-format off
        QTest::addColumn<bool>("onTextField");
        QTest::addColumn<bool>("chooserFocused");
        QTest::newRow("over the box, focus in a cell") << false << false;
        QTest::newRow("over its text, focus in a cell") << true << false;
        QTest::newRow("over the box, box focused") << false << true;
        QTest::newRow("over its text, box focused") << true << true;
        // clang-format on
    }

    void wheel_over_the_chooser_changes_nothing()
    {
        QFETCH(bool, onTextField);
        QFETCH(bool, chooserFocused);
        pickCount(3);
        fillRows({{"3", "90"}, {"2", "75"}, {"4", "60"}});
        testsupport::click(m_form->Command1);
        const QString points = m_form->Frame1->tpp->text();
        // Guards the later comparison: with empty points, a table emptied by mistake would look
        // unchanged.
        QVERIFY(!points.isEmpty());
        QWidget *focused = chooserFocused ? static_cast<QWidget *>(m_form->Com1)
                                          : m_form->row(2).mark;
        focused->setFocus();

        QWidget *under = onTextField ? static_cast<QWidget *>(m_form->Com1->lineEdit())
                                     : m_form->Com1;
        // The chooser stands on its third item, with room to move both ways. The notches add up to
        // one step, so a chooser that followed them would not end where it began and pass by
        // chance.
        for (int notches : {-1, -1, 1, 1, 1})
            testsupport::turnWheel(under, notches);

        QCOMPARE(m_form->Com1->currentText(), QStringLiteral("ثلاث مواد"));
        QCOMPARE(shownRows(), 3);
        QCOMPARE(m_form->LN->text(), QStringLiteral("3"));
        QCOMPARE(m_form->row(2).mark->text(), QStringLiteral("75"));
        QCOMPARE(m_form->Frame1->tpp->text(), points);
        // The wheel must not move the focus either; a QComboBox by default accepts focus from the
        // wheel.
        QCOMPARE(m_form->focusWidget(), focused);
    }

    void enter_walks_the_table_data()
    {
        // clang-format off
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("course to hours") << 3 << "Ta1" << "tb1";
        QTest::newRow("hours to mark") << 3 << "tb2" << "tc2";
        QTest::newRow("mark to next course") << 3 << "tc1" << "ta2";
        QTest::newRow("last shown mark to compute button") << 3 << "tc3" << "Command1";
        // The eighth mark has two possible targets: TA9 when row nine is shown, otherwise the
        // compute button, since the focus must not go to a hidden cell.
        QTest::newRow("eighth mark with row nine hidden") << 8 << "tc8" << "Command1";
        QTest::newRow("eighth mark with row nine shown") << 9 << "tc8" << "TA9";
        QTest::newRow("ninth mark to compute button") << 9 << "tc9" << "Command1";
        QTest::newRow("last course to its hours") << 9 << "TA9" << "tb9";
        // clang-format on
    }

    // Enter follows the reading order, course, hours, mark, then the next row; Tab has an order of
    // its own, tested below.
    void enter_walks_the_table()
    {
        QFETCH(int, count);
        QFETCH(QString, from);
        QFETCH(QString, to);
        pickCount(count);
        auto *start = m_form->findChild<QWidget *>(from);
        start->setFocus();
        testsupport::pressEnter(start);
        QCOMPARE(m_form->focusWidget()->objectName(), to);
    }

    // Goes through the window with Enter alone, from the first cell to the button for the next
    // window, to show that each step leaves the focus where the next one needs it.
    void enter_on_the_buttons_walks_a_whole_semester()
    {
        pickCount(1);
        QLineEdit *course = m_form->row(1).course;
        // Waits for the window to be active, so that the typed keys and the moves of focus work as
        // they do for a user.
        QVERIFY(QTest::qWaitForWindowActive(m_form));
        testsupport::typeText(course, QStringLiteral("رياضيات"));
        testsupport::pressEnter(course);
        testsupport::typeText(m_form->row(1).hours, QStringLiteral("3"));
        testsupport::pressEnter(m_form->row(1).hours);
        testsupport::typeText(m_form->row(1).mark, QStringLiteral("90"));
        testsupport::pressEnter(m_form->row(1).mark);
        QCOMPARE(m_form->focusWidget(), m_form->Command1);

        // Enter on a focused button presses it. The mark 90 gives an A with weight 4.75, so the
        // points are 3 x 4.75 = 14.25 and the GPA is 14.25 / 3 = 4.75.
        testsupport::pressEnter(m_form->Command1);
        QCOMPARE(m_form->row(1).symbol->text(), QStringLiteral("A"));
        QCOMPARE(m_form->focusWidget(), m_form->CO4);
        testsupport::pressEnter(m_form->CO4);
        QCOMPARE(m_form->Frame1->TTT2->text(), QStringLiteral("4.75"));
        QCOMPARE(m_form->focusWidget(), m_form->Command2);
        QVERIFY(m_app->messages.shown.isEmpty());
    }

    void enter_ignores_modifiers_and_other_keys()
    {
        pickCount(2);
        QLineEdit *hours = m_form->row(1).hours;
        hours->setFocus();
        testsupport::pressEnter(hours, Qt::ShiftModifier);
        QCOMPARE(m_form->focusWidget(), m_form->row(1).mark);
        // The number pad's Enter is a key of its own in Qt and arrives with the keypad modifier;
        // it must walk the table just as the main one does.
        QTest::keyClick(m_form->row(1).mark, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(m_form->focusWidget(), m_form->row(2).course);
        // The arrow key is the contrast: it leaves the focus in the same cell.
        QTest::keyClick(m_form->row(2).course, Qt::Key_Down);
        QCOMPARE(m_form->focusWidget(), m_form->row(2).course);
    }

    void tab_order_starts_bottom_up_with_marks_before_hours()
    {
        pickCount(2);
        m_form->Com1->setFocus();
        // Only the two shown rows appear, as Tab passes over hidden widgets. Marks and hours come
        // from the last row up to the first, and the courses follow from the first row down.
        const QStringList expected = {"tc2", "tb2", "tc1", "tb1", "Ta1", "ta2", "Command1"};
        for (const QString &name : expected) {
            QTest::keyClick(m_form->focusWidget(), Qt::Key_Tab);
            QCOMPARE(m_form->focusWidget()->objectName(), name);
        }
    }

    void clear_button_keeps_rows_and_count()
    {
        pickCount(4);
        fillRows({{"3", "90"}, {"2", "80"}, {"1", "DN"}, {"4", "70"}});
        m_form->row(1).course->setText(QStringLiteral("رياضيات"));
        testsupport::click(m_form->Command1);
        // Makes sure there are totals to clear; otherwise the checks at the end would pass without
        // the button doing anything.
        QVERIFY(!m_form->Frame1->MH->text().isEmpty());
        m_form->row(3).course->setFocus();

        testsupport::click(m_form->Command5);

        // Here the button differs from a pick of the same count: the rows shown and the count are
        // kept, and just the contents go.
        QCOMPARE(shownRows(), 4);
        QCOMPARE(m_form->LN->text(), QStringLiteral("4"));
        for (int n = 1; n <= 9; ++n)
            for (QLineEdit *cell : cells(m_form->row(n)))
                QVERIFY(cell->text().isEmpty());
        QVERIFY(m_form->Frame1->MH->text().isEmpty());
        QVERIFY(m_form->Frame1->tpp->text().isEmpty());
    }

    void maximum_lengths_hold_for_typing_and_for_code_data()
    {
        // clang-format off
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The limits are three characters for a mark, one for hours and seven for a course. Three
        // is what 100 and the longest codes need.
        QTest::newRow("mark refuses a fourth character") << "tc1" << "1005" << "100";
        QTest::newRow("hours refuse a second character") << "tb1" << "34" << "3";
        QTest::newRow("course refuses an eighth character") << "Ta1" << "abcdefgh" << "abcdefg";
        // The space counts as a character: five letters, the space and one more letter make seven.
        QTest::newRow("course takes Arabic up to seven") << "Ta1" << "برمجة حاسوب" << "برمجة ح";
        // clang-format on
    }

    void maximum_lengths_hold_for_typing_and_for_code()
    {
        QFETCH(QString, cell);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        pickCount(1);
        auto *edit = m_form->findChild<QLineEdit *>(cell);
        edit->setFocus();
        testsupport::typeText(edit, typed);
        QCOMPARE(edit->text(), kept);
        // QLineEdit cuts a text set by code to its maximum length as well, so the result is the
        // same as for typing.
        edit->setText(typed);
        QCOMPARE(edit->text(), kept);
    }

    // Direction marks around a pasted or typed number are read as absent,
    // so they take no place in the cell either: "100" stays whole in the
    // three-character mark cell, "3" in the one-character hours cell.
    // What a handler writes is kept as it is.
    void direction_marks_take_no_place_in_a_number_cell_data()
    {
        // clang-format off
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("kept");
        // The text has five characters, an opening mark, three digits and a closing mark. Cut to
        // three before the marks were dropped, it would lose two digits.
        QTest::newRow("isolated 100 pasted") << "tc1" << QString::fromUtf8("\u2066100\u2069") << true << "100";
        QTest::newRow("marked 100 pasted") << "tc1" << QString::fromUtf8("\u200F100") << true << "100";
        QTest::newRow("marked hours pasted") << "tb1" << QString::fromUtf8("\u200F3") << true << "3";
        QTest::newRow("marked hours typed") << "tb1" << QString::fromUtf8("\u200F3") << false << "3";
        QTest::newRow("embedded 100 typed") << "tc1" << QString::fromUtf8("\u202B100\u202C") << false << "100";
        QTest::newRow("marked code pasted") << "tc1" << QString::fromUtf8("\u200EA+\u200E") << true << "A+";
        // The override character is not among the marks that are dropped. It takes one of the
        // three places, so just "10" fits after it.
        QTest::newRow("override stays") << "tc1" << QString::fromUtf8("\u202E100") << true
                                        << QString::fromUtf8("\u202E10");
        // clang-format on
    }

    void direction_marks_take_no_place_in_a_number_cell()
    {
        QFETCH(QString, cell);
        QFETCH(QString, text);
        QFETCH(bool, paste);
        QFETCH(QString, kept);
        pickCount(1);
        auto *edit = m_form->findChild<QLineEdit *>(cell);
        edit->setFocus();
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            // Pastes by the keyboard shortcut, so the text passes through the field's own key
            // handling and not through setText.
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            testsupport::typeText(edit, text);
        }
        QCOMPARE(edit->text(), kept);

        // Text written by code isn't filtered, only cut: the five-character isolated 100 becomes
        // its first three characters, which are the opening mark, 1 and 0.
        edit->setText(text);
        QCOMPARE(edit->text(), text.left(edit->maxLength()));
    }

    // The field's own context menu pastes the same way.
    void the_context_menus_paste_drops_direction_marks_too()
    {
        pickCount(1);
        QLineEdit *cell = m_form->row(1).mark;
        cell->setFocus();
        QGuiApplication::clipboard()->setText(QString::fromUtf8("\u2066100\u2069"));
        // The event is built and sent by hand with both local and global positions, as the menu
        // opens at the global one.
        QContextMenuEvent open(QContextMenuEvent::Mouse, cell->rect().center(),
                               cell->mapToGlobal(cell->rect().center()));
        QApplication::sendEvent(cell, &open);
        QMenu *menu = nullptr;
        // Opening may take some turns of the event loop, so the assignment is repeated until a
        // menu is the active popup.
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QAction *paste = nullptr;
        // Looks the item up by Qt's own translation of its text. Comparing just the beginning
        // allows for a shortcut shown after the name.
        for (QAction *action : menu->actions()) {
            // Qt's own item, in whatever language Qt's texts are.
            if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
                paste = action;
        }
        QVERIFY2(paste, "no Paste item in the field's context menu");
        paste->trigger();
        // Triggering the action by code doesn't close the menu, and an open popup would take the
        // input of whatever runs next.
        menu->close();
        QCOMPARE(cell->text(), QStringLiteral("100"));
    }

    // Spaces around a pasted or dropped mark are read as absent: they take
    // no place in the three-character cell, where they would push the last
    // digit out (" 100" kept as " 10" is an F). A space typed stays.
    void spaces_in_a_paste_take_no_place_in_a_number_cell_data()
    {
        // clang-format off
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        // Three ways of inserting with four texts each make twelve rows. The ways reach the field
        // by different events, so each has to drop the spaces.
        for (const char *way : {"Ctrl+V", "middle button", "drop"}) {
            QTest::addRow("%s, leading space", way) << way << " 100" << "100";
            QTest::addRow("%s, two spaces", way) << way << "  100" << "100";
            QTest::addRow("%s, tab and line break", way) << way << "\t100\n" << "100";
            // A no-break space and a direction mark together: both have to go, in one paste, for
            // the three digits to fit.
            QTest::addRow("%s, no-break space and mark", way)
                << way << QString::fromUtf8("\u00A0\u200F100") << "100";
        }
        // The space takes the first of the three places and the last zero is refused, which leaves
        // " 10".
        QTest::newRow("typed space stays") << "typed" << " 100" << " 10";
        // clang-format on
    }

    void spaces_in_a_paste_take_no_place_in_a_number_cell()
    {
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        pickCount(1);
        QLineEdit *cell = m_form->row(1).mark;
        cell->setFocus();
        if (way == QLatin1String("Ctrl+V")) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        } else if (way == QLatin1String("middle button")) {
            // The selection is a second clipboard that some platforms, such as X11, fill when text
            // is marked. Where there is none, the rows for this way are skipped and not failed.
            if (!QGuiApplication::clipboard()->supportsSelection())
                QSKIP("this platform has no selection to paste with the middle button");
            QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
            QTest::mouseClick(cell, Qt::MiddleButton, {}, cell->rect().center());
        } else if (way == QLatin1String("drop")) {
            // The event only points to this data and doesn't own it, so it must live until the
            // event has been handled.
            QMimeData data;
            data.setText(text);
            QDropEvent drop(QPointF(cell->rect().center()), Qt::CopyAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
            // Straight to the field: the application hands a drop only to
            // the target of a drag under way.
            static_cast<QObject *>(cell)->event(&drop);
        } else {
            testsupport::typeText(cell, text);
        }
        QCOMPARE(cell->text(), kept);
    }

    void full_mark_fits_and_marks_above_it_are_refused_data()
    {
        // clang-format off
        QTest::addColumn<QString>("mark");
        QTest::addColumn<bool>("paste");
        // The expected symbol also chooses the branch in the test: empty means that the mark is
        // refused with a message and no totals appear.
        QTest::addColumn<QString>("symbol"); // empty: the evaluation message
        QTest::newRow("100 typed") << "100" << false << "A+";
        QTest::newRow("100 pasted") << "100" << true << "A+";
        QTest::newRow("Arabic-Indic 100 typed") << "١٠٠" << false << "A+";
        QTest::newRow("Arabic-Indic 100 pasted") << "١٠٠" << true << "A+";
        // 101 fits the cell just as 100 does, so the length limit can't stop it; the refusal has
        // to come from the evaluation.
        QTest::newRow("101 typed") << "101" << false << "";
        QTest::newRow("150 pasted") << "150" << true << "";
        QTest::newRow("999 typed") << "999" << false << "";
        QTest::newRow("code DN still fits") << "DN" << false << "DN";
        // clang-format on
    }

    void full_mark_fits_and_marks_above_it_are_refused()
    {
        QFETCH(QString, mark);
        QFETCH(bool, paste);
        QFETCH(QString, symbol);
        pickCount(1);
        m_form->row(1).hours->setText(QStringLiteral("3"));
        QLineEdit *cell = m_form->row(1).mark;
        cell->setFocus();
        if (paste) {
            QGuiApplication::clipboard()->setText(mark);
            // Uses the platform's standard paste shortcut, which need not be Ctrl+V.
            QTest::keySequence(cell, QKeySequence::Paste);
        } else {
            testsupport::typeText(cell, mark);
        }
        // The cell shows what was entered, Arabic-Indic digits included. Nothing is judged until
        // Command1 is pressed.
        QCOMPARE(cell->text(), mark);

        testsupport::click(m_form->Command1);

        QCOMPARE(m_form->row(1).symbol->text(), symbol);
        if (symbol.isEmpty()) {
            QCOMPARE(m_app->messages.shown.size(), 1);
            QCOMPARE(m_app->messages.shown.first().text, kEvaluationMessage);
            // The single row failed, so there is no total to show, not even its three hours.
            QVERIFY(m_form->Frame1->MH->text().isEmpty());
        } else {
            QVERIFY(m_app->messages.shown.isEmpty());
            QCOMPARE(m_form->Frame1->MH->text(), QStringLiteral("3"));
        }
    }

    // Read-only stops typing and pasting but not setText, so the program, and the tests that
    // prepare these fields, can still write to them.
    void computed_cells_are_locked()
    {
        pickCount(1);
        for (QLineEdit *edit : {m_form->row(1).symbol, m_form->row(1).weight, m_form->row(1).points,
                                m_form->row(1).remark, m_form->Frame1->MH, m_form->Frame1->tpp,
                                m_form->Frame1->TTT2, m_form->tsy})
            QVERIFY2(edit->isReadOnly(), qPrintable(edit->objectName()));
    }

    void a_semester_from_the_pick_to_the_cumulative_window()
    {
        pickCount(4);
        // Two passing marks, a withdrawal code and a fail, so that weights with a fraction, of
        // zero and of one all enter the totals.
        fillRows({{"3", "96"}, {"3", "87"}, {"2", "W"}, {"4", "55"}});

        testsupport::click(m_form->Command1);

        const QStringList symbols = {"A+", "B+", "W", "F"};
        const QStringList weights = {"5", "4.5", "0", "1"};
        const QStringList points = {"15", "13.5", "0", "4"};
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(m_form->row(n).symbol->text(), symbols[n - 1]);
            QCOMPARE(m_form->row(n).weight->text(), weights[n - 1]);
            QCOMPARE(m_form->row(n).points->text(), points[n - 1]);
        }
        QCOMPARE(m_form->row(2).remark->text(), QStringLiteral("جيد جدأ مرتفع"));
        QCOMPARE(m_form->row(3).remark->text(), QStringLiteral("منسحب بعذر"));
        // The hours are 3 + 3 + 2 + 4 = 12: the two hours of the W row are counted although its
        // weight is 0. The points are 15 + 13.5 + 0 + 4 = 32.5.
        QCOMPARE(m_form->Frame1->MH->text(), QStringLiteral("12"));
        QCOMPARE(m_form->Frame1->tpp->text(), QStringLiteral("32.5"));
        QCOMPARE(m_form->focusWidget(), m_form->CO4);
        QVERIFY(m_app->messages.shown.isEmpty());

        testsupport::click(m_form->CO4);
        // 32.5 / 12 = 2.708333..., cut to four characters, not rounded.
        QCOMPARE(m_form->Frame1->TTT2->text(), QStringLiteral("2.70"));
        QCOMPARE(m_form->tsy->text(), QStringLiteral("2.70"));
        QCOMPARE(m_form->focusWidget(), m_form->Command2);

        testsupport::click(m_form->Command2);
        ui::Form3 &form3 = m_app->navigator.form3();
        QVERIFY(!m_form->isVisible());
        QVERIFY(form3.isVisible());
        // The names cross over between the windows: MH holds the hours here, but MH2 in the
        // cumulative window receives the points, and TPP2 the hours.
        QCOMPARE(form3.MH2->text(), QStringLiteral("32.5"));
        QCOMPARE(form3.TPP2->text(), QStringLiteral("12"));
        // The semester window kept everything while hidden.
        QCOMPARE(m_form->Frame1->TTT2->text(), QStringLiteral("2.70"));
        QCOMPARE(m_form->row(4).symbol->text(), QStringLiteral("F"));
    }

    // The table shows what grading decides, cell for cell and in the
    // totals: rows at a band's bounds, a fail, a mark of 0, Arabic-Indic
    // digits and both kinds of code, evaluated by core on the same texts.
    // Which marks grade how is core's to test (tests/core/tst_grading.cpp).
    void the_table_shows_what_grading_decides()
    {
        // Nine pairs of hours and mark, one for each row of the table.
        const QList<QPair<QString, QString>> typed = {
            {"3", "100"}, {"2", "95"}, {"4", "94"},
            {"1", "60"},  {"3", "59"}, {"2", "0"},
            {"3", "DN"},  {"1", "W"},  {"4", QString::fromUtf8("٧٥")},
        };
        pickCount(Form2::kRowCount);
        fillRows(typed);
        testsupport::click(m_form->Command1);

        std::vector<gpa::RowCells> graded;
        // Hours and mark are given; the four empty texts are the cells that the evaluation fills
        // in place.
        for (const auto &[hours, mark] : typed)
            graded.push_back({hours.toStdString(), mark.toStdString(), "", "", "", ""});
        gpa::Totals totals;
        // Checked before the comparison, since a failed evaluation would leave cells empty on
        // core's side.
        QCOMPARE(gpa::EvaluateSemester(graded, totals).outcome, gpa::SemesterOutcome::Ok);
        for (int n = 1; n <= Form2::kRowCount; ++n) {
            const Form2::CourseRow &shown = m_form->row(n);
            // The list counts from 0 and the table's rows from 1.
            const gpa::RowCells &core = graded[std::size_t(n - 1)];
            QCOMPARE(shown.symbol->text(), QString::fromStdString(core.symbol));
            QCOMPARE(shown.weight->text(), QString::fromStdString(core.weight));
            QCOMPARE(shown.points->text(), QString::fromStdString(core.points));
            QCOMPARE(shown.remark->text(), QString::fromStdString(core.remark));
        }
        QCOMPARE(m_form->Frame1->MH->text(), QString::fromStdString(totals.hours));
        QCOMPARE(m_form->Frame1->tpp->text(), QString::fromStdString(totals.points));
        QVERIFY(m_app->messages.shown.isEmpty());
    }

    // A row that cannot be evaluated stops the click with its message: the
    // rows above it are graded, the totals of an earlier click are emptied,
    // and nothing stale is left for the semester GPA or the hand-off. One
    // row for each way a row fails; which texts fail is core's to test.
    void failed_evaluation_stops_and_leaves_no_totals_data()
    {
        // clang-format off
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("message");
        // The failing row's symbol and points afterwards ("B" and "12" are
        // its earlier grading, kept as it was), and whether the row below
        // it was graded before the totals failed.
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("points");
        QTest::addColumn<bool>("rowBelowGraded");
        QTest::newRow("a mark that is no grade") << "3" << "dn" << kEvaluationMessage << "B" << "12" << false;
        // The mark is graded before the hours are needed, so the symbol is already the new B+
        // while the points are still the earlier 12.
        QTest::newRow("hours not a number for a mark")
            << "x" << "87" << kEvaluationMessage << "B+" << "12" << false;
        // A DN row takes its points text straight from the hours, here "x". The row itself passes
        // and row 3 is graded too; the error shows up when the totals are added.
        QTest::newRow("hours not a number for DN, failing in the totals")
            << "x" << "DN" << kEvaluationMessage << "DN" << "x" << true;
        // An empty cell has a message of its own that names the row, and row 2 keeps its earlier
        // grading.
        QTest::newRow("mark missing") << "3" << "" << kIncompleteRowTwo << "B" << "12" << false;
        QTest::newRow("hours missing for a code") << "" << "DN" << kIncompleteRowTwo << "B" << "12" << false;
        // clang-format on
    }

    void failed_evaluation_stops_and_leaves_no_totals()
    {
        QFETCH(QString, hours);
        QFETCH(QString, mark);
        QFETCH(QString, message);
        QFETCH(QString, symbol);
        QFETCH(QString, points);
        QFETCH(bool, rowBelowGraded);
        pickCount(3);
        // A first, good evaluation leaves something that could go stale. The points are 3 x 4.75 +
        // 3 x 4 + 2 x 3 = 32.25, for 3 + 3 + 2 = 8 hours.
        fillRows({{"3", "90"}, {"3", "80"}, {"2", "70"}});
        testsupport::click(m_form->Command1);
        QCOMPARE(m_form->Frame1->MH->text(), QStringLiteral("8"));
        QCOMPARE(m_form->Frame1->tpp->text(), QStringLiteral("32.25"));
        QCOMPARE(m_form->row(3).symbol->text(), QStringLiteral("C"));

        // Rows 1 and 3 get new values too. Their symbols afterwards tell which rows the second
        // evaluation reached: row 1 changes from A to F, and row 3 from C to A+ only if it was
        // graded.
        fillRows({{"1", "50"}, {hours, mark}, {"2", "95"}});
        testsupport::click(m_form->Command1);

        QCOMPARE(m_app->messages.shown.size(), 1);
        const auto &shown = m_app->messages.shown.first();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.title, kErrorTitle);
        QCOMPARE(shown.icon, ui::MessageIcon::Error);
        QCOMPARE(m_form->row(1).symbol->text(), QStringLiteral("F"));
        QCOMPARE(m_form->row(1).points->text(), QStringLiteral("1"));
        QCOMPARE(m_form->row(2).symbol->text(), symbol);
        QCOMPARE(m_form->row(2).points->text(), points);
        // Where the old symbol stayed, the old weight must have stayed with it: 80 had given a B
        // with weight 4.
        if (symbol == QLatin1String("B"))
            QCOMPARE(m_form->row(2).weight->text(), QStringLiteral("4"));
        QCOMPARE(m_form->row(3).symbol->text(),
                 rowBelowGraded ? QStringLiteral("A+") : QStringLiteral("C"));
        QVERIFY(m_form->Frame1->MH->text().isEmpty());
        QVERIFY(m_form->Frame1->tpp->text().isEmpty());
        // The focus moves on to the GPA button after a failure just as after a success.
        QCOMPARE(m_form->focusWidget(), m_form->CO4);

        // With the totals empty, the GPA button has nothing to divide: it shows its own message
        // and leaves the GPA field empty.
        testsupport::click(m_form->CO4);
        QCOMPARE(m_app->messages.shown.size(), 2);
        QCOMPARE(m_app->messages.shown.last().text, kSemesterGpaMessage);
        QVERIFY(m_form->Frame1->TTT2->text().isEmpty());
        testsupport::click(m_form->Command2);
        ui::Form3 &form3 = m_app->navigator.form3();
        // The hand-off passes on the empty totals, not the 32.25 and 8 of the first evaluation.
        QVERIFY(form3.MH2->text().isEmpty());
        QVERIFY(form3.TPP2->text().isEmpty());
    }

    // A semester GPA belongs to the totals it was divided from: computing
    // the grades again, or failing to, empties both GPA fields before any
    // can be shown or printed beside other totals; the GPA button then
    // divides the new totals.
    void computing_grades_empties_the_semester_gpa_data()
    {
        // clang-format off
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("hours"); // the new totals, empty after a failure
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("gpa");
        // The mark 40 has weight 1, so the points are 3 x 5 + 3 x 1 = 18, the hours 6 and the GPA
        // 18 / 6 = 3.
        QTest::newRow("new totals") << "40" << "6" << "18" << "3";
        QTest::newRow("a failed evaluation") << "x" << "" << "" << "";
        // clang-format on
    }

    void computing_grades_empties_the_semester_gpa()
    {
        QFETCH(QString, mark);
        QFETCH(QString, hours);
        QFETCH(QString, points);
        QFETCH(QString, gpa);
        pickCount(2);
        // Two marks of 96 give 15 points each: 30 over 6 hours is a GPA of 5, which the next
        // evaluation has to remove.
        fillRows({{"3", "96"}, {"3", "96"}});
        testsupport::click(m_form->Command1);
        testsupport::click(m_form->CO4);
        QCOMPARE(m_form->Frame1->TTT2->text(), QStringLiteral("5"));
        QCOMPARE(m_form->tsy->text(), QStringLiteral("5"));

        fillRows({{"3", "96"}, {"3", mark}});
        testsupport::click(m_form->Command1);

        QCOMPARE(m_form->Frame1->MH->text(), hours);
        QCOMPARE(m_form->Frame1->tpp->text(), points);
        QVERIFY(m_form->Frame1->TTT2->text().isEmpty());
        QVERIFY(m_form->tsy->text().isEmpty());
        // Prints while the GPA is empty: a page is made all the same, and printing doesn't fill
        // the field.
        testsupport::click(m_form->Command3);
        QCOMPARE(m_app->printer.pages.size(), 1);
        QVERIFY(m_form->Frame1->TTT2->text().isEmpty());

        // After good totals this gives the new GPA; after the failed evaluation the field must
        // stay empty and not return to 5.
        testsupport::click(m_form->CO4);
        QCOMPARE(m_form->Frame1->TTT2->text(), gpa);
        QCOMPARE(m_form->tsy->text(), gpa);
    }

    void arabic_keyboard_digits_are_numbers()
    {
        pickCount(2);
        QLineEdit *hours = m_form->row(1).hours;
        hours->setFocus();
        testsupport::typeText(hours, QStringLiteral("٣"));
        testsupport::typeText(m_form->row(1).mark, QStringLiteral("٩٥"));
        testsupport::typeText(m_form->row(2).hours, QStringLiteral("۲"));
        testsupport::typeText(m_form->row(2).mark, QStringLiteral("٨٧"));
        // The digits stay as they were typed; reading them as numbers doesn't rewrite the cell.
        QCOMPARE(m_form->row(1).mark->text(), QStringLiteral("٩٥"));

        testsupport::click(m_form->Command1);

        QVERIFY(m_app->messages.shown.isEmpty());
        QCOMPARE(m_form->row(1).symbol->text(), QStringLiteral("A+"));
        // The digits are read as 3 hours at 95 and 2 hours at 87: 3 x 5 = 15 and 2 x 4.5 = 9,
        // together 24 points for 5 hours.
        QCOMPARE(m_form->row(1).points->text(), QStringLiteral("15"));
        QCOMPARE(m_form->row(2).symbol->text(), QStringLiteral("B+"));
        QCOMPARE(m_form->Frame1->MH->text(), QStringLiteral("5"));
        QCOMPARE(m_form->Frame1->tpp->text(), QStringLiteral("24"));
    }

    void semester_gpa_failure_keeps_fields_and_moves_on()
    {
        // No count has been picked yet, so both totals are empty. The notice has the information
        // icon, while a failed evaluation has the error icon.
        testsupport::click(m_form->CO4);
        QCOMPARE(m_app->messages.shown.size(), 1);
        const auto &message = m_app->messages.shown.first();
        QCOMPARE(message.text, kSemesterGpaMessage);
        QCOMPARE(message.title, kErrorTitle);
        QCOMPARE(message.icon, ui::MessageIcon::Information);
        QVERIFY(m_form->Frame1->TTT2->text().isEmpty());
        QVERIFY(m_form->tsy->text().isEmpty());
        QCOMPARE(m_form->focusWidget(), m_form->Command2);

        // Zero hours and zero points: no infinity or not-a-number text.
        pickCount(1);
        // Here the totals are present but the hours are 0, so the division itself must be refused.
        // It ends in a second message and an empty field.
        fillRows({{"0", "90"}});
        testsupport::click(m_form->Command1);
        QCOMPARE(m_form->Frame1->MH->text(), QStringLiteral("0"));
        testsupport::click(m_form->CO4);
        QCOMPARE(m_app->messages.shown.size(), 2);
        QVERIFY(m_form->Frame1->TTT2->text().isEmpty());
    }

    void semester_gpa_is_cut_not_rounded_data()
    {
        // clang-format off
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("shown");
        // 43 / 13 = 3.3076..., so rounding would show 3.31. Cutting to four characters shows 3.30.
        QTest::newRow("43 over 13") << "43" << "13" << "3.30";
        // A result shorter than four characters isn't filled up with zeros: 4.5 stays as it is.
        QTest::newRow("54 over 12") << "54" << "12" << "4.5";
        // Zero points over real hours is a valid GPA of 0, not a failure.
        QTest::newRow("0 over 12") << "0" << "12" << "0";
        QTest::newRow("60 over 12") << "60" << "12" << "5";
        // clang-format on
    }

    void semester_gpa_is_cut_not_rounded()
    {
        QFETCH(QString, points);
        QFETCH(QString, hours);
        QFETCH(QString, shown);
        // Puts the totals in place without grading any rows. The hours come before the points
        // here, the other way round from the data columns.
        testsupport::showSemesterTotals(*m_form, hours, points);
        testsupport::click(m_form->CO4);
        QCOMPARE(m_form->Frame1->TTT2->text(), shown);
        QCOMPARE(m_form->tsy->text(), shown);
        // A second press divides the same totals again and must give the same text, not cut or
        // divide its own result.
        testsupport::click(m_form->CO4);
        QCOMPARE(m_form->Frame1->TTT2->text(), shown);
        QCOMPARE(m_form->focusWidget(), m_form->Command2);
        QVERIFY(m_app->messages.shown.isEmpty());
    }

    void printing_hides_the_controls_only_while_the_page_is_taken()
    {
        pickCount(2);
        fillRows({{"3", "90"}, {"3", "80"}});
        testsupport::click(m_form->Command1);
        testsupport::click(m_form->CO4);
        // The five widgets that have to be out of sight while the page is painted and back before
        // the printer is called.
        const QList<QWidget *> hidden = {m_form->Frame2, m_form->Frame4, m_form->Frame3,
                                         m_form->Command4, m_form->Command5};
        const auto allHidden = [&] {
            return std::none_of(hidden.begin(), hidden.end(),
                                [](QWidget *w) { return w->isVisible(); });
        };
        // The page is taken by painting the table frame: each paint of it
        // until the printer gets the page sees whether the five are hidden.
        QCoreApplication::processEvents();
        int paintsHidden = 0;
        int paintsShown = 0;
        bool taking = true;
        // Counts into one of two totals according to whether the controls were hidden at that
        // paint. The watcher is declared after the variables it uses, so it is destroyed before
        // them.
        PaintWatcher watcher(m_form->Frame1, [&] {
            if (taking)
                ++(allHidden() ? paintsHidden : paintsShown);
        });
        bool shownAgainBeforePrinter = false;
        // Runs when the printer receives the page. It ends the counting, so that ordinary repaints
        // afterwards don't matter, and notes whether the controls were already back.
        m_app->printer.onPrint = [&] {
            taking = false;
            shownAgainBeforePrinter = std::all_of(hidden.begin(), hidden.end(),
                                                  [](QWidget *w) { return w->isVisible(); });
        };

        // Pressed with the keyboard: no event loop runs until the printer
        // has the page, so no other paint comes between.
        m_form->Command3->setFocus();
        m_form->Command3->click();

        QCOMPARE(m_app->printer.pages.size(), 1);
        // At least one paint must have been seen; without this, a page that was never painted from
        // the frame would pass the check for 0 below.
        QVERIFY(paintsHidden > 0);
        QCOMPARE(paintsShown, 0);
        QVERIFY(shownAgainBeforePrinter);
        for (QWidget *w : hidden)
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
        // The page holds the table frame alone.
        const QImage &page = m_app->printer.pages.first();
        // The image's size is divided by its device pixel ratio before comparing, so the check
        // also holds on a scaled screen, where the image has more pixels than the frame's size
        // says.
        QCOMPARE(page.deviceIndependentSize().toSize(), m_form->Frame1->size());
        // Hiding widgets can make Qt pass the focus on, so the button that was pressed is checked
        // to have it still.
        QCOMPARE(m_form->focusWidget(), m_form->Command3);
    }
};

GPA_TEST_MAIN(TestForm2)
#include "tst_form2.moc"
