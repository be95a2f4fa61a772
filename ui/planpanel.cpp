/*
 * Lays out the column where a target GPA, hours per semester and a number of semesters are
 * entered, and shows the plan computed from them beside the window's own controls.
 * planCompute_Click gathers seven field texts, hands them to gpa::MakePlan, and either points at
 * the faulty field or passes the plan to showPlan, which fills the number, the text and the chart.
 * planFromTable_Click takes the same road after filling the hours from the semester window's
 * courses. m_shown ties the two halves together: showPlan sets it, and the next change to an input
 * empties the results through goStale. The controls must be built before the signals are
 * connected, since the connections use their pointers.
 */
#include "ui/planpanel.h"

#include "core/numbertext.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/design.h"
#include "ui/formwindow.h"
#include "ui/planchart.h"
#include "ui/plantext.h"
#include "ui/texts.h"
#include "ui/windowhub.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace ui {

namespace {

const QString kOpenCaption = QStringLiteral("خطة المعدل");
const QString kCloseCaption = QStringLiteral("إخفاء الخطة");
// What the toggle says to a screen reader, the plan shown or not, and
// what its press says.
const QString kToggleHidden = QStringLiteral("الخطة مخفية: يعرضها الزر بجانب النافذة");
const QString kToggleShown = QStringLiteral("الخطة ظاهرة بجانب النافذة: يخفيها الزر");
const QString kShownAnnouncement = QStringLiteral("الخطة ظاهرة");
const QString kHiddenAnnouncement = QStringLiteral("الخطة مخفية");

const QString kNote = QStringLiteral(
    "خطة المعدل: ما يلزمك في الفصول القادمة لتبلغ المعدل التراكمي الذي تريده، من مجموع الساعات "
    "والنقاط في الخانات الأربع.");
const QString kTargetCaption = QStringLiteral("المعدل التراكمي المطلوب :");
const QString kTargetName = QStringLiteral("المعدل التراكمي المطلوب");
const QString kHoursCaption = QStringLiteral("ساعات كل فصل :");
const QString kHoursName = QStringLiteral("ساعات كل فصل");
const QString kHoursTip = QStringLiteral("عدد الساعات التي تسجلها في كل فصل من الفصول القادمة");
const QString kSemestersCaption = QStringLiteral("عدد الفصول :");
const QString kSemestersName = QStringLiteral("عدد الفصول القادمة");
// The upper bound is written out here, while plantext's message takes it from gpa::kMostSemesters,
// so a change to that constant needs this text changed too.
const QString kSemestersTip = QStringLiteral("عدد الفصول القادمة التي تحسب لها الخطة، من 1 إلى 20");
const QString kComputeCaption = QStringLiteral("احسب الخطة");
const QString kFromTableCaption = QStringLiteral("مواد الفصل");
const QString kFromTableDescription = QStringLiteral(
    "يأخذ ساعات الفصل من مواد جدول المعدل الفصلي، ويحسب الخطة لفصل واحد وأدنى علامة لكل مادة");
const QString kRequiredCaption = QStringLiteral("المعدل الفصلي المطلوب");
const QString kPlanName = QStringLiteral("الخطة");
const QString kPlanDescription = QStringLiteral("نص الخطة: يحدد وينسخ");
// Quotes the button's caption, so it has to change together with kComputeCaption.
const QString kStale = QStringLiteral("تغيرت الأرقام بعد حساب الخطة: اضغط «احسب الخطة» من جديد.");

const QColor kQuietGrey(100, 100, 100);

// The panel's column, in twips: as tall as the window's client.
constexpr int kPanelWidth = 4800;
constexpr int kFieldWidth = 900;
constexpr int kButtonWidth = 1335;

// The form a number takes inside a field. planFromTable_Click writes planHours with it and
// planCompute_Click reads that text back, so the result must stay something MakePlan can read as a
// number.
QString number(double value)
{
    return QString::fromStdString(gpa::NumberToText(value));
}

} // namespace

// The parent is the window's client, which makes the panel a sibling of the window's own controls;
// setOpen counts on that when it moves them aside. The window, the hub and the message service are
// kept by reference, and the totals as bare pointers, so they have to outlive the panel's use of
// them.
PlanPanel::PlanPanel(FormWindow &window, const PlanTotals &totals, WindowHub &hub,
                     MessageService &messages)
    : QWidget(window.client())
    , m_window(window)
    , m_totals(totals)
    , m_hub(hub)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("planPanel"));
    buildControls();
    connectSignals();
    // A child that is not hidden explicitly appears together with its parent, which would
    // contradict m_open starting as false.
    hide();
}

void PlanPanel::buildControls()
{
    const QFont boldSmall = arabicFont(9.75, true);
    // The height is the client's at this moment, so the client must already have its size when the
    // panel is built.
    setGeometry(0, 0, twips(kPanelWidth), m_window.client()->height());

    // In the window's own column, left of its compute button.
    planToggle = makeButton(m_window.client(), "planToggle", kOpenCaption,
                            twipRect(120, 5760, 1200, 375));
    planToggle->setFont(boldSmall);
    updateToggle();

    m_note = makeNote(this, "planNote", kNote, twipRect(120, 0, kPanelWidth - 240, 840));

    // A caption fills the space right of a narrow field. With kFieldWidth 900 it starts at 1140
    // and is 3540 wide, so it ends at 4680, 120 twips short of the panel's right edge. Callers
    // pass a top 60 below the field's, which centres a label 255 high on a box 375 high.
    auto caption = [&](const char *name, const QString &text, int top) {
        QLabel *label = makeLabel(
            this, name, text,
            twipRect(kFieldWidth + 240, top, kPanelWidth - kFieldWidth - 360, 255));
        label->setFont(boldSmall);
        // Without AlignAbsolute, Qt mirrors AlignRight in a right-to-left layout and the text
        // would go to the left.
        label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        return label;
    };
    auto field = [&](const char *name, const QString &accessibleName, int top, int width) {
        QLineEdit *edit = makeLineEdit(this, name, twipRect(120, top, width, 375));
        edit->setFont(boldSmall);
        edit->setAccessibleName(accessibleName);
        setFieldBackground(edit, menuColor());
        return edit;
    };

    planTarget = field("planTarget", kTargetName, 900, kFieldWidth);
    caption("planTargetCaption", kTargetCaption, 960)->setBuddy(planTarget);
    // The hours and the semesters on one line, hours first from the right,
    // so that the chart below has room.
    planHours = makeLineEdit(this, "planHours",
                             twipRect(kPanelWidth / 2 + 60, 1320, kFieldWidth, 375));
    planSemesters = makeLineEdit(this, "planSemesters", twipRect(120, 1320, kFieldWidth, 375));
    for (QLineEdit *edit : {planHours, planSemesters}) {
        edit->setFont(boldSmall);
        setFieldBackground(edit, menuColor());
    }
    planHours->setAccessibleName(kHoursName);
    planHours->setToolTip(kHoursTip);
    planSemesters->setAccessibleName(kSemestersName);
    planSemesters->setToolTip(kSemestersTip);
    // Set before connectSignals runs, so this default does not reach the change handlers.
    planSemesters->setText(QStringLiteral("1"));
    // Takes both edges instead of a width, because two captions share the line. The one for the
    // hours runs from 3420 to 4680, the one for the semesters from 1080 to 2400, each starting 60
    // twips after its own field.
    const auto shortCaption = [&](const char *name, const QString &text, int left, int right) {
        QLabel *label = makeLabel(this, name, text, twipRect(left, 1380, right - left, 255));
        label->setFont(boldSmall);
        label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        return label;
    };
    shortCaption("planHoursCaption", kHoursCaption, kPanelWidth / 2 + 60 + kFieldWidth + 60,
                 kPanelWidth - 120)
        ->setBuddy(planHours);
    shortCaption("planSemestersCaption", kSemestersCaption, 120 + kFieldWidth + 60, kPanelWidth / 2)
        ->setBuddy(planSemesters);

    // Compute on the right, where a right-to-left reader starts.
    planCompute = makeButton(this, "planCompute", kComputeCaption,
                             twipRect(kPanelWidth / 2 + 60, 1770, kButtonWidth, 375));
    planCompute->setFont(boldSmall);
    // The two buttons stand 60 twips either side of the panel's middle at 2400: this one covers
    // 1005 to 2340, planCompute 2460 to 3795.
    planFromTable = makeButton(
        this, "planFromTable", kFromTableCaption,
        twipRect(kPanelWidth / 2 - 60 - kButtonWidth, 1770, kButtonWidth, 375));
    planFromTable->setFont(boldSmall);
    planFromTable->setAccessibleDescription(kFromTableDescription);

    // As wide as the longest required GPA a plan can hold; numbers read
    // left to right, a minus sign included.
    planRequired = field("planRequired", kRequiredCaption, 2220, 1500);
    planRequired->setReadOnly(true);
    // QLineEdit also cuts text set by code to its maximum length, so the limit must cover the
    // longest number showPlan writes here.
    planRequired->setMaxLength(int(gpa::kRequiredLength));
    planRequired->setLayoutDirection(Qt::LeftToRight);
    QLabel *equals = makeLabel(this, "planEquals", QStringLiteral("="),
                               twipRect(1680, 2280, 135, 255));
    equals->setFont(boldSmall);
    QLabel *required = makeLabel(this, "planRequiredCaption", kRequiredCaption,
                                 twipRect(1860, 2220, kPanelWidth - 1980, 375));
    required->setFont(boldSmall);
    required->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    required->setBuddy(planRequired);

    planText = new QTextEdit(this);
    planText->setObjectName(QStringLiteral("planText"));
    planText->setGeometry(twipRect(120, 2700, kPanelWidth - 240, 1980));
    planText->setFont(arabicFont(10));
    planText->setReadOnly(true);
    planText->setAcceptRichText(false);
    // Read-only, yet the keyboard selects and copies as the mouse does.
    planText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    planText->setTabChangesFocus(true);
    planText->setFocusPolicy(Qt::StrongFocus);
    planText->setLayoutDirection(Qt::RightToLeft);
    planText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    planText->setAccessibleName(kPlanName);
    planText->setAccessibleDescription(kPlanDescription);
    // defaultTextOption returns a copy, so the changed option has to be handed back to the
    // document below to take effect.
    QTextOption option = planText->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    planText->document()->setDefaultTextOption(option);

    // Over the emptied plan, in its place: no box, no colour of alarm. A
    // sibling drawn over the text, not a child of it, so that the text
    // holds nothing but the plan.
    planStale = new QLabel(kStale, this);
    planStale->setObjectName(QStringLiteral("planStale"));
    planStale->setWordWrap(true);
    planStale->setFont(arabicFont(10));
    planStale->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
    // Clicks and drags go to the text box beneath, as though the line were not there.
    planStale->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextColor(planStale, kQuietGrey);
    planStale->hide();

    planChart = new PlanChart(this);
    planChart->setGeometry(twipRect(120, 4740, kPanelWidth - 240, 1920));
}

// The seven fields linked to goStale are the seven that planCompute_Click reads. An input added to
// one list belongs in the other too, or a plan could stay on show after its numbers changed.
void PlanPanel::connectSignals()
{
    connect(planToggle, &QPushButton::clicked, this, &PlanPanel::planToggle_Click);
    connect(planCompute, &QPushButton::clicked, this, &PlanPanel::planCompute_Click);
    connect(planFromTable, &QPushButton::clicked, this, &PlanPanel::planFromTable_Click);
    enterMovesTo(planTarget, planHours);
    enterMovesTo(planHours, planSemesters);
    enterMovesTo(planSemesters, planCompute);
    for (QLineEdit *input : {m_totals.earlierPoints, m_totals.currentPoints, m_totals.earlierHours,
                             m_totals.currentHours, planTarget, planHours, planSemesters})
        connect(input, &QLineEdit::textChanged, this, &PlanPanel::goStale);
    // Hours typed anew are no longer the courses'.
    for (QLineEdit *input : {planHours, planSemesters}) {
        // setText emits textChanged as typing does, so m_filling marks the writes made by
        // planFromTable_Click. Any other change to these two fields drops the courses, and the
        // next plan is then described without a line for each course.
        connect(input, &QLineEdit::textChanged, this, [this] {
            if (!m_filling)
                m_courses.clear();
        });
    }
}

std::array<QWidget *, 9> PlanPanel::tabOrder() const
{
    return {planToggle,    planTarget,   planHours, planSemesters, planCompute,
            planFromTable, planRequired, planText,  planChart};
}

void PlanPanel::totalsReplaced()
{
    // QLineEdit emits textChanged only when the text differs, so totals set again to the same text
    // would not trigger this through the signals.
    goStale();
}

void PlanPanel::planToggle_Click()
{
    // m_open is flipped inside setOpen, so the announcement below is chosen by the new state.
    setOpen(!m_open);
    // The button's new caption alone did not reach a screen reader; an
    // opened plan says its note too.
    accessibility::announce(&m_window,
                            m_open ? kShownAnnouncement + QStringLiteral(". ") + m_note->text()
                                   : kHiddenAnnouncement);
}

// The caption names what a press will do, the description what is the case now, so the two read as
// opposites.
void PlanPanel::updateToggle()
{
    planToggle->setText(m_open ? kCloseCaption : kOpenCaption);
    planToggle->setAccessibleDescription(m_open ? kToggleShown : kToggleHidden);
}

// Opening and closing are exact mirrors: with a panel 320 pixels wide, a control at x = 10 goes to
// 330 and later back to 10. The early return keeps that balance, since opening twice in a row
// would shift the controls and widen the window twice.
void PlanPanel::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    QWidget *client = m_window.client();
    const int shift = open ? width() : -width();
    if (!open) {
        // The focus leaves the panel before it goes, to the button that
        // brings it back.
        if (isAncestorOf(m_window.focusWidget()))
            planToggle->setFocus();
        hide();
    }
    // The panel takes the left of the client; the window's own controls
    // move right by its width, and the window grows on its left, so that
    // on the screen they stay where they were.
    for (QWidget *child : client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // The panel is a direct child of the client as well, but keeps the left edge. planToggle
        // is one too and moves with the rest. Deeper descendants are not searched for, because
        // they already travel with their parents.
        if (child != this)
            child->move(child->pos() + QPoint(shift, 0));
    }
    m_window.resizeClientOnLeft(client->width() + shift);
    updateToggle();
    if (!open)
        return;
    move(0, 0);
    show();
    // Where the window scrolls, its view starts at the panel's top, so that
    // the note is read before the target field takes the focus.
    if (QScrollArea *scroller = m_window.scroller()) {
        scroller->verticalScrollBar()->setValue(0);
        QScrollBar *horizontal = scroller->horizontalScrollBar();
        // In a right-to-left scroll area the horizontal bar runs from the right, so its maximum is
        // the left edge, where the panel stands.
        horizontal->setValue(scroller->layoutDirection() == Qt::RightToLeft
                                 ? horizontal->maximum()
                                 : horizontal->minimum());
    }
    planTarget->setFocus();
}

// Clears the results but leaves the inputs and m_courses alone, so the same numbers can be
// computed again with their courses. The description is put back because goStale replaces it.
void PlanPanel::empty()
{
    planRequired->clear();
    planText->clear();
    planChart->clear();
    planStale->hide();
    planText->setAccessibleDescription(kPlanDescription);
    m_shown = false;
}

// Acts once per shown plan: empty resets m_shown, so further keystrokes return at the test, as
// does typing before the first plan. empty has to come before the line is shown, because it also
// hides it. When planFromTable_Click changes a field under a shown plan, the line set here is
// hidden again by the computation that follows.
void PlanPanel::goStale()
{
    if (!m_shown)
        return;
    empty();
    const QWidget *viewport = planText->viewport();
    // planStale is the panel's child, so the viewport's corner is mapped into the panel's
    // coordinates. An inset of 4 pixels on each side takes 8 off both dimensions: a viewport of
    // 300 by 130 gives a line of 292 by 122.
    planStale->setGeometry(
        QRect(viewport->mapTo(this, QPoint(4, 4)), viewport->size() - QSize(8, 8)));
    planStale->raise();
    planStale->show();
    planText->setAccessibleDescription(kStale);
}

// Emptying comes first, so a computation that fails leaves neither the previous plan nor the stale
// line on show.
void PlanPanel::planCompute_Click()
{
    empty();
    // MakePlan's argument is filled by position from this array, so two entries swapped here would
    // still compile and be read as each other's field.
    const std::string texts[] = {fieldText(m_totals.earlierPoints),
                                 fieldText(m_totals.currentPoints),
                                 fieldText(m_totals.earlierHours),
                                 fieldText(m_totals.currentHours),
                                 fieldText(planTarget),
                                 fieldText(planHours),
                                 fieldText(planSemesters)};
    const gpa::PlanOutcome outcome = gpa::MakePlan(
        {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]});
    if (!outcome.plan) {
        // The pointer is used after the switch without a test, so each field MakePlan can report
        // needs its case here.
        QLineEdit *fault = nullptr;
        switch (outcome.field) {
        case gpa::PlanField::EarlierPoints:
            fault = m_totals.earlierPoints;
            break;
        case gpa::PlanField::CurrentPoints:
            fault = m_totals.currentPoints;
            break;
        case gpa::PlanField::EarlierHours:
            fault = m_totals.earlierHours;
            break;
        case gpa::PlanField::CurrentHours:
            fault = m_totals.currentHours;
            break;
        case gpa::PlanField::Target:
            fault = planTarget;
            break;
        case gpa::PlanField::PlannedHours:
            fault = planHours;
            break;
        case gpa::PlanField::Semesters:
            fault = planSemesters;
            break;
        }
        m_messages.inform(&m_window, plantext::message(outcome.problem), texts::kErrorTitle,
                          MessageIcon::Error);
        fault->setFocus();
        // With the old text selected, the first key typed replaces it.
        fault->selectAll();
        return;
    }
    showPlan(*outcome.plan);
}

// m_courses is empty when the hours were typed by hand, and describe then adds no course lines.
// m_shown is set once the results are in place; from then on a changed input empties them.
void PlanPanel::showPlan(const gpa::Plan &plan)
{
    planRequired->setText(number(plan.required));
    planText->setPlainText(plantext::describe(plan, m_courses).join(QLatin1Char('\n')));
    // Each paragraph says its direction, so that a copy pasted as HTML
    // reads right to left too.
    QTextCursor cursor(planText->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLayoutDirection(Qt::RightToLeft);
    // setPlainText replaces the document's blocks, so the direction has to be applied after it,
    // for each plan anew. Merging sets that one property and leaves the rest of the block format
    // as it was.
    cursor.mergeBlockFormat(format);
    planChart->setPlan(plan, plantext::chartDescription(plan));
    m_shown = true;
    m_window.showResult({planRequired, planText});
    accessibility::announce(&m_window,
                            kRequiredCaption + QLatin1Char(' ') + planRequired->text()
                                + QStringLiteral(". ") + plantext::verdict(plan));
}

// Refused courses return before anything is written, so the fields and a plan already on show stay
// as they were.
void PlanPanel::planFromTable_Click()
{
    std::vector<gpa::PlanCourse> courses = m_hub.semesterCourses();
    const gpa::CourseHours read = gpa::ReadCourseHours(courses);
    if (courses.empty() || read.badRow) {
        m_messages.inform(&m_window,
                          read.badRow
                              ? plantext::badCourseMessage(*read.badRow, courses[*read.badRow])
                              : plantext::noCoursesMessage(),
                          texts::kErrorTitle, MessageIcon::Error);
        return;
    }
    m_filling = true;
    planHours->setText(number(read.total));
    planSemesters->setText(QStringLiteral("1"));
    m_filling = false;
    // Stored after the fields are filled and before the computation, because showPlan reads it. If
    // the computation then fails, say for a missing target, the courses stay: once the target is
    // typed, planCompute still lists them, as neither the hours nor the semesters changed.
    m_courses = std::move(courses);
    planCompute_Click();
}

} // namespace ui
