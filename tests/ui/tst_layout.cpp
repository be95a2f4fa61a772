#include "tests/support/recorders.h"

#include "core/grading.h"
#include "app/startup.h"
#include "platform/messagebox.h"
#include "platform/printservice.h"
#include "ui/content.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"
#include "ui/formwindow.h"
#include "ui/planpanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyleOptionFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <array>
#include <string>
#include <utility>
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
    // A course cell takes a code of capital letters and digits, or an
    // Arabic name: the widest character of each kind, as many as it takes.
    if (field->objectName().startsWith(QLatin1String("ta"), Qt::CaseInsensitive)) {
        const auto widestOf = [&metrics, field](const QString &characters) {
            QString longest;
            for (const QChar ch : characters) {
                const QString text(field->maxLength(), ch);
                if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(longest))
                    longest = text;
            }
            return longest;
        };
        QString arabicLetters;
        for (char16_t u = 0x0621; u <= 0x064A; ++u) {
            if (QChar(u).isLetter())
                arabicLetters += QChar(u);
        }
        return {widestOf(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")),
                widestOf(arabicLetters), QStringLiteral("CHEM101"), QStringLiteral("MGMT101")};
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

// Whether a result can be seen now: a field whole; of a box of text, its
// first three lines (its right end where the view is narrower).
bool resultInView(ui::FormWindow *window, const QWidget *widget)
{
    QScrollArea *scroller = window->scroller();
    if (!scroller)
        return true;
    const QSize view = scroller->viewport()->size();
    QRect where(widget->mapTo(scroller->viewport(), QPoint(0, 0)), widget->size());
    if (const auto *box = qobject_cast<const QTextEdit *>(widget)) {
        const int frame = box->frameWidth() + int(box->document()->documentMargin());
        where.setHeight(qMin(where.height(), frame + 3 * box->fontMetrics().lineSpacing()));
        where.setLeft(qMax(where.left(), where.right() + 1 - view.width()));
    }
    return scroller->viewport()->rect().contains(where);
}

// Whether the column heading of a cell can be seen: the heading itself,
// or, where the view cannot hold it with the cell, its copy pinned to the
// top of the view, the heading's column in view and the cell below it.
bool headingShown(ui::FormWindow *window, const QWidget *heading, const QWidget *cell)
{
    if (inView(window, heading))
        return true;
    const QWidget *viewport = window->scroller()->viewport();
    const auto *pinned = viewport->findChild<QLabel *>(QStringLiteral("pinnedHeadings"));
    if (!pinned || !pinned->isVisible() || pinned->y() != 0)
        return false;
    const QRect band = pinned->property("band").toRect();
    const QRect headingInClient(heading->mapTo(window->client(), QPoint(0, 0)), heading->size());
    const QRect where(heading->mapTo(viewport, QPoint(0, 0)), heading->size());
    const QRect cellWhere(cell->mapTo(viewport, QPoint(0, 0)), cell->size());
    return band.contains(headingInClient)
        && pinned->pixmap().toImage() == window->client()->grab(band).toImage() && where.left() >= 0
        && where.right() < viewport->width() && cellWhere.top() > pinned->geometry().bottom();
}

QString describe(const QWidget *widget)
{
    return widget ? widget->objectName() + QLatin1Char('/')
            + QString::fromLatin1(widget->metaObject()->className())
                  : QStringLiteral("none");
}

// A name that reads left to right inside an Arabic line, as the program
// marks it.
QString leftToRight(const QString &text)
{
    return QString(QChar(0x200E)) + QChar(0x2066) + text + QChar(0x2069) + QChar(0x200E);
}

} // namespace

// No caption of any window is clipped: every label and button is large
// enough for its text in the program's font (run also at 200 % scale, and
// on small screens at 150 % and 300 %).
class TestLayout : public testsupport::WindowTest
{
    Q_OBJECT

private:
    // The longest message of each kind: the windows' own, as their
    // handlers show them, and those of printing, the browser and start-up
    // in the shape the program gives them.
    QString longMessage(const QString &source)
    {
        const auto lastShown = [this] {
            return m_app->messages.shown.isEmpty() ? QString() : m_app->messages.shown.last().text;
        };
        if (source == QLatin1String("about"))
            return ui::content::aboutText();
        if (source == QLatin1String("dedication list"))
            return ui::content::dedicationListText();
        if (source == QLatin1String("semester window")) {
            auto *semester = &m_app->navigator.form2();
            testsupport::pickFromList(semester->Com1, 0);
            semester->row(1).hours->setText(QStringLiteral("3"));
            semester->row(1).mark->setText(QStringLiteral("999"));
            testsupport::click(semester->Command1);
            return lastShown();
        }
        if (source == QLatin1String("cumulative window")) {
            testsupport::click(m_app->navigator.form3().Command1);
            return lastShown();
        }
        if (source == QLatin1String("previous points window")) {
            testsupport::click(m_app->navigator.form4().Command1);
            return lastShown();
        }
        const QString howToChoose =
            QStringLiteral("لاختيار طابعة افتراضية افتح إعدادات الطابعات في النظام، أو اكتب في "
                           "الطرفية الأمر ")
            + leftToRight(QStringLiteral("lpoptions -d"))
            + QStringLiteral(" متبوعاً باسم الطابعة.\r\n"
                             "هل تريد حفظ النتيجة في ملف PDF بدلاً من طباعتها؟");
        QStringList printers;
        for (const char *name : {"HP_LaserJet_Pro_M404n_Lab1", "Canon_iR_ADV_C5535_Office",
                                 "Xerox_VersaLink_B405_Library", "Brother_HL-L8360CDW_Room_214",
                                 "Kyocera_ECOSYS_M3655idn_Dean", "Ricoh_IM_C3000_Engineering",
                                 "Lexmark_MS826de_Registry", "Epson_WorkForce_Pro_WF-C878R",
                                 "Sharp_MX-3071_Students_Hall", "Konica_Minolta_bizhub_C458"})
            printers << QString::fromLatin1(name);
        if (source == QLatin1String("ten printers, no default"))
            return QStringLiteral(
                       "لم تُختر طابعة افتراضية على هذا الجهاز، والطابعات المثبتة هي:\r\n")
                + platform::printerLines(printers) + howToChoose;
        if (source == QLatin1String("default printer gone"))
            return QStringLiteral("الطابعة الافتراضية في إعداداتك %1 لم تعد موجودة.\r\n"
                                  "الطابعات المثبتة هي:\r\n")
                       .arg(leftToRight(QStringLiteral("Old_Printer_Of_The_Library_Second_Floor")))
                + platform::printerLines(printers) + howToChoose;
        if (source == QLatin1String("print server's long reason"))
            return QStringLiteral("تعذرت طباعة النتيجة.\r\nتأكد من أن الطابعة متصلة وجاهزة ثم حاول "
                                  "مرة أخرى.\r\nرد خادم الطباعة: ")
                + leftToRight(QStringLiteral(
                    "The printer is not responding because the backend for the device "
                    "uri ipp://printserver.faculty-of-engineering.example:631/printers/"
                    "Library_Second_Floor_Colour failed with status 4 (stopped)"));
        if (source == QLatin1String("saved into deep Arabic folders"))
            return QStringLiteral("حُفظت النتيجة في الملف:\r\n")
                + platform::shownPath(QStringLiteral(
                    "/home/student-with-a-long-name/المستندات/الجامعة/السنة الثالثة/"
                    "الفصل الدراسي الأول/النتائج/نتيجة الفصل الدراسي الأول للعام 2027 "
                    "بعد مراجعة الدرجات النهائية.pdf"));
        if (source == QLatin1String("no browser"))
            return QStringLiteral("تعذر فتح صفحة الجامعة: لا يوجد على هذا الجهاز متصفح يفتحها.\r\n"
                                  "انسخ العنوان التالي من هذه الرسالة وافتحه في متصفح:\r\n")
                + leftToRight(QStringLiteral(
                    "http://records.university.example/&Student-system/dsa1.asp"));
        if (source == QLatin1String("damaged fonts")) {
            // All six shipped faces damaged, as a Windows PC reports them.
            const QStringList files = {QStringLiteral("NotoSansArabicUI-Regular.ttf"),
                                       QStringLiteral("NotoSansArabicUI-Bold.ttf"),
                                       QStringLiteral("NotoSansArabicUI-Condensed.ttf"),
                                       QStringLiteral("NotoSansArabicUI-CondensedBold.ttf"),
                                       QStringLiteral("DejaVuSans.ttf"),
                                       QStringLiteral("DejaVuSans-Bold.ttf")};
            return app::missingFacesMessage(files, [](const QString &) { return false; });
        }
        return {};
    }

private slots:
    void no_caption_is_clipped_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("which");
        for (ui::Window window : testsupport::kWindows)
            QTest::newRow(testsupport::designName(window)) << window;
        // clang-format on
    }

    void no_caption_is_clipped()
    {
        QFETCH(ui::Window, which);
        QWidget *window = form(which);
        m_app->navigator.showForm(*window);
        QStringList clipped;
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (label->text().trimmed().isEmpty() || label->objectName().startsWith("qt_")
                || label->isHidden())
                continue;
            // In both directions: a long word of a wrapped caption wider
            // than its box, or a line taller than it, is cut as well.
            const QRect room = label->contentsRect();
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
            bool fits = needed.width() <= room.width() + 1 && needed.height() <= room.height() + 1;
            if (label->wordWrap())
                fits = fits && label->heightForWidth(label->width()) <= label->height() + 1;
            if (!fits)
                clipped << QStringLiteral("%1 %2x%3 in %4x%5")
                               .arg(label->objectName())
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(room.width())
                               .arg(room.height());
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

    // A caption keeps clear of its button's border: its letters, dots and
    // tails included, at least 3 pixels inside the frame on every side.
    void no_caption_touches_its_edges_data() { no_caption_is_clipped_data(); }

    void no_caption_touches_its_edges()
    {
        QFETCH(ui::Window, which);
        QWidget *window = form(which);
        m_app->navigator.showForm(*window);
        constexpr int clearance = 3;
        QStringList touching;
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            if (button->isHidden())
                continue;
            const QFontMetrics metrics = button->fontMetrics();
            // Where the style draws the caption: centred on the button, its
            // line centred in the height.
            QRect ink = metrics.tightBoundingRect(button->text());
            const int baseline = (button->height() - metrics.height()) / 2 + metrics.ascent();
            ink.translate((button->width() - metrics.horizontalAdvance(button->text())) / 2,
                          baseline);
            const int border = 1;
            const QRect room = button->rect().adjusted(border + clearance, border + clearance,
                                                       -border - clearance, -border - clearance);
            if (!room.contains(ink))
                touching << QStringLiteral("%1 ink %2,%3 %4x%5 in %6x%7")
                                .arg(button->objectName())
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(button->width())
                                .arg(button->height());
        }
        // The course table's headers lie between its column rules: each
        // line of a header keeps as clear of the rules.
        if (auto *semester = qobject_cast<ui::Form2 *>(window)) {
            for (QLabel *header : semester->Frame1->findChildren<QLabel *>()) {
                if (!header->wordWrap())
                    continue;
                const QRect room = header->rect().adjusted(clearance, 0, -clearance, 0);
                const QRect needed = header->fontMetrics().boundingRect(
                    room, int(header->alignment()) | Qt::TextWordWrap, header->text());
                if (!room.contains(needed))
                    touching << QStringLiteral("%1 %2x%3 in %4x%5")
                                    .arg(header->objectName())
                                    .arg(needed.width())
                                    .arg(needed.height())
                                    .arg(room.width())
                                    .arg(room.height());
            }
        }
        QVERIFY2(touching.isEmpty(), qPrintable(touching.join(QStringLiteral(", "))));
    }

    // A caption, its ":" or "=" and the value it names read as one line:
    // their centres lie on the line of the field or caption they belong to.
    void labels_sit_on_their_lines_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line");
        const char *const cumulative[][2] = {
            {"Label1_0", "TPP2"}, {"Label1_5", "TPP2"}, {"Label1_2", "TPP1"},
            {"Label1_7", "TPP1"}, {"Label1_1", "MH2"},  {"Label1_6", "MH2"},
            {"Label1_3", "MH1"},  {"Label1_8", "MH1"},  {"Label1_4", "Text3"},
            {"Label10_1", "Text3"},
        };
        for (const auto &[name, line] : cumulative)
            QTest::addRow("Form3 %s", name) << ui::Window::Cumulative << name << line;
        QTest::newRow("Form5 LL2") << ui::Window::Reference << "LL2" << "Label1_0";
        QTest::newRow("Form5 LL3") << ui::Window::Reference << "LL3" << "Label1_1";
        QTest::newRow("Form2 Label9") << ui::Window::Semester << "Label9" << "tsy";
        QTest::newRow("Form2 Label10_1") << ui::Window::Semester << "Label10_1" << "tsy";
        QTest::newRow("Form2 LN") << ui::Window::Semester << "LN" << "Label11";
        // clang-format on
    }

    void labels_sit_on_their_lines()
    {
        QFETCH(ui::Window, which);
        QFETCH(QString, name);
        QFETCH(QString, line);
        QWidget *window = form(which);
        m_app->navigator.showForm(*window);
        const auto centre = [window](const QString &objectName) {
            const auto *w = window->findChild<QWidget *>(objectName);
            return w ? w->mapTo(window, w->rect().center()).y() : -1000;
        };
        QVERIFY2(qAbs(centre(name) - centre(line)) <= 1,
                 qPrintable(QStringLiteral("%1 at %2, %3 at %4")
                                .arg(name)
                                .arg(centre(name))
                                .arg(line)
                                .arg(centre(line))));
    }

    void every_control_lies_inside_its_window_data() { no_caption_is_clipped_data(); }

    void every_control_lies_inside_its_window()
    {
        QFETCH(ui::Window, which);
        QWidget *window = form(which);
        for (QWidget *child : window->findChildren<QWidget *>()) {
            QWidget *parent = child->parentWidget();
            if (child->isWindow() || !parent || parent == window || child->objectName().isEmpty()
                || child->objectName().startsWith("qt_") || child->isHidden()
                || child == static_cast<ui::FormWindow *>(window)->client())
                continue;
            QVERIFY2(parent->rect().contains(child->geometry()), qPrintable(child->objectName()));
        }
    }

    void every_field_shows_its_longest_content_data() { no_caption_is_clipped_data(); }

    void every_field_shows_its_longest_content()
    {
        QFETCH(ui::Window, which);
        QWidget *window = form(which);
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

    // The course table's grid, its rules and the boxes of its total row
    // included, lies inside its frame, clear of the title and the border
    // (the printout draws the same frame).
    void course_table_lies_inside_its_frame()
    {
        auto *semester = &m_app->navigator.form2();
        testsupport::pickFromList(semester->Com1, 8);
        QGroupBox *frame = semester->Frame1;
        constexpr int rule = 2; // the rules drawn around each cell
        const QRect inside = frame->contentsRect();
        QStringList outside;
        for (QWidget *child : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isHidden())
                continue;
            if (!inside.contains(child->geometry().adjusted(-rule, -rule, rule, rule)))
                outside << child->objectName();
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral(", "))));
    }

    void every_symbol_description_shows_whole()
    {
        auto *reference = &m_app->navigator.form5();
        m_app->navigator.showForm(*reference);
        QVERIFY(QTest::qWaitForWindowExposed(reference));
        QCoreApplication::processEvents(); // the placement after the first frame
        QStringList scrolled;
        for (int i = 0; i < reference->CM2->count(); ++i) {
            testsupport::pickFromList(reference->CM2, i);
            QCOMPARE(reference->LL1->text(), reference->CM2->itemText(i));
            // The meaning shows whole on its line too.
            QLabel *meaning = reference->LL2;
            if (meaning->fontMetrics().horizontalAdvance(meaning->text())
                > meaning->contentsRect().width())
                scrolled << meaning->text();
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
        // clang-format off
        QTest::addColumn<ui::Window>("which");
        QTest::addColumn<QString>("first");
        QTest::newRow("Form1") << ui::Window::MainMenu << "co1";
        QTest::newRow("Form2") << ui::Window::Semester << "Com1";
        QTest::newRow("Form3") << ui::Window::Cumulative << "MH1";
        QTest::newRow("Form4") << ui::Window::PreviousPoints << "NT1";
        QTest::newRow("Form5") << ui::Window::Reference << "CM2";
        // clang-format on
    }

    void first_focus_and_tab_walk_on_every_screen()
    {
        QFETCH(ui::Window, which);
        QFETCH(QString, first);
        auto *window = static_cast<ui::FormWindow *>(form(which));
        m_app->navigator.showForm(*window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCoreApplication::processEvents(); // the placement after the first frame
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

    // The link and the logo take the focus by Tab like the buttons, and
    // show it like them.
    void clickable_pictures_and_links_show_the_focus_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before");
        QTest::newRow("logo") << ui::Window::MainMenu << "Picture1" << "co6";
        QTest::newRow("link") << ui::Window::Cumulative << "Label3" << "Command2";
        // clang-format on
    }

    void clickable_pictures_and_links_show_the_focus()
    {
        QFETCH(ui::Window, which);
        QFETCH(QString, name);
        QFETCH(QString, before);
        auto *window = static_cast<ui::FormWindow *>(form(which));
        m_app->navigator.showForm(*window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCoreApplication::processEvents(); // the placement after the first frame
        auto *target = window->findChild<QWidget *>(name);
        window->findChild<QWidget *>(before)->setFocus();
        const QImage unfocused = target->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        QVERIFY(target->grab().toImage() != unfocused);
    }

    // The Enter walk moves the focus by code, not by Tab: the view follows
    // it too, row after row of the table and on to the buttons, with the
    // column's heading above the cell. Then Enter on the two buttons: each
    // result shows as it is written, wherever the focus goes next, and the
    // next key brings the focus back into view.
    void nine_row_walk_shows_headings_and_results()
    {
        auto *semester = &m_app->navigator.form2();
        QVERIFY(QTest::qWaitForWindowActive(semester));
        QCoreApplication::processEvents(); // the placement after the first frame
        testsupport::pickFromList(semester->Com1, ui::Form2::kRowCount - 1);
        // The offscreen platform leaves the closed list the active window.
        semester->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == semester);
        QCOMPARE(QApplication::focusWidget(), semester->row(1).course);
        for (int n = 1; n <= ui::Form2::kRowCount; ++n) {
            const ui::CourseRow &cells = semester->row(n);
            const std::array<std::pair<QLineEdit *, QString>, 3> typed = {{
                {cells.course, QStringLiteral("CHEM101")},
                {cells.hours, QStringLiteral("3")},
                {cells.mark, QString::number(50 + 5 * n)},
            }};
            for (std::size_t c = 0; c < typed.size(); ++c) {
                const auto &[cell, text] = typed[c];
                QCOMPARE(QApplication::focusWidget(), cell);
                QVERIFY2(inView(semester, cell), qPrintable(describe(cell)));
                QLabel *heading = semester->Frame1->headers[c];
                QVERIFY2(
                    headingShown(semester, heading, cell),
                    qPrintable(
                        QStringLiteral("row %1: %2 out of view").arg(n).arg(describe(heading))));
                testsupport::typeText(cell, text);
                testsupport::pressEnter(cell);
            }
        }
        QCOMPARE(QApplication::focusWidget(), semester->Command1);
        QVERIFY(inView(semester, semester->Command1));

        const auto results = [semester](const QList<QWidget *> &fields) {
            QStringList out;
            for (QWidget *field : fields) {
                if (!inView(semester, field))
                    out << describe(field) + QStringLiteral(" out of view");
                else if (qobject_cast<QLineEdit *>(field)->text().isEmpty())
                    out << describe(field) + QStringLiteral(" empty");
            }
            return out.join(QStringLiteral(", "));
        };
        testsupport::pressEnter(semester->Command1);
        QCOMPARE(QApplication::focusWidget(), semester->CO4);
        QCOMPARE(results({semester->Frame1->MH, semester->Frame1->tpp}), QString());
        testsupport::pressEnter(semester->CO4);
        QCOMPARE(QApplication::focusWidget(), semester->Command2);
        QCOMPARE(results({semester->tsy, semester->Frame1->TTT2}), QString());
        // A key that does nothing else.
        QTest::keyClick(semester->Command2, Qt::Key_Shift);
        QVERIFY(inView(semester, semester->Command2));
    }

    // Each window's result shows once its button has written it, with the
    // focus left where the window puts it.
    void every_result_shows_once_computed_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("which");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("result");
        QTest::newRow("cumulative") << ui::Window::Cumulative << "Command1" << QStringList {"Text3"};
        QTest::newRow("previous points") << ui::Window::PreviousPoints << "Command1" << QStringList {"NT3"};
        QTest::newRow("plan") << ui::Window::Cumulative << "planCompute" << QStringList {"planRequired", "planText"};
        QTest::newRow("reference") << ui::Window::Reference << "CM2" << QStringList {"LL3", "LL2", "TOO1"};
        // clang-format on
    }

    void every_result_shows_once_computed()
    {
        QFETCH(ui::Window, which);
        QFETCH(QString, button);
        QFETCH(QStringList, result);
        auto *window = static_cast<ui::FormWindow *>(form(which));
        m_app->navigator.showForm(*window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCoreApplication::processEvents(); // the placement after the first frame
        const auto fill = [window](const char *name, const char *text) {
            window->findChild<QLineEdit *>(QLatin1String(name))->setText(QLatin1String(text));
        };
        for (const auto &[name, text] : {std::pair {"MH1", "280.5"},
                                         {"TPP1", "90"},
                                         {"MH2", "45"},
                                         {"TPP2", "15"},
                                         {"NT1", "3.12"},
                                         {"NT2", "90"}})
            if (window->findChild<QLineEdit *>(QLatin1String(name)))
                fill(name, text);
        if (auto *cumulative = qobject_cast<ui::Form3 *>(window);
            cumulative && button.startsWith("plan")) {
            cumulative->plan->setOpen(true);
            fill("planTarget", "3.5");
            fill("planHours", "15");
        }
        auto *control = window->findChild<QWidget *>(button);
        control->setFocus();
        QVERIFY(inView(window, control));
        if (auto *chooser = qobject_cast<QComboBox *>(control)) {
            QTest::keyClick(chooser, Qt::Key_Down);
        } else {
            testsupport::pressEnter(control);
        }
        QCoreApplication::processEvents();
        QVERIFY2(m_app->messages.shown.isEmpty(), qPrintable(m_app->messages.shown.value(0).text));
        QStringList unseen;
        for (const QString &name : result) {
            auto *field = window->findChild<QWidget *>(name);
            const auto *line = qobject_cast<QLineEdit *>(field);
            const auto *label = qobject_cast<QLabel *>(field);
            const auto *box = qobject_cast<QTextEdit *>(field);
            if ((line && line->text().isEmpty()) || (label && label->text().isEmpty())
                || (box && box->toPlainText().isEmpty()))
                unseen << name + QStringLiteral(" empty");
            if (!resultInView(window, field))
                unseen << name + QStringLiteral(" out of view");
        }
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QStringLiteral(", "))));
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused, Qt::Key_Shift);
        QVERIFY2(inView(window, focused), qPrintable(describe(focused)));
    }

    // What names a control comes into view with it: its caption, and at
    // the window's top its note, reached by a Tab walk from the bottom.
    void captions_and_notes_come_with_the_focus_data()
    {
        // clang-format off
        QTest::addColumn<bool>("planOpen");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("first field after the walk") << false << "MH1" << QStringList {"Label4", "Label1_3"};
        QTest::newRow("first field, plan open") << true << "MH1" << QStringList {"Label1_3"};
        QTest::newRow("plan's first field") << true << "planTarget" << QStringList {"planNote", "planTargetCaption"};
        // clang-format on
    }

    void captions_and_notes_come_with_the_focus()
    {
        QFETCH(bool, planOpen);
        QFETCH(QString, focus);
        QFETCH(QStringList, shown);
        auto *cumulative = &m_app->navigator.form3();
        m_app->navigator.showForm(*cumulative);
        QVERIFY(QTest::qWaitForWindowActive(cumulative));
        QCoreApplication::processEvents(); // the placement after the first frame
        cumulative->plan->setOpen(planOpen);
        auto *target = cumulative->findChild<QWidget *>(focus);
        // Round the whole tab chain, from the bottom of the window back
        // to the target.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        QStringList unseen;
        for (const QString &name : shown) {
            if (!inView(cumulative, cumulative->findChild<QWidget *>(name)))
                unseen << name;
        }
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QStringLiteral(", "))));
    }

    // The two boxes of text show the focus with a frame along their edges,
    // as the fields do, not only with their thin caret.
    void text_boxes_show_the_focus_data()
    {
        // clang-format off
        QTest::addColumn<ui::Window>("which");
        QTest::addColumn<QString>("name");
        QTest::newRow("plan") << ui::Window::Cumulative << "planText";
        QTest::newRow("description") << ui::Window::Reference << "TOO1";
        // clang-format on
    }

    void text_boxes_show_the_focus()
    {
        QFETCH(ui::Window, which);
        QFETCH(QString, name);
        auto *window = static_cast<ui::FormWindow *>(form(which));
        m_app->navigator.showForm(*window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        if (auto *cumulative = qobject_cast<ui::Form3 *>(window))
            cumulative->plan->setOpen(true);
        auto *box = window->findChild<QTextEdit *>(name);
        window->findChild<QWidget *>(QStringLiteral("Command4"))->setFocus();
        const QImage unfocused = box->grab().toImage();
        box->setFocus();
        QCOMPARE(QApplication::focusWidget(), box);
        const QImage focused = box->grab().toImage();
        const int w = focused.width();
        const int h = focused.height();
        // Just inside the box's own frame, in the picture's pixels.
        const int in = qRound((box->frameWidth() + 1) * focused.devicePixelRatio());
        QStringList unmarked;
        for (const QPoint &edge : {QPoint(w / 2, in), QPoint(w / 2, h - 1 - in), QPoint(in, h / 2),
                                   QPoint(w - 1 - in, h / 2)}) {
            if (focused.pixel(edge) == unfocused.pixel(edge))
                unmarked << QStringLiteral("%1,%2").arg(edge.x()).arg(edge.y());
        }
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral(" "))));
    }

    // Qt's file dialog, as the program opens it to save the table as a PDF
    // file: inside the available area, frame included, with every row of
    // it in reach (folder, files, name, type and the two buttons).
    void save_dialog_lies_inside_the_screen()
    {
        auto *semester = static_cast<ui::FormWindow *>(form(ui::Window::Semester));
        QVERIFY(QTest::qWaitForWindowActive(semester));
        QCoreApplication::processEvents(); // the placement after the first frame
        QString failure = QStringLiteral("no dialog");
        QTimer::singleShot(0, semester, [&failure] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            const auto report = [&failure, dialog](const QString &what) {
                failure = what;
                dialog->reject();
            };
            if (!QTest::qWaitForWindowExposed(dialog))
                return report(QStringLiteral("dialog not shown"));
            const QRect available = dialog->screen()->availableGeometry();
            const QRect frame = dialog->frameGeometry();
            if (!available.contains(frame))
                return report(QStringLiteral("dialog %1,%2 %3x%4 outside %5x%6")
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(frame.width())
                                  .arg(frame.height())
                                  .arg(available.width())
                                  .arg(available.height()));
            for (const char *name :
                 {"lookInCombo", "splitter", "fileNameEdit", "fileTypeCombo", "buttonBox"}) {
                auto *part = dialog->findChild<QWidget *>(QLatin1String(name));
                if (!part || !part->isVisible()
                    || !dialog->rect().contains(
                        QRect(part->mapTo(dialog, QPoint(0, 0)), part->size()))
                    || part->height() < part->minimumSizeHint().height())
                    return report(QStringLiteral("%1 out of reach").arg(QLatin1String(name)));
            }
            failure.clear();
            dialog->reject();
        });
        QFileDialog::getSaveFileName(semester, QStringLiteral("حفظ النتيجة كملف PDF"),
                                     QDir::temp().filePath(QStringLiteral("المعدل الفصلي.pdf")),
                                     QStringLiteral("PDF (*.pdf)"), nullptr,
                                     QFileDialog::DontUseNativeDialog);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // The cumulative window's first use may be the semester window's
    // hand-off: it opens with the caret in its first field all the same.
    void cumulative_window_opened_by_the_hand_off_starts_in_its_first_field()
    {
        auto *semester = &m_app->navigator.form2();
        QVERIFY(QTest::qWaitForWindowActive(semester));
        QCoreApplication::processEvents(); // the placement after the first frame
        QVERIFY(!m_app->navigator.exists(ui::Window::Cumulative));
        testsupport::click(semester->Command2);
        auto *cumulative = &m_app->navigator.form3();
        QVERIFY(QTest::qWaitForWindowActive(cumulative));
        QCoreApplication::processEvents(); // the placement after the first frame
        QCOMPARE(QApplication::focusWidget(), cumulative->MH1);
        QVERIFY(inView(cumulative, cumulative->MH1));
    }

    // Run also on small screens, at high scales and on wide screens at
    // 125 % and 150 % (where QMessageBox caps its own width well below the
    // screen's): the longest messages of each window, of printing, of the
    // browser and of start-up keep their box, frame included, inside the
    // screen; every line of their text lies inside the box and can be
    // read, its start on the right included, scrolled if need be; no line
    // ends at a hyphen; the text is the message's own.
    void long_messages_stay_inside_the_screen_data()
    {
        // clang-format off
        QTest::addColumn<QString>("source");
        for (const char *source :
             {"about", "dedication list", "semester window", "cumulative window",
              "previous points window", "ten printers, no default", "default printer gone",
              "print server's long reason", "saved into deep Arabic folders", "no browser",
              "damaged fonts"})
            QTest::newRow(source) << source;
        // clang-format on
    }

    void long_messages_stay_inside_the_screen()
    {
        QFETCH(QString, source);
        const QString text = longMessage(source);
        QVERIFY(!text.isEmpty());
        auto *menu = static_cast<ui::FormWindow *>(form(ui::Window::MainMenu));
        m_app->navigator.showForm(*menu);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QCoreApplication::processEvents(); // the placement after the first frame
        QString failure = QStringLiteral("no box");
        QTimer::singleShot(0, menu, [&failure, &text] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            const auto report = [&failure, box](const QString &what) {
                failure = what;
                box->done(0);
            };
            if (!QTest::qWaitForWindowExposed(box))
                return report(QStringLiteral("box not shown"));
            if (box->text() != text)
                return report(QStringLiteral("text changed"));
            const QRect available = box->screen()->availableGeometry();
            if (!available.contains(box->frameGeometry()))
                return report(QStringLiteral("box %1,%2 %3x%4 outside %5x%6")
                                  .arg(box->frameGeometry().x())
                                  .arg(box->frameGeometry().y())
                                  .arg(box->frameGeometry().width())
                                  .arg(box->frameGeometry().height())
                                  .arg(available.width())
                                  .arg(available.height()));
            auto *scroller = box->findChild<QScrollArea *>();
            auto *shown = box->findChild<QLabel *>(QStringLiteral("gpa_msgbox_display"));
            if (!scroller || !shown || scroller->widget() != shown)
                return report(QStringLiteral("no text area"));
            // The text area lies inside the box: a box narrower than its
            // text hides the lines' starts past its right edge.
            if (!QRect(QPoint(0, 0), box->size()).contains(scroller->geometry()))
                return report(QStringLiteral("text area %1,%2 %3x%4 outside the box's %5x%6")
                                  .arg(scroller->x())
                                  .arg(scroller->y())
                                  .arg(scroller->width())
                                  .arg(scroller->height())
                                  .arg(box->width())
                                  .arg(box->height()));
            if (shown->width() > scroller->viewport()->width())
                return report(QStringLiteral("text wider than its view"));
            // Whole lines across, as the label breaks them; down, what
            // does not show is in reach of the scroll bar.
            const int room = shown->contentsRect().width();
            QString laidOut = shown->text();
            laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
            QTextLayout lines(laidOut, shown->font());
            QTextOption option;
            option.setWrapMode(shown->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
            option.setTextDirection(Qt::RightToLeft);
            lines.setTextOption(option);
            lines.beginLayout();
            for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
                line.setLineWidth(room);
                const QString words = laidOut.mid(line.textStart(), line.textLength()).trimmed();
                if (line.naturalTextWidth() > room + 1)
                    return report(QStringLiteral("line cut at the side: ") + words);
                QString plain = words;
                plain.removeIf([](QChar ch) { return ch.category() == QChar::Other_Format; });
                if (plain.endsWith(QLatin1Char('-')))
                    return report(QStringLiteral("line broken at a hyphen: ") + words);
            }
            lines.endLayout();
            const int needed = shown->wordWrap() ? shown->heightForWidth(shown->width())
                                                 : shown->sizeHint().height();
            if (scroller->verticalScrollBar()->maximum() < needed - scroller->viewport()->height())
                return report(QStringLiteral("text out of reach"));
            QAbstractButton *answer = box->buttons().value(0);
            if (!answer || !answer->isVisible()
                || !QRect(QPoint(0, 0), box->size()).contains(answer->geometry()))
                return report(QStringLiteral("button out of reach"));
            failure.clear();
            answer->click();
        });
        platform::QtMessageService messages;
        messages.inform(menu, text, QStringLiteral("عنوان"), ui::MessageIcon::Error);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // The program's one question, the offer to save a PDF file when there
    // is no printer: its box and both answers inside the screen.
    void question_lies_inside_the_screen()
    {
        auto *semester = static_cast<ui::FormWindow *>(form(ui::Window::Semester));
        QVERIFY(QTest::qWaitForWindowExposed(semester));
        QCoreApplication::processEvents(); // the placement after the first frame
        QString failure = QStringLiteral("no box");
        QTimer::singleShot(0, semester, [&failure] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            failure.clear();
            if (!QTest::qWaitForWindowExposed(box))
                failure = QStringLiteral("box not shown");
            else if (!box->screen()->availableGeometry().contains(box->frameGeometry()))
                failure = QStringLiteral("box %1x%2 outside the screen")
                              .arg(box->frameGeometry().width())
                              .arg(box->frameGeometry().height());
            for (QAbstractButton *answer : box->buttons()) {
                if (!answer->isVisible()
                    || !QRect(QPoint(0, 0), box->size())
                            .contains(QRect(answer->mapTo(box, QPoint(0, 0)), answer->size())))
                    failure = answer->text() + QStringLiteral(" out of reach");
            }
            if (box->buttons().size() != 2)
                failure = QStringLiteral("not two answers");
            box->done(0);
        });
        platform::QtMessageService messages;
        messages.confirm(semester,
                         QStringLiteral("لا توجد طابعة مثبتة على هذا الجهاز.\r\n"
                                        "هل تريد حفظ النتيجة في ملف PDF بدلاً من طباعتها؟"),
                         QStringLiteral("طباعة النتيجة"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void every_window_lies_inside_the_screen_data() { no_caption_is_clipped_data(); }

    void every_window_lies_inside_the_screen()
    {
        QFETCH(ui::Window, which);
        auto *window = static_cast<ui::FormWindow *>(form(which));
        m_app->navigator.showForm(*window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents(); // the placement after the first frame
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
        // A window placed with a guessed frame may scroll; once the real,
        // smaller frame lets the whole design show, it shows whole, with no
        // scroll bar.
        if (scroller->viewport()->width() >= clientSize.width()
            && scroller->viewport()->height() >= clientSize.height()) {
            QVERIFY2(!scroller->horizontalScrollBar()->isVisible()
                         && !scroller->verticalScrollBar()->isVisible(),
                     "scroll bars although the design shows whole");
            return;
        }
        // The scroll bars reach every part of the client, so every control.
        const QSize view = scroller->viewport()->size();
        QCOMPARE(scroller->horizontalScrollBar()->maximum(),
                 qMax(0, clientSize.width() - view.width()));
        QCOMPARE(scroller->verticalScrollBar()->maximum(),
                 qMax(0, clientSize.height() - view.height()));
    }

    // The cumulative window with its plan open, and closed again: inside
    // the available area, every part of it within reach of the scroll bars.
    void cumulative_window_with_its_plan_lies_inside_the_screen()
    {
        auto *window = &m_app->navigator.form3();
        m_app->navigator.showForm(*window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents(); // the placement after the first frame
        const QRect available = window->screen()->availableGeometry();
        const QSize closed = window->client()->size();
        for (bool open : {true, false}) {
            window->plan->setOpen(open);
            QCoreApplication::processEvents();
            const QRect frame = window->frameGeometry();
            QVERIFY2(available.contains(frame),
                     qPrintable(QStringLiteral("plan %1: frame %2,%3 %4x%5 on %6x%7")
                                    .arg(open ? "open" : "closed")
                                    .arg(frame.x())
                                    .arg(frame.y())
                                    .arg(frame.width())
                                    .arg(frame.height())
                                    .arg(available.width())
                                    .arg(available.height())));
            const QSize clientSize = window->client()->size();
            QCOMPARE(clientSize.width(), closed.width() + (open ? window->plan->width() : 0));
            if (QScrollArea *scroller = window->scroller()) {
                const QSize view = scroller->viewport()->size();
                QCOMPARE(scroller->horizontalScrollBar()->maximum(),
                         qMax(0, clientSize.width() - view.width()));
                QCOMPARE(scroller->verticalScrollBar()->maximum(),
                         qMax(0, clientSize.height() - view.height()));
            } else {
                QVERIFY(window->centralWidget() == window->client());
                QCOMPARE(window->size().width(), clientSize.width());
            }
        }
    }

    // On a screen where the window scrolls, opening the plan from its
    // button at the bottom shows the panel's top, its note included, and
    // the target field that takes the focus.
    void opening_the_plan_shows_its_note_then_focuses_the_target()
    {
        auto *window = &m_app->navigator.form3();
        m_app->navigator.showForm(*window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        window->plan->planToggle->setFocus();
        QTest::keyClick(window->plan->planToggle, Qt::Key_Space);
        QCoreApplication::processEvents();
        QVERIFY(window->plan->isOpen());
        QCOMPARE(window->focusWidget(), window->plan->planTarget);
        const QWidget *view = window->scroller() ? window->scroller()->viewport()
                                                 : window->client();
        for (const char *name : {"planNote", "planTarget"}) {
            const QWidget *control = window->plan->findChild<QWidget *>(QLatin1String(name));
            const QRect seen(control->mapTo(view, QPoint(0, 0)), control->size());
            QVERIFY2(view->rect().contains(seen), name);
        }
    }
};

GPA_TEST_MAIN(TestLayout)
#include "tst_layout.moc"
