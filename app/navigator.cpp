#include "app/navigator.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"
#include "ui/controls.h"
#include "ui/coursetable.h"
#include "ui/design.h"
#include "ui/formwindow.h"
#include "ui/windowframe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace app {

Navigator::Navigator(const ui::Platform &platform)
    : m_platform(platform)
    , m_quit([] { QCoreApplication::exit(0); })
{
}

Navigator::~Navigator()
{
    for (const QPointer<ui::FormWindow> &window : m_windows)
        delete window.data();
}

namespace {

template <typename Form> ui::FormWindow *create(ui::WindowHub &hub, const ui::Platform &platform)
{
    return new Form(hub, platform);
}

using Create = ui::FormWindow *(*)(ui::WindowHub &, const ui::Platform &);

// How each window is made, by its number less one.
constexpr std::array<Create, 5> kCreate = {
    &create<ui::Form1>, &create<ui::Form2>, &create<ui::Form3>,
    &create<ui::Form4>, &create<ui::Form5>,
};

std::size_t indexOf(ui::Window window)
{
    return static_cast<std::size_t>(window) - 1;
}

// The window manager's frame is known only once a window has been shown:
// take it from a window on screen, or else guess.
QMargins expectedFrame(const QWidget &newWindow)
{
    for (QWidget *shown : QApplication::topLevelWidgets()) {
        if (shown != &newWindow && shown->isVisible() && qobject_cast<ui::FormWindow *>(shown)) {
            const QMargins frame = ui::frameMargins(*shown);
            if (!frame.isNull())
                return frame;
        }
    }
    return ui::guessedFrame();
}

} // namespace

QPointer<ui::FormWindow> &Navigator::slot(ui::Window window)
{
    return m_windows.at(indexOf(window));
}

const QPointer<ui::FormWindow> &Navigator::slot(ui::Window window) const
{
    return m_windows.at(indexOf(window));
}

ui::FormWindow &Navigator::ensure(ui::Window window)
{
    QPointer<ui::FormWindow> &slot = this->slot(window);
    if (!slot) {
        ui::FormWindow *form = kCreate.at(indexOf(window))(*this, m_platform);
        form->setAttribute(Qt::WA_DeleteOnClose);
        // A window that stores its condensed widths checks them after its
        // first frame instead.
        if (!form->storesCondensedWidths())
            ui::condenseCaptionsToFit(*form);
        form->adjustSize();
        // Centred on the screen when first shown, its frame inside the
        // screen; afterwards it stays where the user leaves it.
        if (QScreen *screen = QGuiApplication::primaryScreen())
            form->placeInside(screen->availableGeometry(), expectedFrame(*form));
        slot = form;
    }
    return *slot;
}

ui::Form1 &Navigator::form1()
{
    return static_cast<ui::Form1 &>(ensure(ui::Window::MainMenu));
}
ui::Form2 &Navigator::form2()
{
    return static_cast<ui::Form2 &>(ensure(ui::Window::Semester));
}
ui::Form3 &Navigator::form3()
{
    return static_cast<ui::Form3 &>(ensure(ui::Window::Cumulative));
}
ui::Form4 &Navigator::form4()
{
    return static_cast<ui::Form4 &>(ensure(ui::Window::PreviousPoints));
}
ui::Form5 &Navigator::form5()
{
    return static_cast<ui::Form5 &>(ensure(ui::Window::Reference));
}

QWidget &Navigator::window(ui::Window window)
{
    return ensure(window);
}

void Navigator::show(ui::Window window)
{
    showForm(this->window(window));
}

void Navigator::hide(ui::Window window)
{
    if (exists(window))
        hideForm(this->window(window));
}

gpa::Totals Navigator::semesterTotals()
{
    return form2().totals();
}

void Navigator::handOffSemesterTotals(const gpa::Totals &totals)
{
    form3().setSemesterTotals(totals);
}

std::vector<gpa::PlanCourse> Navigator::semesterCourses()
{
    const ui::CourseTable &table = *form2().Frame1;
    std::vector<gpa::PlanCourse> courses;
    for (int n = 1; n <= table.shownRowCount(); ++n)
        courses.push_back({ui::fieldText(table.row(n).course), ui::fieldText(table.row(n).hours)});
    return courses;
}

bool Navigator::exists(ui::Window window) const
{
    return !slot(window).isNull();
}

void Navigator::showForm(QWidget &form)
{
    if (form.isMinimized())
        form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    form.show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        form.raise();
    // Without a window manager show() alone does not activate the window.
    form.activateWindow();
}

void Navigator::hideForm(QWidget &form)
{
    form.hide();
}

void Navigator::quit()
{
    m_quit();
}

} // namespace app
