#pragma once

#include <QString>

// The program's own content: who it was written for and by, and to whom it
// is dedicated. A university that adopts the program edits ui/content.cpp
// and nothing else. Lines are joined with CR LF, as every message is.
namespace ui::content {

// The About message of the main menu.
QString aboutText();
// The dedication message; it ends without a line break.
QString dedicationText();
// What the logo says before the dedication message has been seen.
QString logoNotReachedText();
// The persons the work is dedicated to, one a line, each line ended.
QString dedicationListText();

// The author's address, which the About message gives after "E-mail :  ".
QString authorEmail();

} // namespace ui::content
