#include "tests/support/recorders.h"

#include "core/grading.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"
#include "ui/formwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include <string>
#include <vector>

using testsupport::AppFixture;

namespace {

// What the field can be made to show: its widest digit repeated to its
// maximum length; seven of them in an input without one; in a result
// field without one, every text its handler can write there.
QStringList longestContents(const QLineEdit *field)
{
    const QFontMetrics metrics(field->font());
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    if (field->maxLength() < 32767)
        return {QString(field->maxLength(), widest)};
    if (!field->isReadOnly())
        return {QString(7, widest)};

    // The course table's computed cells: every band at nine hours, every code.
    QStringList symbols, weights, points, remarks;
    auto add = [&](const char *mark) {
        gpa::RowCells row {"9", mark, {}, {}, {}, {}};
        if (gpa::EvaluateRow(row)) {
            symbols << QString::fromStdString(row.symbol);
            weights << QString::fromStdString(row.weight);
            points << QString::fromStdString(row.points);
            remarks << QString::fromStdString(row.remark);
        }
    };
    for (const gpa::GradeBand &band : gpa::GradeBands())
        add(std::to_string(int(band.lowerBound)).c_str());
    add("0");
    for (const gpa::GradeCode &code : gpa::GradeCodes())
        add(std::string(code.code).c_str());
    const QString name = field->objectName();
    if (name.startsWith(QLatin1String("td")))
        return symbols;
    if (name.startsWith(QLatin1String("te")))
        return weights;
    if (name.startsWith(QLatin1String("tf")))
        return points;
    if (name.startsWith(QLatin1String("tg")))
        return remarks;
    if (name == QLatin1String("tpp")) {
        // Nine full rows: the longest total of points.
        std::vector<gpa::RowCells> rows(9, gpa::RowCells {"9", "90", {}, {}, {}, {}});
        gpa::Totals totals;
        const gpa::SemesterResult result = gpa::EvaluateSemester(rows, totals);
        Q_ASSERT(result.outcome == gpa::SemesterOutcome::Ok);
        return {QString::fromStdString(totals.points)};
    }
    qFatal("no longest content known for %s", qPrintable(name));
}

// The width a line edit draws its text in.
int textRoom(const QLineEdit *field)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame()
        ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field)
        : 0;
    const QRect contents = field->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                               .marginsRemoved(field->textMargins());
    return contents.width() - 2 * 2; // the line edit's own margin on each side
}

// The controls that Tab stops at, in the order the window's tab chain
// gives them: every control of the client that takes the focus by Tab and
// can be seen.
QList<QWidget *> tabStops(ui::FormWindow *window, QWidget *first)
{
    QList<QWidget *> stops;
    QWidget *w = first;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled()
            && !w->focusProxy() && window->client()->isAncestorOf(w))
            stops << w;
        w = w->nextInFocusChain();
    } while (w != first);
    return stops;
}

// Whether the whole of the widget can be seen in its window now: inside
// the scroll area's view when the window scrolls.
bool inView(ui::FormWindow *window, const QWidget *widget)
{
    QScrollArea *scroller = window->scroller();
    if (!scroller)
        return true;
    const QRect where(widget->mapTo(scroller->viewport(), QPoint(0, 0)), widget->size());
    return scroller->viewport()->rect().contains(where);
}

QString describe(const QWidget *widget)
{
    return widget ? widget->objectName() + QLatin1Char('/')
            + QString::fromLatin1(widget->metaObject()->className())
                  : QStringLiteral("none");
}

} // namespace

// No caption of any window is clipped: every label and button is large
// enough for its text in the program's font (run also at 200 % scale, and
// on small screens at 150 % and 300 %).
class TestLayout : public testsupport::WindowTest
{
    Q_OBJECT

private slots:
    void no_caption_is_clipped_data()
    {
        QTest::addColumn<int>("number");
        for (int n = 1; n <= 5; ++n)
            QTest::newRow(qPrintable(QStringLiteral("Form%1").arg(n))) << n;
    }

    void no_caption_is_clipped()
    {
        QFETCH(int, number);
        QWidget *window = form(number);
        m_app->navigator.showForm(*window);
        QStringList clipped;
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (label->text().trimmed().isEmpty() || label->objectName().startsWith("qt_")
                || label->isHidden())
                continue;
            const QRect room = label->contentsRect();
            bool fits;
            if (label->wordWrap()) {
                fits = label->heightForWidth(room.width()) <= room.height() + 1;
            } else {
                const QRect needed = label->fontMetrics().boundingRect(
                    room, int(label->alignment()), label->text());
                fits = needed.width() <= room.width() + 1;
            }
            if (!fits)
                clipped << label->objectName();
        }
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            const int needed = button->fontMetrics().horizontalAdvance(button->text());
            if (needed > button->width() - 4)
                clipped << button->objectName();
        }
        for (QGroupBox *frame : window->findChildren<QGroupBox *>()) {
            const int needed = frame->fontMetrics().horizontalAdvance(frame->title());
            if (needed > frame->width() - 8)
                clipped << frame->objectName();
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
    }

    void every_control_lies_inside_its_window_data() { no_caption_is_clipped_data(); }

    void every_control_lies_inside_its_window()
    {
        QFETCH(int, number);
        QWidget *window = form(number);
        for (QWidget *child : window->findChildren<QWidget *>()) {
            QWidget *parent = child->parentWidget();
            if (child->isWindow() || !parent || parent == window || child->objectName().isEmpty()
                || child->objectName().startsWith("qt_") || child->isHidden()
                || child == static_cast<ui::FormWindow *>(window)->client())
                continue;
            QVERIFY2(parent->rect().contains(child->geometry()),
                     qPrintable(child->objectName()));
        }
    }

    void every_field_shows_its_longest_content_data() { no_caption_is_clipped_data(); }

    void every_field_shows_its_longest_content()
    {
        QFETCH(int, number);
        QWidget *window = form(number);
        m_app->navigator.showForm(*window);
        if (auto *semester = qobject_cast<ui::Form2 *>(window))
            testsupport::pickFromList(semester->Com1, 8); // every row built and shown
        QStringList cut;
        for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
            if (qobject_cast<QComboBox *>(field->parentWidget()))
                continue;
            const int room = textRoom(field);
            for (const QString &text : longestContents(field)) {
                const int needed = field->fontMetrics().horizontalAdvance(text);
                if (needed > room)
                    cut << QStringLiteral("%1 \"%2\" %3/%4")
                               .arg(field->objectName(), text)
                               .arg(needed)
                               .arg(room);
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    void every_symbol_description_shows_whole()
    {
        auto *reference = static_cast<ui::Form5 *>(form(5));
        m_app->navigator.showForm(*reference);
        QVERIFY(QTest::qWaitForWindowExposed(reference));
        QStringList scrolled;
        for (int i = 0; i < reference->CM2->count(); ++i) {
            testsupport::pickFromList(reference->CM2, i);
            QCOMPARE(reference->LL1->text(), reference->CM2->itemText(i));
            QTextEdit *box = reference->TOO1;
            if (box->document()->size().height() > box->viewport()->height()
                || box->verticalScrollBar()->maximum() > 0)
                scrolled << reference->CM2->itemText(i);
        }
        QVERIFY2(scrolled.isEmpty(), qPrintable(scrolled.join(QStringLiteral(", "))));
        // The box lies inside its frame's inner rectangle.
        QVERIFY(reference->Frame2->contentsRect().contains(reference->TOO1->geometry()));
    }

    // Run also on small screens and at high scales: the window, frame
    // included, lies inside the screen's available area, and where the
    // design does not fit, all of it can be scrolled into view.
    // Run also on small screens and at high scales, where the windows
    // scroll: each window starts in its first control, Tab walks its tab
    // chain and nothing else (the scroll area is no stop), and whatever has
    // the focus is in view.
    void first_focus_and_tab_walk_on_every_screen_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("first");
        QTest::newRow("Form1") << 1 << "co1";
        QTest::newRow("Form2") << 2 << "Com1";
        QTest::newRow("Form3") << 3 << "MH1";
        QTest::newRow("Form4") << 4 << "NT1";
        QTest::newRow("Form5") << 5 << "CM2";
    }

    void first_focus_and_tab_walk_on_every_screen()
    {
        QFETCH(int, number);
        QFETCH(QString, first);
        auto *window = static_cast<ui::FormWindow *>(form(number));
        m_app->navigator.showForm(*window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QWidget *start = QApplication::focusWidget();
        QVERIFY2(start && start->objectName() == first, qPrintable(describe(start)));
        QVERIFY2(inView(window, start), qPrintable(describe(start)));

        const QList<QWidget *> expected = tabStops(window, start);
        QVERIFY(expected.size() > 2);
        QList<QWidget *> walked;
        for (int i = 0; i < expected.size(); ++i) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY2(focused, qPrintable(QStringLiteral("focus lost after %1 Tabs").arg(i)));
            walked << focused;
            QVERIFY2(inView(window, focused), qPrintable(describe(focused)));
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        QCOMPARE(walked, expected);
        QCOMPARE(QApplication::focusWidget(), start);
    }

    // The Enter walk moves the focus by code, not by Tab: the view follows
    // it too, row after row of the table and on to the buttons.
    void enter_walk_keeps_the_focus_in_view()
    {
        auto *semester = static_cast<ui::Form2 *>(form(2));
        QVERIFY(QTest::qWaitForWindowActive(semester));
        testsupport::pickFromList(semester->Com1, 4);
        // The offscreen platform leaves the closed list the active window.
        semester->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == semester);
        QCOMPARE(QApplication::focusWidget(), semester->row(1).course);
        QVERIFY(inView(semester, semester->row(1).course));
        for (int step = 0; step < 3 * 5; ++step) {
            QWidget *focused = QApplication::focusWidget();
            if (auto *field = qobject_cast<QLineEdit *>(focused); field && !field->isReadOnly())
                testsupport::typeText(field, QStringLiteral("3"));
            testsupport::pressEnter(focused);
            QVERIFY2(QApplication::focusWidget() != focused, qPrintable(describe(focused)));
            QVERIFY2(inView(semester, QApplication::focusWidget()),
                     qPrintable(describe(QApplication::focusWidget())));
        }
        QCOMPARE(QApplication::focusWidget(), semester->Command1);
    }

    // The cumulative window's first use may be the semester window's
    // hand-off: it opens with the caret in its first field all the same.
    void cumulative_window_opened_by_the_hand_off_starts_in_its_first_field()
    {
        auto *semester = static_cast<ui::Form2 *>(form(2));
        QVERIFY(QTest::qWaitForWindowActive(semester));
        QVERIFY(!m_app->navigator.exists(3));
        testsupport::click(semester->Command2);
        auto *cumulative = static_cast<ui::Form3 *>(form(3));
        QVERIFY(QTest::qWaitForWindowActive(cumulative));
        QCOMPARE(QApplication::focusWidget(), cumulative->MH1);
        QVERIFY(inView(cumulative, cumulative->MH1));
    }

    void every_window_lies_inside_the_screen_data() { no_caption_is_clipped_data(); }

    void every_window_lies_inside_the_screen()
    {
        QFETCH(int, number);
        auto *window = static_cast<ui::FormWindow *>(form(number));
        m_app->navigator.showForm(*window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect available = window->screen()->availableGeometry();
        QVERIFY2(available.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        QScrollArea *scroller = window->scroller();
        const QSize clientSize = window->client()->size();
#ifdef Q_OS_WIN
        // A window of fixed size has no resizing border; one that scrolls may
        // be resized up to its design.
        QCOMPARE(bool(window->windowFlags() & Qt::MSWindowsFixedSizeDialogHint), !scroller);
#endif
        if (!scroller) {
            QVERIFY(window->centralWidget() == window->client());
            return;
        }
        QVERIFY2(scroller->viewport()->width() < clientSize.width()
                     || scroller->viewport()->height() < clientSize.height(),
                 "scrolls although the design fits");
        // The scroll bars reach every part of the client, so every control.
        const QSize view = scroller->viewport()->size();
        QCOMPARE(scroller->horizontalScrollBar()->maximum(),
                 qMax(0, clientSize.width() - view.width()));
        QCOMPARE(scroller->verticalScrollBar()->maximum(),
                 qMax(0, clientSize.height() - view.height()));
    }
};

GPA_TEST_MAIN(TestLayout)
#include "tst_layout.moc"
