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
#include <QPainter>
#include <QImage>
#include <QPushButton>

#include <vector>

namespace ui {

namespace {

const QString kCaption = QStringLiteral("حساب المعدل الفصلي");

// The number-of-courses chooser, position = number of courses.
const std::array<QString, Form2::kRowCount> kCourseCounts = {
    QStringLiteral("مادة"),      QStringLiteral("مادتين"),   QStringLiteral("ثلاث مواد"),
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

// Said to a screen reader after each result.
const QString kTotalsAnnouncement = QStringLiteral("المجموع %1 ساعات و %2 نقطة");
const QString kGpaAnnouncement = QStringLiteral("المعدل الفصلي %1");
// The course count's name for a screen reader, with the count it shows.
const QString kCountName = QStringLiteral("عدد المواد %1");

struct ColumnDesign
{
    const char *prefix;
    const char *header;
    QString caption;
    int widthTwips;
    int maxLength; // 0: none
    bool locked;
};

// Right to left, the course column first.
const std::array<ColumnDesign, 7> kColumns = {{
    {"t", "Label1", QStringLiteral("المقرر"), 850, 7, false},
    {"tb", "Label2", QStringLiteral("عدد الساعات"), 510, 1, false},
    // Three characters, so that a full mark of 100 fits.
    {"tc", "Label3", QStringLiteral("الدرجة من مئة"), 540, 3, false},
    {"td", "Label4", QStringLiteral("رمز التقدير"), 630, 0, true},
    {"te", "Label5", QStringLiteral("وزن التقدير من خمسة"), 660, 0, true},
    {"tf", "Label6", QStringLiteral("النقاط"), 615, 0, true},
    {"tg", "Label7", QStringLiteral("التقدير والملاحظات"), 2115, 0, true},
}};

// The course cells of the first and last rows are spelled differently.
QString courseCellName(int n)
{
    if (n == 1)
        return QStringLiteral("Ta1");
    if (n == Form2::kRowCount)
        return QStringLiteral("TA9");
    return QStringLiteral("ta%1").arg(n);
}

// Pixel geometry of the table inside Frame1.
constexpr int kFrame1Width = 477;
constexpr int kFrame1Height = 311;
constexpr int kHeaderTop = 17;
constexpr int kHeaderHeight = 46;
constexpr int kHeaderStretch = 65;
constexpr int kFirstRowTop = 65;
constexpr int kRowPitch = 24; // 360 twips
constexpr int kCellHeight = 22;
constexpr int kTotalTop = kFirstRowTop + Form2::kRowCount * kRowPitch + 4;
constexpr int kRule = 2;

const QColor kRed(255, 0, 0);

} // namespace

void TableFrame::paintEvent(QPaintEvent *event)
{
    QGroupBox::paintEvent(event);
    if (columnEdges.size() < 2)
        return;
    QPainter p(this);
    const int right = columnEdges.front();
    const int left = columnEdges.back();
    const int top = kHeaderTop - 1;
    const int rowsBottom = kFirstRowTop + Form2::kRowCount * kRowPitch - 1;
    QPen heavy(Qt::black, kRule);
    heavy.setJoinStyle(Qt::MiterJoin);
    QPen light(QColor(96, 96, 96), 1);

    p.setPen(light);
    for (int r = 0; r <= Form2::kRowCount; ++r) {
        const int y = kFirstRowTop - 1 + r * kRowPitch;
        p.drawLine(left, y, right, y);
    }
    p.setPen(heavy);
    for (int x : columnEdges)
        p.drawLine(x, top, x, rowsBottom);
    p.drawRect(QRect(QPoint(left, top), QPoint(right, rowsBottom)));
    // The total row: a heavy rule above it and a box around each cell.
    const int totalTop = kTotalTop - 2;
    const int totalBottom = kTotalTop + kCellHeight + 1;
    p.drawLine(left, rowsBottom + 2, right, rowsBottom + 2);
    for (std::size_t c : {std::size_t(0), std::size_t(1), std::size_t(5)})
        p.drawRect(QRect(QPoint(columnEdges[c + 1], totalTop),
                         QPoint(columnEdges[c], totalBottom)));
    p.drawRect(QRect(QPoint(totalBoxLeft, totalTop), QPoint(totalBoxRight, totalBottom)));
}


Form2::Form2(WindowHub &hub, const Platform &platform, QWidget *parent)
    : FormWindow("Form2", kCaption, 7275, 6585, hub, platform, parent)
{
    setFont(arabicFont(9));
    buildTable();
    buildLowerBand();

    mimen = buildNavigation(*this, Window::Semester, m_hub);
    dsfsd = menuItem(mimen, "dsfsd");
    hngf = menuItem(mimen, "hngf");
    cv = menuItem(mimen, "cv");

    connectSignals();
    Com1->setFocus();
    Form_Load();
    // Last, because their tab order runs on into the lower band's buttons.
    buildCells();
}

void Form2::buildTable()
{
    Frame1 = new TableFrame(QStringLiteral("نموذج مدخلات المعدل الفصلي"), client());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(4, 0, kFrame1Width, kFrame1Height);
    Frame1->setFont(arabicFont(9, true));

    int tableWidth = 0;
    for (const ColumnDesign &column : kColumns)
        tableWidth += twips(column.widthTwips) + kRule;
    int edge = (kFrame1Width + tableWidth) / 2;
    std::vector<int> edges {edge};
    std::array<QLabel **, 7> headers = {&Label1, &Label2, &Label3, &Label4,
                                        &Label5, &Label6, &Label7};

    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const ColumnDesign &column = kColumns[c];
        const int width = twips(column.widthTwips);
        const int cellLeft = edge - kRule / 2 - width;
        QLabel *header = makeLabel(Frame1, column.header, column.caption,
                                   QRect(cellLeft, kHeaderTop, width, kHeaderHeight));
        // All seven headers in one style: bold 9 points, condensed alike so
        // that the longest word ("الساعات") fits the narrowest column;
        // two lines where needed, a pixel clear of the rules either side.
        header->setFont(condensed(arabicFont(9, true), kHeaderStretch));
        header->setContentsMargins(1, 0, 1, 0);
        header->setWordWrap(true);
        *headers[c] = header;

        edge -= width + kRule;
        edges.push_back(edge);
    }
    Frame1->columnEdges = edges;

    // The total row, under its columns.
    auto cellRect = [&](std::size_t c) {
        return QRect(edges[c + 1] + kRule / 2 + 1, kTotalTop, edges[c] - edges[c + 1] - kRule - 1,
                     kCellHeight);
    };
    Label8 = makeLabel(Frame1, "Label8", QStringLiteral("المجموع"), cellRect(0));
    Label8->setFont(arabicFont(9, true));
    MH = makeLineEdit(Frame1, "MH", cellRect(1));
    MH->setMaxLength(3);
    tpp = makeLineEdit(Frame1, "tpp", cellRect(5));
    const QRect remark = cellRect(6);
    TTT2 = makeLineEdit(Frame1, "TTT2", QRect(remark.left(), kTotalTop, 48, kCellHeight));
    TTT2->setMaxLength(4);
    Frame1->totalBoxLeft = remark.left() - 2;
    Frame1->totalBoxRight = remark.left() + 49;
    MH->setAccessibleName(QStringLiteral("مجموع الساعات"));
    tpp->setAccessibleName(QStringLiteral("مجموع النقاط"));
    TTT2->setAccessibleName(QStringLiteral("المعدل الفصلي في الجدول"));
    for (QLineEdit *total : {MH, tpp, TTT2}) {
        total->setReadOnly(true);
        total->setFrame(false);
        total->setFont(arabicFont(9, true));
        setTextColor(total, kRed);
        setFieldBackground(total, Qt::white);
    }
    // Nine full rows can total 384.75 points: a little condensed, that
    // shows whole in the points column.
    QFont totalPoints = tpp->font();
    totalPoints.setStretch(90);
    tpp->setFont(totalPoints);
}

void Form2::buildCells()
{
    const std::vector<int> &edges = Frame1->columnEdges;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const ColumnDesign &column = kColumns[c];
        const int width = twips(column.widthTwips);
        const int cellLeft = edges[c] - kRule / 2 - width;
        for (int n = 1; n <= kRowCount; ++n) {
            const QString name = c == 0 ? courseCellName(n)
                                        : QStringLiteral("%1%2").arg(QLatin1String(column.prefix)).arg(n);
            QLineEdit *cell = makeLineEdit(Frame1, name.toLatin1().constData(),
                                           QRect(cellLeft, kFirstRowTop + (n - 1) * kRowPitch,
                                                 width, kCellHeight));
            cell->hide();
            cell->setFont(arabicFont(9));
            cell->setFrame(false);
            if (column.maxLength > 0)
                cell->setMaxLength(column.maxLength);
            cell->setReadOnly(column.locked);
            setFieldBackground(cell, Qt::white);
            if (c == 4) { // weight: red on the menu colour
                setTextColor(cell, kRed);
                setFieldBackground(cell, menuColor());
            }
            // Screen readers name each cell by its column and row; a field
            // without a name of its own would be read as the frame's title.
            cell->setAccessibleName(QStringLiteral("%1، المادة %2").arg(column.caption).arg(n));
            CourseRow &row = m_rows[static_cast<std::size_t>(n - 1)];
            QLineEdit **cellSlots[] = {&row.course, &row.hours,  &row.mark,  &row.symbol,
                                   &row.weight, &row.points, &row.remark};
            *cellSlots[c] = cell;
        }
    }
    setTabOrder();
    for (int n = 1; n <= kRowCount; ++n) {
        connect(row(n).course, &QLineEdit::returnPressed, this, [this, n] { Ta_KeyDown(n); });
        connect(row(n).hours, &QLineEdit::returnPressed, this, [this, n] { tb_KeyDown(n); });
        connect(row(n).mark, &QLineEdit::returnPressed, this, [this, n] { tc_KeyDown(n); });
    }
}

const Form2::CourseRow &Form2::row(int n)
{
    return m_rows[static_cast<std::size_t>(n - 1)];
}

void Form2::afterFirstFrame()
{
    FormWindow::afterFirstFrame();
    // The design's stored widths should fit already; on a machine whose
    // faces measure wider this condenses what does not.
    condenseCaptionsToFit(*this);
}

void Form2::buildLowerBand()
{
    const QFont buttonFont = arabicFont(9.75, true);

    Command5 = makeButton(client(), "Command5", QStringLiteral("تصفير الجدول"),
                          QRect(187, 314, 111, 23));
    Command5->setFont(buttonFont);

    constexpr int bandTop = 340;
    constexpr int bandHeight = 64;
    constexpr int kSummaryHeight = 95;

    Frame2 = new QGroupBox(client());
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(271, bandTop, 210, bandHeight);
    Frame2->setAutoFillBackground(true);
    setFieldBackground(Frame2, menuColor());
    // Right to left: Command1, Command2 on the first row; CO4, Command3 below.
    makeButtons(Frame2,
                {
                    {&Command1, "Command1", QStringLiteral("حساب التقادير"), QRect(106, 5, 100, 26)},
                    {&Command2, "Command2", QStringLiteral("المعدل التراكمي"), QRect(4, 5, 100, 26)},
                    {&CO4, "CO4", QStringLiteral("المعدل الفصلي"), QRect(106, 33, 100, 26)},
                    {&Command3, "Command3", QStringLiteral("طباعة النتيجة"), QRect(4, 33, 100, 26)},
                },
                buttonFont);
    Command1->setAccessibleDescription(QStringLiteral("يحسب رمز ووزن ونقاط كل مادة ثم المجموع"));
    CO4->setAccessibleDescription(QStringLiteral("يقسم مجموع النقاط على مجموع الساعات"));
    Command2->setAccessibleDescription(QStringLiteral("ينقل مجموع الساعات والنقاط الى نافذة المعدل التراكمي"));
    Command3->setAccessibleDescription(QStringLiteral("يطبع الجدول ونتيجته"));

    Frame4 = new QGroupBox(client());
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(159, bandTop, 109, bandHeight);
    Label13 = makeLabel(Frame4, "Label13", QStringLiteral("حدد عدد المواد"), QRect(2, 3, 105, 26));
    Label13->setFont(arabicFont(11.25, true));
    setTextColor(Label13, QColor(0, 0, 192));
    Com1 = new PickOnlyComboBox(Frame4, QRect(4, 32, 101, 26));
    Com1->setObjectName(QStringLiteral("Com1"));
    Com1->setEditText(QStringLiteral("اختر عدد المواد"));
    Com1->setAccessibleDescription(QStringLiteral("اختر عدد المواد من القائمة لإظهار صفوف الجدول"));
    Label13->setBuddy(Com1);

    // The summary frame reaches down to the window's bottom, beside the
    // main-menu button, so that its title and its two lines each have a
    // band of their own; the title uses the lines' face. Right to left in
    // each line: caption, "=", value, with a few pixels between them and
    // inside the frame's border.
    Frame3 = new QGroupBox(QStringLiteral("المعدل الفصلي"), client());
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(4, bandTop, 152, kSummaryHeight);
    Frame3->setFont(arabicFont(11.25, true));
    constexpr int firstLine = 26;
    constexpr int secondLine = 58;
    constexpr int lineHeight = 28;
    Label11 = makeLabel(Frame3, "Label11", QStringLiteral("عدد المواد"),
                        QRect(74, firstLine, 72, lineHeight));
    Label10[0] = makeLabel(Frame3, "Label10_0", QStringLiteral("="),
                           QRect(59, firstLine, 14, lineHeight));
    LN = makeLabel(Frame3, "LN", QStringLiteral("  صفر"), QRect(6, firstLine, 52, lineHeight));
    // Stored widths: what the fitting pass finds for these captions, so
    // that the window need not measure them before its first frame.
    LN->setFont(condensed(arabicFont(14.25, true), 90));
    Label9 = makeLabel(Frame3, "Label9", QStringLiteral("المعدل الفصلي"),
                       QRect(61, secondLine, 85, lineHeight));
    Label10[1] = makeLabel(Frame3, "Label10_1", QStringLiteral("="),
                           QRect(45, secondLine, 14, lineHeight));
    tsy = makeLineEdit(Frame3, "tsy", QRect(6, secondLine + 3, 37, 22));
    tsy->setAccessibleName(QStringLiteral("المعدل الفصلي"));
    LN->setAccessibleName(kCountName.arg(LN->text().trimmed()));
    tsy->setMaxLength(4);
    tsy->setReadOnly(true);
    tsy->setFont(arabicFont(9, true));
    setTextColor(tsy, kRed);
    Label11->setFont(arabicFont(11.25, true));
    Label9->setFont(condensed(arabicFont(11.25, true), 80));
    for (QLabel *label : Label10)
        label->setFont(latinFont(12, true));

    Command4 = makeButton(client(), "Command4", texts::kMainMenu,
                          QRect(159, 407, 109, 26));
    Command4->setFont(buttonFont);
}

void Form2::setTabOrder()
{
    std::vector<QWidget *> order {Com1};
    for (int n = kRowCount; n >= 1; --n) {
        order.push_back(row(n).mark);
        order.push_back(row(n).hours);
    }
    for (int n = 1; n <= kRowCount; ++n)
        order.push_back(row(n).course);
    for (QWidget *w : {static_cast<QWidget *>(Command1), static_cast<QWidget *>(Command2),
                       static_cast<QWidget *>(CO4), static_cast<QWidget *>(Command3)})
        order.push_back(w);
    for (int n = 1; n <= kRowCount; ++n) {
        for (QWidget *w : {row(n).symbol, row(n).weight, row(n).points, row(n).remark})
            order.push_back(w);
    }
    for (QWidget *w : {static_cast<QWidget *>(MH), static_cast<QWidget *>(tpp),
                       static_cast<QWidget *>(TTT2), static_cast<QWidget *>(tsy),
                       static_cast<QWidget *>(Command4), static_cast<QWidget *>(Command5)})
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

void Form2::Form_Load()
{
    for (const QString &item : kCourseCounts)
        Com1->addItem(item);
    // Nothing is chosen yet, so the first arrow key down picks the first
    // item; the chooser's text still asks.
    Com1->setCurrentIndex(-1);
    Com1->setEditText(QStringLiteral("اختر عدد المواد"));
}

void Form2::clearTable()
{
    for (int n = 1; n <= kRowCount; ++n) {
        const CourseRow &r = row(n);
        for (QLineEdit *cell : {r.course, r.hours, r.mark, r.symbol, r.weight, r.points, r.remark})
            cell->clear();
    }
    for (QLineEdit *field : {tpp, MH, tsy, TTT2})
        field->clear();
}

void Form2::Com1_Click(int index)
{
    clearTable();
    // The chooser's position is the number of courses less one.
    if (index < 0 || index >= kRowCount)
        return;
    const int n = index + 1;
    m_shownRows = n;
    for (int i = 1; i <= kRowCount; ++i) {
        const CourseRow &r = row(i);
        for (QLineEdit *cell : {r.course, r.hours, r.mark, r.symbol, r.weight, r.points, r.remark})
            cell->setVisible(i <= n);
    }
    LN->setText(QString::number(n));
    LN->setAccessibleName(kCountName.arg(LN->text()));
    row(1).course->setFocus();
}

void Form2::Command5_Click()
{
    clearTable();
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
    if (n < m_shownRows)
        row(n + 1).course->setFocus();
    else
        Command1->setFocus();
}

void Form2::Command1_Click()
{
    CO4->setFocus();

    const int shown = m_shownRows;
    std::vector<gpa::RowCells> cells(static_cast<std::size_t>(shown));
    for (int n = 1; n <= shown; ++n) {
        const CourseRow &r = row(n);
        cells[static_cast<std::size_t>(n - 1)] = {fieldText(r.hours),  fieldText(r.mark),
                                                  fieldText(r.symbol), fieldText(r.weight),
                                                  fieldText(r.points), fieldText(r.remark)};
    }
    gpa::Totals totals {fieldText(MH), fieldText(tpp)};
    const gpa::SemesterResult result = gpa::EvaluateSemester(cells, totals);

    for (int n = 1; n <= shown; ++n) {
        const CourseRow &r = row(n);
        const gpa::RowCells &c = cells[static_cast<std::size_t>(n - 1)];
        r.symbol->setText(QString::fromUtf8(c.symbol));
        r.weight->setText(QString::fromUtf8(c.weight));
        r.points->setText(QString::fromUtf8(c.points));
        r.remark->setText(QString::fromUtf8(c.remark));
    }
    MH->setText(QString::fromUtf8(totals.hours));
    tpp->setText(QString::fromUtf8(totals.points));

    switch (result.outcome) {
    case gpa::SemesterOutcome::Ok:
        accessibility::announce(this, kTotalsAnnouncement.arg(MH->text(), tpp->text()));
        break;
    case gpa::SemesterOutcome::CalcError:
        m_platform.messages.inform(this, kEvaluationMessage, texts::kErrorTitle,
                                   MessageIcon::Error);
        break;
    case gpa::SemesterOutcome::Incomplete:
        m_platform.messages.inform(this, kIncompleteMessage.arg(result.failedRow + 1),
                                   texts::kErrorTitle, MessageIcon::Error);
        break;
    }
}

void Form2::co4_Click()
{
    const auto shown = gpa::ResultForField(gpa::SemesterGpa(fieldText(tpp), fieldText(MH)),
                                           static_cast<std::size_t>(TTT2->maxLength()));
    if (shown) {
        TTT2->setText(QString::fromUtf8(*shown));
        tsy->setText(TTT2->text());
        accessibility::announce(this, kGpaAnnouncement.arg(tsy->text()));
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

SemesterTotals Form2::totals() const
{
    return {MH->text(), tpp->text()};
}

void Form2::Command2_Click()
{
    m_hub.handOffSemesterTotals(totals());
    m_hub.hide(Window::Semester);
    m_hub.show(Window::Cumulative);
}

} // namespace ui
