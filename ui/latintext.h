#pragma once

// Latin text in the right-to-left windows: a grade symbol such as "A+", a
// path, an address, a name or date in the file dialog, the print server's
// words. It is marked in one way, here, and for display only: what a
// field, a label, a list or a message holds is what the program wrote.
// Header-only, so that the print module, which links no windows, marks
// its texts the same way.

#include <QChar>
#include <QString>

#include <algorithm>

namespace ui {

// A text in its own left-to-right order inside an Arabic line, the line
// keeping its own around it: a left-to-right isolate alone. Names in a
// list joined by Arabic commas ("Noto Sans Arabic UI، DejaVu Sans") stay
// in the line's order, first name on the right.
inline QString isolateLeftToRight(const QString &text)
{
    return QChar(0x2066) + text + QChar(0x2069);
}

// A text that reads left to right whatever the line around it reads.
// Left-to-right marks on both sides keep Qt's cursor measures on the same
// side as the drawing: "A+" reads "A+", not "+A", both on screen and to the
// list that measures it. A text that holds Arabic as well needs a
// left-to-right isolate inside the marks to keep its own order
// ("/home/…/المعدل الفصلي.pdf", folders left to right). Only that text gets
// one: no installed face has a glyph for the isolates, so each text drawn
// with them sends Qt through fontconfig's whole fallback list for every
// font it is drawn in (about a tenth of the semester window's start-up),
// where the marks alone read the same for a text with no Arabic letter.
inline QString markLeftToRight(const QString &text)
{
    const QChar mark(0x200E);
    const bool holdsRightToLeft = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        const QChar::Direction d = c.direction();
        return d == QChar::DirR || d == QChar::DirAL;
    });
    if (!holdsRightToLeft)
        return mark + text + mark;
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
