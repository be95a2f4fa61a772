#include "ui/widgets.h"

#include "ui/latintext.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace ui {

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// Keyboard users reach the label with Tab and press it with Space or Enter.
void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit clicked();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void CommitAwareLineEdit::keyPressEvent(QKeyEvent *event)
{
    const bool commit = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    m_committing = commit;
    QLineEdit::keyPressEvent(event);
    m_committing = false;
}

void CommitAwareLineEdit::focusOutEvent(QFocusEvent *event)
{
    m_committing = true;
    QLineEdit::focusOutEvent(event);
    m_committing = false;
}

namespace {

// In a right-to-left list an item such as "A+" is drawn "+A": the "+" at
// the end of a Latin run takes the paragraph's direction. Left-to-right
// marks around such an item's text, for display only, keep it whole; what
// the list holds and returns is unchanged.
class LatinItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        return leftToRightForDisplay(QStyledItemDelegate::displayText(value, locale));
    }
};

} // namespace

void CommitAwareLineEdit::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

PickOnlyComboBox::PickOnlyComboBox(QWidget *parent, const QRect &geometry)
    : QComboBox(parent)
{
    if (geometry.isValid())
        setGeometry(geometry);
    setEditable(true);
    m_edit = new CommitAwareLineEdit(this);
    setLineEdit(m_edit);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // A wheel turning over the chooser does not take the focus either.
    setFocusPolicy(Qt::StrongFocus);
    // "اختر رمز" and "B+" start at the same edge.
    m_edit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    setItemDelegate(new LatinItemDelegate(this));
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!m_edit->isCommitting())
            emit picked(index);
    });
}

void PickOnlyComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

} // namespace ui
