#include "ui/design.h"

#include "buildconfig.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace ui {

QRect twipRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// The build names the faces (GPA_FONT_FACES), so that the Windows build
// ships the very same ones.
const std::vector<ProgramFace> &programFaces()
{
    static const std::vector<ProgramFace> faces = [] {
        static constexpr const char *kFaces[][2] = {GPA_FONT_FACES};
        std::vector<ProgramFace> list;
        for (const auto &[family, package] : kFaces)
            list.push_back({QString::fromUtf8(family), QString::fromUtf8(package)});
        return list;
    }();
    return faces;
}

namespace {

const QStringList &programFamilies()
{
    static const QStringList families = [] {
        QStringList names;
        for (const ProgramFace &face : programFaces())
            names.append(face.family);
        return names;
    }();
    return families;
}

QFont fontOf(const QStringList &families, qreal pointSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
#ifdef Q_OS_WIN
    // Light hinting, as Debian's fontconfig asks for it: advances stay
    // fractional and every text is as wide as on Linux. FreeType's default
    // on Windows, full hinting, rounds them, and captions wrap elsewhere.
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont arabicFont(qreal pointSize, bool bold)
{
    return fontOf(programFamilies(), pointSize, bold);
}

QFont latinFont(qreal pointSize, bool bold)
{
    return fontOf({programFamilies().back()}, pointSize, bold);
}

QFont condensed(QFont font, int stretch)
{
    font.setStretch(stretch);
    return font;
}

namespace {

// Condenses the widget's font until fits() holds, down to 70 % width.
// needed/room (when known) give the first guess, so that most captions
// load one new font instead of one for each step.
template <typename Fits>
void condenseUntil(QWidget *widget, Fits fits, int needed = 0, int room = 0)
{
    if (fits())
        return;
    // Few widths, since every width is a font of its own to load.
    static constexpr int kStretches[] = {90, 80, 70};
    QFont font = widget->font();
    const int current = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
    const int guess = needed > 0 && room > 0 ? current * room / needed : current;
    for (int stretch : kStretches) {
        if (stretch >= current || (stretch > guess && stretch != kStretches[2]))
            continue;
        font.setStretch(stretch);
        widget->setFont(font);
        if (fits())
            return;
    }
}

// A one-line label drawn shorter than its face's line would cut the tails
// and dots of its letters: it grows about its centre, so that its text
// stays on the same line, and stays inside its parent. A label the window
// keeps hidden (a flag held as its text) draws nothing and keeps its box.
void growToLineHeight(QLabel *label)
{
    if (label->wordWrap() || label->isHidden())
        return;
    // The lines as the label lays them out: a line is as tall as the
    // tallest face it uses, not only the label's own.
    const QRect room = label->contentsRect();
    const int needed = label->fontMetrics()
                           .boundingRect(QRect(room.topLeft(), QSize(room.width(), 1 << 16)),
                                         int(label->alignment()), label->text())
                           .height()
        + label->height() - room.height();
    if (needed <= label->height())
        return;
    QRect box = label->geometry();
    box.adjust(0, -(needed - box.height()) / 2, 0, 0);
    box.setHeight(needed);
    if (const QWidget *parent = label->parentWidget()) {
        if (box.top() < 0)
            box.moveTop(0);
        if (box.bottom() > parent->height() - 1)
            box.moveBottom(parent->height() - 1);
    }
    label->setGeometry(box);
}

} // namespace

void condenseCaptionsToFit(QWidget &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        // The caption's letters themselves, which reach a little past its
        // advance, keep three pixels clear inside the one-pixel border on
        // both sides of the centred caption.
        const auto needed = [button] {
            const QFontMetrics metrics = button->fontMetrics();
            const int advance = metrics.horizontalAdvance(button->text());
            const QRect ink = metrics.tightBoundingRect(button->text());
            const int overhang = qMax(0, -ink.left()) + qMax(0, ink.right() + 1 - advance);
            return advance + 2 * overhang;
        };
        const int room = button->width() - 2 * (1 + 3) - 1;
        condenseUntil(
            button, [&] { return needed() <= room; }, needed(), room);
    }
    for (QGroupBox *frame : window.findChildren<QGroupBox *>()) {
        if (frame->title().isEmpty())
            continue;
        const auto needed = [frame] {
            return frame->fontMetrics().horizontalAdvance(frame->title());
        };
        const int room = frame->width() - 10;
        condenseUntil(
            frame, [&] { return needed() <= room; }, needed(), room);
    }
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            continue;
        condenseUntil(label, [label] {
            const QRect room = label->contentsRect();
            if (label->wordWrap())
                return label->heightForWidth(room.width()) <= room.height();
            return label->fontMetrics()
                       .boundingRect(room, int(label->alignment()), label->text())
                       .width()
                <= room.width();
        });
        growToLineHeight(label);
    }
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::ButtonText, color);
    widget->setPalette(pal);
}

void setFieldBackground(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
}

QColor menuColor()
{
    return QApplication::palette().color(QPalette::Window);
}

QColor resultRed()
{
    return QColor(255, 0, 0);
}

} // namespace ui
