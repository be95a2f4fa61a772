#include "ui/form3.h"

#include "buildconfig.h"
#include "core/formulas.h"
#include "core/plan.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/design.h"
#include "ui/navigation.h"
#include "ui/planpanel.h"
#include "ui/texts.h"
#include "ui/widgets.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

#include <string>
#include <utility>

namespace ui {

namespace {

const QString kCaption = QStringLiteral("حساب المعدل التراكمي");

const QString kInputMessage = QStringLiteral("يجب كتابة بيانات في جميع الخانات بصيغة صحيحة");

const QString kPointsNote = QStringLiteral(
    "تنبيه: يمكنك ان تحصل على عدد النقاط اذا كنت تعلم اجمالي عدد الساعات التي درستها وتعلم "
    "المعدل التراكمي الخاص بك بالصغط على زر عدد النقاط من القائمة الرئيسية");
const QString kRecordsNote = QStringLiteral(
    "ملاحظة: للحصول على إجمالي الساعات المدروسة السابقة المكتسبة وغير المكتسبة ومجموع النقاط "
    "السابقة عليك الرجوع الى جدولك في موقع الجامعة على الانترنت ... بالضغط على عنوان موقع "
    "الجامعة وستنقل مباشرة الى صفحة الدخول للجدوال.");
const QString kEarlierHoursTip = QStringLiteral(
    "هنا عليك ادخال اجمالي الساعات التي رسبت فيها والتي اجتزتها بنجاح");

// Said to a screen reader when the window opens, before the notes.
const QString kHandedTotals = QStringLiteral("الفصل الحالي %1 ساعات و %2 نقطة.");

const QColor kLinkBlue(0, 0, 255);

struct LabelDesign
{
    const char *name;
    QString text;
    int left, top, width, height;
};

// The four inputs are wider than drawn (seven digits, such as the 374.138
// points the previous-points window gives, show whole in our face); their
// colons and captions move right by as much, into the window's margin.
constexpr int kInputWidth = 900;
constexpr int kWidened = kInputWidth - 735;

// Label1(0) to Label1(8), by index: the captions of the four inputs and
// of the result, then the ":" between each input caption and its field.
const std::array<LabelDesign, 9> kLabel1 = {{
    {"Label1_0", QStringLiteral("ادخل هنا مجموع الساعات الفصل الحالي"), 960 + kWidened, 1200, 2775,
     255},
    {"Label1_1", QStringLiteral("ادخل هنا مجموع  النقاط   للفصل  الحالي"), 960 + kWidened, 2160,
     2775, 255},
    {"Label1_2", QStringLiteral("ادخل هنا مجموع الساعات للفصول السابقة"), 840 + kWidened, 1680,
     2895, 255},
    {"Label1_3", QStringLiteral("ادخل هنا مجموع  النقاط   للفصول السابقة"), 840 + kWidened, 2640,
     2895, 255},
    {"Label1_4", QStringLiteral("المعدل التراكمي "), 1320, 3195, 1335, 375},
    {"Label1_5", QStringLiteral(":"), 720 + kWidened, 1155, 255, 255},
    {"Label1_6", QStringLiteral(":"), 720 + kWidened, 2160, 255, 255},
    {"Label1_7", QStringLiteral(":"), 720 + kWidened, 1680, 255, 255},
    {"Label1_8", QStringLiteral(":"), 720 + kWidened, 2640, 255, 255},
}};
constexpr std::size_t kCaptionCount = 5;

// The program's Arabic face runs wider and taller than the one the window
// was designed with: the captions keep the design's size and are condensed
// so that they end before the fields (the notes have a face of their own,
// makeNote's).
QFont captionFont()
{
    return condensed(arabicFont(11.25, true), 65);
}

} // namespace

Form3::Form3(WindowHub &hub, const Platform &platform, QWidget *parent)
    : FormWindow("Form3", kCaption, 4125, 6720, hub, platform, parent)
{
    buildControls();

    minmenu = buildNavigation(*this, Window::Cumulative, m_hub);

    // Screen readers read each field by its caption.
    const std::array<QWidget *, 5> captioned = {TPP2, MH2, TPP1, MH1, Text3};
    for (std::size_t i = 0; i < captioned.size(); ++i)
        Label1[i]->setBuddy(captioned[i]);
    // The earlier-semester points come first: that is what the user types.
    // The link comes last, so that keyboard users can open it too.
    setTabChain({MH1, MH2, TPP1, TPP2, Text3, Command1, Command4, Command2, Label3});
    plan = new PlanPanel(*this, {MH1, MH2, TPP1, TPP2}, m_hub, m_platform.messages);
    QWidget::setTabOrder(Label3, plan->planToggle);
    setTabChain(plan->tabOrder());
    connectSignals();
    MH1->setFocus();
    Form_Load();
}

void Form3::buildControls()
{
    const QFont boldSmall = arabicFont(9.75, true);

    Label4 = makeNote(client(), "Label4", kPointsNote, twipRect(120, 0, 3855, 1095));

    for (std::size_t i = 0; i < kLabel1.size(); ++i) {
        const LabelDesign &d = kLabel1[i];
        QLabel *label = makeLabel(client(), d.name, d.text,
                                  twipRect(d.left, d.top, d.width, d.height));
        if (i < kCaptionCount)
            label->setFont(captionFont());
        else
            label->setFont(boldSmall);
        // The ":" too: its box reaches under the field, so centred it
        // would be half hidden.
        label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        Label1[i] = label;
    }

    auto makeField = [&](const char *name, const QRect &geometry) {
        QLineEdit *field = makeNumberField(client(), name, geometry);
        field->setFont(boldSmall);
        setFieldBackground(field, menuColor());
        return field;
    };
    TPP2 = makeField("TPP2", twipRect(120, 1080, kInputWidth, 375));
    TPP1 = makeField("TPP1", twipRect(120, 1560, kInputWidth, 375));
    TPP1->setToolTip(kEarlierHoursTip);
    MH2 = makeField("MH2", twipRect(120, 2040, kInputWidth, 375));
    MH1 = makeField("MH1", twipRect(120, 2520, kInputWidth, 375));

    Label10_1 = makeLabel(client(), "Label10_1", QStringLiteral("="),
                          twipRect(1200, 3240, 135, 255));
    Label10_1->setFont(boldSmall);
    Label10_1->setAutoFillBackground(true);

    Text3 = makeField("Text3", twipRect(120, 3120, 855, 375));
    Text3->setMaxLength(int(gpa::kGpaLength));
    Text3->setReadOnly(true);

    // Each caption, its ":" and the "=" on the line of their field: drawn a
    // few pixels lower, they read as belonging to the line below.
    const std::array<std::pair<std::size_t, QLineEdit *>, 9> lines = {{
        {0, TPP2},
        {5, TPP2},
        {2, TPP1},
        {7, TPP1},
        {1, MH2},
        {6, MH2},
        {3, MH1},
        {8, MH1},
        {4, Text3},
    }};
    for (const auto &[index, field] : lines)
        centreOnLineOf(Label1[index], field);
    centreOnLineOf(Label10_1, Text3);

    Label2 = makeNote(client(), "Label2", kRecordsNote, twipRect(0, 3650, 3975, 1455));

    Label3 = new ClickableLabel(QString::fromUtf8(GPA_UNIVERSITY_SITE_CAPTION), client());
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(twipRect(720, 5040, 2775, 255));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFont(boldSmall);
    Label3->setCursor(Qt::PointingHandCursor);
    setTextColor(Label3, kLinkBlue);
    Label3->setFocusPolicy(Qt::TabFocus);
    Label3->setAccessibleName(QStringLiteral("موقع الجامعة على الانترنت"));
    Label3->setAccessibleDescription(QStringLiteral("يفتح صفحة الدخول لجدول الطالب في المتصفح"));
    accessibility::exposeAs(Label3, accessibility::Kind::Link);

    // The clear button a little taller than drawn, about the same centre:
    // its caption's dots and tails keep clear of its border.
    makeButtons(
        client(),
        {
            {&Command2, "Command2", QStringLiteral("تصفير"), twipRect(1800, 5355, 615, 390)},
            {&Command1, "Command1", QStringLiteral("المعدل التراكمي"),
             twipRect(1440, 5760, 1335, 375)},
            {&Command4, "Command4", texts::kMainMenu, twipRect(1440, 6240, 1335, 375)},
        },
        boldSmall);
}

void Form3::connectSignals()
{
    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    connect(Label3, &ClickableLabel::clicked, this, &Form3::Label3_Click);
    connect(TPP2, &QLineEdit::returnPressed, this, &Form3::TPP2_KeyDown);
    enterMovesTo(TPP1, MH2);
    enterMovesTo(MH2, MH1);
    enterMovesTo(MH1, Command1);
}

// Runs once, when the window is created: later shows keep what the user
// typed, and only the semester window's hand-off overwrites these again.
void Form3::Form_Load()
{
    setSemesterTotals(m_hub.semesterTotals());
}

void Form3::showEvent(QShowEvent *event)
{
    FormWindow::showEvent(event);
    if (!event->spontaneous())
        m_openingToAnnounce = true;
}

bool Form3::event(QEvent *event)
{
    const bool handled = FormWindow::event(event);
    if (event->type() == QEvent::WindowActivate && m_openingToAnnounce) {
        m_openingToAnnounce = false;
        // After the focus has settled, which a screen reader says first.
        QTimer::singleShot(0, this, &Form3::announceOpening);
    }
    return handled;
}

void Form3::announceOpening()
{
    QString text;
    if (!TPP2->text().isEmpty() || !MH2->text().isEmpty())
        text = kHandedTotals.arg(TPP2->text(), MH2->text()) + QLatin1Char(' ');
    accessibility::announce(this, text + Label4->text() + QLatin1Char(' ') + Label2->text());
}

void Form3::setSemesterTotals(const gpa::Totals &totals)
{
    MH2->setText(QString::fromUtf8(totals.points));
    TPP2->setText(QString::fromUtf8(totals.hours));
    if (plan)
        plan->totalsReplaced();
}

void Form3::Command1_Click()
{
    // Points beyond the top grade in every hour ("1575" for 157.5) would
    // give a GPA no student has; the plan refuses the same totals. The
    // earlier semesters first, as the tab order runs.
    for (const auto &[points, hours] : {std::pair(MH1, TPP1), std::pair(MH2, TPP2)}) {
        const auto p = gpa::TextToNumber(fieldText(points));
        const auto h = gpa::TextToNumber(fieldText(hours));
        if (p && h && gpa::PointsAboveHours(*p, *h)) {
            Text3->clear();
            m_platform.messages.inform(this,
                                       texts::kPointsAboveHoursMessage.arg(QString::fromStdString(
                                           gpa::NumberToText(gpa::TopGrade().weight))),
                                       texts::kErrorTitle, MessageIcon::Error);
            points->setFocus();
            points->selectAll();
            return;
        }
    }
    // A result whose whole part does not fit the field, or that only has an
    // exponent form, would show as a different number: refused like bad input.
    const auto resultText = gpa::FitResultToField(
        gpa::CumulativeGpa(fieldText(MH2), fieldText(MH1), fieldText(TPP2), fieldText(TPP1)),
        gpa::kGpaLength);
    if (!resultText) {
        m_platform.messages.inform(this, kInputMessage, texts::kErrorTitle, MessageIcon::Error);
        return;
    }
    Text3->setText(QString::fromUtf8(*resultText));
    showResult({Text3});
    accessibility::announce(this, Label1[4]->text().trimmed() + QLatin1Char(' ') + Text3->text());
}

void Form3::Command2_Click()
{
    for (QLineEdit *field : {TPP2, TPP1, MH1, MH2, Text3})
        field->clear();
    accessibility::announce(this, texts::kFieldsCleared);
    plan->totalsReplaced();
}

void Form3::TPP2_KeyDown()
{
    m_platform.messages.inform(this, texts::kEarlierHoursNote, texts::kNoteTitle,
                               MessageIcon::Information);
    TPP1->setFocus();
}

void Form3::Label3_Click()
{
    m_platform.urls.openUrl(this, QUrl(QString::fromUtf8(GPA_STUDENT_RECORDS_URL)));
}

} // namespace ui
