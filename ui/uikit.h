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

class QEvent;
class QFont;
class QPushButton;
class QShowEvent;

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
// The program's Latin face alone, for a caption without Arabic letters: one
// font instead of an Arabic face that falls back to it for every glyph.
QFont latinFont(qreal pointSize, bool bold = false);
// The font at the width (percent) that the fitting pass would choose.
QFont condensed(QFont font, int stretch);

// Base of the five windows: right to left, fixed client area, close and
// minimise boxes but no maximise box, the shared icon.
class FormWindow : public QMainWindow
{
    Q_OBJECT
public:
    FormWindow(const char *name, const QString &caption, int clientWidthTwips,
               int clientHeightTwips, QWidget *parent = nullptr);

    QWidget *client() const { return m_client; }

    // True when the window's design already holds the condensed widths its
    // captions need, so that it need not measure them before it is shown.
    virtual bool storesCondensedWidths() const { return false; }
    // Builds at once what the window would otherwise build after its first
    // frame (for a window made while the program is already on the screen).
    virtual void finishBuilding() { }

protected:
    // Runs once, right after the window's first frame has gone to the
    // screen, before the event that painted it returns: whatever that frame
    // does not show is built here, and exists as soon as anyone can look.
    // The base sets the shared icon.
    virtual void afterFirstFrame();

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_client = nullptr;
    bool m_firstFrameDone = false;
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
// list (mouse, or the arrow keys), never by typing into its text.
class PickOnlyComboBox : public QComboBox
{
    Q_OBJECT
public:
    // The geometry is set before the box becomes editable: an editable box
    // without a size would first lay out its text field for its size hint.
    explicit PickOnlyComboBox(QWidget *parent = nullptr, const QRect &geometry = QRect());

signals:
    void picked(int index);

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
