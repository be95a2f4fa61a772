#pragma once

#include "ui/platform.h"
#include "ui/windowhub.h"

#include <QPointer>

#include <array>
#include <functional>

class QWidget;

namespace ui {
class FormWindow;
class Form1;
class Form2;
class Form3;
class Form4;
class Form5;
} // namespace ui

namespace app {

// Owns the five windows. Each is created on its first use and afterwards
// only shown and hidden; closing one with its title-bar box destroys it,
// and the next use creates it anew with its load handler run again.
class Navigator : public ui::WindowHub
{
public:
    explicit Navigator(const ui::Platform &platform);
    ~Navigator() override;

    void show(ui::Window window) override;
    void hide(ui::Window window) override;
    void quit() override;
    gpa::Totals semesterTotals() override;
    void handOffSemesterTotals(const gpa::Totals &totals) override;
    std::vector<gpa::PlanCourse> semesterCourses() override;

    // Each window by its class, created on first use: for the start-up
    // path, tests and tools.
    ui::Form1 &form1();
    ui::Form2 &form2();
    ui::Form3 &form3();
    ui::Form4 &form4();
    ui::Form5 &form5();
    QWidget &window(ui::Window window);

    // Makes the window visible (restored if minimised), raised and active.
    void showForm(QWidget &form);
    void hideForm(QWidget &form);

    // The windows that exist now, for tests and the start-up path.
    bool exists(ui::Window window) const;
    // What quit() does; the program ends its event loop, tests record.
    void setQuitHandler(std::function<void()> handler) { m_quit = std::move(handler); }

private:
    ui::FormWindow &ensure(ui::Window window);
    QPointer<ui::FormWindow> &slot(ui::Window window);
    const QPointer<ui::FormWindow> &slot(ui::Window window) const;

    ui::Platform m_platform;
    // Form1 to Form5, by their windows' numbers less one.
    std::array<QPointer<ui::FormWindow>, 5> m_windows;
    std::function<void()> m_quit;
};

} // namespace app
