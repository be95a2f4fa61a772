#pragma once

#include "core/plan.h"

#include <QString>
#include <QStringList>

#include <span>

// The plan's words: what the panel writes, what its chart says to a screen
// reader and its messages. They hold no isolates: a symbol ending in "+" is
// followed by one left-to-right mark, which keeps "A+" in order inside a
// right-to-left line, and the sentences are so written that no digit comes
// right after a Latin symbol or name; a copy reads as it was shown.
namespace ui::plantext {

// The plan's lines: the record it starts from, the verdict, then what the
// verdict says. The courses, when the hours came from them, get a line
// each with the lowest mark they need.
QStringList describe(const gpa::Plan &plan, std::span<const gpa::PlanCourse> courses = {});

// The verdict's line, as describe() writes it second.
QString verdict(const gpa::Plan &plan);

// The chart in words: the semesters each grade takes to the target, or
// where each line ends.
QString chartDescription(const gpa::Plan &plan);

QString message(gpa::PlanProblem problem);
// The semester window's courses cannot give the hours: none is shown, or
// the row's hours are not a positive number.
QString noCoursesMessage();
QString badCourseMessage(std::size_t row, const gpa::PlanCourse &course);

// A symbol as the plan writes it, with its mark if it needs one.
QString symbol(std::string_view text);

} // namespace ui::plantext
