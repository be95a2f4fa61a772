#pragma once

// The designs' measures, the program's face and its colours.

#include <QRect>
#include <QString>

#include <vector>

class QColor;
class QFont;
class QWidget;

namespace ui {

// The designs are measured in twips: 15 a pixel at 96 dpi. Qt scales
// pixels on high-dpi screens.
constexpr int twips(int t)
{
    return (t + 7) / 15;
}
QRect twipRect(int left, int top, int width, int height);

// A face the windows ask for, and the Debian package that brings it.
struct ProgramFace
{
    QString family;
    QString debianPackage;
};
// The program's faces, first choice first; the last one gives the Latin
// letters and digits.
const std::vector<ProgramFace> &programFaces();

// The program's face: bold or regular, in points, shaping Arabic on every
// machine (see the README on fonts).
QFont arabicFont(qreal pointSize, bool bold = false);
// The program's Latin face alone, for a caption without Arabic letters: one
// font instead of an Arabic face that falls back to it for every glyph.
QFont latinFont(qreal pointSize, bool bold = false);
// The font at the width (percent) that the fitting pass would choose.
QFont condensed(QFont font, int stretch);

// The face is wider than the designs' own: a caption that would not fit
// its button, label or frame is condensed, step by step, until it does. A
// one-line label shorter than its face's line grows about its centre.
void condenseCaptionsToFit(QWidget &window);

void setTextColor(QWidget *widget, const QColor &color);
void setFieldBackground(QWidget *widget, const QColor &color);
// The platform's menu colour, which several fields use as background.
QColor menuColor();
// The red of the semester window's results: the total row, the weights
// and the semester GPA.
QColor resultRed();

} // namespace ui
