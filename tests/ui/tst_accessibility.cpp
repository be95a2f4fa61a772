#include "tests/support/recorders.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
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
        QTest::addColumn<int>("number");
        for (int n = 1; n <= 5; ++n)
            QTest::newRow(qPrintable(QStringLiteral("Form%1").arg(n))) << n;
    }

    void every_control_has_an_arabic_name()
    {
        QFETCH(int, number);
        QWidget *window = form(number);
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
        for (QWidget *window : {form(2), form(5)}) {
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
        const QList<QWidget *> results = {form2.row(1).symbol, form2.row(9).remark, form2.MH,
                                          form2.tpp, form2.TTT2, form2.tsy,
                                          form(3)->findChild<QWidget *>("Text3"),
                                          form(4)->findChild<QWidget *>("NT3"),
                                          form(5)->findChild<QWidget *>("TOO1")};
        for (QWidget *field : results) {
            QVERIFY(field);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
            QVERIFY2(iface && iface->state().readOnly, qPrintable(field->objectName()));
        }
        QVERIFY(!QAccessible::queryAccessibleInterface(form2.row(1).mark)->state().readOnly);
    }

    void every_action_is_reachable_by_keyboard_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("targets");
        QTest::newRow("main menu logo") << 1 << QStringList {"Picture1", "Command1", "co6"};
        QTest::newRow("cumulative link") << 3 << QStringList {"Label3", "Command1", "Command2"};
        QTest::newRow("semester buttons")
            << 2 << QStringList {"Command1", "CO4", "Command3", "Command2", "Command4", "Command5"};
    }

    void every_action_is_reachable_by_keyboard()
    {
        QFETCH(int, number);
        QFETCH(QStringList, targets);
        QWidget *window = form(number);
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
