#pragma once

// What the program tells a screen reader beyond Qt's own accessible
// interfaces: line edits that answer every text query (Qt's loop for ever on
// a word asked for at the end of the text) and are read whole, multi-line
// texts read by their shown lines, choosers read as the lists they are,
// text events in the order a screen reader expects, clickable pictures and
// labels exposed as a button or a link, and a silent announcer through which
// a window says its results.

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <initializer_list>

class QLineEdit;
class QMainWindow;
class QMenu;

namespace ui {

class ClickableLabel;

namespace accessibility {

// Installs the program's interfaces, by class, for every window built after
// it: line edits (the choosers' own fields too), clickable labels and the
// announcers. Needs the QApplication: Qt installs its own factory when the
// application is created, and the last one installed is asked first.
void installInterfaces();

// Where the accessible events go once they are put in the order a screen
// reader expects (the focus before a text's caret and selection): to the
// platform's bridge unless a receiver is set, as a test sets one.
void sendEventsTo(QAccessible::UpdateHandler receiver);

// Says the text once to a screen reader, through the window's announcer.
// Nothing is drawn and the focus stays where it is.
void announce(QWidget *window, const QString &text);
// The same, once the window is active again when it is not (a message box
// over it has just closed): the screen reader first reads the focus the
// window gets back, then the announcement.
void announceWhenActive(QWidget *window, const QString &text);

// What a clickable label is to a screen reader; pressing it there does what
// a click does.
enum class Kind { Button, Link };
void exposeAs(ClickableLabel *label, Kind kind);

// The widgets' accessible description follows the field's text.
void describeBy(QLineEdit *field, std::initializer_list<QWidget *> described);

// F10 opens the window's menu, as on the desktops' own programs.
void openMenuOnF10(QMainWindow &window, QMenu *menu);

} // namespace accessibility

// A window's voice for screen readers: an object with the notification role
// whose text is said each time it is announced. It draws nothing, takes no
// focus and lets the mouse through.
class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    void announce(const QString &text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace ui
