#include "ui/accessibility.h"

#include "ui/widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QAction>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>

#include <algorithm>

namespace ui {

namespace {

// Where a clickable label keeps what it is to a screen reader.
const char *const kKindProperty = "gpaAccessibleKind";

// The program's names are read without the colon and the spaces its
// captions end with ("المعدل التراكمي المطلوب :" is read as the field's
// name, then "text").
QString withoutTrailingColon(QString name)
{
    while (!name.isEmpty()
           && (name.back().isSpace() || name.back() == QLatin1Char(':')
               || name.back() == QChar(0x061B) /* Arabic semicolon */))
        name.chop(1);
    return name.trimmed();
}

using Relations = QList<QPair<QAccessibleInterface *, QAccessible::Relation>>;

Relations withoutLabels(Relations relations)
{
    relations.removeIf([](const auto &relation) { return relation.second & QAccessible::Label; });
    return relations;
}

// The character, word or sentence at an offset of the text, found with a
// search that ends: Qt's own search for the end of that item never stops
// at the end of the text, nor inside a text of spaces alone. False for
// the other boundaries, which are left to Qt.
bool boundedItemAt(const QString &all, int offset, QAccessible::TextBoundaryType boundaryType,
                   int *startOffset, int *endOffset, QString *item)
{
    QTextBoundaryFinder::BoundaryType type;
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        type = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    default:
        return false;
    }
    const int length = int(all.size());
    if (offset == length) {
        // Nothing starts at the end: an empty item there.
        *startOffset = *endOffset = length;
        item->clear();
        return true;
    }
    // As Qt searches, from the item's start or end before the offset to
    // the next one after it, but stopping where the finder has no more
    // boundaries.
    const auto itemEdge = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    QTextBoundaryFinder finder(type, all);
    finder.setPosition(offset);
    int start = offset;
    while (!(finder.boundaryReasons() & itemEdge)) {
        start = finder.toPreviousBoundary();
        if (start <= 0) {
            start = 0;
            break;
        }
    }
    finder.setPosition(start);
    int end = start;
    do {
        end = finder.toNextBoundary();
        if (end < 0 || end >= length) {
            end = length;
            break;
        }
    } while (!(finder.boundaryReasons() & itemEdge));
    *startOffset = start;
    *endOffset = end;
    *item = all.mid(start, end - start);
    return true;
}

// Where each line of the text edit, as laid out at its width, starts: the
// lines a reader sees, paragraph after paragraph.
QList<int> shownLineStarts(QTextEdit *edit)
{
    QList<int> starts;
    QTextDocument *document = edit->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() == 0) {
            starts << block.position();
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i)
            starts << block.position() + layout->lineAt(i).textStart();
    }
    return starts;
}

// A line edit as Qt 6.4 exposes it, with three differences. A word,
// sentence or character asked for at the end of the text, or outside it, is
// answered here: Qt's own search for the end of that item never stops there
// (the program froze whenever a screen reader asked, as Orca does on
// Ctrl+Left/Right).
// The text's attributes cover the whole text: Qt reports an empty range,
// and Orca reads a value only as far as that range ("29" was read "2"). A
// read-only field is not editable: "Type in text." was said on every result.
// Its name is read without its caption's colon.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QLineEdit *lineEdit() const { return static_cast<QLineEdit *>(object()); }
    bool shownAsTyped() const { return lineEdit()->echoMode() == QLineEdit::Normal; }

    QString text(QAccessible::Text t) const override
    {
        QString str;
        if (t == QAccessible::Value) {
            if (shownAsTyped())
                str = lineEdit()->text();
            else if (lineEdit()->echoMode() != QLineEdit::NoEcho)
                str = QString(lineEdit()->text().size(), QLatin1Char('*'));
        }
        if (str.isEmpty())
            str = QAccessibleWidget::text(t);
        if (t == QAccessible::Name)
            str = withoutTrailingColon(str);
        if (str.isEmpty() && t == QAccessible::Description)
            str = lineEdit()->placeholderText();
        return str;
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        if (lineEdit()->isReadOnly())
            return;
        lineEdit()->setText(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = lineEdit()->isReadOnly();
        state.editable = !state.readOnly;
        state.passwordEdit = !shownAsTyped();
        state.selectableText = true;
        return state;
    }

    // The field's own name, not its caption: Orca reads a caption it is
    // labelled by before the name, with the caption's colon and spaces.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        return withoutLabels(QAccessibleWidget::relations(match));
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface && !lineEdit()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0)
            return;
        *startOffset = lineEdit()->selectionStart();
        *endOffset = *startOffset + lineEdit()->selectedText().size();
    }
    int selectionCount() const override { return lineEdit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            lineEdit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            lineEdit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return lineEdit()->cursorPosition(); }
    void setCursorPosition(int position) override { lineEdit()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset || !shownAsTyped())
            return {};
        return lineEdit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(lineEdit()->text().size()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override
    {
        if (!answers(offset, startOffset, endOffset))
            return {};
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override
    {
        if (!answers(offset, startOffset, endOffset))
            return {};
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        if (!answers(offset, startOffset, endOffset))
            return {};
        QString item;
        if (boundedItemAt(lineEdit()->text(), offset, boundaryType, startOffset, endOffset, &item))
            return item;
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    }

    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        // A line edit has one look throughout: one run, the whole text.
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QRect characterRect(int offset) const override
    {
        const QString ch = text(offset, offset + 1);
        if (ch.isEmpty())
            return {};
        // The line edit lays its text out as one line in its own font, in
        // the text's direction, aligned in its contents; long texts that
        // scroll inside the field are measured from its unscrolled start.
        QLineEdit *edit = lineEdit();
        const QString all = edit->text();
        QTextLayout layout(all, edit->font());
        QTextOption option;
        const Qt::LayoutDirection direction = all.isRightToLeft() ? Qt::RightToLeft
                                                                  : Qt::LeftToRight;
        option.setTextDirection(direction);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid())
            return {};
        const QRect room = edit->contentsRect().marginsRemoved(edit->textMargins());
        const int used = qCeil(line.naturalTextWidth());
        const Qt::Alignment aligned = QStyle::visualAlignment(direction, edit->alignment());
        int left = room.left();
        if (aligned & Qt::AlignRight)
            left = room.right() - used;
        else if (aligned & Qt::AlignHCenter)
            left = room.left() + (room.width() - used) / 2;
        const qreal a = line.cursorToX(offset);
        const qreal b = line.cursorToX(offset + 1);
        const QFontMetrics metrics(edit->font());
        QRect r(left + qRound(qMin(a, b)), room.top() + (room.height() - metrics.height()) / 2,
                qMax(1, qRound(qAbs(b - a))), metrics.height());
        r.moveTo(edit->mapToGlobal(r.topLeft()));
        return r;
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        lineEdit()->setCursorPosition(endIndex);
        lineEdit()->setCursorPosition(startIndex);
    }

    // QAccessibleEditableTextInterface (not offered for a read-only field)
    void deleteText(int startOffset, int endOffset) override
    {
        if (!lineEdit()->isReadOnly())
            lineEdit()->setText(lineEdit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        if (!lineEdit()->isReadOnly())
            lineEdit()->setText(lineEdit()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (!lineEdit()->isReadOnly())
            lineEdit()->setText(
                lineEdit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    // -2 asks for the caret's offset.
    int caretOr(int offset) const { return offset == -2 ? cursorPosition() : offset; }
    // Whether a boundary query at offset (-2: the caret, which it becomes)
    // gets an answer; where it does not (a hidden text, an offset outside
    // it), both of the answer's offsets are -1.
    bool answers(int &offset, int *startOffset, int *endOffset) const
    {
        if (shownAsTyped()) {
            offset = caretOr(offset);
            if (!outside(offset))
                return true;
        }
        *startOffset = *endOffset = -1;
        return false;
    }
    // Qt's searches do not stop either before the start.
    bool outside(int offset) const { return offset < 0 || offset > characterCount(); }
};

// A read-only multi-line text, read line by line as it is shown. Qt 6.4's
// own interface finds the line at an offset, but the line after a line is
// that same line again and the line before it the whole text's start, and
// Qt's Up and Down keys skip or stick on the wrapped lines of a centred
// right-to-left text: Orca heard a description's first and last lines only.
// Here a line is a line of the widget's layout, from its first character
// to the next line's first (the spaces it wraps at, and the line break at
// a paragraph's end, with it).
class TextEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TextEditAccessible(QTextEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    QTextEdit *textEdit() const { return static_cast<QTextEdit *>(object()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return textEdit()->toPlainText();
        QString str = QAccessibleWidget::text(t);
        if (t == QAccessible::Name)
            str = withoutTrailingColon(str);
        return str;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = textEdit()->isReadOnly();
        state.editable = !state.readOnly;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // The field's own name, not its caption: Orca reads a caption it is
    // labelled by before the name, with the caption's colon and spaces.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        return withoutLabels(QAccessibleWidget::relations(match));
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = textEdit()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
    int selectionCount() const override { return textEdit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = textEdit()->textCursor();
        cursor.clearSelection();
        textEdit()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = textEdit()->textCursor();
        cursor.setPosition(clamped(startOffset));
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        textEdit()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return textEdit()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = textEdit()->textCursor();
        cursor.setPosition(clamped(position));
        textEdit()->setTextCursor(cursor);
    }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return textEdit()->toPlainText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(textEdit()->toPlainText().size()); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        if (!answers(offset, startOffset, endOffset))
            return {};
        if (boundaryType == QAccessible::LineBoundary) {
            const int line = lineIndexAt(offset);
            return lineText(line, startOffset, endOffset);
        }
        QString item;
        if (boundedItemAt(textEdit()->toPlainText(), offset, boundaryType, startOffset, endOffset,
                          &item))
            return item;
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override
    {
        if (!answers(offset, startOffset, endOffset))
            return {};
        if (boundaryType == QAccessible::LineBoundary)
            return lineText(lineIndexAt(offset) - 1, startOffset, endOffset);
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override
    {
        if (!answers(offset, startOffset, endOffset))
            return {};
        if (boundaryType == QAccessible::LineBoundary)
            return lineText(lineIndexAt(offset) + 1, startOffset, endOffset);
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                         endOffset);
    }

    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        // A plain text has one look throughout.
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        QTextCursor cursor(textEdit()->document());
        cursor.setPosition(offset);
        const QTextBlock block = cursor.block();
        const QTextLayout *layout = block.layout();
        const int inBlock = offset - block.position();
        const QTextLine line = layout->lineForTextPosition(inBlock);
        if (!line.isValid())
            return {};
        const qreal a = line.cursorToX(inBlock);
        const qreal b = line.cursorToX(inBlock + 1);
        const QPointF origin = layout->position();
        QRect r(qRound(origin.x() + qMin(a, b)), qRound(origin.y() + line.y()),
                qMax(1, qRound(qAbs(b - a))), qRound(line.height()));
        QWidget *viewport = textEdit()->viewport();
        r.translate(-scrolled());
        r.moveTo(viewport->mapToGlobal(r.topLeft()));
        return r;
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        QWidget *viewport = textEdit()->viewport();
        return textEdit()->cursorForPosition(viewport->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        QTextCursor cursor = textEdit()->textCursor();
        cursor.setPosition(clamped(endIndex));
        textEdit()->setTextCursor(cursor);
        textEdit()->ensureCursorVisible();
        cursor.setPosition(clamped(startIndex));
        textEdit()->setTextCursor(cursor);
        textEdit()->ensureCursorVisible();
    }

private:
    int clamped(int offset) const { return qBound(0, offset, characterCount()); }
    QPoint scrolled() const
    {
        return {textEdit()->horizontalScrollBar()->value(),
                textEdit()->verticalScrollBar()->value()};
    }
    bool answers(int &offset, int *startOffset, int *endOffset) const
    {
        if (offset == -2)
            offset = cursorPosition();
        if (offset >= 0 && offset <= characterCount())
            return true;
        *startOffset = *endOffset = -1;
        return false;
    }
    int lineIndexAt(int offset) const
    {
        const QList<int> starts = shownLineStarts(textEdit());
        const auto after = std::upper_bound(starts.begin(), starts.end(), offset);
        return int(after - starts.begin()) - 1;
    }
    // The shown line by its number; none (empty, at the text's start or
    // end) before the first or after the last.
    QString lineText(int line, int *startOffset, int *endOffset) const
    {
        const QList<int> starts = shownLineStarts(textEdit());
        const int count = characterCount();
        if (line < 0 || line >= starts.size()) {
            *startOffset = *endOffset = line < 0 ? 0 : count;
            return {};
        }
        *startOffset = starts.at(line);
        *endOffset = line + 1 < starts.size() ? starts.at(line + 1) : count;
        return text(*startOffset, *endOffset);
    }
};

// A chooser whose list is the only way to pick, exposed as the list box
// it is to its user: not editable (Orca said "editable combo box" and
// "Type in text." over a chooser that takes no typing), its shown text
// read as its value, the open list and its press as Qt gives them. Its
// text field stays out of the tree: its events told the pick once more as
// text typed and once more as a caret moved ("DN." "DN" "DN"). Orca reads
// the chooser's value from its text (Qt 6.4 offers no selection of the
// list's items).
class PickOnlyComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PickOnlyComboAccessible(PickOnlyComboBox *combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
    }

    PickOnlyComboBox *comboBox() const { return static_cast<PickOnlyComboBox *>(object()); }

    // The list alone: a list that is not its chooser's child is taken for
    // a dead object, and its opening goes unsaid.
    int childCount() const override { return comboBox()->view() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        if (index != 0 || !comboBox()->view())
            return nullptr;
        return QAccessible::queryAccessibleInterface(comboBox()->view());
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == comboBox()->view() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTextInterface: the shown text, read only, no caret.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return comboBox()->currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(comboBox()->currentText().size()); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override
    {
        QString item;
        const QString all = comboBox()->currentText();
        if (offset == -2)
            offset = 0;
        if (offset < 0 || offset > all.size()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        if (boundedItemAt(all, offset, boundaryType, startOffset, endOffset, &item))
            return item;
        // A line, or the whole: the one line it shows.
        *startOffset = 0;
        *endOffset = int(all.size());
        return all;
    }
    QString textBeforeOffset(int, QAccessible::TextBoundaryType, int *startOffset,
                             int *endOffset) const override
    {
        *startOffset = *endOffset = -1;
        return {};
    }
    QString textAfterOffset(int, QAccessible::TextBoundaryType, int *startOffset,
                            int *endOffset) const override
    {
        *startOffset = *endOffset = -1;
        return {};
    }
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }

    // As Qt's on this desktop: the shown text is both name and value; the
    // caption is its label.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return comboBox()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = false;
        state.expandable = true;
        state.expanded = comboBox()->view() && comboBox()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString &actionName) const override
    {
        if (actionName == showMenuAction() || actionName == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return {};
    }
    void doAction(const QString &actionName) override
    {
        if (actionName != showMenuAction() && actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // From the event loop: the screen reader's request returns first.
        QPointer<PickOnlyComboBox> combo = comboBox();
        QTimer::singleShot(0, combo, [combo] {
            if (combo->view() && combo->view()->isVisible())
                combo->hidePopup();
            else
                combo->showPopup();
        });
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// A picture or a label that acts on a click, exposed as the button or link
// it is, with a press action. The press runs from the event loop, not
// inside the screen reader's request: it may open a modal message box.
class ClickableLabelAccessible : public QAccessibleWidget
{
public:
    explicit ClickableLabelAccessible(ClickableLabel *label)
        : QAccessibleWidget(label, QAccessible::Button)
    {
    }

    QAccessible::Role role() const override
    {
        const QVariant kind = object()->property(kKindProperty);
        return kind.isValid() && kind.toInt() == int(accessibility::Kind::Link)
            ? QAccessible::Link
            : QAccessible::Button;
    }

    ClickableLabel *label() const { return static_cast<ClickableLabel *>(object()); }

    QString text(QAccessible::Text t) const override
    {
        QString str = QAccessibleWidget::text(t);
        if (str.isEmpty() && t == QAccessible::Name)
            str = label()->text();
        return str;
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        QTimer::singleShot(0, label(), &ClickableLabel::click);
    }
};

// The announcer: a notification whose name is the last thing announced.
class AnnouncerAccessible : public QAccessibleWidget
{
public:
    explicit AnnouncerAccessible(Announcer *announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Announcer *>(object())->text();
        return QAccessibleWidget::text(t);
    }
};

// Qt sends a field's caret and selection events from inside its focus
// change, before the focus event: the new field's (its text selected on
// Tab, its caret at 0) and the field left behind's (its selection
// dropped). Orca then moves to the new field without a word and takes the
// focus event that follows for one it has already presented ("tab", and
// nothing more, on the first visit of an empty field), or reads the value
// before the field's name. So a text's caret and selection events reach
// the screen reader only once it has been told that the text has the
// focus, and while it still has.
namespace events {

// What the screen reader was last told has the focus; cleared the moment
// the focus moves, until Qt tells of the new one.
QPointer<QObject> toldFocus;
// Where the events go after they are sorted: nowhere but the platform's
// bridge unless a test listens.
QAccessible::UpdateHandler receiver = nullptr;

void forward(QAccessibleEvent *event);

// The widget whose focus stands for the text's: a chooser's own field has
// its chooser as focus proxy.
QObject *focusOwner(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return object;
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

bool isTextEvent(QAccessible::Event type)
{
    return type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged;
}

// A pick-only chooser's own text field is not shown to the screen reader:
// the chooser tells its pick itself.
bool ofPickOnlyField(QObject *object)
{
    return qobject_cast<QLineEdit *>(object) && object->parent()
        && object->parent()->inherits("ui::PickOnlyComboBox");
}

void sorted(QAccessibleEvent *event)
{
    if (ofPickOnlyField(event->object()))
        return;
    if (event->type() == QAccessible::Focus) {
        toldFocus = event->object();
    } else if (isTextEvent(event->type())) {
        QObject *owner = focusOwner(event->object());
        if (!owner || owner != toldFocus || owner != QApplication::focusWidget())
            return;
    }
    forward(event);
}

void forward(QAccessibleEvent *event)
{
    if (receiver) {
        receiver(event);
        return;
    }
    // Qt hands an event to the platform's bridge when no handler is set.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(sorted);
}

void install()
{
    receiver = QAccessible::installUpdateHandler(sorted);
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [] { toldFocus = nullptr; });
}

} // namespace events

// Up and Down in a read-only multi-line text move the caret to the start
// of the shown line above or below, Shift keeping the selection's anchor:
// Qt's own moves skip or stick on wrapped right-to-left lines, and a
// screen reader reads the line the caret lands in.
class ShownLineKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *edit = qobject_cast<QTextEdit *>(watched);
        if (!edit || !edit->isReadOnly()
            || !(edit->textInteractionFlags() & Qt::TextSelectableByKeyboard))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() != Qt::Key_Up && key->key() != Qt::Key_Down)
            || (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier))
            return false;
        const QList<int> starts = shownLineStarts(edit);
        QTextCursor cursor = edit->textCursor();
        const int at = int(std::upper_bound(starts.begin(), starts.end(), cursor.position())
                           - starts.begin())
            - 1;
        const int to = key->key() == Qt::Key_Up ? at - 1 : at + 1;
        if (to >= 0 && to < starts.size()) {
            cursor.setPosition(starts.at(to),
                               modifiers == Qt::ShiftModifier ? QTextCursor::KeepAnchor
                                                              : QTextCursor::MoveAnchor);
            edit->setTextCursor(cursor);
            edit->ensureCursorVisible();
        }
        return true;
    }
};

QAccessibleInterface *programInterfaces(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("QLineEdit"))
        return new LineEditAccessible(static_cast<QLineEdit *>(object));
    if (className == QLatin1String("ui::PickOnlyComboBox"))
        return new PickOnlyComboAccessible(static_cast<PickOnlyComboBox *>(object));
    if (className == QLatin1String("QTextEdit"))
        return new TextEditAccessible(static_cast<QTextEdit *>(object));
    if (className == QLatin1String("ui::ClickableLabel"))
        return new ClickableLabelAccessible(static_cast<ClickableLabel *>(object));
    if (className == QLatin1String("ui::Announcer"))
        return new AnnouncerAccessible(static_cast<Announcer *>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // One pixel that paints nothing: the window shows through it.
    setGeometry(0, 0, 1, 1);
}

void Announcer::announce(const QString &text)
{
    m_text = text;
    if (isHidden()) {
        // The first show itself tells the screen reader.
        show();
        return;
    }
    // Orca says a notification when it turns to showing: tell it again.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

namespace accessibility {

void installInterfaces()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(programInterfaces);
    events::install();
    qApp->installEventFilter(new ShownLineKeys(qApp));
}

void sendEventsTo(QAccessible::UpdateHandler receiver)
{
    events::receiver = receiver;
}

void announce(QWidget *window, const QString &text)
{
    QWidget *top = window->window();
    auto *announcer = top->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(top);
    announcer->announce(text);
}

namespace {

// Holds an announcement until its window is active again: a message box
// that has just closed gives the focus back to the window only then, and
// the screen reader's reading of that focus would cut the announcement
// short.
class AfterActivation : public QObject
{
public:
    AfterActivation(QWidget *window, const QString &text)
        : QObject(window)
        , m_text(text)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            auto *window = static_cast<QWidget *>(watched);
            window->removeEventFilter(this);
            // After the focus the activation gives back has been told.
            QTimer::singleShot(0, window, [window, text = m_text] { announce(window, text); });
            deleteLater();
        }
        return false;
    }

private:
    QString m_text;
};

} // namespace

void announceWhenActive(QWidget *window, const QString &text)
{
    QWidget *top = window->window();
    if (top->isActiveWindow() || !top->isVisible()) {
        announce(top, text);
        return;
    }
    new AfterActivation(top, text);
}

void exposeAs(ClickableLabel *label, Kind kind)
{
    label->setProperty(kKindProperty, int(kind));
}

void describeBy(QLineEdit *field, std::initializer_list<QWidget *> described)
{
    const QList<QWidget *> widgets(described);
    QObject::connect(field, &QLineEdit::textChanged, field, [widgets](const QString &text) {
        for (QWidget *widget : widgets)
            widget->setAccessibleDescription(text);
    });
}

void openMenuOnF10(QMainWindow &window, QMenu *menu)
{
    auto *key = new QAction(&window);
    key->setObjectName(QStringLiteral("openMenuKey"));
    key->setShortcut(Qt::Key_F10);
    key->setShortcutContext(Qt::WindowShortcut);
    window.addAction(key);
    QObject::connect(key, &QAction::triggered, menu,
                     [&window, menu] { window.menuBar()->setActiveAction(menu->menuAction()); });
}

} // namespace accessibility

} // namespace ui
