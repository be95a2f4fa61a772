#include "ui/widgets.h"

#include "core/numbertext.h"
#include "ui/latintext.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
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
    // The style's own focus frame is a faint tint over a picture; a line in
    // the selection colour shows on the logo and on the link alike.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 2, 2);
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

void PickOnlyComboBox::keyPressEvent(QKeyEvent *event)
{
    // Space inside text the user is typing ("خمسة مواد") is a space. On the
    // prompt or a picked item, or over the whole text selected, it would
    // only replace the text with a space: there it opens the list.
    const bool wholeTextSelected = m_edit->hasSelectedText()
        && m_edit->selectedText().size() == m_edit->text().size();
    const bool typing = m_edit->isModified() && !wholeTextSelected;
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && !typing) {
        showPopup();
        return;
    }
    if (m_arrowKeysOpenList) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            showPopup();
            return;
        default:
            break;
        }
    }
    QComboBox::keyPressEvent(event);
}

QString withoutDirectionMarks(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    // Every mark is a single UTF-16 unit, and none is a surrogate.
    for (const QChar ch : text) {
        if (!gpa::IsDirectionMark(ch.unicode()))
            kept.append(ch);
    }
    return kept;
}

QString pastedNumberText(const QString &text)
{
    QString kept = withoutDirectionMarks(text);
    kept.removeIf([](QChar ch) { return ch.isSpace(); });
    return kept;
}

void NumberLineEdit::pasteWithoutMarks(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString pasted = pastedNumberText(QGuiApplication::clipboard()->text(mode));
    // As QLineEdit's own paste: nothing to paste over nothing changes nothing.
    if (!pasted.isEmpty() || hasSelectedText())
        insert(pasted);
}

void NumberLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the X selection, as in QLineEdit.
        const bool selection = event->key() == Qt::Key_Insert
            && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
            && QGuiApplication::clipboard()->supportsSelection();
        pasteWithoutMarks(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    const QString typed = withoutDirectionMarks(event->text());
    if (typed == event->text()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (typed.isEmpty()) {
        // A mark alone: nothing to type.
        event->accept();
        return;
    }
    QKeyEvent bare(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), typed,
                   event->isAutoRepeat(), ushort(event->count()));
    QLineEdit::keyPressEvent(&bare);
    event->setAccepted(bare.isAccepted());
}

void NumberLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = withoutDirectionMarks(event->commitString());
    if (committed == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent bare(event->preeditString(), event->attributes());
    bare.setCommitString(committed, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&bare);
    event->setAccepted(bare.isAccepted());
}

void NumberLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && !isReadOnly()
        && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteWithoutMarks(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NumberLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt names the action "edit-paste" from 6.5 on; before, its text is
    // QLineEdit's own translated "&Paste", with the shortcut after a tab.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")
            || action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) {
            action->disconnect(this);
            connect(action, &QAction::triggered, this,
                    [this] { pasteWithoutMarks(QClipboard::Clipboard); });
        }
    }
    menu->popup(event->globalPos());
}

void NumberLineEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data || !data->hasText() || pastedNumberText(data->text()) == data->text()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData bareData;
    bareData.setText(pastedNumberText(data->text()));
    QDropEvent bare(event->position(), event->possibleActions(), &bareData, event->buttons(),
                    event->modifiers(), event->type());
    bare.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&bare);
    event->setDropAction(bare.dropAction());
    event->setAccepted(bare.isAccepted());
}

} // namespace ui
