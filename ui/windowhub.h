#pragma once

#include "core/grading.h"
#include "core/plan.h"

#include <vector>

namespace ui {

// The five windows, numbered as their designs number them (Form1 to Form5).
enum class Window {
    MainMenu = 1,
    Semester = 2,
    Cumulative = 3,
    PreviousPoints = 4,
    Reference = 5,
};

// The one owner of the five windows; a window reaches another only through
// here, and never by its class. A window asked for is created on its first
// use (controls built, load handler run) and otherwise left as it is.
class WindowHub
{
public:
    virtual ~WindowHub() = default;

    // Makes the window visible (restored if minimised), raised and active.
    virtual void show(Window window) = 0;
    // Hides the window if it exists; it is not created for that.
    virtual void hide(Window window) = 0;
    // Ends the process at once: no window is asked, no handler runs.
    virtual void quit() = 0;

    // What the semester window's total row holds now, as its fields show it.
    virtual gpa::Totals semesterTotals() = 0;
    // Hands the semester totals to the cumulative window.
    virtual void handOffSemesterTotals(const gpa::Totals &totals) = 0;
    // The semester window's shown course rows, top first: each course's
    // name and hours as its cells show them.
    virtual std::vector<gpa::PlanCourse> semesterCourses() = 0;
};

} // namespace ui
