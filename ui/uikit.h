#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QObject>
#include <QRect>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QFont;
class QPushButton;
class QWheelEvent;

namespace ui {

// The face is wider than the designs' own: a caption that would not fit
// its button, label or frame is condensed, step by step, until it does.
void condenseCaptionsToFit(QWidget &window);

// Registers the program's images and icon (called by every window).
void ensureResources();

// The designs are measured in twips: 15 a pixel at 96 dpi. Qt scales
// pixels on high-dpi screens.
constexpr int twips(int t) { return (t + 7) / 15; }
QRect twipRect(int left, int top, int width, int height);

// The program's face: bold or regular, in points, shaping Arabic on every
// machine (see the README on fonts).
QFont arabicFont(qreal pointSize, bool bold = false);

// Base of the five windows: right to left, fixed client area, close and
// minimise boxes but no maximise box, the shared icon.
class FormWindow : public QMainWindow
{
    Q_OBJECT
public:
    FormWindow(const char *name, const QString &caption, int clientWidthTwips,
               int clientHeightTwips, QWidget *parent = nullptr);

    QWidget *client() const { return m_client; }

private:
    QWidget *m_client = nullptr;
};

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry);
QLineEdit *makeLineEdit(QWidget *parent, const char *name, const QRect &geometry);
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text,
                        const QRect &geometry);
// A ruled line of the design, drawn as a filled bar.
QWidget *makeRule(QWidget *parent, const char *name, const QRect &geometry);

// Field texts as core/ reads and writes them (UTF-8), and back.
std::string fieldText(const QLineEdit *field);
QString fromUtf8(std::string_view text);
// The display form of a text that starts with a Latin letter, such as a
// grade symbol, in a right-to-left place: "A+" stays "A+", not "+A".
QString leftToRightForDisplay(const QString &text);

void setTextColor(QWidget *widget, const QColor &color);
void setFieldBackground(QWidget *widget, const QColor &color);
// The platform's menu colour, which several fields use as background.
QColor menuColor();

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

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// An editable combo box whose picked() is raised only by a pick from the
// list (mouse, or the arrow keys), never by typing into its text nor by a
// wheel turning over it. Its text keeps to the right edge, whatever script
// it is in, and Latin items such as "A+" read left to right in the list.
class PickOnlyComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit PickOnlyComboBox(QWidget *parent = nullptr);

signals:
    void picked(int index);

protected:
    // A wheel resting over the chooser would step through the items and
    // pick each one on the way; the turn goes to the window instead.
    void wheelEvent(QWheelEvent *event) override;

private:
    CommitAwareLineEdit *m_edit = nullptr;
};

// Runs a handler when Enter (main or keypad, any modifiers) goes down in a
// watched widget; the key is then consumed. Other keys pass through.
class EnterKeyFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void watch(QWidget *widget, std::function<void()> handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QWidget *widget;
        std::function<void()> handler;
    };
    std::vector<Entry> m_entries;
};

} // namespace ui
