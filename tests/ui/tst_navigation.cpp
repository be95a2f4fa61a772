/*
 * Tests how the program's five windows are created, shown, hidden, closed and reopened through
 * their buttons and menu items. Each test reaches the windows through the navigator of the m_app
 * fixture, acts as a user would by clicking buttons or triggering menu actions, then checks which
 * windows exist and which are visible. Existing and being visible are kept apart throughout,
 * because merely asking the navigator for a window can create it hidden. Tests that close a window
 * must deliver its deferred delete before asking whether it still exists. The last test runs the
 * real event loop, so the order of the slots matters.
 */
#include "tests/support/recorders.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTest>

using testsupport::AppFixture;

namespace {

// Finds the action by object name under the given window, so the same item name may occur in
// several windows. A failed QVERIFY2 in a helper returns from the helper only: the test is marked
// failed, but its caller runs on.
void trigger(QWidget *window, const char *item)
{
    auto *action = window->findChild<QAction *>(QLatin1String(item));
    QVERIFY2(action, item);
    action->trigger();
    // Lets the events posted by the jump be handled before the caller looks at the windows.
    QCoreApplication::processEvents();
}

void clickNamed(QWidget *window, const char *button)
{
    auto *widget = window->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(widget, button);
    testsupport::click(widget);
}

// Destroys what was handed to deleteLater. processEvents leaves deferred deletes waiting when no
// event loop is running, so they have to be sent by type.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// QTest runs the private slots in the order they are declared, and runs a slot once for each row
// of its _data partner. The tests count on starting with the semester window on the screen.
class TestNavigation : public testsupport::WindowTest
{
    Q_OBJECT

private slots:
    void starts_with_the_semester_window_alone()
    {
        QVERIFY(m_app->navigator.form2().isVisible());
        // The other windows must not exist at all, which is stricter than being hidden. Asking
        // exists() does not create them, while fetching one to test its visibility would.
        for (ui::Window window : testsupport::kWindows) {
            if (window != ui::Window::Semester)
                QVERIFY2(!m_app->navigator.exists(window), testsupport::designName(window));
        }
    }

    // Whoever looks into the program once its first window is on the
    // screen finds every control of it, the table's hidden cells included,
    // before anything else has run.
    void the_first_window_is_whole_as_soon_as_it_is_shown()
    {
        // A second program beside m_app, shown within this test. Nothing from here to the last
        // check may run the event loop: a wait would let controls built late appear in time, and
        // the test would no longer prove anything.
        AppFixture fresh;
        fresh.navigator.show(ui::Window::Semester);
        QWidget &window = fresh.navigator.window(ui::Window::Semester);
        QVERIFY(window.isVisible());
        QStringList names;
        for (int n = 1; n <= 9; ++n) {
            // Object names are matched with their case, and the first column's differ by row: Ta1
            // for row 1, ta2 to ta8 between, TA9 for row 9.
            names << (n == 1       ? QStringLiteral("Ta1")
                          : n == 9 ? QStringLiteral("TA9")
                                   : QStringLiteral("ta%1").arg(n));
            for (const char *column : {"tb", "tc", "td", "te", "tf", "tg"})
                names << QLatin1String(column) + QString::number(n);
        }
        // Nine rows of seven cells, one from the first column and six from the inner loop, make
        // 63.
        QCOMPARE(names.size(), 63);
        for (const QString &name : names) {
            auto *cell = window.findChild<QLineEdit *>(name);
            QVERIFY2(cell, qPrintable(name));
            // isVisibleTo asks whether the cell itself is hidden inside the window, whatever the
            // state of the window on the screen.
            QVERIFY2(!cell->isVisibleTo(&window) && cell->text().isEmpty(), qPrintable(name));
        }
        // Looked up as QObject because the list mixes widgets with menu actions such as dsfsd,
        // which are not widgets.
        for (const char *name : {"Com1", "LN", "MH", "tpp", "TTT2", "tsy", "Command1", "Command2",
                                 "CO4", "Command3", "Command4", "Command5", "dsfsd", "hngf", "cv"})
            QVERIFY2(window.findChild<QObject *>(QLatin1String(name)), name);
        // Tab from the chooser already follows the design's order.
        auto *hours = window.findChild<QLineEdit *>(QStringLiteral("tb1"));
        // The focus chain also links hidden widgets, so the order can be read while both cells are
        // still hidden.
        QCOMPARE(hours->nextInFocusChain()->objectName(), QStringLiteral("Ta1"));
    }

    void touching_a_field_creates_the_window_hidden()
    {
        // Taking the reference is the whole action under test: the call creates the window but
        // must not show it.
        ui::Form3 &form3 = m_app->navigator.form3();
        QVERIFY(m_app->navigator.exists(ui::Window::Cumulative));
        QVERIFY(!form3.isVisible());
    }

    void windows_carry_their_designs_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("menu");
        QTest::newRow("main menu") << ui::Window::MainMenu << "حسابات المعدل" << "";
        QTest::newRow("semester") << ui::Window::Semester << "حساب المعدل الفصلي" << "mimen";
        QTest::newRow("cumulative") << ui::Window::Cumulative << "حساب المعدل التراكمي" << "minmenu";
        QTest::newRow("previous points") << ui::Window::PreviousPoints << "حساب نقاط الفصول السابقة" << "df";
        QTest::newRow("reference") << ui::Window::Reference << "تعريف الرموز" << "dfgfd";
        // clang-format on
    }

    void windows_carry_their_designs()
    {
        QFETCH(ui::Window, which);
        QFETCH(QString, caption);
        QFETCH(QString, menu);
        QWidget *window = form(which);
        QCOMPARE(window->objectName(), QString::fromLatin1(testsupport::designName(which)));
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->layoutDirection(), Qt::RightToLeft);
        // A fixed-size window: it can be minimized but offers no maximize button.
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
#ifdef Q_OS_WIN
        // No resizing border on Windows either.
        QVERIFY(window->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
#endif
        // The icon is set once the window has shown its first frame (on
        // Windows none is: the program's own, of every size, serves).
        m_app->navigator.showForm(*window);
        // Waiting for exposure also runs the event loop, which the icon needs, as it is set only
        // after the first frame. Checking it straight after showForm would be too early.
        QVERIFY(QTest::qWaitForWindowExposed(window));
#ifdef Q_OS_WIN
        QVERIFY(window->windowIcon().isNull());
#else
        QVERIFY(!window->windowIcon().isNull());
#endif
        if (!menu.isEmpty()) {
            auto *menuAction = window->findChild<QAction *>(menu);
            QVERIFY(menuAction);
            QCOMPARE(menuAction->text(), QStringLiteral("القائمة الرئيسية"));
            auto *back = window->findChild<QPushButton *>(QStringLiteral("Command4"));
            QVERIFY(back);
            QCOMPARE(back->text(), QStringLiteral("القائمة الرئيسية"));
        }
    }

    // Eight rows: the main menu to each of the other four windows, and each of those four back to
    // it.
    void buttons_hide_their_window_then_show_the_target_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<ui::Window>("to");
        QTest::newRow("semester to main menu") << ui::Window::Semester << "Command4" << ui::Window::MainMenu;
        QTest::newRow("main menu to semester") << ui::Window::MainMenu << "co1" << ui::Window::Semester;
        QTest::newRow("main menu to cumulative") << ui::Window::MainMenu << "co2" << ui::Window::Cumulative;
        QTest::newRow("main menu to points") << ui::Window::MainMenu << "co3" << ui::Window::PreviousPoints;
        QTest::newRow("main menu to reference") << ui::Window::MainMenu << "co4" << ui::Window::Reference;
        QTest::newRow("cumulative to main menu") << ui::Window::Cumulative << "Command4" << ui::Window::MainMenu;
        QTest::newRow("points to main menu") << ui::Window::PreviousPoints << "Command4" << ui::Window::MainMenu;
        QTest::newRow("reference to main menu") << ui::Window::Reference << "Command4" << ui::Window::MainMenu;
        // clang-format on
    }

    void buttons_hide_their_window_then_show_the_target()
    {
        QFETCH(ui::Window, from);
        QFETCH(QString, button);
        QFETCH(ui::Window, to);
        // From the main menu the semester window is hidden, as after the
        // user left it; every other window keeps its state.
        QWidget *source = form(from);
        m_app->navigator.showForm(*source);
        if (from == ui::Window::MainMenu)
            form(ui::Window::Semester)->hide();
        // exists() must come first: it stops the lookup from creating a window that the check only
        // meant to observe.
        const auto shown = [this](ui::Window window) {
            return m_app->navigator.exists(window) && form(window)->isVisible();
        };
        // Taken before the click, in the order of kWindows, so that index i below means the same
        // window in both lists. Leaving the cumulative window, for example, must keep the semester
        // window visible if it was.
        QList<bool> visibleBefore;
        for (ui::Window window : testsupport::kWindows)
            visibleBefore << shown(window);
        // The temporary byte array lives until the end of this full expression, so the pointer
        // stays valid for the whole call.
        clickNamed(source, button.toLatin1().constData());
        QVERIFY(!source->isVisible());
        QVERIFY(form(to)->isVisible());
        // The window system reports activation some time after the window is shown, so this has to
        // be waited for rather than read at once.
        QVERIFY(QTest::qWaitForWindowActive(form(to)));
        for (std::size_t i = 0; i < std::size(testsupport::kWindows); ++i) {
            const ui::Window window = testsupport::kWindows[i];
            if (window != from && window != to)
                QCOMPARE(shown(window), visibleBefore[qsizetype(i)]);
        }
        QVERIFY(m_app->messages.shown.isEmpty());
        QCOMPARE(m_app->quitCount, 0);
    }

    // Twelve rows: four windows with three items each, one for each of the other windows except
    // the main menu.
    void menu_items_show_the_target_and_hide_nothing_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("from");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<ui::Window>("to");
        QTest::newRow("semester: cumulative") << ui::Window::Semester << "dsfsd" << "المعدل التراكمي" << ui::Window::Cumulative;
        QTest::newRow("semester: points") << ui::Window::Semester << "hngf" << "حساب عدد النقاط" << ui::Window::PreviousPoints;
        QTest::newRow("semester: reference") << ui::Window::Semester << "cv" << "تعريف الرموز" << ui::Window::Reference;
        QTest::newRow("cumulative: semester, with its trailing space")
            << ui::Window::Cumulative << "m1" << "المعدل الفصلي " << ui::Window::Semester;
        QTest::newRow("cumulative: points") << ui::Window::Cumulative << "m2" << "حساب عدد النقاط" << ui::Window::PreviousPoints;
        QTest::newRow("cumulative: reference") << ui::Window::Cumulative << "m3" << "تعريف الرموز" << ui::Window::Reference;
        QTest::newRow("points: semester") << ui::Window::PreviousPoints << "nm" << "المعدل الفصلي" << ui::Window::Semester;
        QTest::newRow("points: cumulative") << ui::Window::PreviousPoints << "rt" << "المعدل التراكمي" << ui::Window::Cumulative;
        QTest::newRow("points: reference") << ui::Window::PreviousPoints << "sdf" << "تعريف الرموز" << ui::Window::Reference;
        QTest::newRow("reference: semester") << ui::Window::Reference << "rt" << "المعدل الفصلي" << ui::Window::Semester;
        QTest::newRow("reference: cumulative") << ui::Window::Reference << "gh" << "المعدل التراكمي" << ui::Window::Cumulative;
        QTest::newRow("reference: points") << ui::Window::Reference << "er" << "حساب عدد النقاط" << ui::Window::PreviousPoints;
        // clang-format on
    }

    void menu_items_show_the_target_and_hide_nothing()
    {
        QFETCH(ui::Window, from);
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(ui::Window, to);
        // The source window alone on the screen: the jump shows the target
        // beside it and nothing else.
        QWidget *source = form(from);
        m_app->navigator.showForm(*source);
        // The semester window is on the screen from the start, so it is hidden unless it is itself
        // the source. Otherwise the loop below would find it visible and fail.
        if (from != ui::Window::Semester)
            form(ui::Window::Semester)->hide();
        auto *action = source->findChild<QAction *>(item);
        QVERIFY(action);
        // The comparison is exact, so the trailing space in the cumulative window's item counts.
        QCOMPARE(action->text(), text);
        trigger(source, item.toLatin1().constData());
        QVERIFY(source->isVisible());
        QVERIFY(form(to)->isVisible());
        for (ui::Window window : testsupport::kWindows) {
            // The main menu is left out here because it gets the stricter check after the loop: it
            // must not even have been created.
            if (window != ui::Window::MainMenu && window != from && window != to)
                QVERIFY2(!m_app->navigator.exists(window) || !form(window)->isVisible(),
                         testsupport::designName(window));
        }
        QVERIFY(!m_app->navigator.exists(ui::Window::MainMenu));
    }

    void menus_list_the_other_windows_with_a_separator_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("which");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("semester") << ui::Window::Semester << "mimen" << QStringList {"dsfsd", "dfwe", "hngf", "cv"};
        QTest::newRow("cumulative") << ui::Window::Cumulative << "minmenu" << QStringList {"m1", "hh", "m2", "m3"};
        QTest::newRow("previous points") << ui::Window::PreviousPoints << "df" << QStringList {"nm", "yt", "rt", "sdf"};
        QTest::newRow("reference") << ui::Window::Reference << "dfgfd" << QStringList {"rt", "hj", "gh", "er"};
        // clang-format on
    }

    void menus_list_the_other_windows_with_a_separator()
    {
        QFETCH(ui::Window, which);
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        auto *menuAction = form(which)->findChild<QAction *>(menu);
        QVERIFY(menuAction);
        QVERIFY(menuAction->menu());
        const QList<QAction *> actions = menuAction->menu()->actions();
        // Also guards the indexing below: a failed comparison leaves the test before actions[i]
        // can run past the end.
        QCOMPARE(actions.size(), items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), items[i]);
            // Checks both ways: the second entry must be a separator and no other entry may be
            // one.
            QCOMPARE(actions[i]->isSeparator(), i == 1);
        }
    }

    // Three windows take part: the jump leaves the cumulative window open, and the button then
    // hides only the points window it belongs to while the main menu appears.
    void main_menu_button_from_a_menu_jump_leaves_the_first_window()
    {
        ui::Form3 &form3 = m_app->navigator.form3();
        m_app->navigator.showForm(form3);
        trigger(&form3, "m2");
        ui::Form4 &form4 = m_app->navigator.form4();
        testsupport::click(form4.Command4);
        QVERIFY(!form4.isVisible());
        QVERIFY(m_app->navigator.form1().isVisible());
        QVERIFY(form3.isVisible());
    }

    void menu_item_for_a_visible_window_brings_it_to_the_front()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        trigger(&form2, "dsfsd");
        ui::Form3 &form3 = m_app->navigator.form3();
        // Each activation is awaited before the next step. Without the wait for the semester
        // window, the last wait could succeed on the cumulative window's first activation and
        // prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&form3));
        m_app->navigator.showForm(form2);
        QVERIFY(QTest::qWaitForWindowActive(&form2));
        // The cumulative window is already visible behind the semester window, so visibility would
        // tell nothing here; only its becoming active shows that the item worked.
        trigger(&form2, "dsfsd");
        QVERIFY(QTest::qWaitForWindowActive(&form3));
        QVERIFY(form2.isVisible());
    }

    // The form2 reference is used before and after the round trip, which is valid because the
    // button hides the window instead of destroying it.
    void semester_window_comes_back_as_it_was()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        testsupport::pickFromList(form2.Com1, 1);
        form2.row(1).hours->setText(QStringLiteral("3"));
        form2.row(1).mark->setText(QStringLiteral("88"));
        form2.row(2).hours->setText(QStringLiteral("2"));
        form2.row(2).mark->setText(QStringLiteral("W"));
        testsupport::click(form2.Command1);
        testsupport::click(form2.CO4);

        testsupport::click(form2.Command4);
        testsupport::click(m_app->navigator.form1().co1);

        QVERIFY(form2.isVisible());
        QCOMPARE(form2.LN->text(), QStringLiteral("2"));
        QCOMPARE(form2.row(1).symbol->text(), QStringLiteral("B+"));
        // The 5 is the two rows' hours together, 3 + 2, with the row marked W included.
        QCOMPARE(form2.Frame1->MH->text(), QStringLiteral("5"));
        QCOMPARE(form2.tsy->text(), QStringLiteral("2.7"));
        QVERIFY(!form2.row(3).course->isVisibleTo(&form2));
    }

    void exit_button_ends_the_program()
    {
        ui::Form1 &form1 = m_app->navigator.form1();
        m_app->navigator.showForm(form1);
        // With another window open besides the main menu, the button must still ask to quit,
        // exactly once and without a message.
        m_app->navigator.showForm(m_app->navigator.form4());
        testsupport::click(form1.co6);
        QCOMPARE(m_app->quitCount, 1);
        QVERIFY(m_app->messages.shown.isEmpty());
    }

    void closing_a_window_destroys_it_and_the_next_use_creates_it_anew()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        testsupport::showSemesterTotals(form2, QStringLiteral("12"), QString());
        trigger(&form2, "dsfsd");
        // A pointer to the first instance. It dangles once flushDeletes has run, so the steps
        // after that fetch the window from the navigator again.
        ui::Form3 *first = &m_app->navigator.form3();
        QCOMPARE(first->MH2->text(), QStringLiteral(""));
        first->close();
        // close() only schedules the destruction; until this call the navigator could still report
        // the window as existing.
        flushDeletes();
        QVERIFY(!m_app->navigator.exists(ui::Window::Cumulative));

        trigger(&form2, "dsfsd");
        // Created anew: its load handler copied the semester totals again.
        QCOMPARE(m_app->navigator.form3().TPP2->text(), QStringLiteral("12"));
    }

    void closed_semester_window_reads_as_a_fresh_one()
    {
        ui::Form1 &form1 = m_app->navigator.form1();
        m_app->navigator.showForm(form1);
        m_app->navigator.form2().close();
        flushDeletes();
        QVERIFY(!m_app->navigator.exists(ui::Window::Semester));
        // Opening the cumulative window reads the semester totals. With the semester window
        // destroyed, that reading creates a new one, so the copied total is empty and the window
        // exists again afterwards.
        testsupport::click(form1.co2);
        QVERIFY(m_app->navigator.form3().TPP2->text().isEmpty());
        QVERIFY(m_app->navigator.exists(ui::Window::Semester));
    }

    // Last in the class: it runs the application's event loop to its end.
    void closing_the_last_visible_window_ends_the_program()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        // A window that exists but is hidden must not keep the program running once the visible
        // ones are closed.
        m_app->navigator.form4(); // exists, hidden
        trigger(&form2, "cv");
        bool stillRunningAfterFirstClose = false;
        QTimer::singleShot(0, [this] { m_app->navigator.form5().close(); });
        // Fires well after the first close, while the semester window is still open. If the first
        // close had ended the loop, this timer would never run and the flag would stay false.
        QTimer::singleShot(50, [&] {
            stillRunningAfterFirstClose = true;
            form2.close();
        });
        // Ends a loop that fails to stop by itself. The exit code 99 then makes the comparison
        // with 0 fail instead of leaving the test hanging.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(stillRunningAfterFirstClose);
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it, as the next line does.
GPA_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
