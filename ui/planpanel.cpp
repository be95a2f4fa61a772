#include "ui/planpanel.h"

#include "core/grading.h"
#include "core/numbertext.h"
#include "core/plan.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/design.h"
#include "ui/formwindow.h"
#include "ui/latintext.h"
#include "ui/texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace ui {

namespace {

const QString kOpenCaption = QStringLiteral("خطة المعدل");
const QString kCloseCaption = QStringLiteral("إخفاء الخطة");
const QString kShownAnnouncement = QStringLiteral("الخطة ظاهرة");
const QString kHiddenAnnouncement = QStringLiteral("الخطة مخفية");
const QString kToggleDescription = QStringLiteral("يعرض خطة المعدل بجانب النافذة أو يخفيها");

const QString kNote = QStringLiteral(
    "خطة المعدل: المعدل الفصلي الذي تحتاجه في الساعات القادمة لتبلغ المعدل التراكمي الذي "
    "تريده، من مجموع الساعات والنقاط في الخانات الأربع.");
const QString kTargetCaption = QStringLiteral("المعدل التراكمي المطلوب :");
const QString kTargetName = QStringLiteral("المعدل التراكمي المطلوب");
const QString kHoursCaption = QStringLiteral("الساعات القادمة :");
const QString kHoursName = QStringLiteral("الساعات القادمة");
const QString kHoursTip = QStringLiteral("ساعات الفصل القادم، أو مجموع ساعات عدة فصول قادمة");
const QString kComputeCaption = QStringLiteral("احسب الخطة");
const QString kRequiredCaption = QStringLiteral("المعدل الفصلي المطلوب");
const QString kPlanName = QStringLiteral("الخطة");
const QString kPlanDescription = QStringLiteral("نص الخطة: يحدد وينسخ");

// The messages of bad input; %1 is the top weight of the scale.
const QString kTotalsMessage = QStringLiteral(
    "لحساب الخطة اكتب أرقاماً في خانات الساعات والنقاط الأربع: ساعات الفصل الحالي ونقاطه، "
    "وساعات الفصول السابقة ونقاطها. في فصلك الأول اكتب 0 في خانتي الفصول السابقة.");
const QString kNegativeMessage = QStringLiteral("مجموع الساعات أو النقاط لا يكون سالباً.");
const QString kTargetMessage = QStringLiteral("اكتب المعدل التراكمي الذي تريده رقماً، مثل 3.5.");
const QString kTargetScaleMessage =
    QStringLiteral("اكتب معدلاً تراكمياً مطلوباً أكبر من 0 ولا يزيد على %1.");
const QString kHoursMessage = QStringLiteral(
    "اكتب عدد الساعات القادمة رقماً: ساعات الفصل القادم، أو مجموع ساعات عدة فصول قادمة.");
const QString kHoursPositiveMessage = QStringLiteral("عدد الساعات القادمة يجب أن يكون أكبر من 0.");
const QString kTooLargeMessage = QStringLiteral(
    "الأرقام أكبر من أن تحسب بها الخطة: راجع الساعات والنقاط والمعدل المطلوب.");

// The plan's lines. %1, %2, ... are numbers and grade symbols.
const QString kBasis = QStringLiteral("الخطة من مجموع الساعات %1 ومجموع النقاط %2، ومعدلك التراكمي الآن %3.");
const QString kFirstBasis =
    QStringLiteral("لا ساعات سابقة: معدلك الفصلي القادم سيكون معدلك التراكمي.");
const QString kReachable = QStringLiteral(
    "يمكنك بلوغ المعدل التراكمي %1: تحتاج معدلاً فصلياً لا يقل عن %2 في الساعات القادمة (%3).");
const QString kReached = QStringLiteral(
    "معدلك التراكمي بلغ %1. لتبقى عند %1 على الأقل بعد الساعات القادمة (%2) تحتاج معدلاً "
    "فصلياً لا يقل عن %3.");
const QString kEveryCourse = QStringLiteral("أي %1 (%2) في كل مادة.");
const QString kEveryCourseOrMix =
    QStringLiteral("أي %1 (%2) في كل مادة، أو %1 في عدد من الساعات لا يقل عن %3 و%4 (%5) في الباقي.");
const QString kRange = QStringLiteral(
    "وبعد هذه الساعات يكون معدلك التراكمي بين %1 (%2 في كل مادة) و%3 (%4 في كل مادة).");
const QString kZeroWeights = QStringLiteral("وعلامة 0 والرموز %1 وزنها 0 فتنزل به أكثر.");
const QString kImpossible = QStringLiteral(
    "لا يمكن بلوغ المعدل التراكمي %1 في الساعات القادمة (%2): يلزم لذلك معدل فصلي %3، وأعلى "
    "معدل فصلي %4.");
const QString kHighest =
    QStringLiteral("أعلى ما يبلغه معدلك التراكمي بعد هذه الساعات %1، بتقدير %2 في كل مادة.");
const QString kHoursAtTop = QStringLiteral(
    "لبلوغ %1 تحتاج إلى %2 في عدد من الساعات لا يقل عن %3، أي نحو %4 من الفصول، كل منها بعدد "
    "الساعات القادمة (%5).");
const QString kTopOutOfReach = QStringLiteral(
    "لا يمكن بلوغ المعدل %1 بعد الآن: في سجلك تقدير أدنى من %2، والمعدل %1 يعني %2 في كل "
    "الساعات.");
const QString kHighestAfter = QStringLiteral(
    "أعلى ما يبلغه معدلك التراكمي بعد الساعات القادمة (%1) هو %2، بتقدير %3 في كل مادة.");
const QString kSafe = QStringLiteral(
    "لا ينزل معدلك التراكمي عن %1 حتى لو كان تقديرك %2 في كل مادة في الساعات القادمة (%3)، "
    "فأدنى ما يبلغه %4.");
const QString kSafeButZero =
    QStringLiteral("لكن علامة 0 والرموز %1 وزنها 0 وقد تنزل به عن ذلك.");
// The lowest mark of a grade, and of the failing grade, whose mark of 0
// weighs nothing.
const QString kMarkOrMore = QStringLiteral("%1 فأكثر");
const QString kAboveZero = QStringLiteral("فوق 0");

// The panel's column, in twips: as tall as the window's client.
constexpr int kPanelWidth = 4200;
constexpr int kFieldWidth = 900;

QString number(double value)
{
    return QString::fromStdString(gpa::NumberToText(value));
}

QString reached(double gpa)
{
    return QString::fromStdString(gpa::ReachedText(gpa));
}

QString symbol(const gpa::GradeBand &band)
{
    return leftToRightForDisplay(QString::fromUtf8(band.symbol.data(), qsizetype(band.symbol.size())));
}

QString lowestMark(const gpa::GradeBand &band)
{
    if (band.lowerBound == gpa::FailingGrade().lowerBound)
        return kAboveZero;
    return kMarkOrMore.arg(number(band.lowerBound));
}

// The codes that weigh nothing, as the grading table lists them.
QString zeroWeightCodes()
{
    QStringList codes;
    for (const gpa::GradeCode &code : gpa::GradeCodes()) {
        if (code.kind == gpa::CodeKind::NoWeight)
            codes << leftToRightForDisplay(QString::fromUtf8(code.code.data(), qsizetype(code.code.size())));
    }
    return codes.join(QStringLiteral("، "));
}

QString messageFor(gpa::PlanProblem problem)
{
    const QString top = number(gpa::TopGrade().weight);
    switch (problem) {
    case gpa::PlanProblem::TotalNotNumber: return kTotalsMessage;
    case gpa::PlanProblem::NegativeTotal: return kNegativeMessage;
    case gpa::PlanProblem::PointsAboveHours: return texts::kPointsAboveHoursMessage.arg(top);
    case gpa::PlanProblem::TargetNotNumber: return kTargetMessage;
    case gpa::PlanProblem::TargetOutOfScale: return kTargetScaleMessage.arg(top);
    case gpa::PlanProblem::HoursNotNumber: return kHoursMessage;
    case gpa::PlanProblem::HoursNotPositive: return kHoursPositiveMessage;
    case gpa::PlanProblem::SemestersNotWhole: break;
    case gpa::PlanProblem::TooLarge: break;
    }
    return kTooLargeMessage;
}

} // namespace

PlanPanel::PlanPanel(FormWindow &window, const PlanTotals &totals, MessageService &messages)
    : QWidget(window.client())
    , m_window(window)
    , m_totals(totals)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("planPanel"));
    buildControls();
    connectSignals();
    hide();
}

void PlanPanel::buildControls()
{
    const QFont boldSmall = arabicFont(9.75, true);
    setGeometry(0, 0, twips(kPanelWidth), m_window.client()->height());

    // In the window's own column, left of its compute button.
    planToggle = makeButton(m_window.client(), "planToggle", kOpenCaption, twipRect(120, 5760, 1200, 375));
    planToggle->setFont(boldSmall);
    planToggle->setAccessibleDescription(kToggleDescription);

    m_note = makeNote(this, "planNote", kNote, twipRect(120, 0, kPanelWidth - 240, 855));

    auto caption = [&](const char *name, const QString &text, int top) {
        QLabel *label = makeLabel(this, name, text, twipRect(kFieldWidth + 240, top, kPanelWidth - kFieldWidth - 360, 255));
        label->setFont(boldSmall);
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

    planTarget = field("planTarget", kTargetName, 960, kFieldWidth);
    caption("planTargetCaption", kTargetCaption, 1020)->setBuddy(planTarget);
    planHours = field("planHours", kHoursName, 1440, kFieldWidth);
    planHours->setToolTip(kHoursTip);
    caption("planHoursCaption", kHoursCaption, 1500)->setBuddy(planHours);

    planCompute = makeButton(this, "planCompute", kComputeCaption,
                             twipRect((kPanelWidth - 1335) / 2, 1950, 1335, 375));
    planCompute->setFont(boldSmall);

    // As wide as the longest required GPA a plan can hold; numbers read
    // left to right, a minus sign included.
    planRequired = field("planRequired", kRequiredCaption, 2460, 1500);
    planRequired->setReadOnly(true);
    planRequired->setMaxLength(int(gpa::kRequiredLength));
    planRequired->setLayoutDirection(Qt::LeftToRight);
    QLabel *equals = makeLabel(this, "planEquals", QStringLiteral("="), twipRect(1680, 2520, 135, 255));
    equals->setFont(boldSmall);
    QLabel *required = makeLabel(this, "planRequiredCaption", kRequiredCaption,
                                 twipRect(1860, 2460, kPanelWidth - 1980, 375));
    required->setFont(boldSmall);
    required->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    required->setBuddy(planRequired);

    planText = new QTextEdit(this);
    planText->setObjectName(QStringLiteral("planText"));
    planText->setGeometry(twipRect(120, 2970, kPanelWidth - 240, 6600 - 2970));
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
    QTextOption option = planText->document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    planText->document()->setDefaultTextOption(option);
}

void PlanPanel::connectSignals()
{
    connect(planToggle, &QPushButton::clicked, this, &PlanPanel::planToggle_Click);
    connect(planCompute, &QPushButton::clicked, this, &PlanPanel::planCompute_Click);
    enterMovesTo(planTarget, planHours);
    enterMovesTo(planHours, planCompute);
}

std::array<QWidget *, 6> PlanPanel::tabOrder() const
{
    return {planToggle, planTarget, planHours, planCompute, planRequired, planText};
}

void PlanPanel::planToggle_Click()
{
    setOpen(!m_open);
    // The button's new caption alone did not reach a screen reader.
    accessibility::announce(&m_window, m_open ? kShownAnnouncement : kHiddenAnnouncement);
}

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
        if (child != this)
            child->move(child->pos() + QPoint(shift, 0));
    }
    m_window.resizeClientOnLeft(client->width() + shift);
    planToggle->setText(open ? kCloseCaption : kOpenCaption);
    if (open) {
        move(0, 0);
        show();
        planTarget->setFocus();
    }
}

void PlanPanel::planCompute_Click()
{
    planRequired->clear();
    planText->clear();
    const std::string texts[] = {fieldText(m_totals.earlierPoints), fieldText(m_totals.currentPoints),
                                 fieldText(m_totals.earlierHours),  fieldText(m_totals.currentHours),
                                 fieldText(planTarget),             fieldText(planHours)};
    const gpa::PlanOutcome outcome =
        gpa::MakePlan({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]});
    if (!outcome.plan) {
        QLineEdit *fault = nullptr;
        switch (outcome.field) {
        case gpa::PlanField::EarlierPoints: fault = m_totals.earlierPoints; break;
        case gpa::PlanField::CurrentPoints: fault = m_totals.currentPoints; break;
        case gpa::PlanField::EarlierHours: fault = m_totals.earlierHours; break;
        case gpa::PlanField::CurrentHours: fault = m_totals.currentHours; break;
        case gpa::PlanField::Target: fault = planTarget; break;
        case gpa::PlanField::PlannedHours:
        case gpa::PlanField::Semesters: fault = planHours; break;
        }
        m_messages.inform(&m_window, messageFor(outcome.problem), texts::kErrorTitle, MessageIcon::Error);
        fault->setFocus();
        fault->selectAll();
        return;
    }
    planRequired->setText(number(outcome.plan->required));
    planText->setPlainText(describe(*outcome.plan));
    m_window.showResult({planRequired, planText});
}

QString PlanPanel::describe(const gpa::Plan &plan) const
{
    const gpa::GradeBand &top = gpa::TopGrade();
    const gpa::GradeBand &failing = gpa::FailingGrade();
    const QString T = number(plan.target);
    const QString h = number(plan.plannedHours);
    const QString R = number(plan.required);
    const QString highest = reached(plan.highest);
    const QString lowest = reached(plan.lowest);

    QStringList lines;
    lines << (plan.currentGpa ? kBasis.arg(number(plan.hours), number(plan.points), reached(*plan.currentGpa))
                              : kFirstBasis);
    switch (plan.verdict) {
    case gpa::PlanVerdict::Reachable:
    case gpa::PlanVerdict::Reached: {
        lines << (plan.verdict == gpa::PlanVerdict::Reachable ? kReachable.arg(T, R, h)
                                                              : kReached.arg(T, h, R));
        const gpa::GradeBand &grade = *plan.grade;
        if (plan.gradeBelow) {
            lines << kEveryCourseOrMix.arg(symbol(grade), lowestMark(grade), number(plan.hoursAtGrade),
                                           symbol(*plan.gradeBelow), lowestMark(*plan.gradeBelow));
        } else {
            lines << kEveryCourse.arg(symbol(grade), lowestMark(grade));
        }
        lines << kRange.arg(highest, symbol(top), lowest, symbol(failing));
        lines << kZeroWeights.arg(zeroWeightCodes());
        break;
    }
    case gpa::PlanVerdict::Impossible:
        lines << kImpossible.arg(T, h, R, number(top.weight));
        lines << kHighest.arg(highest, symbol(top));
        lines << kHoursAtTop.arg(T, symbol(top), number(plan.hoursAtTop), number(plan.semestersAtTop), h);
        break;
    case gpa::PlanVerdict::TopOutOfReach:
        lines << kTopOutOfReach.arg(number(top.weight), symbol(top));
        lines << kHighestAfter.arg(h, highest, symbol(top));
        break;
    case gpa::PlanVerdict::Safe:
        lines << kSafe.arg(T, symbol(failing), h, lowest);
        lines << kSafeButZero.arg(zeroWeightCodes());
        break;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace ui
