/*
 * Compares captions, titles, tool tips and chooser items of five windows with literals written out
 * here. The data slot fills a table whose rows give a window, a widget's object name, a kind of
 * text and the text expected. The test slot then runs once for each row, finds the widget by name
 * inside that window, reads its text in the way the kind and the widget's class require, and
 * compares. A further text needs just a further row; the test slot has to change only for a kind
 * of text or a widget class it cannot read yet.
 */
#include "tests/support/recorders.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

// The fixed texts of the windows' design that no behaviour test reads:
// captions, titles, tool tips and chooser items, each against the design's
// own text, character for character.
class TestDesignTexts : public testsupport::WindowTest
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the one of the same name without _data: this one runs first,
    // and the other is then called once for each row. The string given to newRow names the row in
    // a failure report.
    void each_text_is_the_designs_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("window");
        // The widget's object name. The lookup is case-sensitive, so the spelling must match the
        // window's exactly.
        QTest::addColumn<QString>("control");
        // "text" (a caption), "title" (a frame's), "toolTip", or "item N"
        // (a chooser's Nth item).
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Form1 Picture1 toolTip") << ui::Window::MainMenu << "Picture1" << "toolTip"
            << QStringLiteral("خلف هذا الشعار اهداء");
        QTest::newRow("Form1 co1 text") << ui::Window::MainMenu << "co1" << "text"
            << QStringLiteral("المعدل الفصلي");
        QTest::newRow("Form1 co3 text") << ui::Window::MainMenu << "co3" << "text"
            << QStringLiteral("حساب النقاط");
        QTest::newRow("Form1 co4 text") << ui::Window::MainMenu << "co4" << "text"
            << QStringLiteral("الرموز والتقديرات");
        QTest::newRow("Form1 co5 text") << ui::Window::MainMenu << "co5" << "text"
            << QStringLiteral("حول البرنامج");
        QTest::newRow("Form1 co6 toolTip") << ui::Window::MainMenu << "co6" << "toolTip"
            << QStringLiteral("الخروج من البرنامج");
        // Items are counted from 1 here and from 0 by QComboBox, so this row reads index 1. The
        // first and ninth items are compared in the semester window's own tests.
        QTest::newRow("Com1 item 2") << ui::Window::Semester << "Com1" << "item 2"
            << QStringLiteral("مادتين");
        QTest::newRow("Com1 item 3") << ui::Window::Semester << "Com1" << "item 3"
            << QStringLiteral("ثلاث مواد");
        QTest::newRow("Com1 item 4") << ui::Window::Semester << "Com1" << "item 4"
            << QStringLiteral("اربع مواد");
        QTest::newRow("Com1 item 5") << ui::Window::Semester << "Com1" << "item 5"
            << QStringLiteral("خمسة مواد");
        QTest::newRow("Com1 item 6") << ui::Window::Semester << "Com1" << "item 6"
            << QStringLiteral("ست مواد");
        QTest::newRow("Com1 item 7") << ui::Window::Semester << "Com1" << "item 7"
            << QStringLiteral("سبعة مواد");
        QTest::newRow("Com1 item 8") << ui::Window::Semester << "Com1" << "item 8"
            << QStringLiteral("ثمان مواد");
        QTest::newRow("Form2 Label8 text") << ui::Window::Semester << "Label8" << "text"
            << QStringLiteral("المجموع");
        QTest::newRow("Form2 Label13 text") << ui::Window::Semester << "Label13" << "text"
            << QStringLiteral("حدد عدد المواد");
        QTest::newRow("Form2 Label9 text") << ui::Window::Semester << "Label9" << "text"
            << QStringLiteral("المعدل الفصلي");
        QTest::newRow("Form2 Label10_0 text") << ui::Window::Semester << "Label10_0" << "text"
            << QStringLiteral("=");
        // A QGroupBox row must say "title": the test refuses another property for a frame.
        QTest::newRow("Form2 Frame1 title") << ui::Window::Semester << "Frame1" << "title"
            << QStringLiteral("نموذج مدخلات المعدل الفصلي");
        QTest::newRow("Form2 Label5 text") << ui::Window::Semester << "Label5" << "text"
            << QStringLiteral("وزن التقدير من خمسة");
        QTest::newRow("Form2 Command1 text") << ui::Window::Semester << "Command1" << "text"
            << QStringLiteral("حساب التقادير");
        QTest::newRow("Form2 Command2 text") << ui::Window::Semester << "Command2" << "text"
            << QStringLiteral("المعدل التراكمي");
        QTest::newRow("Form2 Command5 text") << ui::Window::Semester << "Command5" << "text"
            << QStringLiteral("تصفير الجدول");
        QTest::newRow("Form3 Label1_0 text") << ui::Window::Cumulative << "Label1_0" << "text"
            << QStringLiteral("ادخل هنا مجموع الساعات الفصل الحالي");
        QTest::newRow("Form3 Label1_5 text") << ui::Window::Cumulative << "Label1_5" << "text"
            << QStringLiteral(":");
        // Adjacent literals join without a line break, so the label must hold one unbroken string;
        // the space that ends a piece keeps the words on both sides apart.
        QTest::newRow("Form3 Label4 text") << ui::Window::Cumulative << "Label4" << "text"
            << QStringLiteral(
            "تنبيه: يمكنك ان تحصل على عدد النقاط اذا كنت تعلم اجمالي عدد "
            "الساعات التي درستها وتعلم المعدل التراكمي الخاص بك بالصغط "
            "على زر عدد النقاط من القائمة الرئيسية");
        QTest::newRow("Form3 Label2 text") << ui::Window::Cumulative << "Label2" << "text"
            << QStringLiteral(
            "ملاحظة: للحصول على إجمالي الساعات المدروسة السابقة المكتسبة "
            "وغير المكتسبة ومجموع النقاط السابقة عليك الرجوع الى جدولك في "
            "موقع الجامعة على الانترنت ... بالضغط على عنوان موقع الجامعة "
            "وستنقل مباشرة الى صفحة الدخول للجدوال.");
        QTest::newRow("Form4 Command1 text") << ui::Window::PreviousPoints << "Command1" << "text"
            << QStringLiteral("حساب النقاط");
        QTest::newRow("Form5 Label2 text") << ui::Window::Reference << "Label2" << "text"
            << QStringLiteral("حدد الرمز الذي تريد معرفته");
        // clang-format on
    }

    void each_text_is_the_designs()
    {
        QFETCH(ui::Window, window);
        QFETCH(QString, control);
        QFETCH(QString, property);
        QFETCH(QString, expected);
        // Taking the whole list instead of the first match makes a missing name (size 0) and a
        // name used twice (size 2) both fail, so the row can't pass on the wrong widget.
        const QList<QWidget *> found = form(window)->findChildren<QWidget *>(control);
        QCOMPARE(found.size(), 1);
        QWidget *widget = found.first();

        QString shown;
        // Tested before the widget's class, since every QWidget has a tool tip: a button's tool
        // tip row would otherwise read its caption.
        if (property == QLatin1String("toolTip")) {
            shown = widget->toolTip();
        } else if (property.startsWith(QLatin1String("item "))) {
            auto *chooser = qobject_cast<QComboBox *>(widget);
            QVERIFY(chooser);
            // For "item 2", mid(5) gives "2" and the index is 1. A number past the end gives an
            // empty string from itemText, which then fails the comparison.
            shown = chooser->itemText(property.mid(5).toInt() - 1);
        } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
            QCOMPARE(property, QStringLiteral("title"));
            shown = frame->title();
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            shown = label->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            shown = button->text();
        } else {
            // Reached by a widget that is no frame, label or button: the row fails here instead of
            // comparing an empty text.
            QFAIL("no caption to read");
        }
        QCOMPARE(shown, expected);
    }
};

// The .moc file follows because the Q_OBJECT class is defined in this source file and not in a
// header: the generated code needs the class definition above it.
GPA_TEST_MAIN(TestDesignTexts)
#include "tst_design_texts.moc"
