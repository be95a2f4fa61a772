#pragma once

#include "ui/windowhub.h"

class QMenu;

namespace ui {

class FormWindow;

// Builds the window's drop-down menu "القائمة الرئيسية" (if it has one) and
// connects every item of it and every button that leaves the window, found
// by name, to the hub. Returns the menu, or nullptr.
QMenu *buildNavigation(FormWindow &window, Window self, WindowHub &hub);

} // namespace ui
