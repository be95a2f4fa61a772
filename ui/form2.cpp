#include "ui/form2.h"

#include "core/formulas.h"
#include "core/grading.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/design.h"
#include "ui/navigation.h"
#include "ui/texts.h"
#include "ui/widgets.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QPushButton>

#include <vector>

namespace ui {

namespace {

const QString kCaption = QStringLiteral("حساب المعدل الفصلي");

// The number-of-courses chooser, position = number of courses.
const std::array<QString, Form2::kRowCount> kCourseCounts = {
    QStringLiteral("مادة"),      QStringLiteral("مادتين"),    QStringLiteral("ثلاث مواد"),
    QStringLiteral("اربع مواد"), QStringLiteral("خمسة مواد"), QStringLiteral("ست مواد"),
    QStringLiteral("سبعة مواد"), QStringLiteral("ثمان مواد"), QStringLiteral("تسعة مواد"),
};

const QString kEvaluationMessage = QStringLiteral(
    "يجب الارقام المدخلة بخانة الدرجات ان لا تزيد عن 100ولا تقل عن الصفر\r\n\r\n"
    " وتكون كتابة الرموز الانجليزية بأحرف انجليزية كبيرة !!!\r\n"
    "ولا تكون البيانات المدخلة تخرج عن هذه الرموز التالية:\r\n\r\n"
    "( DN : AF : F : IP : IC : W :Y )");

// A shown row without hours or without a mark would otherwise shorten or
// skew the totals without a word.
const QString kIncompleteMessage = QStringLiteral(
    "يجب ادخال عدد الساعات والدرجة لكل مادة في الجدول قبل حساب التقادير\r\n"
    "بيانات المادة رقم %1 غير مكتملة");

const QString kSemesterGpaMessage = QStringLiteral(
    "لا يمكنه حساب المعدل الفصلي وانت لم تدخل معطيات للجدول ليقوم\r\n"
    "بحسابها واستخراج عدد الساعات والنقاط لإتمام عملية الحساب\r\n");

// The hand-off without totals: the cumulative window keeps what it holds.
const QString kNoTotalsMessage = QStringLiteral(
    "لا توجد مجاميع ساعات ونقاط لنقلها الى نافذة المعدل التراكمي، فبقيت خاناتها كما هي.\r\n"
    "احسب التقادير أولاً بزر «حساب التقادير» ثم اضغط «المعدل التراكمي» من جديد.");

// Said to a screen reader after each result.
const QString kTotalsAnnouncement = QStringLiteral("المجموع %1 ساعات و %2 نقطة");
const QString kGpaAnnouncement = QStringLiteral("المعدل الفصلي %1");
const QString kClearedAnnouncement = QStringLiteral("تم تصفير الجدول");
// Which row and cell the evaluation refused.
const QString kBadMarkAnnouncement = QStringLiteral("الدرجة في المادة %1 غير صحيحة");
const QString kBadHoursAnnouncement = QStringLiteral("عدد الساعات في المادة %1 غير صحيح");
// The course count's name for a screen reader, with the count it shows.
const QString kCountName = QStringLiteral("عدد المواد %1");

} // namespace

Form2::Form2(WindowHub &hub, const Platform &platform, QWidget *parent)
    : FormWindow("Form2", kCaption, 7275, 6585, hub, platform, parent)
{
    setFont(arabicFont(9));
    Frame1 = new CourseTable(client());
    buildLowerBand();

    mimen = buildNavigation(*this, Window::Semester, m_hub);

    connectSignals();
    Com1->setFocus();
    Form_Load();
    if (!buildsHiddenControlsLate())
        completeTable();
}

void Form2::completeTable()
{
    if (m_tableComplete)
        return;
    m_tableComplete = true;
    // Last, because their tab order runs on into the lower band's buttons.
    Frame1->buildRows();
    setTabOrder();
    connectEnterWalk();
}

const Form2::CourseRow &Form2::row(int n)
{
    completeTable();
    return Frame1->row(n);
}

void Form2::afterFirstFrame()
{
    FormWindow::afterFirstFrame();
    completeTable();
    // The design's stored widths should fit already; on a machine whose
    // faces measure wider this condenses what does not.
    condenseCaptionsToFit(*this);
}

void Form2::buildLowerBand()
{
    const QFont buttonFont = arabicFont(9.75, true);

    // Two pixels taller than drawn, about the same centre, so that the
    // caption's tails keep clear of the border at every scale.
    Command5 = makeButton(client(), "Command5", QStringLiteral("تصفير الجدول"),
                          twipRect(2805, 4695, 1665, 375));
    Command5->setFont(buttonFont);

    // Twips, like the table's.
    constexpr int bandTop = 5100;
    constexpr int bandHeight = 960;
    constexpr int summaryHeight = 1425;

    Frame2 = new QGroupBox(client());
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipRect(4065, bandTop, 3150, bandHeight));
    Frame2->setAutoFillBackground(true);
    setFieldBackground(Frame2, menuColor());
    // Right to left: Command1, Command2 on the first row; CO4, Command3 below.
    makeButtons(
        Frame2,
        {
            {&Command1, "Command1", QStringLiteral("حساب التقادير"), twipRect(1590, 75, 1500, 390)},
            {&Command2, "Command2", QStringLiteral("المعدل التراكمي"), twipRect(60, 75, 1500, 390)},
            {&CO4, "CO4", QStringLiteral("المعدل الفصلي"), twipRect(1590, 495, 1500, 390)},
            {&Command3, "Command3", QStringLiteral("طباعة النتيجة"), twipRect(60, 495, 1500, 390)},
        },
        buttonFont);
    // Stored width: the longest caption a little condensed, clear of the
    // button's border.
    Command2->setFont(condensed(buttonFont, 90));
    Command1->setAccessibleDescription(QStringLiteral("يحسب رمز ووزن ونقاط كل مادة ثم المجموع"));
    CO4->setAccessibleDescription(QStringLiteral("يقسم مجموع النقاط على مجموع الساعات"));
    Command2->setAccessibleDescription(
        QStringLiteral("ينقل مجموع الساعات والنقاط الى نافذة المعدل التراكمي"));
    Command3->setAccessibleDescription(QStringLiteral("يطبع الجدول ونتيجته"));

    Frame4 = new QGroupBox(client());
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(twipRect(2385, bandTop, 1635, bandHeight));
    Label13 = makeLabel(Frame4, "Label13", QStringLiteral("حدد عدد المواد"),
                        twipRect(30, 45, 1575, 390));
    Label13->setFont(arabicFont(11.25, true));
    setTextColor(Label13, QColor(0, 0, 192));
    Com1 = new PickOnlyComboBox(Frame4, twipRect(60, 480, 1515, 390));
    Com1->setObjectName(QStringLiteral("Com1"));
    Com1->setEditText(QStringLiteral("اختر عدد المواد"));
    // A pick empties the whole table: a stray arrow key must not do that.
    Com1->setArrowKeysOpenList(true);
    Com1->setAccessibleDescription(QStringLiteral("اختر عدد المواد من القائمة لإظهار صفوف الجدول"));
    Label13->setBuddy(Com1);

    // The summary frame reaches down to the window's bottom, beside the
    // main-menu button, so that its title and its two lines each have a
    // band of their own; the title uses the lines' face. Right to left in
    // each line: caption, "=", value, with a few pixels between them and
    // inside the frame's border.
    Frame3 = new QGroupBox(QStringLiteral("المعدل الفصلي"), client());
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(twipRect(60, bandTop, 2280, summaryHeight));
    Frame3->setFont(arabicFont(11.25, true));
    constexpr int firstLine = 390;
    constexpr int secondLine = 870;
    constexpr int lineHeight = 420;
    Label11 = makeLabel(Frame3, "Label11", QStringLiteral("عدد المواد"),
                        twipRect(1110, firstLine, 1080, lineHeight));
    Label10[0] = makeLabel(Frame3, "Label10_0", QStringLiteral("="),
                           twipRect(885, firstLine, 210, lineHeight));
    LN = makeLabel(Frame3, "LN", QStringLiteral("  صفر"), twipRect(90, firstLine, 780, lineHeight));
    // Stored widths: what the fitting pass finds for these captions, so
    // that the window need not measure them before its first frame.
    LN->setFont(condensed(arabicFont(14.25, true), 90));
    Label9 = makeLabel(Frame3, "Label9", QStringLiteral("المعدل الفصلي"),
                       twipRect(915, secondLine, 1275, lineHeight));
    Label10[1] = makeLabel(Frame3, "Label10_1", QStringLiteral("="),
                           twipRect(675, secondLine, 210, lineHeight));
    tsy = makeLineEdit(Frame3, "tsy", twipRect(90, secondLine + 45, 555, 330));
    tsy->setAccessibleName(QStringLiteral("المعدل الفصلي"));
    LN->setAccessibleName(kCountName.arg(LN->text().trimmed()));
    tsy->setMaxLength(int(gpa::kGpaLength));
    tsy->setReadOnly(true);
    tsy->setFont(arabicFont(9, true));
    setTextColor(tsy, resultRed());
    Label11->setFont(arabicFont(11.25, true));
    Label9->setFont(condensed(arabicFont(11.25, true), 80));
    for (QLabel *label : Label10)
        label->setFont(latinFont(12, true));

    Command4 = makeButton(client(), "Command4", texts::kMainMenu, twipRect(2385, 6105, 1635, 390));
    Command4->setFont(buttonFont);
}

void Form2::setTabOrder()
{
    std::vector<QWidget *> order {Com1};
    for (QWidget *w : Frame1->typedCellsTabOrder())
        order.push_back(w);
    for (QWidget *w : {static_cast<QWidget *>(Command1), static_cast<QWidget *>(Command2),
                       static_cast<QWidget *>(CO4), static_cast<QWidget *>(Command3)})
        order.push_back(w);
    for (QWidget *w : Frame1->computedCellsTabOrder())
        order.push_back(w);
    for (QWidget *w : {static_cast<QWidget *>(tsy), static_cast<QWidget *>(Command4),
                       static_cast<QWidget *>(Command5)})
        order.push_back(w);
    setTabChain(order);
}

void Form2::connectSignals()
{
    connect(Com1, &PickOnlyComboBox::picked, this, &Form2::Com1_Click);
    connect(Command5, &QPushButton::clicked, this, &Form2::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(CO4, &QPushButton::clicked, this, &Form2::co4_Click);
    connect(Command3, &QPushButton::clicked, this, &Form2::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
}

void Form2::connectEnterWalk()
{
    for (int n = 1; n <= kRowCount; ++n) {
        connect(row(n).course, &QLineEdit::returnPressed, this, [this, n] { Ta_KeyDown(n); });
        connect(row(n).hours, &QLineEdit::returnPressed, this, [this, n] { tb_KeyDown(n); });
        connect(row(n).mark, &QLineEdit::returnPressed, this, [this, n] { tc_KeyDown(n); });
    }
}

void Form2::Form_Load()
{
    for (const QString &item : kCourseCounts)
        Com1->addItem(item);
    // Nothing is chosen yet: the list opens with no item marked, and the
    // chooser's text still asks.
    Com1->setCurrentIndex(-1);
    Com1->setEditText(QStringLiteral("اختر عدد المواد"));
}

void Form2::clearTable()
{
    completeTable();
    Frame1->clear();
    tsy->clear();
}

void Form2::Com1_Click(int index)
{
    clearTable();
    // The chooser's position is the number of courses less one.
    if (index < 0 || index >= kRowCount)
        return;
    const int n = index + 1;
    Frame1->showRows(n);
    LN->setText(QString::number(n));
    LN->setAccessibleName(kCountName.arg(LN->text()));
    row(1).course->setFocus();
}

void Form2::Command5_Click()
{
    clearTable();
    accessibility::announce(this, kClearedAnnouncement);
}

void Form2::Ta_KeyDown(int n)
{
    row(n).hours->setFocus();
}

void Form2::tb_KeyDown(int n)
{
    row(n).mark->setFocus();
}

void Form2::tc_KeyDown(int n)
{
    if (n < Frame1->shownRowCount())
        row(n + 1).course->setFocus();
    else
        Command1->setFocus();
}

void Form2::Command1_Click()
{
    CO4->setFocus();

    std::vector<gpa::RowCells> cells = Frame1->readShownRows();
    gpa::Totals totals; // written whole by the evaluation
    const gpa::SemesterResult result = gpa::EvaluateSemester(cells, totals);
    Frame1->writeComputedCells(cells);
    Frame1->showTotals(totals);
    // A semester GPA belongs to the totals it was divided from: beside new
    // totals, or none after a failure, an earlier one would be shown and
    // printed as this table's.
    Frame1->showGpa(QString());
    tsy->clear();

    switch (result.outcome) {
    case gpa::SemesterOutcome::Ok:
        showResult(Frame1->totalsFields());
        accessibility::announce(this,
                                kTotalsAnnouncement.arg(QString::fromUtf8(totals.hours),
                                                        QString::fromUtf8(totals.points)));
        break;
    case gpa::SemesterOutcome::CalcError:
        m_platform.messages.inform(this, kEvaluationMessage, texts::kErrorTitle,
                                   MessageIcon::Error);
        // The message names no row; the focus stays on the next button.
        accessibility::announceWhenActive(this,
                                          (result.failedField == gpa::RowField::Mark
                                               ? kBadMarkAnnouncement
                                               : kBadHoursAnnouncement)
                                              .arg(result.failedRow + 1));
        break;
    case gpa::SemesterOutcome::Incomplete:
        m_platform.messages.inform(this, kIncompleteMessage.arg(result.failedRow + 1),
                                   texts::kErrorTitle, MessageIcon::Error);
        break;
    }
}

void Form2::co4_Click()
{
    const gpa::Totals &totals = Frame1->totals();
    const auto resultText = gpa::FitResultToField(gpa::SemesterGpa(totals.points, totals.hours),
                                                  gpa::kGpaLength);
    if (resultText) {
        const QString gpa = QString::fromUtf8(*resultText);
        Frame1->showGpa(gpa);
        tsy->setText(gpa);
        showResult({tsy, Frame1->gpaField()});
        accessibility::announce(this, kGpaAnnouncement.arg(gpa));
    } else {
        m_platform.messages.inform(this, kSemesterGpaMessage, texts::kErrorTitle,
                                   MessageIcon::Information);
    }
    Command2->setFocus();
}

QImage Form2::capturePrintPage() const
{
    // Four times the screen's pixels keep the text sharp on paper.
    constexpr qreal ratio = 4;
    QImage page(Frame1->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    page.setDevicePixelRatio(ratio);
    page.fill(Qt::white);
    Frame1->render(&page, QPoint(), QRegion(), QWidget::DrawChildren);
    return page;
}

void Form2::Command3_Click()
{
    // The focused button is about to be hidden; without this the focus would
    // jump into a cell and its caret or selection would be printed.
    QWidget *focused = focusWidget();
    if (focused)
        focused->clearFocus();

    const std::array<QWidget *, 5> hiddenForPrint = {Frame2, Frame4, Frame3, Command4, Command5};
    for (QWidget *w : hiddenForPrint)
        w->hide();
    const QImage page = capturePrintPage();
    for (QWidget *w : hiddenForPrint)
        w->show();

    m_platform.printer.print(page, this);
    if (focused)
        focused->setFocus();
}

gpa::Totals Form2::totals() const
{
    return Frame1->totals();
}

void Form2::Command2_Click()
{
    // Without totals there is nothing to carry: empty texts would wipe the
    // hours and points the user typed in the cumulative window.
    const gpa::Totals semester = totals();
    if (semester.hours.empty() || semester.points.empty())
        m_platform.messages.inform(this, kNoTotalsMessage, texts::kNoteTitle,
                                   MessageIcon::Information);
    else
        m_hub.handOffSemesterTotals(semester);
    m_hub.hide(Window::Semester);
    m_hub.show(Window::Cumulative);
}

} // namespace ui
