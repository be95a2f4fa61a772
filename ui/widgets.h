#pragma once

// The program's own small widgets.

#include <QClipboard>
#include <QComboBox>
#include <QRect>
#include <QLabel>
#include <QLineEdit>

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace ui {

// A line edit that tells its combo box when the user commits typed text
// (Return, Enter, leaving the field), so that an activation raised by that
// commit is not taken for a pick from the list.
class CommitAwareLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    bool isCommitting() const { return m_committing; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // Not taken: a turn over the chooser's text must not reach its list.
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_committing = false;
};

// A picture or label that can be clicked like a button.
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // What a click does, for a screen reader's press.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // With the focus, a frame in the selection colour around the text or
    // picture.
    void paintEvent(QPaintEvent *event) override;
};

// An editable combo box whose picked() is raised only by a pick from the
// list (mouse, or the arrow keys), never by typing into its text nor by a
// wheel turning over it. Where a pick costs the user what was typed, the
// arrow and page keys on the closed box open the list instead of picking. Its text keeps to the
// right edge, whatever script it is in, and Latin items such as "A+" read left to right in the
// list.
class PickOnlyComboBox : public QComboBox
{
    Q_OBJECT
public:
    // The geometry is set before the box becomes editable: an editable box
    // without a size would first lay out its text field for its size hint.
    explicit PickOnlyComboBox(QWidget *parent = nullptr, const QRect &geometry = QRect());

    // Up, Down, PageUp and PageDown on the closed box open the list, as
    // Space does, rather than picking the neighbouring item at once.
    void setArrowKeysOpenList(bool open) { m_arrowKeysOpenList = open; }

signals:
    void picked(int index);

protected:
    // A wheel resting over the chooser would step through the items and
    // pick each one on the way; the turn goes to the window instead.
    void wheelEvent(QWheelEvent *event) override;
    // Space opens the list, as screen readers tell their users to do,
    // rather than typing a space over the chooser's text; within text the
    // user is typing it stays a space.
    void keyPressEvent(QKeyEvent *event) override;

private:
    CommitAwareLineEdit *m_edit = nullptr;
    bool m_arrowKeysOpenList = false;
};

// A field for a number typed or pasted by the user. Marks that only steer
// the reading direction (as a number copied from an Arabic document often
// carries) are read as absent by the number conversion, so they take no
// place in the field either: they are dropped from what is typed, pasted
// (Ctrl+V, Shift+Insert, the context menu, the middle button), dropped or
// composed, before the field's maximum length applies. Spaces are read as
// absent as well, and a pasted or dropped number often carries them (" 100"
// from a table): they are dropped from what is pasted or dropped, so that
// they cannot push the last digit past the maximum length. A space typed
// is the user's own and stays. Text that the program writes into the field
// is kept as it is.
class NumberLineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void pasteWithoutMarks(QClipboard::Mode mode);
};

// The text without the direction marks that the number conversion ignores.
QString withoutDirectionMarks(const QString &text);

// A pasted or dropped text as a number field takes it: without direction
// marks and without spaces of any kind (tabs and line breaks included).
QString pastedNumberText(const QString &text);

} // namespace ui
