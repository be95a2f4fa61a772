#pragma once

class QApplication;

namespace platform {

// Qt's own dialogs (the file dialog where the desktop has none of its
// own) open at a size of their own choosing, larger than a small or
// magnified screen: 609 x 415 points, 1827 x 1245 pixels at 300 %. From
// this call on, each opens inside the screen's available area, its frame
// included, and the file dialog's rows wrap where the screen is narrow.
// The message boxes fit themselves (platform/messagebox.h).
void keepDialogsInsideScreen(QApplication &application);

} // namespace platform
