#include "platform/messagebox.h"

#include "ui/windowframe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

namespace platform {

namespace {

// What the display form adds to a message's text and a copy takes away.
constexpr char16_t kRightToLeftMark = 0x200F;
constexpr char16_t kWordJoiner = 0x2060;
constexpr char16_t kBreakChance = 0x200B;

bool isDisplayMark(QChar ch)
{
    const char16_t u = ch.unicode();
    return u == 0x200B || u == 0x200E || u == 0x200F || u == kWordJoiner
        || (u >= 0x2066 && u <= 0x2069);
}

bool isArabicLetter(QChar ch)
{
    return ch.script() == QChar::Script_Arabic;
}

QMessageBox::Icon toQt(ui::MessageIcon icon)
{
    switch (icon) {
    case ui::MessageIcon::Information:
        return QMessageBox::Information;
    case ui::MessageIcon::Error:
        return QMessageBox::Critical;
    case ui::MessageIcon::NoIcon:
        break;
    }
    return QMessageBox::NoIcon;
}

// The window manager's frame around the box: that of the window it
// belongs to, once shown, or else a guess.
QMargins expectedFrame(const QWidget *parent)
{
    if (const QWidget *window = parent ? parent->window() : nullptr;
        window && window->isVisible()) {
        const QMargins frame = ui::frameMargins(*window);
        if (!frame.isNull())
            return frame;
    }
    return ui::guessedFrame();
}

// The widest a QMessageBox lets itself be: it fixes its own width as it is
// shown, at the screen's available width on screens up to 1024 pixels
// wide and at the width less 480 (at most 1000) on wider ones, and cuts
// whatever is wider. At 125 % on a 1366-pixel screen that is 613 pixels.
int qtWidthCap(const QRect &available)
{
    return available.width() > 1024 ? qMin(available.width() - 480, 1000) : available.width();
}

// The message as the user reads it. A copy, by the keyboard (Ctrl+A and
// Ctrl+C, wherever the focus is in the box), by the context menu or by a
// mouse selection (the X selection), gives the program's own text: no
// direction marks, no joiners, no break chances, an address as it is.
class MessageText : public QLabel
{
public:
    MessageText(const QString &text, const QString &shown, QWidget *parent)
        : QLabel(shown, parent)
        , m_text(text)
    {
    }

    // The text a copy gives for what is selected, or for the whole message
    // when nothing is.
    QString copied() const
    {
        QString plain;
        if (!hasSelectedText()) {
            QString whole = m_text;
            whole.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            for (const QChar ch : std::as_const(whole)) {
                if (!isDisplayMark(ch))
                    plain += ch;
            }
            return plain;
        }
        for (const QChar ch : selectedText()) {
            if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
                plain += QLatin1Char('\n');
            else if (!isDisplayMark(ch))
                plain += ch;
        }
        return plain;
    }

    void copy() const { QGuiApplication::clipboard()->setText(copied()); }
    void selectAll() { setSelection(0, int(text().size())); }

    bool handleKey(QKeyEvent *event)
    {
        if (event->matches(QKeySequence::Copy)) {
            copy();
        } else if (event->matches(QKeySequence::SelectAll)) {
            selectAll();
        } else {
            return false;
        }
        event->accept();
        return true;
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!handleKey(event))
            QLabel::keyPressEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent *event) override
    {
        auto *menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction *copyAction = menu->addAction(QStringLiteral("نسخ"), this, [this] { copy(); });
        copyAction->setShortcut(QKeySequence::Copy);
        QAction *all = menu->addAction(QStringLiteral("تحديد الكل"), this, [this] { selectAll(); });
        all->setShortcut(QKeySequence::SelectAll);
        menu->popup(event->globalPos());
    }

    // A press inside a selection would start dragging the marked text: it
    // starts a new selection instead.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && hasSelectedText())
            setSelection(0, 0);
        QLabel::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        updateSelectionClipboard();
    }

    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QLabel::mouseDoubleClickEvent(event);
        updateSelectionClipboard();
    }

private:
    void updateSelectionClipboard()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (hasSelectedText() && clipboard->supportsSelection())
            clipboard->setText(copied(), QClipboard::Selection);
    }

    QString m_text;
};

// Ctrl+A and Ctrl+C reach the text from the button, which has the focus.
class MessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    MessageText *textLabel = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!textLabel || !textLabel->handleKey(event))
            QMessageBox::keyPressEvent(event);
    }
};

// A word wider than the width there is (a long address, a file name, a
// print server's words run together) breaks after a slash first, as an
// address is read; a piece still too wide breaks anywhere but beside a
// hyphen or inside Arabic letters, which join.
QString breakAnywhere(const QString &word)
{
    QString result;
    QChar previous;
    for (const QChar ch : word) {
        if (!previous.isNull() && !isDisplayMark(ch) && !isDisplayMark(previous)
            && !isArabicLetter(ch) && !isArabicLetter(previous) && previous != QLatin1Char('-')
            && ch != QLatin1Char('-') && !ch.isLowSurrogate() && !ch.isMark())
            result += QChar(kBreakChance);
        result += ch;
        if (!isDisplayMark(ch))
            previous = ch;
    }
    return result;
}

QString withBreakChances(const QString &shown, const QFontMetrics &metrics, int width)
{
    QStringList lines = shown.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        for (QString &word : words) {
            if (metrics.horizontalAdvance(word) <= width)
                continue;
            QString afterSlashes;
            for (qsizetype i = 0; i < word.size(); ++i) {
                afterSlashes += word.at(i);
                if (word.at(i) == QLatin1Char('/') && i + 1 < word.size()
                    && word.at(i + 1) != QLatin1Char('/'))
                    afterSlashes += QChar(kBreakChance);
            }
            QStringList pieces = afterSlashes.split(QChar(kBreakChance));
            for (QString &piece : pieces) {
                if (metrics.horizontalAdvance(piece) > width)
                    piece = breakAnywhere(piece);
            }
            word = pieces.join(QChar(kBreakChance));
        }
        line = words.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

// A long message on a small screen (or at a high scale) would make a box
// taller or wider than the screen, and wider than QMessageBox lets itself
// be: its lines' starts (on the right) and its button out of reach. The
// text then wraps to the width there is and scrolls in the height there
// is; the box, frame included, stays inside the screen's available area
// and within Qt's own cap on its width.
void fitInsideScreen(QMessageBox &box, QScrollArea &scroller, QLabel &shown, QWidget *parent)
{
    const QScreen *screen = parent ? parent->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize natural = shown.sizeHint();
    scroller.setFixedSize(natural);
    box.ensurePolished();
    // What the box needs besides its text: icon, button, margins.
    const QSize besides = box.layout()->totalMinimumSize() - natural;
    const QMargins frame = expectedFrame(parent);
    const QRect available = screen->availableGeometry();
    const QSize boxRoom(
        qMin(qtWidthCap(available), available.width() - frame.left() - frame.right()),
        available.height() - frame.top() - frame.bottom());
    const QSize room = boxRoom - besides;
    const int bar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &scroller);
    bool scrolls = natural.height() > room.height();
    QSize text = natural;
    if (natural.width() + (scrolls ? bar : 0) > room.width()) {
        // Wrapped to the width there is, room for the scroll bar kept.
        text.setWidth(qMax(1, room.width() - bar));
        shown.setText(withBreakChances(shown.text(), shown.fontMetrics(),
                                       text.width() - shown.contentsMargins().left()
                                           - shown.contentsMargins().right()));
        shown.setWordWrap(true);
        text.setHeight(shown.heightForWidth(text.width()));
        scrolls = text.height() > room.height();
        text.rwidth() += bar;
    } else if (scrolls) {
        text.rwidth() += bar;
    }
    if (scrolls) {
        text.setHeight(qMax(1, room.height()));
        // Keyboard users scroll the text with the arrow keys once they Tab
        // to it.
        scroller.setFocusPolicy(Qt::StrongFocus);
    } else {
        // A text that fits shows no bar, not even while the box settles.
        scroller.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    scroller.setFixedSize(text);
}

// QMessageBox lays out each line by its first strong letter. The box keeps
// the message's own text (text() is what the program said); what the user
// reads is a twin label with the display form in the same place.
void showRightToLeft(MessageBox &box, const QString &text, QWidget *parent)
{
    box.setLayoutDirection(Qt::RightToLeft);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    auto *original = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (original && grid) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(original), &row, &column, &rowSpan, &columnSpan);
        auto *shown = new MessageText(text, displayText(text), &box);
        shown->setObjectName(QStringLiteral("gpa_msgbox_display"));
        shown->setTextFormat(Qt::PlainText);
        shown->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
        shown->setTextInteractionFlags(original->textInteractionFlags());
        shown->setContentsMargins(original->contentsMargins());
        original->hide();
        box.textLabel = shown;
        auto *scroller = new QScrollArea(&box);
        scroller->setObjectName(QStringLiteral("gpa_msgbox_scroller"));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setFocusPolicy(Qt::NoFocus);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setWidgetResizable(true);
        scroller->setWidget(shown);
        scroller->viewport()->setAutoFillBackground(false);
        shown->setAutoFillBackground(false);
        grid->addWidget(scroller, row, column, rowSpan, columnSpan);
        fitInsideScreen(box, *scroller, *shown, parent);
    }
    box.exec();
}

} // namespace

QString displayText(const QString &text)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = normalized.split(QLatin1Char('\n'));
    // A closing line break leaves no empty last line on screen.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        // A line never ends at a hyphen inside a word (an address, a file
        // name): "Student-" and "system" on two lines read as two words,
        // or as a word cut by the line.
        QString kept;
        kept.reserve(line.size() + 1);
        kept += QChar(kRightToLeftMark);
        for (qsizetype i = 0; i < line.size(); ++i) {
            kept += line.at(i);
            if (line.at(i) == QLatin1Char('-') && i + 1 < line.size() && !line.at(i + 1).isSpace())
                kept += QChar(kWordJoiner);
        }
        line = kept;
    }
    return lines.join(QLatin1Char('\n'));
}

void QtMessageService::inform(QWidget *parent, const QString &text, const QString &title,
                              ui::MessageIcon icon)
{
    MessageBox box(parent);
    box.setWindowTitle(title);
    box.setIcon(toQt(icon));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("موافق"));
    showRightToLeft(box, text, parent);
}

bool QtMessageService::confirm(QWidget *parent, const QString &text, const QString &title)
{
    MessageBox box(parent);
    box.setWindowTitle(title);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Enter takes the way out that the question offers; the dialog it
    // leads to is the second chance to turn back.
    box.setDefaultButton(QMessageBox::Yes);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("نعم"));
    box.button(QMessageBox::No)->setText(QStringLiteral("لا"));
    showRightToLeft(box, text, parent);
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

} // namespace platform
