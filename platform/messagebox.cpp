#include "platform/messagebox.h"

#include "ui/windowframe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

namespace platform {

namespace {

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
    if (const QWidget *window = parent ? parent->window() : nullptr; window && window->isVisible()) {
        const QMargins frame = ui::frameMargins(*window);
        if (!frame.isNull())
            return frame;
    }
    return ui::guessedFrame();
}

// A long message on a small screen (or at a high scale) would make a box
// taller or wider than the screen, its lines and its button out of reach.
// The text then wraps to the width there is and scrolls in the height
// there is; the box, frame included, stays inside the screen's available
// area.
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
    // What the box needs besides its text: icon, button, margins, frame.
    const QSize whole = box.layout()->totalMinimumSize().grownBy(expectedFrame(parent));
    const QSize room = screen->availableGeometry().size() - (whole - natural);
    const int bar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &scroller);
    bool scrolls = natural.height() > room.height();
    QSize text = natural;
    if (natural.width() + (scrolls ? bar : 0) > room.width()) {
        // Wrapped to the width there is, room for the scroll bar kept.
        shown.setWordWrap(true);
        text.setWidth(qMax(1, room.width() - bar));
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
void showRightToLeft(QMessageBox &box, const QString &text, QWidget *parent)
{
    box.setLayoutDirection(Qt::RightToLeft);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    auto *original = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (original && grid) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(original), &row, &column, &rowSpan, &columnSpan);
        auto *shown = new QLabel(displayText(text), &box);
        shown->setObjectName(QStringLiteral("gpa_msgbox_display"));
        shown->setTextFormat(Qt::PlainText);
        shown->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
        shown->setTextInteractionFlags(original->textInteractionFlags());
        shown->setContentsMargins(original->contentsMargins());
        original->hide();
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
    for (QString &line : lines)
        line.prepend(QChar(0x200F));
    return lines.join(QLatin1Char('\n'));
}

void QtMessageService::inform(QWidget *parent, const QString &text, const QString &title,
                              ui::MessageIcon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setIcon(toQt(icon));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("موافق"));
    showRightToLeft(box, text, parent);
}

bool QtMessageService::confirm(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(parent);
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
