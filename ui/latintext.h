#pragma once

// Latin text in the right-to-left windows: a grade symbol such as "A+", a
// path, an address, a name or date in the file dialog, the print server's
// words. It is marked in one way, here, and for display only: what a
// field, a label, a list or a message holds is what the program wrote.
// Header-only, so that the print module, which links no windows, marks
// its texts the same way.

#include <QChar>
#include <QString>

namespace ui {

// A text in its own left-to-right order inside an Arabic line, the line
// keeping its own around it: a left-to-right isolate alone. Names in a
// list joined by Arabic commas ("Noto Sans Arabic UI، DejaVu Sans") stay
// in the line's order, first name on the right.
inline QString isolateLeftToRight(const QString &text)
{
    return QChar(0x2066) + text + QChar(0x2069);
}

// A text that reads left to right whatever the line around it reads:
// the isolate keeps a text that holds Arabic as well in its own order
// ("/home/…/المعدل الفصلي.pdf", folders left to right), and left-to-right
// marks outside it keep Qt's cursor measures, which do not follow the
// isolate, on the same side as the drawing: "A+" reads "A+", not "+A",
// both on screen and to the list that measures it.
inline QString markLeftToRight(const QString &text)
{
    const QChar mark(0x200E);
    return mark + isolateLeftToRight(text) + mark;
}

// The display form of a whole text drawn in a right-to-left place: a text
// whose first strong letter is not Arabic (a symbol, a path, a date) is
// marked; an Arabic or empty text is left as it is. A list item comes here
// twice, through its delegate and through the style: it is marked once.
inline QString leftToRightForDisplay(const QString &text)
{
    if (text.isEmpty() || text.isRightToLeft() || text.startsWith(QChar(0x200E)))
        return text;
    return markLeftToRight(text);
}

} // namespace ui
