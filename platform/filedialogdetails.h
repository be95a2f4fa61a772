#pragma once

class QApplication;

namespace platform {

// Qt's own file dialog (the print service's save dialog, where the desktop
// has none of its own) writes its dates and sizes in the system's locale:
// on a desktop set to English, "22 Dec 2026 09:39:49" inside the
// right-to-left list. From this call on, every such dialog reads them in
// the program's Arabic locale instead. Installed at start-up, in the
// program proper: the print service is loaded only on the first print.
void installArabicFileDetails(QApplication &application);

} // namespace platform
