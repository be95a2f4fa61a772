#include "tests/support/recorders.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/accessibility.h"
#include "ui/form5.h"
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
#include <QTextEdit>

using testsupport::AppFixture;

namespace {

bool hasArabic(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar ch) { return ch.unicode() >= 0x0600 && ch.unicode() <= 0x06FF; });
}

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// What the window last said through its notification object, as a screen
// reader reads it from the accessibility tree.
QString announced(QWidget *window)
{
    QAccessibleInterface *iface = accessible(window);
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
    return window->findChildren<QLineEdit *>();
}

} // namespace

// What a screen reader is told about every control a user can reach.
class TestAccessibility : public testsupport::WindowTest
{
    Q_OBJECT

private:
    void setUp() override
    {
        m_app->start();
        testsupport::pickFromList(m_app->navigator.form2().Com1, 8); // every row shown
    }

private slots:
    void every_control_has_an_arabic_name_data()
    {
        QTest::addColumn<ui::Window>("which");
        for (ui::Window window : testsupport::kWindows)
            QTest::newRow(testsupport::designName(window)) << window;
    }

    void every_control_has_an_arabic_name()
    {
        QFETCH(ui::Window, which);
        QWidget *window = form(which);
        int checked = 0;
        QStringList fieldNames;
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QLineEdit *>(widget) || qobject_cast<QTextEdit *>(widget)
                                 || qobject_cast<QAbstractButton *>(widget);
            if (!control || widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
                continue;
            if (qobject_cast<QLineEdit *>(widget) && qobject_cast<QComboBox *>(widget->parent()))
                continue; // the chooser's own text, read through the chooser
            const QString name = accessibleName(widget);
            QVERIFY2(hasArabic(name), qPrintable(widget->objectName() + ": \"" + name + "\""));
            if (qobject_cast<QLineEdit *>(widget)) {
                // Each field is told apart, not read as its frame's title.
                QVERIFY2(!fieldNames.contains(name), qPrintable(widget->objectName() + ": " + name));
                fieldNames << name;
            }
            ++checked;
        }
        QVERIFY(checked > 0);
    }

    void choosers_are_labelled_by_their_captions()
    {
        for (QWidget *window : {form(ui::Window::Semester), form(ui::Window::Reference)}) {
            for (QComboBox *chooser : window->findChildren<QComboBox *>()) {
                const auto labels = window->findChildren<QLabel *>();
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
        const QList<QWidget *> results = {form2.row(1).symbol, form2.row(9).remark,
                                          form2.Frame1->MH, form2.Frame1->tpp,
                                          form2.Frame1->TTT2, form2.tsy,
                                          form(ui::Window::Cumulative)->findChild<QWidget *>("Text3"),
                                          form(ui::Window::PreviousPoints)->findChild<QWidget *>("NT3"),
                                          form(ui::Window::Reference)->findChild<QWidget *>("TOO1")};
        for (QWidget *field : results) {
            QVERIFY(field);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
            QVERIFY2(iface && iface->state().readOnly, qPrintable(field->objectName()));
        }
        QVERIFY(!QAccessible::queryAccessibleInterface(form2.row(1).mark)->state().readOnly);
    }

    // Qt 6.4's own search for the end of a word loops for ever when the
    // word is asked for at the end of the text (ctest's timeout catches it).
    void every_field_answers_a_word_query_at_its_end_data()
    {
        QTest::addColumn<ui::Window>("which");
        for (ui::Window window : testsupport::kWindows) {
            if (window != ui::Window::MainMenu) // the main menu has no text field
                QTest::newRow(testsupport::designName(window)) << window;
        }
    }

    void every_field_answers_a_word_query_at_its_end()
    {
        QFETCH(ui::Window, which);
        const QList<QLineEdit *> fields = lineEdits(form(which));
        QVERIFY(!fields.isEmpty());
        for (QLineEdit *field : fields) {
            field->setText(QStringLiteral("فيزياء 2"));
            QAccessibleTextInterface *text = accessible(field)->textInterface();
            QVERIFY2(text, qPrintable(field->objectName()));
            const int end = text->characterCount();
            for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                  QAccessible::SentenceBoundary}) {
                int start = -1;
                int stop = -1;
                QCOMPARE(text->textAtOffset(end, boundary, &start, &stop), QString());
                QCOMPARE(start, end);
                QCOMPARE(stop, end);
            }
        }
    }

    // Every query at every offset of a few texts comes back, inside the text.
    void text_queries_answer_at_every_offset_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("arabic word") << QStringLiteral("فيزياء");
        QTest::newRow("two arabic words") << QStringLiteral("لغة عربية");
        QTest::newRow("number") << QStringLiteral("2.41");
        QTest::newRow("trailing space") << QStringLiteral("كيمياء ");
        QTest::newRow("spaces only") << QStringLiteral("   ");
        QTest::newRow("latin and arabic") << QStringLiteral("A+ ممتاز");
    }

    void text_queries_answer_at_every_offset()
    {
        QFETCH(QString, value);
        QLineEdit *field = m_app->navigator.form2().row(1).course;
        field->setMaxLength(32767);
        field->setText(value);
        QAccessibleTextInterface *text = accessible(field)->textInterface();
        const int length = int(value.size());
        for (int offset = -2; offset <= length + 1; ++offset) {
            for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                  QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                  QAccessible::NoBoundary}) {
                int start = 0;
                int end = 0;
                const QString at = text->textAtOffset(offset, boundary, &start, &end);
                QVERIFY(start <= end && end <= length);
                QCOMPARE(at, value.mid(start, end - start));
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
                QCOMPARE(iface->state().readOnly, field->isReadOnly());
                QVERIFY2(iface->state().editable == !field->isReadOnly(), qPrintable(name));
                QVERIFY2((iface->editableTextInterface() != nullptr) == !field->isReadOnly(),
                         qPrintable(name));
            }
        }
        // Nor can a screen reader write into one.
        ui::Form2 &form2 = m_app->navigator.form2();
        form2.Frame1->MH->setText(QStringLiteral("9"));
        accessible(form2.Frame1->MH)->setText(QAccessible::Value, QStringLiteral("99"));
        QCOMPARE(form2.Frame1->MH->text(), QStringLiteral("9"));
        accessible(form2.row(1).hours)->setText(QAccessible::Value, QStringLiteral("3"));
        QCOMPARE(form2.row(1).hours->text(), QStringLiteral("3"));
    }

    void semester_results_are_announced()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        testsupport::pickFromList(form2.Com1, 1); // two courses
        const std::array<QStringList, 2> rows = {QStringList {"فيزياء", "3", "95"},
                                                 QStringList {"كيمياء", "4", "86"}};
        for (int n = 1; n <= 2; ++n) {
            form2.row(n).course->setText(rows[n - 1][0]);
            form2.row(n).hours->setText(rows[n - 1][1]);
            form2.row(n).mark->setText(rows[n - 1][2]);
        }
        testsupport::click(form2.Command1);
        QCOMPARE(announced(&form2), QStringLiteral("المجموع 7 ساعات و 33 نقطة"));
        testsupport::click(form2.CO4);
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
        testsupport::pickFromList(form2.Com1, 0);
        form2.row(1).hours->setText(QStringLiteral("3"));
        form2.row(1).mark->setText(QStringLiteral("101"));
        testsupport::click(form2.Command1);
        QCOMPARE(m_app->messages.shown.size(), 1);
        QCOMPARE(announced(&form2), QString());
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
        QCOMPARE(announced(form3), QStringLiteral("المعدل التراكمي 3.26"));

        auto *form4 = &m_app->navigator.form4();
        form4->NT1->setText(QStringLiteral("3.5"));
        form4->NT2->setText(QStringLiteral("40"));
        testsupport::click(form4->Command1);
        QCOMPARE(announced(form4), QStringLiteral("مجموع النقاط السابقة 140"));

        auto *form5 = &m_app->navigator.form5();
        testsupport::pickFromList(form5->CM2, form5->CM2->findText(QStringLiteral("B+")));
        QCOMPARE(announced(form5), QStringLiteral("وزن التقدير 4.50، معنى الرمز جيد جداً مرتفع"));
    }

    // The announcer draws nothing, takes no focus and no click.
    void the_announcer_stays_out_of_the_way()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        testsupport::showSemesterTotals(form2, QStringLiteral("3"), QStringLiteral("15"));
        testsupport::click(form2.CO4);
        auto *announcer = form2.findChild<ui::Announcer *>();
        QVERIFY(announcer);
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
        QVERIFY(announcer->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!announcer->autoFillBackground());
        QVERIFY(!accessible(announcer)->state().focusable);
    }

    void the_cumulative_window_says_its_totals_and_notes_when_it_opens()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        testsupport::showSemesterTotals(form2, QStringLiteral("9"), QStringLiteral("29"));
        testsupport::click(form2.Command2);
        auto *form3 = &m_app->navigator.form3();
        QVERIFY(QTest::qWaitForWindowActive(form3));
        QTRY_VERIFY(!announced(form3).isEmpty());
        const QString said = announced(form3);
        QVERIFY2(said.startsWith(QStringLiteral("الفصل الحالي 9 ساعات و 29 نقطة.")), qPrintable(said));
        QVERIFY(said.contains(form3->Label4->text()));
        QVERIFY(said.endsWith(form3->Label2->text()));
    }

    void the_course_count_is_part_of_its_name()
    {
        ui::Form2 &form2 = m_app->navigator.form2();
        testsupport::pickFromList(form2.Com1, 3);
        QCOMPARE(form2.LN->text(), QStringLiteral("4"));
        QCOMPARE(accessible(form2.LN)->text(QAccessible::Name), QStringLiteral("عدد المواد 4"));
    }

    void the_logo_and_the_link_are_pressed_as_a_click()
    {
        auto *form1 = &m_app->navigator.form1();
        QAccessibleInterface *logo = accessible(form1->Picture1);
        QCOMPARE(logo->role(), QAccessible::Button);
        QVERIFY(hasArabic(logo->text(QAccessible::Name)));
        QVERIFY(logo->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        logo->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(m_app->messages.shown.size(), 1);
        QCOMPARE(m_app->messages.shown.at(0).title, QStringLiteral("لم يتم الوصول للأهداء"));

        auto *form3 = &m_app->navigator.form3();
        QAccessibleInterface *link = accessible(form3->Label3);
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), QStringLiteral("موقع الجامعة على الانترنت"));
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(m_app->urls.opened.size(), 1);
    }

    void the_description_has_a_keyboard_caret()
    {
        auto *form5 = &m_app->navigator.form5();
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
        QTRY_COMPARE(QGuiApplication::focusWindow(), form2.windowHandle());
        QTest::keyClick(form2.windowHandle(), Qt::Key_F10);
        QTRY_VERIFY(form2.mimen->isVisible());
        QCOMPARE(form2.menuBar()->activeAction(), form2.mimen->menuAction());
        QTest::keyClick(form2.mimen, Qt::Key_Escape);
    }

    void every_action_is_reachable_by_keyboard_data()
    {
        QTest::addColumn<ui::Window>("which");
        QTest::addColumn<QStringList>("targets");
        QTest::newRow("main menu logo") << ui::Window::MainMenu << QStringList {"Picture1", "Command1", "co6"};
        QTest::newRow("cumulative link") << ui::Window::Cumulative << QStringList {"Label3", "Command1", "Command2"};
        QTest::newRow("semester buttons")
            << ui::Window::Semester << QStringList {"Command1", "CO4", "Command3", "Command2", "Command4", "Command5"};
    }

    void every_action_is_reachable_by_keyboard()
    {
        QFETCH(ui::Window, which);
        QFETCH(QStringList, targets);
        QWidget *window = form(which);
        m_app->navigator.showForm(*window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QStringList reached;
        for (int i = 0; i < 200 && window->focusWidget(); ++i) {
            reached << window->focusWidget()->objectName();
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        }
        for (const QString &target : targets)
            QVERIFY2(reached.contains(target), qPrintable(target));
    }
};

GPA_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
