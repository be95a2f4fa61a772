/*
 * Draws a small line chart of a grade plan: how the cumulative GPA would move over the coming
 * semesters, one line a grade, against the target. The widget holds one optional plan; setting or
 * clearing it also changes the accessible description and schedules a repaint. Painting works
 * everything out again from that plan and the current size, so no geometry is kept between paints.
 * The value range and the plot rectangle come first, because the mappings from semester and GPA to
 * pixels, which the later drawing shares, depend on both.
 */
#include "ui/planchart.h"

#include "core/numbertext.h"
#include "ui/design.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

const QString kName = QStringLiteral("رسم الخطة");
const QString kSemestersAxis = QStringLiteral("الفصول القادمة");
const QString kGpaAxis = QStringLiteral("المعدل التراكمي");

// One colour a grade, top grade first: dark enough on white for thin lines
// and small labels alike.
const QColor kGradeColours[] = {
    QColor(0, 100, 0),  QColor(0, 0, 170),   QColor(128, 0, 128),
    QColor(160, 82, 0), QColor(0, 120, 140), QColor(90, 90, 90),
    QColor(150, 0, 60), QColor(70, 70, 0),   QColor(0, 0, 0),
};
const QColor kTargetColour(190, 0, 0);
const QColor kGridColour(222, 222, 222);

QString text(double value)
{
    return QString::fromStdString(gpa::NumberToText(value));
}

QString symbol(const gpa::GradeBand &band)
{
    // The size is passed along with the pointer, so the symbol need not end in a null character.
    return QString::fromUtf8(band.symbol.data(), qsizetype(band.symbol.size()));
}

} // namespace

PlanChart::PlanChart(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("planChart"));
    setAccessibleName(kName);
    // Qt does not erase the background under this attribute, so paintEvent() must fill the whole
    // rectangle itself, even when there is no plan.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab, so that a screen reader reads what it shows.
    setFocusPolicy(Qt::TabFocus);
}

// The lines are only pixels to a screen reader, so the description must say in words what the plan
// shows and change together with it.
void PlanChart::setPlan(const gpa::Plan &plan, const QString &description)
{
    m_plan = plan;
    setAccessibleDescription(description);
    update();
}

void PlanChart::clear()
{
    m_plan.reset();
    setAccessibleDescription(QString());
    update();
}

// Takes the bands in table order up to and including the first one whose weight is under the
// target, so the chart also shows a grade that falls short. With weights 4, 3.5, 3 and 2.5 and a
// target of 3.2, it returns 4, 3.5 and 3. A weight equal to the target does not stop the loop.
std::vector<gpa::GradeBand> PlanChart::grades() const
{
    std::vector<gpa::GradeBand> drawn;
    if (!m_plan)
        return drawn;
    for (const gpa::GradeBand &band : gpa::GradeBands()) {
        drawn.push_back(band);
        if (band.weight < m_plan->target)
            break;
    }
    return drawn;
}

void PlanChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    // The border is the only sign of keyboard focus, and it is drawn before the early return so
    // that an empty chart shows it too.
    painter.setPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(160, 160, 160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!m_plan)
        return;
    const gpa::Plan &plan = *m_plan;

    // Everything is measured from the box: the smaller it is, the smaller
    // the type, down to a size still read. Numbers and symbols are drawn
    // left to right, or "A+" would read "+A".
    painter.setLayoutDirection(Qt::LeftToRight);
    QFont font = latinFont(8);
    // A height of 110 gives 10 pixels; from 143 up the type stays at 13, and below 99 it stays at
    // 8.
    font.setPixelSize(std::clamp(height() / 11, 8, 13));
    QFont arabic = arabicFont(8);
    arabic.setPixelSize(font.pixelSize());
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int line = metrics.height();
    const int arabicLine = QFontMetrics(arabic).height();
    const int semesters = gpa::ChartSemesters(plan);
    // With no hours behind the plan there is no average at semester 0, so the lines start at
    // semester 1.
    const int first = plan.hours > 0 ? 0 : 1;
    const std::vector<gpa::GradeBand> drawn = grades();

    // The range of GPAs shown, in halves of a point.
    double low = plan.target, high = plan.target;
    for (const gpa::GradeBand &band : drawn) {
        for (int j = first; j <= semesters; ++j) {
            if (const auto gpa = gpa::GpaAfter(plan, band.weight, j)) {
                low = std::min(low, *gpa);
                high = std::max(high, *gpa);
            }
        }
    }
    // Rounds outwards to halves: values from 2.7 to 3.3 give an axis from 2.5 to 3.5. The top
    // never passes the highest grade.
    low = std::max(0.0, std::floor(low * 2) / 2);
    high = std::min(gpa::TopGrade().weight, std::ceil(high * 2) / 2);
    // A flat range is widened downwards first: 3 to 3 becomes 2.5 to 3. Near zero there is no room
    // below, so 0 to 0 becomes 0 to 0.5 by raising the top. Y() divides by this span, which must
    // not be zero.
    if (high - low < 0.5)
        low = std::max(0.0, high - 0.5);
    if (high - low < 0.5)
        high = low + 0.5;
    const double yStep = high - low > 2.5 ? 1 : 0.5;

    const int yLabels = metrics.horizontalAdvance(QStringLiteral("0.0")) + 4;
    const int gradeLabels = metrics.horizontalAdvance(QStringLiteral("A+")) + 6;
    // The height leaves room for a caption above, and for the row of semester numbers and a second
    // caption below.
    const QRect plot(yLabels + 2, arabicLine + 2, width() - yLabels - gradeLabels - 4,
                     height() - 2 * arabicLine - line - 6);
    if (plot.width() < 20 || plot.height() < 20)
        return;
    // At least 1 in the divisor keeps a chart of zero semesters from dividing by zero.
    const auto X = [&](double j) {
        return plot.left() + plot.width() * (j / std::max(semesters, 1));
    };
    // Pixels grow downwards, so the lowest GPA sits on the bottom edge and larger values are
    // subtracted from it.
    const auto Y = [&](double gpa) {
        return plot.bottom() - plot.height() * ((gpa - low) / (high - low));
    };

    // Grid, axes and their numbers.
    painter.setPen(kGridColour);
    for (double y = low; y <= high + 1e-9; y += yStep)
        painter.drawLine(QPointF(plot.left(), Y(y)), QPointF(plot.right(), Y(y)));
    // Thins out the numbers on a long axis: 24 semesters are labelled 0, 5, 10, 15 and 20.
    const int xStep = semesters <= 10 ? 1 : semesters <= 20 ? 2 : 5;
    painter.setPen(Qt::black);
    for (double y = low; y <= high + 1e-9; y += yStep) {
        painter.drawText(QRectF(1, Y(y) - line / 2.0, yLabels - 2, line),
                         Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter, text(y));
    }
    for (int j = 0; j <= semesters; j += xStep) {
        painter.drawText(QRectF(X(j) - 20, plot.bottom() + 2, 40, line), Qt::AlignCenter,
                         QString::number(j));
    }
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    // The Arabic captions, right to left: the semesters under the axis,
    // the GPA over it.
    painter.setLayoutDirection(Qt::RightToLeft);
    painter.setFont(arabic);
    painter.drawText(QRectF(plot.left(), plot.bottom() + line + 2, plot.width(), arabicLine),
                     Qt::AlignCenter, kSemestersAxis);
    // Without AlignAbsolute, Qt would mirror AlignLeft under the right-to-left direction and move
    // the caption to the other side.
    painter.drawText(QRectF(plot.left() + 4, 1, plot.width(), arabicLine),
                     Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter, kGpaAxis);
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setFont(font);

    // The planned semesters, lightly.
    if (plan.semesterCount < semesters) {
        painter.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
        painter.drawLine(QPointF(X(plan.semesterCount), plot.top()),
                         QPointF(X(plan.semesterCount), plot.bottom()));
    }

    // The target, dashed, with its number at its start: above the line, or
    // under it where the top caption is.
    painter.setPen(QPen(kTargetColour, 1.5, Qt::DashLine));
    const double target = Y(plan.target);
    painter.drawLine(QPointF(plot.left(), target), QPointF(plot.right(), target));
    const bool under = target - line < plot.top();
    painter.drawText(QRectF(plot.left() + 3, under ? target : target - line, plot.width(), line),
                     Qt::AlignLeft | Qt::AlignAbsolute | (under ? Qt::AlignTop : Qt::AlignBottom),
                     text(plan.target));

    // A line for each grade; its symbol at its end, kept clear of the
    // others'.
    struct Label
    {
        double y;
        QString symbol;
        QColor colour;
    };
    std::vector<Label> labels;
    for (std::size_t g = 0; g < drawn.size(); ++g) {
        // Bands are taken from the top grade down, so a grade keeps its colour whatever the target
        // is. A tenth band would reuse the first colour.
        const QColor colour = kGradeColours[g % std::size(kGradeColours)];
        QPainterPath path;
        for (int j = first; j <= semesters; ++j) {
            const auto gpa = gpa::GpaAfter(plan, drawn[g].weight, j);
            const QPointF point(X(j), Y(std::clamp(*gpa, low, high)));
            if (j == first)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        painter.setPen(QPen(colour, 1.6));
        painter.drawPath(path);
        labels.push_back({path.currentPosition().y(), symbol(drawn[g]), colour});
    }
    // Sorted from top to bottom, each label is pushed down until it is at least one ascent below
    // the one before. With an ascent of 10, positions 50, 53 and 80 become 50, 60 and 80.
    std::sort(labels.begin(), labels.end(),
              [](const Label &a, const Label &b) { return a.y < b.y; });
    for (std::size_t i = 1; i < labels.size(); ++i)
        labels[i].y = std::max(labels[i].y, labels[i - 1].y + metrics.ascent());
    // The last label is now the lowest. If it passes the bottom of the widget, all labels move up
    // by the same amount, which keeps their spacing.
    const double overflow = labels.empty() ? 0 : labels.back().y - (height() - line / 2.0);
    for (Label &label : labels) {
        if (overflow > 0)
            label.y -= overflow;
        painter.setPen(label.colour);
        painter.drawText(QRectF(plot.right() + 3, label.y - line / 2.0, gradeLabels, line),
                         Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter, label.symbol);
    }

    // The current GPA, where every line starts.
    if (plan.currentGpa) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const double r = std::max(2.0, line / 5.0);
        painter.drawEllipse(QPointF(X(0), Y(std::clamp(*plan.currentGpa, low, high))), r, r);
    }
}

} // namespace ui
