#pragma once

// The controls of the designs, made in one way, and their texts.

#include <QRect>
#include <QString>

#include <initializer_list>
#include <span>
#include <string>

class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry);
// A note of a few lines, wrapped, in the notes' dark blue. The program's
// Arabic face runs wider and taller than the designs' own: at their 11.25
// points a note would need a fifth and a sixth line, so notes are set a
// little smaller and condensed a little to fit their boxes whole.
QLabel *makeNote(QWidget *parent, const char *name, const QString &text, const QRect &geometry);
// Enter in a field, Return or keypad Enter with any modifiers, raises its
// returnPressed (none of the fields has a validator that could refuse
// the text): the windows' Enter walks follow that signal.
QLineEdit *makeLineEdit(QWidget *parent, const char *name, const QRect &geometry);
// The same for a field the user types a number into: direction marks typed
// or pasted into it are dropped (NumberLineEdit).
QLineEdit *makeNumberField(QWidget *parent, const char *name, const QRect &geometry);
// One step of an Enter walk: Enter in the field moves the focus on to next.
void enterMovesTo(QLineEdit *field, QWidget *next);
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text,
                        const QRect &geometry);
// One button of a window's design, and the member that will hold it.
struct ButtonDesign
{
    QPushButton **button;
    const char *name;
    QString caption;
    QRect geometry;
};
// Makes the buttons, all in one face.
void makeButtons(QWidget *parent, std::initializer_list<ButtonDesign> buttons, const QFont &font);

// Tab moves through the widgets in this order.
void setTabChain(std::span<QWidget *const> order);
void setTabChain(std::initializer_list<QWidget *> order);

// Moves the widget up or down so that its centre lies on that of line, a
// widget of the same parent: a caption and its field read as one line.
void centreOnLineOf(QWidget *widget, const QWidget *line);

// A ruled line of the design, drawn as a filled bar.
QWidget *makeRule(QWidget *parent, const char *name, const QRect &geometry);

// A field's text as core/ reads it (UTF-8); QString::fromUtf8 takes core's
// texts back.
std::string fieldText(const QLineEdit *field);

} // namespace ui
