#include "ui/navigation.h"

#include "ui/accessibility.h"
#include "ui/formwindow.h"
#include "ui/texts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <array>
#include <optional>

namespace ui {

namespace {

// An item of a window's drop-down menu. Picked, it shows its target and
// hides nothing, so the user can keep both windows side by side. An entry
// without a target is a separator (it still carries its design name).
struct MenuItemDesign
{
    const char *name;
    QString caption;
    std::optional<Window> target;
};

struct MenuDesign
{
    Window window;
    const char *name;
    std::array<MenuItemDesign, 4> items;
};

// Each working window's menu lists the three other working windows, in
// this order, with a separator after the first item.
const std::array<MenuDesign, 4> kMenus = {{
    {Window::Semester,
     "mimen",
     {{{"dsfsd", QStringLiteral("المعدل التراكمي"), Window::Cumulative},
       {"dfwe", {}, std::nullopt},
       {"hngf", QStringLiteral("حساب عدد النقاط"), Window::PreviousPoints},
       {"cv", QStringLiteral("تعريف الرموز"), Window::Reference}}}},
    {Window::Cumulative,
     "minmenu",
     {{{"m1", QStringLiteral("المعدل الفصلي "), Window::Semester},
       {"hh", {}, std::nullopt},
       {"m2", QStringLiteral("حساب عدد النقاط"), Window::PreviousPoints},
       {"m3", QStringLiteral("تعريف الرموز"), Window::Reference}}}},
    {Window::PreviousPoints,
     "df",
     {{{"nm", QStringLiteral("المعدل الفصلي"), Window::Semester},
       {"yt", {}, std::nullopt},
       {"rt", QStringLiteral("المعدل التراكمي"), Window::Cumulative},
       {"sdf", QStringLiteral("تعريف الرموز"), Window::Reference}}}},
    {Window::Reference,
     "dfgfd",
     {{{"rt", QStringLiteral("المعدل الفصلي"), Window::Semester},
       {"hj", {}, std::nullopt},
       {"gh", QStringLiteral("المعدل التراكمي"), Window::Cumulative},
       {"er", QStringLiteral("حساب عدد النقاط"), Window::PreviousPoints}}}},
}};

// A button that leaves its window: it hides its own window, then shows the
// target.
struct LeavingButton
{
    Window window;
    const char *name;
    Window target;
};

const std::array<LeavingButton, 8> kButtons = {{
    // The main menu's first four buttons open the working windows...
    {Window::MainMenu, "co1", Window::Semester},
    {Window::MainMenu, "co2", Window::Cumulative},
    {Window::MainMenu, "co3", Window::PreviousPoints},
    {Window::MainMenu, "co4", Window::Reference},
    // ...and each working window has one back to it.
    {Window::Semester, "Command4", Window::MainMenu},
    {Window::Cumulative, "Command4", Window::MainMenu},
    {Window::PreviousPoints, "Command4", Window::MainMenu},
    {Window::Reference, "Command4", Window::MainMenu},
}};

QMenu *buildMenu(FormWindow &window, WindowHub &hub, const MenuDesign &design)
{
    QMenu *menu = window.menuBar()->addMenu(texts::kMainMenu);
    menu->setObjectName(QString::fromLatin1(design.name));
    menu->menuAction()->setObjectName(QString::fromLatin1(design.name));
    for (const MenuItemDesign &item : design.items) {
        if (!item.target) {
            menu->addSeparator()->setObjectName(QString::fromLatin1(item.name));
            continue;
        }
        QAction *action = menu->addAction(item.caption);
        action->setObjectName(QString::fromLatin1(item.name));
        const Window target = *item.target;
        QObject::connect(action, &QAction::triggered, &window,
                         [&hub, target] { hub.show(target); });
    }
    accessibility::openMenuOnF10(window, menu);
    return menu;
}

} // namespace

QMenu *buildNavigation(FormWindow &window, Window self, WindowHub &hub)
{
    QMenu *menu = nullptr;
    for (const MenuDesign &design : kMenus) {
        if (design.window == self)
            menu = buildMenu(window, hub, design);
    }
    for (const LeavingButton &item : kButtons) {
        if (item.window != self)
            continue;
        auto *button = window.findChild<QPushButton *>(QString::fromLatin1(item.name));
        Q_ASSERT_X(button, "buildNavigation", item.name);
        const Window target = item.target;
        QObject::connect(button, &QPushButton::clicked, &window, [&hub, self, target] {
            hub.hide(self);
            hub.show(target);
        });
    }
    return menu;
}

} // namespace ui
