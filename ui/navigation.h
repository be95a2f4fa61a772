#pragma once

#include "ui/windowhub.h"

#include <QString>

#include <optional>
#include <vector>

class QAction;
class QMenu;

namespace ui {

class FormWindow;

// An item of a window's drop-down menu. Picked, it shows its target and
// hides nothing, so the user can keep both windows side by side. An entry
// without a target is a separator (it still carries its design name).
struct MenuItemDesign
{
    const char *name;
    QString caption;
    std::optional<Window> target;
};

// A button that leaves its window: it hides its own window, then shows the
// target.
struct NavigationButton
{
    const char *name;
    Window target;
};

// Where a window's menu items and buttons lead, in the menu's order.
struct NavigationDesign
{
    const char *menuName = nullptr; // no menu
    std::vector<MenuItemDesign> menu;
    std::vector<NavigationButton> buttons;
};

// Builds the window's drop-down menu "القائمة الرئيسية" (if it has one) and
// connects every item and every listed button, found by name, to the hub.
// Returns the menu, or nullptr.
QMenu *buildNavigation(FormWindow &window, Window self, WindowHub &hub,
                       const NavigationDesign &design);
// The menu's item of that name, as built from the design.
QAction *menuItem(const QMenu *menu, const char *name);

} // namespace ui
