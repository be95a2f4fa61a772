/*
 * Drives the program's windows offscreen and checks what Qt's accessibility interfaces report
 * about them: names, roles, states, text queries and announcements. Tests act on a window through
 * m_app or form(), then read the outcome back with accessible() and announced(). For the order of
 * events, FocusEvents builds the events Qt would send, tell() passes them to the installed update
 * handler, and what comes through reaches hear(), which fills the shared list heard. A Listening
 * object must exist before events are told, or hear() is not connected. QTest feeds each slot from
 * the slot of the same name ending in _data, where there is one.
 */
#include "tests/support/recorders.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/accessibility.h"
#include "ui/form5.h"
#include "ui/planpanel.h"
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QGuiApplication>
#include <QWindow>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

using testsupport::AppFixture;

namespace {

// One character in the range 0600 to 06FF is enough, so "B+ ممتاز" passes although it starts in
// Latin. An empty text has no such character and fails, which lets the name checks catch a missing
// name too.
bool hasArabic(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar ch) { return ch.unicode() >= 0x0600 && ch.unicode() <= 0x06FF; });
}

// A widget without an interface yields an empty name instead of a crash, so the caller's check
// fails with the widget's object name in its message.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Qt keeps the returned interface in its own cache and owns it, so callers must not delete it. It
// can be null for an object Qt has no interface for.
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// What the window last said through its notification object, as a screen
// reader reads it from the accessibility tree.
QString announced(QWidget *window)
{
    QAccessibleInterface *iface = accessible(window);
    // The first child with the Notification role decides. A window with no such child gives an
    // empty string, the same answer as a notification whose name is empty, so tests compare with
    // QString() to say that nothing was announced.
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (child && child->role() == QAccessible::Notification)
            return child->text(QAccessible::Name);
    }
    return {};
}

// Every text field of the window, the choosers' own fields included.
QList<QLineEdit *> lineEdits(QWidget *window)
{
    // findChildren searches the whole tree below the window and also finds hidden fields, such as
    // those in a closed panel.
    return window->findChildren<QLineEdit *>();
}

// The accessible events as the screen reader gets them, once the program
// has put them in order: their kind and the widget whose focus they are
// about (a chooser's own field stands for its chooser).
struct HeardEvent
{
    QAccessible::Event type;
    // The guarded pointer turns null if the widget is destroyed before the list is examined, so a
    // failure message can test it before asking for the object's name.
    QPointer<QObject> object;
};
// hear() is a free function with no state of its own, so what it collects has to live here. The
// list outlasts a Listening object and is emptied when the next one is made.
QList<HeardEvent> heard;

void hear(QAccessibleEvent *event)
{
    // Copies the kind and the object out of the event, because the events told here are
    // temporaries that are gone once the statement ending in tell() is over.
    heard.append({event->type(), event->object()});
}

// Ties the recording to a scope: the events go to hear() while the object lives, and the
// destructor takes hear() out again even when a failed check leaves the test early.
class Listening
{
public:
    Listening()
    {
        // Emptied before hear() is connected, so that events left from an earlier test cannot
        // count in this one.
        heard.clear();
        ui::accessibility::sendEventsTo(hear);
    }
    ~Listening() { ui::accessibility::sendEventsTo(nullptr); }
};

// Hands an event to the program's sorting of accessible events as Qt
// hands it when a screen reader is active.
void tell(QAccessibleEvent &&event)
{
    // Qt has no plain getter for the update handler; installUpdateHandler returns the one it
    // replaces. The handler is therefore taken out to learn its address and put back in the next
    // statement, before it is called.
    const QAccessible::UpdateHandler sorting = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(sorting);
    // A failed QVERIFY in a helper returns from the helper alone. The test is marked as failed,
    // but its own code runs on after the call.
    QVERIFY(sorting);
    sorting(&event);
}

// Offscreen no screen reader is active, and Qt sends no accessible event
// at all. This sends the events a field's focus change brings at the
// moments Qt sends them (as Orca's log shows them): the field left drops
// its selection in its focus-out, the field entered places its caret and
// selects its text in its focus-in, and the focus event follows both.
class FocusEvents : public QObject
{
public:
    // A filter on the application object sees events before the object they are meant for. No
    // field has to be registered, and fields that appear later are covered as well.
    FocusEvents() { qApp->installEventFilter(this); }
    ~FocusEvents() override { qApp->removeEventFilter(this); }

    // After a key has moved the focus: Qt's focus event.
    void focusMoved()
    {
        // Call this after the key click has returned. The focus-out and focus-in events run inside
        // the click and have by then told their caret and selection events, so the focus event
        // comes last, as the order above requires. With no focus widget nothing is told.
        if (QWidget *focus = QApplication::focusWidget())
            tell(QAccessibleEvent(focus, QAccessible::Focus));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *field = qobject_cast<QLineEdit *>(watched);
        if (!field && !qobject_cast<QTextEdit *>(watched))
            return false;
        if (event->type() == QEvent::FocusOut) {
            // A selection from 0 to 0 is an empty one, which stands for the dropped selection. It
            // names the field being left, while the focus is already on its way to another widget.
            tell(QAccessibleTextSelectionEvent(watched, 0, 0));
        } else if (event->type() == QEvent::FocusIn) {
            tell(QAccessibleTextCursorEvent(watched, 0));
            // The selection spans the whole text: a field holding "40" tells 0 to 2, an empty
            // field 0 to 0.
            if (field)
                tell(QAccessibleTextSelectionEvent(watched, 0, int(field->text().size())));
        }
        // Returning false passes the event on to the widget. Returning true would swallow it, and
        // the field would not handle its own change of focus.
        return false;
    }
};

// Offscreen, a chooser's list leaves no active window behind once it
// closes, as if a box were still over the window.
void activate(QWidget *window)
{
    // Activation can arrive later through the event loop, so the last step polls for it. Tests
    // call this after a pick from a chooser when what follows depends on an active window.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QTRY_VERIFY(window->isActiveWindow());
}

// These two kinds must follow the focus event of their field; the tab order test skips other kinds
// when it checks the order.
bool isCaretOrSelection(QAccessible::Event type)
{
    return type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged;
}

// The starts of a text edit's lines as it shows them.
QList<int> shownLineStarts(QTextEdit *edit)
{
    QList<int> starts;
    // A line's textStart counts from its own paragraph, so the paragraph's position is added to
    // get an offset in the whole text. In "ab\ncd" the second paragraph starts at 3 and its first
    // line at 0, which gives 3. The paragraphs must have been laid out already, since one without
    // a layout has no lines to report.
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            starts << block.position() + block.layout()->lineAt(i).textStart();
    }
    return starts;
}

} // namespace

// What a screen reader is told about every control a user can reach.
class TestAccessibility : public testsupport::WindowTest
{
    Q_OBJECT

private:
    void setUp() override
    {
        // The program has to run before its windows can be used, so the start comes before the
        // pick. List indexes count from 0: index 8 shows nine rows, and tests that need fewer pick
        // again.
        m_app->start();
        testsupport::pickFromList(m_app->navigator.form2().Com1, 8); // every row shown
    }

private slots:
    void every_control_has_an_arabic_name_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("which");
        // One data row for each window, tagged with its design name, so a failure names the window
        // it happened in.
        for (ui::Window window : testsupport::kWindows)
            QTest::newRow(testsupport::designName(window)) << window;
        // clang-format on
    }

    void every_control_has_an_arabic_name()
    {
        QFETCH(ui::Window, which);
        QWidget *window = form(which);
        int checked = 0;
        QStringList fieldNames;
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            // Limits the check to line edits, text edits and buttons. Choosers are left to
            // choosers_are_labelled_by_their_captions, which looks at their labels.
            const bool control = qobject_cast<QLineEdit *>(widget)
                || qobject_cast<QTextEdit *>(widget) || qobject_cast<QAbstractButton *>(widget);
            // Widgets that Qt makes for its own use have no object name or one beginning with qt_,
            // such as the extension button of a menu bar. The program gives them no name, so they
            // are passed over.
            if (!control || widget->objectName().isEmpty()
                || widget->objectName().startsWith("qt_"))
                continue;
            if (qobject_cast<QLineEdit *>(widget) && qobject_cast<QComboBox *>(widget->parent()))
                continue; // the chooser's own text, read through the chooser
            const QString name = accessibleName(widget);
            QVERIFY2(hasArabic(name), qPrintable(widget->objectName() + ": \"" + name + "\""));
            // Line edits must also differ from each other within a window. Two fields both read as
            // the title of their frame would pass the Arabic check, yet a listener could not tell
            // them apart.
            if (qobject_cast<QLineEdit *>(widget)) {
                // Each field is told apart, not read as its frame's title.
                QVERIFY2(!fieldNames.contains(name),
                         qPrintable(widget->objectName() + ": " + name));
                fieldNames << name;
            }
            ++checked;
        }
        // Without this the test would pass on a window where the filters above skipped everything.
        QVERIFY(checked > 0);
    }

    void choosers_are_labelled_by_their_captions()
    {
        for (QWidget *window : {form(ui::Window::Semester), form(ui::Window::Reference)}) {
            for (QComboBox *chooser : window->findChildren<QComboBox *>()) {
                const auto labels = window->findChildren<QLabel *>();
                // The label must have the chooser as its buddy, not merely stand beside it,
                // because Qt takes a widget's accessible name from its buddy label when no name is
                // set on it.
                const bool labelled = std::any_of(labels.begin(), labels.end(), [&](QLabel *label) {
                    return label->buddy() == chooser && hasArabic(label->text());
                });
                QVERIFY2(labelled, qPrintable(chooser->objectName()));
            }
        }
    }

    void result_fields_are_read_as_read_only()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        // A sample of results from four windows. Those looked up by object name come back as null
        // when the name is changed, which the first check in the loop reports.
        const QList<QWidget *> results = {
            form2.row(1).symbol,
            form2.row(9).remark,
            form2.Frame1->MH,
            form2.Frame1->tpp,
            form2.Frame1->TTT2,
            form2.tsy,
            form(ui::Window::Cumulative)->findChild<QWidget *>("Text3"),
            form(ui::Window::PreviousPoints)->findChild<QWidget *>("NT3"),
            form(ui::Window::Reference)->findChild<QWidget *>("TOO1")};
        for (QWidget *field : results) {
            QVERIFY(field);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
            QVERIFY2(iface && iface->state().readOnly, qPrintable(field->objectName()));
        }
        // The counter-check: a field meant for typing must not be read only, so an interface that
        // calls everything read only fails here.
        QVERIFY(!QAccessible::queryAccessibleInterface(form2.row(1).mark)->state().readOnly);
    }

    // Qt 6.4's own search for the end of a word loops for ever when the
    // word is asked for at the end of the text (ctest's timeout catches it).
    void every_field_answers_a_word_query_at_its_end_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("which");
        for (ui::Window window : testsupport::kWindows) {
            // The next test demands at least one text field in its window, so a row for the main
            // menu would fail.
            if (window != ui::Window::MainMenu) // the main menu has no text field
                QTest::newRow(testsupport::designName(window)) << window;
        }
        // clang-format on
    }

    void every_field_answers_a_word_query_at_its_end()
    {
        QFETCH(ui::Window, which);
        const QList<QLineEdit *> fields = lineEdits(form(which));
        QVERIFY(!fields.isEmpty());
        for (QLineEdit *field : fields) {
            // The text mixes an Arabic word, a space and a digit, so a word search has a real
            // boundary to find before it reaches the end.
            field->setText(QStringLiteral("فيزياء 2"));
            QAccessibleTextInterface *text = accessible(field)->textInterface();
            QVERIFY2(text, qPrintable(field->objectName()));
            // Asked from the interface, not taken from the literal, because setText cuts a text
            // that is longer than a field's maximum length.
            const int end = text->characterCount();
            for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                  QAccessible::SentenceBoundary}) {
                // Starts at -1, which is no valid answer here, so a query that leaves the two
                // offsets untouched fails the comparisons below.
                int start = -1;
                int stop = -1;
                // The end offset lies one past the last character. No character, word or sentence
                // begins there, so the answer is an empty text with both offsets at the end.
                QCOMPARE(text->textAtOffset(end, boundary, &start, &stop), QString());
                QCOMPARE(start, end);
                QCOMPARE(stop, end);
            }
        }
    }

    // Every query at every offset of a few texts comes back, inside the text.
    void text_queries_answer_at_every_offset_data()
    {
        // clang-format off
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("arabic word") << QStringLiteral("فيزياء");
        QTest::newRow("two arabic words") << QStringLiteral("لغة عربية");
        QTest::newRow("number") << QStringLiteral("2.41");
        QTest::newRow("trailing space") << QStringLiteral("كيمياء ");
        QTest::newRow("spaces only") << QStringLiteral("   ");
        QTest::newRow("latin and arabic") << QStringLiteral("A+ ممتاز");
        // clang-format on
    }

    void text_queries_answer_at_every_offset()
    {
        QFETCH(QString, value);
        QLineEdit *field = m_app->navigator.form2().row(1).course;
        // Lifts the field's own length limit. Otherwise a longer value could be cut, and length,
        // which comes from the value, would no longer match the field.
        field->setMaxLength(32767);
        field->setText(value);
        QAccessibleTextInterface *text = accessible(field)->textInterface();
        const int length = int(value.size());
        // The range deliberately runs past both ends. For "2.41" the length is 4 and the offsets
        // go from -2 to 5: eight offsets with five boundaries each make 40 rounds of three
        // queries. The empty text still gets four offsets, from -2 to 1.
        for (int offset = -2; offset <= length + 1; ++offset) {
            for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                  QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                  QAccessible::NoBoundary}) {
                int start = 0;
                int end = 0;
                const QString at = text->textAtOffset(offset, boundary, &start, &end);
                QVERIFY(start <= end && end <= length);
                // The returned text and the returned range must agree, so the expected text is cut
                // out of the value with the very offsets the query reported.
                QCOMPARE(at, value.mid(start, end - start));
                // For the text before and after, only the end of the range is checked. The point
                // is that each query returns and does not reach beyond the text.
                text->textBeforeOffset(offset, boundary, &start, &end);
                QVERIFY(end <= length);
                text->textAfterOffset(offset, boundary, &start, &end);
                QVERIFY(end <= length);
            }
        }
    }

    // Orca reads a value only as far as the attribute range at its start.
    void attributes_cover_the_whole_text()
    {
        QLineEdit *field = m_app->navigator.form2().tsy;
        field->setText(QStringLiteral("2.41"));
        QAccessibleTextInterface *text = accessible(field)->textInterface();
        // The start, the middle and the end of a text of four characters must all report the one
        // range 0 to 4. Offset 4 lies behind the last character and is included as well.
        for (int offset : {0, 2, 4}) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, 4);
        }
    }

    void read_only_fields_are_not_editable()
    {
        for (ui::Window window : testsupport::kWindows) {
            for (QLineEdit *field : lineEdits(form(window))) {
                QAccessibleInterface *iface = accessible(field);
                const QString name = field->objectName();
                // Three signs have to agree with the widget: the read-only state, the editable
                // state as its opposite, and an interface for editing that exists for writable
                // fields alone.
                QCOMPARE(iface->state().readOnly, field->isReadOnly());
                QVERIFY2(iface->state().editable == !field->isReadOnly(), qPrintable(name));
                QVERIFY2((iface->editableTextInterface() != nullptr) == !field->isReadOnly(),
                         qPrintable(name));
            }
        }
        // Nor can a screen reader write into one.
        ui::Form2 &form2 = m_app->navigator.form2();
        form2.Frame1->MH->setText(QStringLiteral("9"));
        // Writes through the accessibility interface, which does not go through the keyboard and
        // so needs its own check. The old value "9" must survive.
        accessible(form2.Frame1->MH)->setText(QAccessible::Value, QStringLiteral("99"));
        QCOMPARE(form2.Frame1->MH->text(), QStringLiteral("9"));
        // The same call on a writable field must work, which shows that the refusal above comes
        // from the field being read only and not from a call that does nothing.
        accessible(form2.row(1).hours)->setText(QAccessible::Value, QStringLiteral("3"));
        QCOMPARE(form2.row(1).hours->text(), QStringLiteral("3"));
    }

    void semester_results_are_announced()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        // Index 1 shows two rows, fewer than setUp left, so the rows filled below are the whole
        // table.
        testsupport::pickFromList(form2.Com1, 1); // two courses
        const std::array<QStringList, 2> rows = {QStringList {"فيزياء", "3", "95"},
                                                 QStringList {"كيمياء", "4", "86"}};
        for (int n = 1; n <= 2; ++n) {
            form2.row(n).course->setText(rows[n - 1][0]);
            form2.row(n).hours->setText(rows[n - 1][1]);
            form2.row(n).mark->setText(rows[n - 1][2]);
        }
        testsupport::click(form2.Command1);
        // The hours are 3 + 4 = 7. With a weight of 5 for the mark 95 and 4.50 for 86, the points
        // are 3 x 5 + 4 x 4.50 = 15 + 18 = 33.
        QCOMPARE(announced(&form2), QStringLiteral("المجموع 7 ساعات و 33 نقطة"));
        testsupport::click(form2.CO4);
        // 33 points over 7 hours are 4.714..., read out with two decimals. The evaluation has to
        // be clicked first, since it supplies the totals.
        QCOMPARE(announced(&form2), QStringLiteral("المعدل الفصلي 4.71"));
        // A result cell is read with its row's course.
        QCOMPARE(accessible(form2.row(2).symbol)->text(QAccessible::Description),
                 QStringLiteral("كيمياء"));
        QCOMPARE(accessible(form2.row(1).points)->text(QAccessible::Description),
                 QStringLiteral("فيزياء"));
    }

    // A failure is told by its message alone.
    void a_failed_evaluation_announces_no_totals()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        // Unlike a_refused_row_is_named, this test does not call activate() after the pick. The
        // sentence that names a refused row waits for an active window, so the announcement is
        // expected to be empty here.
        testsupport::pickFromList(form2.Com1, 0);
        form2.row(1).hours->setText(QStringLiteral("3"));
        form2.row(1).mark->setText(QStringLiteral("101"));
        testsupport::click(form2.Command1);
        QCOMPARE(m_app->messages.shown.size(), 1);
        QCOMPARE(announced(&form2), QString());
        // Asking for the average after the refused evaluation must not announce one either, as
        // there are no totals to divide.
        testsupport::click(form2.CO4);
        QCOMPARE(announced(&form2), QString());
    }

    void other_windows_announce_their_results()
    {
        auto *form3 = &m_app->navigator.form3();
        form3->TPP2->setText(QStringLiteral("3"));
        form3->MH2->setText(QStringLiteral("15"));
        form3->TPP1->setText(QStringLiteral("20"));
        form3->MH1->setText(QStringLiteral("60"));
        testsupport::click(form3->Command1);
        // The fields add up in pairs: 15 + 60 = 75 points over 3 + 20 = 23 hours give 3.2608...,
        // read as 3.26.
        QCOMPARE(announced(form3), QStringLiteral("المعدل التراكمي 3.26"));

        auto *form4 = &m_app->navigator.form4();
        form4->NT1->setText(QStringLiteral("3.5"));
        form4->NT2->setText(QStringLiteral("40"));
        testsupport::click(form4->Command1);
        // 3.5 x 40 = 140, announced without decimals.
        QCOMPARE(announced(form4), QStringLiteral("مجموع النقاط السابقة 140"));

        auto *form5 = &m_app->navigator.form5();
        // Looks the symbol up by its text, so the test does not depend on its place in the list.
        testsupport::pickFromList(form5->CM2, form5->CM2->findText(QStringLiteral("B+")));
        QCOMPARE(announced(form5), QStringLiteral("وزن التقدير 4.50، معنى الرمز جيد جداً مرتفع"));
    }

    // The announcer draws nothing, takes no focus and no click.
    void the_announcer_stays_out_of_the_way()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        testsupport::showSemesterTotals(form2, QStringLiteral("3"), QStringLiteral("15"));
        // Lets the announcer speak first, so the properties below are checked on one that has been
        // in use.
        testsupport::click(form2.CO4);
        auto *announcer = form2.findChild<ui::Announcer *>();
        QVERIFY(announcer);
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
        // With this attribute mouse events pass through to whatever lies beneath, so the widget
        // cannot block a button it covers.
        QVERIFY(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!announcer->autoFillBackground());
        // The widget's focus policy and the state a screen reader sees are separate answers, and
        // both have to say that it takes no focus.
        QVERIFY(!accessible(announcer)->state().focusable);
    }

    void the_cumulative_window_says_its_totals_and_notes_when_it_opens()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        testsupport::showSemesterTotals(form2, QStringLiteral("9"), QStringLiteral("29"));
        testsupport::click(form2.Command2);
        auto *form3 = &m_app->navigator.form3();
        QVERIFY(QTest::qWaitForWindowActive(form3));
        // The words come some time after the window has become active, so the test polls until
        // there are some before it examines them.
        QTRY_VERIFY(!announced(form3).isEmpty());
        const QString said = announced(form3);
        // The three checks fix the order: the semester's totals first, the text of Label2 last,
        // and the text of Label4 somewhere in the same announcement.
        QVERIFY2(said.startsWith(QStringLiteral("الفصل الحالي 9 ساعات و 29 نقطة.")),
                 qPrintable(said));
        QVERIFY(said.contains(form3->Label4->text()));
        QVERIFY(said.endsWith(form3->Label2->text()));
    }

    void the_course_count_is_part_of_its_name()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        testsupport::pickFromList(form2.Com1, 3);
        // The list counts from 0, so picking index 3 means four courses. The accessible name must
        // then carry the caption together with the number, not the number alone.
        QCOMPARE(form2.LN->text(), QStringLiteral("4"));
        QCOMPARE(accessible(form2.LN)->text(QAccessible::Name), QStringLiteral("عدد المواد 4"));
    }

    void the_logo_and_the_link_are_pressed_as_a_click()
    {
        auto *form1 = &m_app->navigator.form1();
        QAccessibleInterface *logo = accessible(form1->Picture1);
        QCOMPARE(logo->role(), QAccessible::Button);
        QVERIFY(hasArabic(logo->text(QAccessible::Name)));
        QVERIFY(logo->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        // Presses through the action interface, as a screen reader does, with no mouse event
        // involved. The effect is polled for because it may follow only after the event loop has
        // run.
        logo->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(m_app->messages.shown.size(), 1);
        QCOMPARE(m_app->messages.shown.at(0).title, QStringLiteral("لم يتم الوصول للأهداء"));

        auto *form3 = &m_app->navigator.form3();
        QAccessibleInterface *link = accessible(form3->Label3);
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), QStringLiteral("موقع الجامعة على الانترنت"));
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The recorder must hold exactly one opened address, which shows that a single press acted
        // and acted once.
        QTRY_COMPARE(m_app->urls.opened.size(), 1);
    }

    void the_description_has_a_keyboard_caret()
    {
        auto *form5 = &m_app->navigator.form5();
        // A read-only text normally shows no caret; this flag gives it one that the arrow keys can
        // move. Both checks matter together: reachable by keyboard, yet not editable.
        QVERIFY(form5->TOO1->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QVERIFY(form5->TOO1->isReadOnly());
    }

    // Space opens a chooser's list; Escape closes it with nothing picked.
    void space_opens_a_chooser_and_escape_closes_it()
    {
        auto *form5 = &m_app->navigator.form5();
        m_app->navigator.showForm(*form5);
        QVERIFY(QTest::qWaitForWindowActive(form5));
        form5->CM2->setFocus();
        QTest::keyClick(form5->CM2, Qt::Key_Space);
        QTRY_VERIFY(form5->CM2->view()->isVisible());
        QCOMPARE(form5->CM2->currentText(), QStringLiteral("اختر رمز"));
        // Down moves the highlight within the open list without choosing. Escape must then drop
        // that highlight, so the prompt stays as the current text, the result stays empty and
        // nothing is announced.
        QTest::keyClick(form5->CM2->view(), Qt::Key_Down);
        QTest::keyClick(form5->CM2->view(), Qt::Key_Escape);
        QTRY_VERIFY(!form5->CM2->view()->isVisible());
        QCOMPARE(form5->CM2->currentText(), QStringLiteral("اختر رمز"));
        QCOMPARE(form5->LL1->text(), QString());
        QCOMPARE(announced(form5), QString());
    }

    void f10_opens_the_window_menu()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        QVERIFY(QTest::qWaitForWindowActive(&form2));
        // As from the keyboard, through the window's shortcuts.
        // The chooser's list, picked from in setUp, leaves its own window active.
        form2.activateWindow();
        // Activation takes effect through the event loop, and the key is sent to the window
        // handle, so it has to wait until this window has the keyboard focus.
        QTRY_COMPARE(QGuiApplication::focusWindow(), form2.windowHandle());
        QTest::keyClick(form2.windowHandle(), Qt::Key_F10);
        QTRY_VERIFY(form2.mimen->isVisible());
        QCOMPARE(form2.menuBar()->activeAction(), form2.mimen->menuAction());
        // Closes the menu again, so that no open popup is left to take the keys when the test
        // ends.
        QTest::keyClick(form2.mimen, Qt::Key_Escape);
    }

    // Tab and Shift+Tab through every text field of each window, every
    // field filled (Tab selects its text) or left empty: the screen reader
    // hears a field's caret or selection only after it was told the field
    // has the focus, and never again for the field it left; a caret moved
    // inside the focused field is heard.
    void a_fields_caret_is_told_only_after_its_focus_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("which");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<bool>("withPlan");
        for (ui::Window window : testsupport::kWindows) {
            if (window == ui::Window::MainMenu) // no text field
                continue;
            for (bool filled : {false, true})
                QTest::newRow(testsupport::designName(window) + (filled ? " filled" : " empty"))
                    << window << filled << false;
        }
        // The plan's fields belong to the cumulative window and need its toggle clicked, so they
        // get rows of their own. withPlan may be true for this window alone, because the test
        // casts it to ui::Form3.
        QTest::newRow("plan empty") << ui::Window::Cumulative << false << true;
        QTest::newRow("plan filled") << ui::Window::Cumulative << true << true;
        // clang-format on
    }

    void a_fields_caret_is_told_only_after_its_focus()
    {
        QFETCH(ui::Window, which);
        QFETCH(bool, filled);
        QFETCH(bool, withPlan);
        QWidget *window = form(which);
        m_app->navigator.showForm(*window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // An earlier pick from a chooser can leave the window inactive, and without an active
        // window there is no focus widget to start tabbing from.
        activate(window);
        if (withPlan) {
            auto *form3 = static_cast<ui::Form3 *>(window);
            testsupport::click(form3->plan->planToggle);
        }
        for (QLineEdit *field : lineEdits(window)) {
            // Result fields and the choosers' own fields keep their text; only the fields a user
            // types into are filled or emptied.
            if (!field->isReadOnly() && !qobject_cast<QComboBox *>(field->parent()))
                field->setText(filled ? QStringLiteral("40") : QString());
        }
        // Created after the window is prepared, so the recording covers the tabbing and not the
        // showing and filling above.
        Listening listening;
        FocusEvents qt;
        int textsReached = 0;
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            // Forty steps forward, then forty back from wherever the first round ended, so fields
            // are also left and entered in reverse order.
            for (int i = 0; i < 40; ++i) {
                QWidget *focus = QApplication::focusWidget();
                QVERIFY(focus);
                // Adds 1 when the focus is on a text field. The total guards against a run in
                // which Tab never came to one and the check below had nothing to judge.
                textsReached += qobject_cast<QLineEdit *>(focus)
                    || qobject_cast<QTextEdit *>(focus);
                QTest::keyClick(focus, key);
                qt.focusMoved();
            }
        }
        QVERIFY(textsReached > 0);
        // Null until the first focus event is heard. A caret or selection event for a field before
        // that point is therefore already a failure.
        QObject *told = nullptr;
        for (const HeardEvent &event : std::as_const(heard)) {
            if (event.type == QAccessible::Focus) {
                told = event.object;
            } else if (isCaretOrSelection(event.type)) {
                // Leaving field A for field B tells A's dropped selection, B's caret, B's
                // selection and then B's focus. A's event may not be heard after B's focus, and
                // B's events may not be heard before it.
                QVERIFY2(
                    event.object == told,
                    qPrintable(
                        QStringLiteral("%1 heard while the focus was told on %2")
                            .arg(event.object ? event.object->objectName() : QStringLiteral("?"),
                                 told ? told->objectName() : QStringLiteral("nothing"))));
            }
        }
        QWidget *focus = QApplication::focusWidget();
        // Emptied so that the count below covers the one caret event told next. It shows that the
        // sorting does not simply hold back caret events altogether.
        heard.clear();
        tell(QAccessibleTextCursorEvent(focus, 1));
        QCOMPARE(heard.size(), 1);
    }

    // The multi-line texts read by lines as shown: each line query answers
    // the shown line that holds the offset, the one after it and the one
    // before it, at two widths that wrap the same text differently; Down
    // and Up move the caret from shown line to shown line.
    void multi_line_texts_are_read_by_their_shown_lines_data()
    {
        // clang-format off
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("width");
        const QString dn = QStringLiteral(
            "تعطى فقط لطالب الانتظام الذي يتغيب  25% من المحاضرات المقررة للمادة.");
        // Two line breaks make three paragraphs. Each break counts as one character in the
        // document as in the string, so offsets in one can be used in the other.
        const QString plan = QStringLiteral(
            "الخطة من مجموع الساعات 45 ومجموع النقاط 150.\n"
            "الهدف لا يمكن الوصول اليه.\nأي B+ (85 فأكثر) في كل مادة");
        for (int width : {140, 200}) {
            QTest::newRow(qPrintable(QStringLiteral("one paragraph, %1 px").arg(width))) << dn << width;
            QTest::newRow(qPrintable(QStringLiteral("three paragraphs, %1 px").arg(width))) << plan << width;
        }
        // clang-format on
    }

    void multi_line_texts_are_read_by_their_shown_lines()
    {
        QFETCH(QString, value);
        QFETCH(int, width);
        // As the program's descriptions are set: read only, centred, right
        // to left, with a keyboard caret.
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        auto *edit = new QTextEdit(&window);
        edit->setReadOnly(true);
        edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        edit->setFrameShape(QFrame::NoFrame);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        option.setTextDirection(Qt::RightToLeft);
        edit->document()->setDefaultTextOption(option);
        edit->setPlainText(value);
        edit->setGeometry(0, 0, width, 400);
        window.resize(width, 400);
        window.show();
        // The lines have to be wrapped to the final width before they are read, so the test waits
        // until the window is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QList<int> starts = shownLineStarts(edit);
        // With fewer than two lines the text was not wrapped, and the queries for the line before
        // and after would have nothing to find.
        QVERIFY2(starts.size() >= 2, qPrintable(QString::number(starts.size())));
        QAccessibleTextInterface *text = accessible(edit)->textInterface();
        QVERIFY(text);
        const int length = int(value.size());
        QCOMPARE(text->characterCount(), length);
        // Gives the start of a line, or the length of the text for a line past the last. The end
        // of a line can thus be written as the start of the next, even for the last line, and line
        // + 2 needs no check of its own.
        const auto lineStart = [&](int line) {
            return line < starts.size() ? starts.at(line) : length;
        };
        for (int offset = 0; offset <= length; ++offset) {
            const int line = int(std::upper_bound(starts.begin(), starts.end(), offset)
                                 - starts.begin())
                - 1;
            int start = -1;
            int end = -1;
            // A line runs up to the start of the next one, so the space or line break at which it
            // ends is part of its text.
            QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end),
                     value.mid(lineStart(line), lineStart(line + 1) - lineStart(line)));
            QCOMPARE(start, lineStart(line));
            QCOMPARE(end, lineStart(line + 1));
            const QString after = text->textAfterOffset(offset, QAccessible::LineBoundary, &start,
                                                        &end);
            // Behind the last line there is nothing to read, so the answer must be empty; the
            // offsets are not checked in that case.
            if (line + 1 < starts.size()) {
                QCOMPARE(start, lineStart(line + 1));
                QCOMPARE(after, value.mid(start, lineStart(line + 2) - start));
            } else {
                QCOMPARE(after, QString());
            }
            const QString before = text->textBeforeOffset(offset, QAccessible::LineBoundary, &start,
                                                          &end);
            // The first line has none before it and must answer with an empty text, just as the
            // last line does for the text after it.
            if (line > 0) {
                QCOMPARE(start, lineStart(line - 1));
                QCOMPARE(end, lineStart(line));
                QCOMPARE(before, value.mid(start, end - start));
            } else {
                QCOMPARE(before, QString());
            }
        }

        edit->setFocus();
        edit->moveCursor(QTextCursor::Start);
        // The caret must land on the first character of each line. In centred text the lines begin
        // at different places across the width, so keeping the same horizontal position would not
        // be enough.
        for (int line = 1; line < starts.size(); ++line) {
            QTest::keyClick(edit, Qt::Key_Down);
            QCOMPARE(text->cursorPosition(), starts.at(line));
        }
        // Down on the last line must leave the caret where it is, and not move it to the end of
        // the text.
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(text->cursorPosition(), starts.last());
        for (int line = int(starts.size()) - 2; line >= 0; --line) {
            QTest::keyClick(edit, Qt::Key_Up);
            QCOMPARE(text->cursorPosition(), starts.at(line));
        }
    }

    // The reference's descriptions at the window's own width.
    void the_descriptions_are_read_line_after_line()
    {
        auto *form5 = static_cast<ui::Form5 *>(form(ui::Window::Reference));
        m_app->navigator.showForm(*form5);
        QVERIFY(QTest::qWaitForWindowActive(form5));
        for (const QString &symbol : {QStringLiteral("DN"), QStringLiteral("IC")}) {
            testsupport::pickFromList(form5->CM2, form5->CM2->findText(symbol));
            QTextEdit *edit = form5->TOO1;
            QAccessibleTextInterface *text = accessible(edit)->textInterface();
            const QList<int> starts = shownLineStarts(edit);
            QVERIFY(starts.size() >= 3);
            edit->setFocus();
            // The caret must be at the start after a description is picked. In the second round
            // this also shows that it did not stay where reading the first one left it.
            QCOMPARE(text->cursorPosition(), 0);
            QString read;
            for (int line = 0; line < starts.size(); ++line) {
                int start = -1;
                int end = -1;
                // The offset -2 asks for the line at the caret, so the query follows the Down key
                // without being given a position.
                read += text->textAtOffset(-2, QAccessible::LineBoundary, &start, &end);
                QCOMPARE(start, starts.at(line));
                QTest::keyClick(edit, Qt::Key_Down);
            }
            // The lines joined together must equal the whole text, which rules out a line skipped,
            // read twice or cut short.
            QCOMPARE(read, edit->toPlainText());
        }
    }

    void clears_and_the_plan_are_announced()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        testsupport::click(form2.Command5);
        QCOMPARE(announced(&form2), QStringLiteral("تم تصفير الجدول"));
        auto *form3 = static_cast<ui::Form3 *>(form(ui::Window::Cumulative));
        testsupport::click(form3->Command2);
        QCOMPARE(announced(form3), QStringLiteral("تم تصفير الحقول"));
        auto *form4 = static_cast<ui::Form4 *>(form(ui::Window::PreviousPoints));
        testsupport::click(form4->Command2);
        QCOMPARE(announced(form4), QStringLiteral("تم تصفير الحقول"));

        m_app->navigator.showForm(*form3);
        QVERIFY(QTest::qWaitForWindowActive(form3));
        // Its opening notes first.
        QTRY_VERIFY(announced(form3).contains(form3->Label2->text()));
        testsupport::click(form3->plan->planToggle);
        // And the opened plan's note.
        QCOMPARE(announced(form3),
                 QStringLiteral("الخطة ظاهرة. ")
                     + form3->plan->findChild<QLabel *>(QStringLiteral("planNote"))->text());
        testsupport::click(form3->plan->planToggle);
        QCOMPARE(announced(form3), QStringLiteral("الخطة مخفية"));
    }

    // After the design's message, which names no row, the row and the cell
    // refused are said; the message and the focus stay as designed.
    void a_refused_row_is_named_data()
    {
        // clang-format off
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("said");
        QTest::newRow("mark over 100") << "3" << "101" << "الدرجة في المادة 2 غير صحيحة";
        QTest::newRow("small letters") << "3" << "dn" << "الدرجة في المادة 2 غير صحيحة";
        // The refused cell can be the mark or the hours, and the sentence differs accordingly. The
        // three data rows keep the other cell valid, so it is clear which one is at fault.
        QTest::newRow("hours not a number") << "x" << "87" << "عدد الساعات في المادة 2 غير صحيح";
        // clang-format on
    }

    void a_refused_row_is_named()
    {
        QFETCH(QString, hours);
        QFETCH(QString, mark);
        QFETCH(QString, said);
        ui::Form2 &form2 = m_app->navigator.form2();
        QVERIFY(QTest::qWaitForWindowActive(&form2));
        testsupport::pickFromList(form2.Com1, 2);
        // The pick leaves the window inactive, and the refused row is named only in an active
        // window, so this has to come before the click.
        activate(&form2);
        // The faulty values sit in the middle row between two good ones. The number 2 in the
        // expected sentence thus cannot come from simply naming the first or the last row.
        const QStringList rows[] = {{"3", "95"}, {hours, mark}, {"2", "70"}};
        for (int n = 1; n <= 3; ++n) {
            form2.row(n).hours->setText(rows[n - 1][0]);
            form2.row(n).mark->setText(rows[n - 1][1]);
        }
        testsupport::click(form2.Command1);
        QCOMPARE(m_app->messages.shown.size(), 1);
        // The shown message must not contain the word for a course, so the row's name reaches the
        // listener through the announcement and not through the box.
        QVERIFY(!m_app->messages.shown.at(0).text.contains(QStringLiteral("المادة")));
        QCOMPARE(QApplication::focusWidget(), form2.CO4);
        QCOMPARE(announced(&form2), said);
    }

    // While the message box is up the window is not active: the row is
    // said once the window has the focus back, not over the box.
    void a_refused_row_is_named_after_the_box_closes()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        testsupport::pickFromList(form2.Com1, 0);
        activate(&form2);
        form2.row(1).hours->setText(QStringLiteral("3"));
        form2.row(1).mark->setText(QStringLiteral("-5"));
        QWidget box;
        QString saidUnderTheBox = QStringLiteral("unset");
        // Runs when the program shows its message. A plain widget plays the part of the box and
        // takes the active state away from the window, which the recorder alone would not do.
        m_app->messages.onShow = [&](const testsupport::RecordedMessage &) {
            box.show();
            activate(&box);
        };
        testsupport::click(form2.Command1);
        saidUnderTheBox = announced(&form2);
        // The evaluation has returned while the box is still up, so at this point nothing may have
        // been said.
        QCOMPARE(saidUnderTheBox, QString());
        box.hide();
        // Hiding the box does not by itself make the window active offscreen. Only after this step
        // can the held-back sentence be said, and it is polled for.
        activate(&form2);
        QTRY_COMPARE(announced(&form2), QStringLiteral("الدرجة في المادة 1 غير صحيحة"));
    }

    // A chooser the user only picks from is a list box to a screen reader,
    // read by its shown text, and its own text field is never heard.
    void pick_only_choosers_are_read_as_lists()
    {
        auto *form5 = static_cast<ui::Form5 *>(form(ui::Window::Reference));
        m_app->navigator.showForm(*form5);
        QVERIFY(QTest::qWaitForWindowActive(form5));
        for (QComboBox *chooser : {static_cast<QComboBox *>(m_app->navigator.form2().Com1),
                                   static_cast<QComboBox *>(form5->CM2)}) {
            QAccessibleInterface *iface = accessible(chooser);
            QCOMPARE(iface->role(), QAccessible::ComboBox);
            QVERIFY(!iface->state().editable);
            // The list is the single child. The chooser's inner text field does not show up in the
            // tree, so a screen reader cannot wander into it.
            QCOMPARE(iface->childCount(), 1);
            QCOMPARE(iface->child(0)->object(), chooser->view());
            QVERIFY(iface->textInterface());
            QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()),
                     chooser->currentText());
        }
        testsupport::pickFromList(form5->CM2, form5->CM2->findText(QStringLiteral("DN")));
        // The text interface must follow the new pick, so its first two characters are the symbol.
        QCOMPARE(accessible(form5->CM2)->textInterface()->text(0, 2), QStringLiteral("DN"));
        activate(form5);
        form5->CM2->setFocus();
        Listening listening;
        // Gives the chooser the focus first, as it would be in use. The three events that follow
        // come from its inner field.
        tell(QAccessibleEvent(form5->CM2, QAccessible::Focus));
        QLineEdit *own = form5->CM2->lineEdit();
        tell(QAccessibleTextInsertEvent(own, 0, QStringLiteral("DN")));
        tell(QAccessibleTextCursorEvent(own, 2));
        tell(QAccessibleTextSelectionEvent(own, 0, 2));
        // Of the four events told, one may come through: the focus event on the chooser. The
        // insertion, the caret and the selection of its inner field must be dropped, even though
        // the chooser has the focus.
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard.at(0).object, form5->CM2);
    }

    // Names are read without their captions' colons and trailing spaces.
    void field_names_end_without_a_colon()
    {
        auto *form3 = static_cast<ui::Form3 *>(form(ui::Window::Cumulative));
        // Opens the plan first, so that its fields are checked in the state in which a user
        // reaches them.
        testsupport::click(form3->plan->planToggle);
        for (ui::Window which : testsupport::kWindows) {
            QWidget *window = form(which);
            QList<QWidget *> fields;
            for (QLineEdit *field : lineEdits(window))
                fields << field;
            for (QTextEdit *text : window->findChildren<QTextEdit *>())
                fields << text;
            for (QWidget *field : fields) {
                const QString name = accessibleName(field);
                // Comparing with the trimmed name catches spaces at either end, not only those
                // left behind once a colon is gone.
                QVERIFY2(!name.endsWith(QLatin1Char(':')) && name == name.trimmed(),
                         qPrintable(field->objectName() + ": \"" + name + "\""));
            }
        }
        // The name must still end with its caption's last letter, which shows that the trimming
        // took off no more than it should.
        QCOMPARE(accessibleName(form3->plan->planTarget).back(), QChar(u'ب'));
    }

    void every_action_is_reachable_by_keyboard_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("which");
        QTest::addColumn<QStringList>("targets");
        QTest::newRow("main menu logo") << ui::Window::MainMenu << QStringList {"Picture1", "Command1", "co6"};
        QTest::newRow("cumulative link") << ui::Window::Cumulative << QStringList {"Label3", "Command1", "Command2"};
        QTest::newRow("semester buttons")
            << ui::Window::Semester << QStringList {"Command1", "CO4", "Command3", "Command2", "Command4", "Command5"};
        // clang-format on
    }

    void every_action_is_reachable_by_keyboard()
    {
        QFETCH(ui::Window, which);
        QFETCH(QStringList, targets);
        QWidget *window = form(which);
        m_app->navigator.showForm(*window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QStringList reached;
        // Stops after 200 steps because Tab goes round in a circle and would not end by itself.
        // Names may be recorded several times, which does no harm as the list is only searched. A
        // window with no focus widget ends the loop at once, and its targets are then reported as
        // not reached.
        for (int i = 0; i < 200 && window->focusWidget(); ++i) {
            reached << window->focusWidget()->objectName();
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        }
        for (const QString &target : targets)
            QVERIFY2(reached.contains(target), qPrintable(target));
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the .moc file included after this line
// is needed: it holds the meta-object code through which QTest finds the slots by name.
GPA_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
