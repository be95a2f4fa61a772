/*
 * Builds the windows' labels, fields, buttons and rules, and links them into Enter and Tab orders.
 * Each maker creates its widget under the given parent, which then owns and deletes it, so callers
 * keep plain pointers. Notes and button groups are built on the single-control makers, and both
 * kinds of line edit share one placing helper. Nothing is remembered between calls.
 */
#include "ui/controls.h"

#include "ui/design.h"
#include "ui/widgets.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace ui {

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *makeNote(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    QLabel *note = makeLabel(parent, name, text, geometry);
    note->setWordWrap(true);
    note->setFont(condensed(arabicFont(10, true), 93));
    setTextColor(note, QColor(0, 0, 128));
    return note;
}

namespace {

QLineEdit *placeLineEdit(QLineEdit *edit, const char *name, const QRect &geometry)
{
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

} // namespace

QLineEdit *makeLineEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    return placeLineEdit(new QLineEdit(parent), name, geometry);
}

QLineEdit *makeNumberField(QWidget *parent, const char *name, const QRect &geometry)
{
    return placeLineEdit(new NumberLineEdit(parent), name, geometry);
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text,
                        const QRect &geometry)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // No button is a window's default or cancel button; Enter on the button
    // that has the focus presses it, as the Enter walk expects of the button
    // it ends on.
    button->setAutoDefault(true);
    button->setDefault(false);
    return button;
}

void enterMovesTo(QLineEdit *field, QWidget *next)
{
    // Passing next as the context object ends the connection when next is destroyed, so the lambda
    // cannot use a dangling pointer.
    QObject::connect(field, &QLineEdit::returnPressed, next, [next] { next->setFocus(); });
}

void makeButtons(QWidget *parent, std::initializer_list<ButtonDesign> buttons, const QFont &font)
{
    // Each new button is stored through the entry's pointer, which must therefore point at a live
    // member; whatever it held before is overwritten.
    for (const ButtonDesign &b : buttons) {
        *b.button = makeButton(parent, b.name, b.caption, b.geometry);
        (*b.button)->setFont(font);
    }
}

void setTabChain(std::span<QWidget *const> order)
{
    // Links neighbours pair by pair, so an empty or one-widget order changes nothing.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void setTabChain(std::initializer_list<QWidget *> order)
{
    setTabChain(std::span<QWidget *const>(order.begin(), order.size()));
}

void centreOnLineOf(QWidget *widget, const QWidget *line)
{
    const QRect box = widget->geometry();
    // Both rectangles are in the parent's coordinates. A line with top 100 and height 22 has its
    // centre at 110, so a widget 30 high moves to top 95.
    widget->move(box.left(), line->geometry().center().y() - box.height() / 2);
}

QWidget *makeRule(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *rule = new QWidget(parent);
    rule->setObjectName(QString::fromLatin1(name));
    rule->setGeometry(geometry);
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // bar would not show.
    rule->setAutoFillBackground(true);
    QPalette pal = rule->palette();
    pal.setColor(QPalette::Window, Qt::black);
    rule->setPalette(pal);
    rule->setFocusPolicy(Qt::NoFocus);
    return rule;
}

std::string fieldText(const QLineEdit *field)
{
    return field->text().toStdString();
}

} // namespace ui
