#include "ui/form4.h"

#include "core/formulas.h"
#include "core/plan.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/design.h"
#include "ui/navigation.h"
#include "ui/texts.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace ui {

namespace {

const QString kCaption = QStringLiteral("حساب نقاط الفصول السابقة");
const QString kErrorMessage = QStringLiteral(
    "يجب ادخال قيمة في خانة المعدل التراكمي وفي خانة مجموع الوحدات السابقة");
// %1 is the top weight of the scale.
const QString kGpaAboveScaleMessage = QStringLiteral(
    "المعدل التراكمي لا يزيد على %1، وهو أعلى وزن في سلم التقديرات: راجع المعدل الذي كتبته.");

const std::array<QString, 3> kLabelCaptions = {
    QStringLiteral("ادخل هنا المعدل التراكمي"),
    QStringLiteral("ادخل هنا مجموع الساعات للفصول السابقة"),
    QStringLiteral("مجموع النقاط السابقة"),
};

constexpr int kPointsMaxLength = 7;
constexpr int kRuleHeight = 2; // pixels
// From the design's centre line (1987 twips) to the window's (1860).
constexpr int kColumnShift = 127;

// A horizontal rule of the design, from x1 to x2 at height y (twips).
QRect ruleRect(int x1, int x2, int y)
{
    return QRect(twips(x1), twips(y) - kRuleHeight / 2, twips(x2 - x1), kRuleHeight);
}

} // namespace

Form4::Form4(WindowHub &hub, const Platform &platform, QWidget *parent)
    : FormWindow("Form4", kCaption, 3720, 4365, hub, platform, parent)
{
    setFont(arabicFont(9));
    buildControls();

    df = buildNavigation(*this, Window::PreviousPoints, m_hub);
    // The locked result field sits between the two inputs in the tab order.
    setTabChain({NT1, NT3, NT2, Command1, Command4, Command2});
    connectSignals();
    NT1->setFocus();
}

void Form4::buildControls()
{
    // The captions, fields, short rule and buttons share one centre line,
    // drawn a little right of the window's centre; with our wider face the
    // long caption then ran against the right edge. The whole column moves
    // onto the window's centre, that of the two long rules.
    const auto column = [](int left, int top, int width, int height) {
        return twipRect(left - kColumnShift, top, width, height);
    };
    // The three captions: our Arabic face is wider than the one the window
    // was drawn for, so they are a little condensed and widened about their
    // centre line to show whole.
    const QFont labelFont = condensed(arabicFont(9.75, true), 90);
    const int labelTops[] = {120, 1080, 2040};
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        const QByteArray name = "Label1_" + QByteArray::number(static_cast<int>(i));
        Label1[i] = makeLabel(client(), name.constData(), kLabelCaptions[i],
                              column(262, labelTops[i], 3450, 255));
        Label1[i]->setFont(labelFont);
    }

    // The inputs are wider than drawn, about the same centre, so that
    // seven digits (a GPA such as 3.8571 with room to spare) show whole.
    NT1 = makeNumberField(client(), "NT1", column(1515, 480, 825, 375));
    NT2 = makeNumberField(client(), "NT2", column(1515, 1440, 825, 375));
    NT3 = makeLineEdit(client(), "NT3", column(1320, 2400, 1335, 375));
    NT3->setMaxLength(kPointsMaxLength);
    NT3->setReadOnly(true);
    // Each caption names its field for screen readers.
    const std::array<QLineEdit *, 3> fields = {NT1, NT2, NT3};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        setFieldBackground(fields[i], menuColor());
        Label1[i]->setBuddy(fields[i]);
    }

    Line1 = makeRule(client(), "Line1", ruleRect(120, 3600, 960));
    Line2 = makeRule(client(), "Line2", ruleRect(120, 3600, 1920));
    Line3 = makeRule(client(), "Line3", ruleRect(1200 - kColumnShift, 2760 - kColumnShift, 2880));

    // The clear button a little taller than drawn, about the same centre:
    // its caption's dots and tails keep clear of its border.
    const QFont buttonFont = arabicFont(9, true);
    makeButtons(
        client(),
        {
            {&Command2, "Command2", QStringLiteral("تصفير"), column(1680, 2940, 615, 360)},
            {&Command1, "Command1", QStringLiteral("حساب النقاط"), column(1440, 3360, 1095, 375)},
            {&Command4, "Command4", texts::kMainMenu, column(1320, 3840, 1335, 375)},
        },
        buttonFont);
}

void Form4::connectSignals()
{
    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    connect(NT1, &QLineEdit::returnPressed, this, &Form4::NT1_KeyDown);
    enterMovesTo(NT2, Command1);
}

void Form4::Command1_Click()
{
    // A GPA above the top weight (375 meant as 3.75) would give points no
    // student has.
    const auto typedGpa = gpa::TextToNumber(fieldText(NT1));
    if (typedGpa && gpa::GpaAboveScale(*typedGpa)) {
        NT3->clear();
        m_platform.messages.inform(this,
                                   kGpaAboveScaleMessage.arg(QString::fromStdString(
                                       gpa::NumberToText(gpa::TopGrade().weight))),
                                   texts::kErrorTitle, MessageIcon::Error);
        NT1->setFocus();
        NT1->selectAll();
        return;
    }
    // A product too long for the field is refused rather than cut into a
    // different number.
    const auto resultText = gpa::FitResultToField(
        gpa::PreviousPoints(fieldText(NT1), fieldText(NT2)), kPointsMaxLength);
    if (!resultText) {
        m_platform.messages.inform(this, kErrorMessage, texts::kErrorTitle, MessageIcon::Error);
        return;
    }
    NT3->setText(QString::fromUtf8(*resultText));
    showResult({NT3});
    accessibility::announce(this, Label1[2]->text() + QLatin1Char(' ') + NT3->text());
}

void Form4::Command2_Click()
{
    NT1->clear();
    NT2->clear();
    NT3->clear();
    accessibility::announce(this, texts::kFieldsCleared);
}

void Form4::NT1_KeyDown()
{
    m_platform.messages.inform(this, texts::kEarlierHoursNote, texts::kNoteTitle,
                               MessageIcon::Information);
    NT2->setFocus();
}

} // namespace ui
