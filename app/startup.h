#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QApplication;
class QStyle;

namespace app {

// What every start sets up before the first window is built: a write past
// a file size limit fails instead of killing the program; Qt keeps no
// settings (its file dialog's history) in any file; the fonts
// shipped beside the program, if any; right to left; Qt's own texts
// (context menus, the file dialog, standard buttons) in Arabic; Qt's own
// formatting (the file dialog's dates) in an Arabic locale;
// the program's Arabic face for menus, message boxes and dialogs too; dialog
// buttons without icons; Latin texts drawn in their own order; the
// program's accessible interfaces for screen readers. The
// program's own number texts depend on none of it: core writes them with
// fixed digits and a fixed point.
// Returns false when Qt's Arabic translations are not installed; the
// program runs on, those texts in English.
bool prepareApplication(QApplication &application);

// The program's style over the given one (taking it; the desktop's when
// null): dialog buttons without icons, Latin texts in their own order.
QStyle *makeProgramStyle(QStyle *base = nullptr);

// Gives Qt every face (.ttf, .otf) of the folder, whatever letters its path
// holds; returns the files that did not load.
QStringList addFontFiles(const QString &folder);

// What to tell on standard error when faces of the program are missing on
// this machine: which ones, the Debian package of each, and whether any
// installed font can still draw the text (without one every letter and
// digit is an empty box). Empty when every face is installed.
QString missingFacesReport(const std::function<bool(const QString &family)> &installed,
                           bool textDrawable);
// The same for the fonts of this machine, once the application exists.
QString missingFacesReport();

// Where nothing reads standard error (a Windows program has none): the one
// Arabic message the program shows at start-up when a face shipped beside
// it (fonts/) failed to load, or a face of the program is missing anyway;
// it names the files and the faces. Empty when all of them are there.
QString missingFacesMessage(const QStringList &failedFiles,
                            const std::function<bool(const QString &family)> &installed);
// The same for this start: the shipped faces prepareApplication() could not
// load, and the faces Qt now knows.
QString missingFacesMessage();

} // namespace app
