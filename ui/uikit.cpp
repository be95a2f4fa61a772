#include "ui/uikit.h"

#include "buildconfig.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace ui {

QRect twipRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

QFont arabicFont(qreal pointSize, bool bold)
{
    // The build names the faces (the Windows build ships the same ones).
    static const QStringList families = [] {
        QStringList names;
        for (const char *name : {GPA_FONT_FAMILIES})
            names.append(QString::fromUtf8(name));
        return names;
    }();
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

FormWindow::FormWindow(const char *name, const QString &caption, int clientWidthTwips,
                       int clientHeightTwips, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    ensureResources();
    // One icon for all five windows, decoded once.
    static const QIcon icon(QStringLiteral(":/gpa/icon.png"));
    setWindowIcon(icon);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setFixedSize(twips(clientWidthTwips), twips(clientHeightTwips));
    setCentralWidget(m_client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLineEdit *makeLineEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(geometry);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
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

QWidget *makeRule(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *rule = new QWidget(parent);
    rule->setObjectName(QString::fromLatin1(name));
    rule->setGeometry(geometry);
    rule->setAutoFillBackground(true);
    QPalette pal = rule->palette();
    pal.setColor(QPalette::Window, Qt::black);
    rule->setPalette(pal);
    rule->setFocusPolicy(Qt::NoFocus);
    return rule;
}

namespace {

// Condenses the widget's font until fits() holds, down to 70 % width.
// needed/room (when known) give the first guess, so that most captions
// load one new font instead of one for each step.
template<typename Fits>
void condenseUntil(QWidget *widget, Fits fits, int needed = 0, int room = 0)
{
    if (fits())
        return;
    // Few widths, since every width is a font of its own to load.
    static constexpr int kStretches[] = {90, 80, 70};
    QFont font = widget->font();
    const int current = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
    const int guess = needed > 0 && room > 0 ? current * room / needed : current;
    for (int stretch : kStretches) {
        if (stretch >= current || (stretch > guess && stretch != kStretches[2]))
            continue;
        font.setStretch(stretch);
        widget->setFont(font);
        if (fits())
            return;
    }
}

} // namespace

void condenseCaptionsToFit(QWidget &window)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        const auto needed = [button] {
            return button->fontMetrics().horizontalAdvance(button->text());
        };
        const int room = button->width() - 6;
        condenseUntil(button, [&] { return needed() <= room; }, needed(), room);
    }
    for (QGroupBox *frame : window.findChildren<QGroupBox *>()) {
        if (frame->title().isEmpty())
            continue;
        const auto needed = [frame] {
            return frame->fontMetrics().horizontalAdvance(frame->title());
        };
        const int room = frame->width() - 10;
        condenseUntil(frame, [&] { return needed() <= room; }, needed(), room);
    }
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            continue;
        condenseUntil(label, [label] {
            const QRect room = label->contentsRect();
            if (label->wordWrap())
                return label->heightForWidth(room.width()) <= room.height();
            return label->fontMetrics()
                       .boundingRect(room, int(label->alignment()), label->text())
                       .width()
                <= room.width();
        });
    }
}

std::string fieldText(const QLineEdit *field)
{
    return field->text().toStdString();
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::ButtonText, color);
    widget->setPalette(pal);
}

void setFieldBackground(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
}

QColor menuColor()
{
    return QApplication::palette().color(QPalette::Window);
}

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

QString leftToRightForDisplay(const QString &text)
{
    if (text.isEmpty() || text.isRightToLeft())
        return text;
    // Marks on both sides: a leading "/" or "(" would otherwise go to the
    // right end too.
    const QChar mark(0x200E);
    return mark + text + mark;
}

void CommitAwareLineEdit::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

PickOnlyComboBox::PickOnlyComboBox(QWidget *parent)
    : QComboBox(parent)
{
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

void EnterKeyFilter::watch(QWidget *widget, std::function<void()> handler)
{
    m_entries.push_back({widget, std::move(handler)});
    widget->installEventFilter(this);
}

bool EnterKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    for (const Entry &entry : m_entries) {
        if (entry.widget == watched) {
            entry.handler();
            return true;
        }
    }
    return false;
}

} // namespace ui

// Resources of a static library must be registered by name, once.
static void initGpaResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace ui {
void ensureResources()
{
    static const bool done = (initGpaResources(), true);
    Q_UNUSED(done);
}
} // namespace ui
