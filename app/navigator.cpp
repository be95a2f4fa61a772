#include "app/navigator.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"
#include "ui/design.h"
#include "ui/formwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace app {

Navigator::Navigator(const ui::Platform &platform)
    : m_platform(platform)
    , m_quit([] { QCoreApplication::exit(0); })
{
}

Navigator::~Navigator()
{
    delete m_form1.data();
    delete m_form2.data();
    delete m_form3.data();
    delete m_form4.data();
    delete m_form5.data();
}

namespace {

// The window manager's frame is known only once a window has been shown:
// take it from a window on screen, or else a generous guess (a title bar
// and thin borders).
QMargins expectedFrame(const QWidget &newWindow)
{
    for (QWidget *shown : QApplication::topLevelWidgets()) {
        if (shown != &newWindow && shown->isVisible() && qobject_cast<ui::FormWindow *>(shown)) {
            const QRect frame = shown->frameGeometry();
            const QRect inner = shown->geometry();
            if (frame != inner)
                return {inner.left() - frame.left(), inner.top() - frame.top(),
                        frame.right() - inner.right(), frame.bottom() - inner.bottom()};
        }
    }
    const int titleBar = newWindow.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 10;
    return {4, titleBar, 4, 4};
}

} // namespace

template<typename Form>
Form &Navigator::ensure(QPointer<Form> &slot)
{
    if (!slot) {
        auto *form = new Form(*this, m_platform);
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

ui::Form1 &Navigator::form1() { return ensure(m_form1); }
ui::Form2 &Navigator::form2() { return ensure(m_form2); }
ui::Form3 &Navigator::form3() { return ensure(m_form3); }
ui::Form4 &Navigator::form4() { return ensure(m_form4); }
ui::Form5 &Navigator::form5() { return ensure(m_form5); }

QWidget &Navigator::window(ui::Window window)
{
    switch (window) {
    case ui::Window::MainMenu: return form1();
    case ui::Window::Semester: return form2();
    case ui::Window::Cumulative: return form3();
    case ui::Window::PreviousPoints: return form4();
    case ui::Window::Reference: break;
    }
    return form5();
}

void Navigator::show(ui::Window window)
{
    showForm(this->window(window));
}

void Navigator::hide(ui::Window window)
{
    if (exists(static_cast<int>(window)))
        hideForm(this->window(window));
}

ui::SemesterTotals Navigator::semesterTotals()
{
    return form2().totals();
}

void Navigator::handOffSemesterTotals(const ui::SemesterTotals &totals)
{
    form3().setSemesterTotals(totals);
}

bool Navigator::exists(int formNumber) const
{
    switch (formNumber) {
    case 1: return !m_form1.isNull();
    case 2: return !m_form2.isNull();
    case 3: return !m_form3.isNull();
    case 4: return !m_form4.isNull();
    case 5: return !m_form5.isNull();
    default: return false;
    }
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
