#include "ui/accessibility.h"

#include "ui/widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>

namespace ui {

namespace {

// Where a clickable label keeps what it is to a screen reader.
const char *const kKindProperty = "gpaAccessibleKind";

// A line edit as Qt 6.4 exposes it, with three differences. A word,
// sentence or character asked for at the end of the text, or outside it, is
// answered here: Qt's own search for the end of that item never stops there
// (the program froze whenever a screen reader asked, as Orca does on
// Ctrl+Left/Right).
// The text's attributes cover the whole text: Qt reports an empty range,
// and Orca reads a value only as far as that range ("29" was read "2"). A
// read-only field is not editable: "Type in text." was said on every result.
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
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                         int *startOffset, int *endOffset) const override
    {
        if (!answers(offset, startOffset, endOffset))
            return {};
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
            return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset,
                                                          endOffset);
        }
        const QString all = lineEdit()->text();
        const int length = int(all.size());
        if (offset == length) {
            // Nothing starts at the end: an empty item there.
            *startOffset = *endOffset = length;
            return {};
        }
        // As Qt searches, from the item's start or end before the offset to
        // the next one after it, but stopping where the finder has no more
        // boundaries (Qt's search goes on for ever there: at the end, and
        // inside a text of spaces alone).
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
        return all.mid(start, end - start);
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

QAccessibleInterface *programInterfaces(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("QLineEdit"))
        return new LineEditAccessible(static_cast<QLineEdit *>(object));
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
}

void announce(QWidget *window, const QString &text)
{
    QWidget *top = window->window();
    auto *announcer = top->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcer)
        announcer = new Announcer(top);
    announcer->announce(text);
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
    QObject::connect(key, &QAction::triggered, menu, [&window, menu] {
        window.menuBar()->setActiveAction(menu->menuAction());
    });
}

} // namespace accessibility

} // namespace ui
