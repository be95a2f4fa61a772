#pragma once

class QApplication;

namespace app {

// What every start sets up before the first window is built: the fonts
// shipped beside the program, if any; right to left; Qt's own texts
// (context menus, the file dialog, standard buttons) in Arabic; Qt's own
// formatting (the file dialog's dates) in an Arabic locale;
// the program's Arabic face for menus, message boxes and dialogs too; dialog
// buttons without icons; Latin texts drawn in their own order. The
// program's own number texts depend on none of it: core writes them with
// fixed digits and a fixed point.
// Returns false when Qt's Arabic translations are not installed; the
// program runs on, those texts in English.
bool prepareApplication(QApplication &application);

} // namespace app
