#include "ui/coursetable.h"

#include "core/formulas.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/design.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace ui {

namespace {

struct ColumnDesign
{
    const char *prefix;
    const char *header;
    QString caption;
    int widthTwips;
    int maxLength; // 0: none
    bool locked;
};

// Right to left, the course column first. Three columns are wider than
// drawn: seven characters of a course code ("CHEM101", or seven of the
// widest capital or Arabic letter) show whole in the cells' face, and the
// hours and weight headers keep their words clear of the rules.
const std::array<ColumnDesign, 7> kColumns = {{
    {"t", "Label1", QStringLiteral("المقرر"), 1320, 7, false},
    {"tb", "Label2", QStringLiteral("عدد الساعات"), 570, 1, false},
    // Three characters, so that a full mark of 100 fits.
    {"tc", "Label3", QStringLiteral("الدرجة من مئة"), 540, 3, false},
    {"td", "Label4", QStringLiteral("رمز التقدير"), 630, 0, true},
    {"te", "Label5", QStringLiteral("وزن التقدير من خمسة"), 720, 0, true},
    {"tf", "Label6", QStringLiteral("النقاط"), 615, 0, true},
    {"tg", "Label7", QStringLiteral("التقدير والملاحظات"), 2115, 0, true},
}};
constexpr std::size_t kHoursColumn = 1;
constexpr std::size_t kMarkColumn = 2;
constexpr std::size_t kWeightColumn = 4;

// The course cells of the first and last rows are spelled differently.
QString courseCellName(int n)
{
    if (n == 1)
        return QStringLiteral("Ta1");
    if (n == CourseTable::kRowCount)
        return QStringLiteral("TA9");
    return QStringLiteral("ta%1").arg(n);
}

// The table's place in the window and its rows, in twips; the rules and
// the boxes around the cells are drawn in pixels. The grid lies inside the
// frame's border, under its title: the heavy top rule (the two pixels
// above the headers) starts below the title's lowest letters, and the
// total row's boxes end above the frame's bottom line. The headers are a
// little shorter than drawn to make that room; their two lines still fit.
const QRect kFrameRect = twipRect(60, 0, 7155, 4665);
constexpr int kHeaderTop = twips(375);
constexpr int kHeaderHeight = twips(555);
constexpr int kHeaderStretch = 65;
constexpr int kFirstRowTop = twips(960);
constexpr int kRowPitch = twips(360);
constexpr int kCellHeight = twips(330);
// Under the heavy rule that closes the rows.
constexpr int kTotalTop = kFirstRowTop + CourseTable::kRowCount * kRowPitch + twips(45);
// The semester GPA's own box at the left end of the remark column.
constexpr int kGpaWidth = twips(720);
constexpr int kRule = 2;

// The x of each column rule in the frame, right to left: the table lies
// centred in it.
const std::array<int, kColumns.size() + 1> &columnEdges()
{
    static const std::array<int, kColumns.size() + 1> edges = [] {
        int tableWidth = 0;
        for (const ColumnDesign &column : kColumns)
            tableWidth += twips(column.widthTwips) + kRule;
        std::array<int, kColumns.size() + 1> e {};
        e[0] = (kFrameRect.width() + tableWidth) / 2;
        for (std::size_t c = 0; c < kColumns.size(); ++c)
            e[c + 1] = e[c] - twips(kColumns[c].widthTwips) - kRule;
        return e;
    }();
    return edges;
}

// A total-row cell between its column's rules.
QRect totalCellRect(std::size_t c)
{
    const auto &edges = columnEdges();
    return QRect(edges[c + 1] + kRule / 2 + 1, kTotalTop, edges[c] - edges[c + 1] - kRule - 1,
                 kCellHeight);
}

// The semester GPA's cell, TTT2, at the left end of the remark column.
QRect gpaCellRect()
{
    return QRect(totalCellRect(6).left(), kTotalTop, kGpaWidth, kCellHeight);
}

} // namespace

CourseTable::CourseTable(QWidget *parent)
    : TableFrame(QStringLiteral("نموذج مدخلات المعدل الفصلي"), parent)
{
    setObjectName(QStringLiteral("Frame1"));
    setGeometry(kFrameRect);
    setFont(arabicFont(9, true));
    buildHeaders();
    buildTotalRow();
}

void CourseTable::buildHeaders()
{
    const auto &edges = columnEdges();
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const ColumnDesign &column = kColumns[c];
        const int width = twips(column.widthTwips);
        const int cellLeft = edges[c] - kRule / 2 - width;
        QLabel *header = makeLabel(this, column.header, column.caption,
                                   QRect(cellLeft, kHeaderTop, width, kHeaderHeight));
        // All seven headers in one style: bold 9 points, condensed alike so
        // that the longest word ("الساعات") fits the narrowest column;
        // two lines where needed, three pixels clear of the rules either
        // side.
        header->setFont(condensed(arabicFont(9, true), kHeaderStretch));
        header->setContentsMargins(3, 0, 3, 0);
        header->setWordWrap(true);
        headers[c] = header;
    }
}

void CourseTable::buildTotalRow()
{
    // The total row, under its columns.
    Label8 = makeLabel(this, "Label8", QStringLiteral("المجموع"), totalCellRect(0));
    Label8->setFont(arabicFont(9, true));
    MH = makeLineEdit(this, "MH", totalCellRect(1));
    MH->setMaxLength(3);
    tpp = makeLineEdit(this, "tpp", totalCellRect(5));
    TTT2 = makeLineEdit(this, "TTT2", gpaCellRect());
    TTT2->setMaxLength(int(gpa::kGpaLength));
    MH->setAccessibleName(QStringLiteral("مجموع الساعات"));
    tpp->setAccessibleName(QStringLiteral("مجموع النقاط"));
    TTT2->setAccessibleName(QStringLiteral("المعدل الفصلي في الجدول"));
    for (QLineEdit *total : {MH, tpp, TTT2}) {
        total->setReadOnly(true);
        total->setFrame(false);
        total->setFont(arabicFont(9, true));
        setTextColor(total, resultRed());
        setFieldBackground(total, Qt::white);
    }
    // Nine full rows can total 384.75 points: a little condensed, that
    // shows whole in the points column.
    tpp->setFont(condensed(tpp->font(), 90));
}

void CourseTable::buildRows()
{
    const auto &edges = columnEdges();
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        const ColumnDesign &column = kColumns[c];
        const int width = twips(column.widthTwips);
        const int cellLeft = edges[c] - kRule / 2 - width;
        for (int n = 1; n <= kRowCount; ++n) {
            const QString name = c == 0
                ? courseCellName(n)
                : QStringLiteral("%1%2").arg(QLatin1String(column.prefix)).arg(n);
            const bool number = c == kHoursColumn || c == kMarkColumn;
            QLineEdit *cell = (number ? makeNumberField : makeLineEdit)(
                this, name.toLatin1().constData(),
                QRect(cellLeft, kFirstRowTop + (n - 1) * kRowPitch, width, kCellHeight));
            cell->hide();
            cell->setFont(arabicFont(9));
            cell->setFrame(false);
            if (column.maxLength > 0)
                cell->setMaxLength(column.maxLength);
            cell->setReadOnly(column.locked);
            setFieldBackground(cell, Qt::white);
            if (c == kWeightColumn) { // red on the menu colour
                setTextColor(cell, resultRed());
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
    // A result is read with its row's course: "A+، فيزياء".
    for (const CourseRow &r : m_rows)
        accessibility::describeBy(r.course, {r.symbol, r.weight, r.points, r.remark});
}

const CourseRow &CourseTable::row(int n) const
{
    return m_rows[static_cast<std::size_t>(n - 1)];
}

void CourseTable::showRows(int count)
{
    m_shownRowCount = count;
    for (int n = 1; n <= kRowCount; ++n) {
        const CourseRow &r = row(n);
        for (QLineEdit *cell : {r.course, r.hours, r.mark, r.symbol, r.weight, r.points, r.remark})
            cell->setVisible(n <= count);
    }
}

void CourseTable::clear()
{
    for (int n = 1; n <= kRowCount; ++n) {
        const CourseRow &r = row(n);
        for (QLineEdit *cell : {r.course, r.hours, r.mark, r.symbol, r.weight, r.points, r.remark})
            cell->clear();
    }
    m_totals = {};
    for (QLineEdit *field : {tpp, MH, TTT2})
        field->clear();
}

std::vector<QWidget *> CourseTable::typedCellsTabOrder() const
{
    std::vector<QWidget *> order;
    for (int n = kRowCount; n >= 1; --n) {
        order.push_back(row(n).mark);
        order.push_back(row(n).hours);
    }
    for (int n = 1; n <= kRowCount; ++n)
        order.push_back(row(n).course);
    return order;
}

std::vector<QWidget *> CourseTable::computedCellsTabOrder() const
{
    std::vector<QWidget *> order;
    for (int n = 1; n <= kRowCount; ++n) {
        for (QWidget *w : {row(n).symbol, row(n).weight, row(n).points, row(n).remark})
            order.push_back(w);
    }
    for (QWidget *w : {MH, tpp, TTT2})
        order.push_back(w);
    return order;
}

std::vector<gpa::RowCells> CourseTable::readShownRows() const
{
    std::vector<gpa::RowCells> cells(static_cast<std::size_t>(m_shownRowCount));
    for (int n = 1; n <= m_shownRowCount; ++n) {
        const CourseRow &r = row(n);
        cells[static_cast<std::size_t>(n - 1)] = {fieldText(r.hours),  fieldText(r.mark),
                                                  fieldText(r.symbol), fieldText(r.weight),
                                                  fieldText(r.points), fieldText(r.remark)};
    }
    return cells;
}

void CourseTable::writeComputedCells(const std::vector<gpa::RowCells> &rows)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CourseRow &r = m_rows[i];
        const gpa::RowCells &c = rows[i];
        r.symbol->setText(QString::fromUtf8(c.symbol));
        r.weight->setText(QString::fromUtf8(c.weight));
        r.points->setText(QString::fromUtf8(c.points));
        r.remark->setText(QString::fromUtf8(c.remark));
    }
}

void CourseTable::showTotals(const gpa::Totals &totals)
{
    m_totals = totals;
    MH->setText(QString::fromUtf8(totals.hours));
    tpp->setText(QString::fromUtf8(totals.points));
}

void CourseTable::showGpa(const QString &gpa)
{
    TTT2->setText(gpa);
}

QList<QWidget *> CourseTable::totalsFields() const
{
    return {MH, tpp};
}

QWidget *CourseTable::gpaField() const
{
    return TTT2;
}

void TableFrame::paintEvent(QPaintEvent *event)
{
    QGroupBox::paintEvent(event);
    QPainter p(this);
    const auto &edges = columnEdges();
    const int right = edges.front();
    const int left = edges.back();
    const int top = kHeaderTop - 1;
    const int rowsBottom = kFirstRowTop + CourseTable::kRowCount * kRowPitch - 1;
    QPen heavy(Qt::black, kRule);
    heavy.setJoinStyle(Qt::MiterJoin);
    QPen light(QColor(96, 96, 96), 1);

    p.setPen(light);
    for (int r = 0; r <= CourseTable::kRowCount; ++r) {
        const int y = kFirstRowTop - 1 + r * kRowPitch;
        p.drawLine(left, y, right, y);
    }
    p.setPen(heavy);
    for (int x : edges)
        p.drawLine(x, top, x, rowsBottom);
    p.drawRect(QRect(QPoint(left, top), QPoint(right, rowsBottom)));
    // The total row: a heavy rule above it and a box around each cell.
    const int totalTop = kTotalTop - 2;
    const int totalBottom = kTotalTop + kCellHeight + 1;
    p.drawLine(left, rowsBottom + 2, right, rowsBottom + 2);
    for (std::size_t c : {std::size_t(0), std::size_t(1), std::size_t(5)})
        p.drawRect(QRect(QPoint(edges[c + 1], totalTop), QPoint(edges[c], totalBottom)));
    const int gpaLeft = gpaCellRect().left();
    p.drawRect(
        QRect(QPoint(gpaLeft - kRule, totalTop), QPoint(gpaLeft + kGpaWidth + 1, totalBottom)));
}

} // namespace ui
