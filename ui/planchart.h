#pragma once

#include "core/plan.h"

#include <QWidget>

#include <optional>

namespace ui {

// The plan's way drawn: the cumulative GPA over the semesters ahead with
// one grade in every course, a line for each grade from the top one down
// to the first below the target, the target dashed, the current GPA at
// semester 0. It draws into whatever box it is given, so that it shrinks
// with the window instead of growing it. Its accessible description says
// in words what the lines show.
class PlanChart : public QWidget
{
    Q_OBJECT
public:
    explicit PlanChart(QWidget *parent);

    // The plan to draw and its description in words; nothing draws no
    // lines, only the empty frame.
    void setPlan(const gpa::Plan &plan, const QString &description);
    void clear();
    bool hasPlan() const { return m_plan.has_value(); }

    // The grades drawn, top first.
    std::vector<gpa::GradeBand> grades() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<gpa::Plan> m_plan;
};

} // namespace ui
