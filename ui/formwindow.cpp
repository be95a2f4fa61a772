#include "ui/formwindow.h"

#include "ui/design.h"
#include "ui/windowframe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTextEdit>
#include <QTimer>
#include <QShowEvent>
#include <QWindow>

namespace ui {

namespace {

// The window's client, scrolled. The window follows the focus itself (see
// FormWindow::showFocused): QScrollArea's own following assumes left to
// right, and in this right-to-left window it would scroll the wrong way.
class ClientScroller : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// Windows gives every window a resizing border, fixed size or not, unless
// it has a dialog's thin one.
#ifdef Q_OS_WIN
constexpr Qt::WindowFlags kFixedFrame = Qt::MSWindowsFixedSizeDialogHint;
#else
constexpr Qt::WindowFlags kFixedFrame = {};
#endif

// Room left around a control scrolled into view, so that its frame and a
// little of what is next to it show too.
constexpr int kFocusMargin = 6;

bool hiddenControlsLate = false;

// The part of a box of text that shows a result's start: three lines, with
// the box's frame and its document's margin.
int resultStartHeight(const QWidget *field)
{
    return 3 * field->fontMetrics().lineSpacing() + 2 * kFocusMargin + 8;
}

// A box of text that takes the focus shows it as a line edit does, with a
// frame in the highlight colour: read only, its thin caret against the
// border was all there was to see. Drawn over the box's own painting.
// The box and its viewport are kept as plain widgets from the start: the
// filter still hears them while the box is destroyed, when only their
// QWidget part is left to ask.
class FocusFrame : public QObject
{
public:
    explicit FocusFrame(QAbstractScrollArea *box)
        : QObject(box)
        , m_box(box)
        , m_viewport(box->viewport())
    {
        box->setProperty("gpa_focusFrame", true);
        box->installEventFilter(this);
        m_viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QWidget *viewport = m_viewport;
        if (!viewport)
            return false;
        if (watched == m_box
            && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            viewport->update();
        } else if (watched == viewport && event->type() == QEvent::Paint && !m_painting
                   && m_box->hasFocus()) {
            m_painting = true;
            QCoreApplication::sendEvent(viewport, event);
            m_painting = false;
            QPainter painter(viewport);
            constexpr int width = 2;
            painter.setPen(QPen(m_box->palette().color(QPalette::Highlight), width));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(viewport->rect())
                                 .adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
            return true;
        }
        return false;
    }

private:
    QWidget *m_box;
    QPointer<QWidget> m_viewport;
    bool m_painting = false;
};

} // namespace

FormWindow::FormWindow(const char *name, const QString &caption, int clientWidthTwips,
                       int clientHeightTwips, WindowHub &hub, const Platform &platform,
                       QWidget *parent)
    : QMainWindow(parent)
    , m_hub(hub)
    , m_platform(platform)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | kFixedFrame);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setFixedSize(twips(clientWidthTwips), twips(clientHeightTwips));
    setCentralWidget(m_client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The focus moves once more while the window goes (its hiding hands the
// focus on), when only the QWidget part of it is left to follow it.
FormWindow::~FormWindow()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    releaseResult();
}

void FormWindow::setBuildHiddenControlsLate(bool late)
{
    hiddenControlsLate = late;
}

bool FormWindow::buildsHiddenControlsLate()
{
    return hiddenControlsLate;
}

void FormWindow::placeInside(const QRect &available, const QMargins &frame)
{
    m_placedWithFrame = frame;
    fitInside(available, frame);
    // move() places the frame's corner for a window.
    const QSize framed = size().grownBy(frame);
    const QPoint corner(available.left() + qMax(0, (available.width() - framed.width()) / 2),
                        available.top() + qMax(0, (available.height() - framed.height()) / 2));
    move(corner);
}

void FormWindow::resizeClientOnLeft(int width)
{
    const QRect before = frameGeometry();
    const QMargins frame = frameMargins(*this);
    const int growth = width - m_client->width();
    m_client->setFixedWidth(width);
    if (m_scroller)
        m_designSize.rwidth() += growth;
    else
        layout()->activate(); // the window takes its new size now
    const QScreen *screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : before;
    fitInside(available, frame);
    // The right edge stays where it was, as long as the window stays inside
    // the available area. A window that the area's left edge pushed right as
    // it grew goes back as far when it shrinks again, to where it was.
    const QSize framed = size().grownBy(frame);
    int left = before.right() + 1 - framed.width();
    if (growth < 0) {
        left -= m_pushedRight;
        m_pushedRight = 0;
    }
    const int placed = qMax(available.left(), qMin(left, available.right() + 1 - framed.width()));
    if (growth > 0)
        m_pushedRight += placed - left;
    const int top = qMax(available.top(),
                         qMin(before.top(), available.bottom() + 1 - framed.height()));
    move(placed, top);
}

void FormWindow::fitInside(const QRect &available, const QMargins &frame)
{
    const QSize room = available.marginsRemoved(frame).size();
    const QSize design = m_scroller ? m_designSize : size();
    if (!m_scroller && (design.width() > room.width() || design.height() > room.height())) {
        // The client keeps its fixed size inside a scroll area; the window
        // may grow back to the design's size, never beyond it.
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        if (windowFlags() & kFixedFrame) {
            // Changing a window's flags hides it.
            const bool shown = isVisible();
            setWindowFlags(windowFlags() & ~kFixedFrame);
            if (shown)
                show();
        }
        m_designSize = design;
        // Taking the client out of the window clears its focus: the control
        // the window starts in gets it back once the client is in place.
        QWidget *focused = focusWidget();
        m_scroller = new ClientScroller;
        m_scroller->setObjectName(QStringLiteral("scroller"));
        m_scroller->setFrameShape(QFrame::NoFrame);
        // The scroll area is no stop of the Tab walk; its bars take the
        // wheel and the mouse.
        m_scroller->setFocusPolicy(Qt::NoFocus);
        m_scroller->setWidget(takeCentralWidget());
        setCentralWidget(m_scroller);
        if (focused && m_client->isAncestorOf(focused))
            focused->setFocus();
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget *, QWidget *now) { showFocused(now); });
        setMinimumSize(0, 0);
        setMaximumSize(design);
    }
    if (m_scroller) {
        // Room for the scroll bar that one direction needs, so that the
        // other does not need one too.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroller);
        QSize wanted = design;
        if (design.height() > room.height())
            wanted.rwidth() += bar;
        if (design.width() > room.width())
            wanted.rheight() += bar;
        setMaximumSize(wanted);
        resize(wanted.boundedTo(room));
    }
}

void FormWindow::showFocused(QWidget *focused)
{
    if (!m_scroller || !focused || !m_client->isAncestorOf(focused))
        return;
    // A focus move after the result's handler has returned is the user's.
    if (!m_result.isEmpty() && !m_resultHandlerRunning)
        releaseResult();
    follow(focused);
}

void FormWindow::showResult(const QList<QWidget *> &fields)
{
    if (!m_scroller)
        return;
    releaseResult();
    for (QWidget *field : fields)
        m_result << field;
    m_resultHandlerRunning = true;
    QTimer::singleShot(0, this, [this] { m_resultHandlerRunning = false; });
    // The user's next key or click anywhere in the window ends the hold.
    qApp->installEventFilter(this);
    QWidget *focused = focusWidget();
    follow(focused && m_client->isAncestorOf(focused) ? focused : nullptr);
}

void FormWindow::releaseResult()
{
    if (m_result.isEmpty())
        return;
    m_result.clear();
    m_resultHandlerRunning = false;
    qApp->removeEventFilter(this);
}

void FormWindow::follow(QWidget *focused)
{
    QList<QRect> wanted;
    QList<QRect> resultNames;
    for (const QPointer<QWidget> &field : std::as_const(m_result)) {
        if (!field || !field->isVisibleTo(m_client))
            continue;
        QRect where = rectInClient(field, kFocusMargin);
        // Of a box of text, its first lines: the start of what it says.
        if (qobject_cast<const QAbstractScrollArea *>(field.data()))
            where.setHeight(qMin(where.height(), resultStartHeight(field)));
        wanted << where;
        resultNames << namesOf(field);
    }
    // A frame's column headings that the view cannot hold with the focused
    // control (the course table's heading row on a small or magnified
    // screen, under its lower rows) are pinned to the top of the view, as
    // a copy, and the control shows below them.
    QRect pinned;
    if (focused) {
        QRect own = rectInClient(focused, kFocusMargin);
        const QRect headings = headingsOf(focused);
        if (m_result.isEmpty() && !headings.isNull()
            && own.united(headings).height() > m_scroller->viewport()->height()) {
            constexpr int rule = 2; // the rules drawn above and below headings
            pinned = QRect(0, headings.top() - rule, m_client->width(),
                           headings.height() + 2 * rule);
            own.setTop(own.top() - pinned.height());
        }
        wanted << own;
        wanted << resultNames << namesOf(focused);
    } else {
        wanted << resultNames;
    }
    scrollToShow(wanted);
    pinHeadings(pinned);
}

QRect FormWindow::headingsOf(const QWidget *control) const
{
    QRect headings;
    const auto *frame = qobject_cast<const QGroupBox *>(control->parentWidget());
    if (!frame)
        return headings;
    const QRect own = rectInClient(control);
    for (const QLabel *label : frame->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QRect where = rectInClient(label);
        if (label->isVisibleTo(m_client) && !label->text().isEmpty() && where.bottom() < own.top()
            && where.left() <= own.right() && where.right() >= own.left())
            headings |= where;
    }
    return headings;
}

void FormWindow::pinHeadings(const QRect &band)
{
    if (band.isNull()) {
        if (m_pinnedHeadings)
            m_pinnedHeadings->hide();
        return;
    }
    if (!m_pinnedHeadings) {
        m_pinnedHeadings = new QLabel(m_scroller->viewport());
        m_pinnedHeadings->setObjectName(QStringLiteral("pinnedHeadings"));
        m_pinnedHeadings->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pinnedHeadings->setFocusPolicy(Qt::NoFocus);
        // It goes with the client across, and once the headings themselves
        // are scrolled into view (by the bar or the wheel), it goes.
        connect(m_scroller->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { m_pinnedHeadings->move(m_client->x(), 0); });
        connect(m_scroller->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            const QRect band = m_pinnedHeadings->property("band").toRect();
            if (band.top() >= -m_client->y())
                m_pinnedHeadings->hide();
        });
    }
    m_pinnedHeadings->setProperty("band", band);
    m_pinnedHeadings->setPixmap(m_client->grab(band));
    m_pinnedHeadings->setGeometry(m_client->x(), 0, band.width(), band.height());
    m_pinnedHeadings->show();
    m_pinnedHeadings->raise();
}

QRect FormWindow::rectInClient(const QWidget *widget, int margin) const
{
    return QRect(widget->mapTo(m_client, QPoint(0, 0)), widget->size())
        .adjusted(-margin, -margin, margin, margin);
}

QList<QRect> FormWindow::namesOf(const QWidget *control) const
{
    QList<QRect> names;
    const QRect own = rectInClient(control);
    const QWidget *parent = control->parentWidget();
    // Its caption: the label that names it, and whatever reads on its line
    // (a caption, a colon, an "=").
    const QList<QLabel *> labels = m_client->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (!label->isVisibleTo(m_client) || label->text().isEmpty())
            continue;
        const QRect where = rectInClient(label);
        const bool onItsLine = label->parentWidget() == parent && where.center().y() >= own.top()
            && where.center().y() <= own.bottom();
        if (label->buddy() == control || onItsLine)
            names << where;
    }
    // In a frame, the headings above it in its column (the course table's
    // heading row), then the frame's title.
    if (const QRect headings = headingsOf(control); !headings.isNull())
        names << headings;
    for (const QWidget *w = parent; w && w != m_client; w = w->parentWidget()) {
        const auto *frame = qobject_cast<const QGroupBox *>(w);
        if (!frame)
            continue;
        if (!frame->title().isEmpty()) {
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.textAlignment = frame->alignment();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            option.lineWidth = 1;
            const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, frame);
            names << title.translated(frame->mapTo(m_client, QPoint(0, 0)));
        }
        break;
    }
    // The window's top, and the note there, when the control is near it.
    names << QRect(own.left(), 0, own.width(), 1);
    return names;
}

void FormWindow::scrollToShow(const QList<QRect> &wanted)
{
    if (!m_scroller || wanted.isEmpty())
        return;
    const QWidget *viewport = m_scroller->viewport();
    // Each further rectangle widens what must show, in each direction
    // apart, as far as the view still holds it.
    QRect shown = wanted.first();
    for (qsizetype i = 1; i < wanted.size(); ++i) {
        const QRect more = shown.united(wanted[i]);
        if (more.width() <= viewport->width()) {
            shown.setLeft(more.left());
            shown.setRight(more.right());
        }
        if (more.height() <= viewport->height()) {
            shown.setTop(more.top());
            shown.setBottom(more.bottom());
        }
    }
    // The part of the client in view, in the client's coordinates.
    const QRect seen(-m_client->pos(), viewport->size());
    // Each direction moves only as far as it must; a control larger than the
    // view shows its start (its top, its right end).
    const auto shift = [](int wantedStart, int wantedEnd, int seenStart, int seenSize,
                          bool endFirst) {
        if (wantedEnd - wantedStart > seenSize)
            return endFirst ? wantedEnd - seenSize : wantedStart;
        if (wantedStart < seenStart)
            return wantedStart;
        if (wantedEnd > seenStart + seenSize)
            return wantedEnd - seenSize;
        return seenStart;
    };
    const bool rightToLeft = m_scroller->layoutDirection() == Qt::RightToLeft;
    const int left = shift(shown.left(), shown.right() + 1, seen.left(), seen.width(), rightToLeft);
    const int top = shift(shown.top(), shown.bottom() + 1, seen.top(), seen.height(), false);
    QScrollBar *horizontal = m_scroller->horizontalScrollBar();
    // Right to left, the bar's value counts from the client's right edge.
    horizontal->setValue(rightToLeft ? m_client->width() - viewport->width() - left : left);
    m_scroller->verticalScrollBar()->setValue(top);
}

void FormWindow::afterFirstFrame()
{
    // A window that scrolls was placed with a guess of the window manager's
    // frame; now that the real one is known, it takes the whole area that
    // the guess left, and no more.
    const QMargins frame = frameMargins(*this);
    // A design that fits after all shows whole, without scroll bars.
    if (m_scroller && screen() && frame != m_placedWithFrame && !frame.isNull())
        placeInside(screen()->availableGeometry(), frame);

#ifndef Q_OS_WIN
    // One icon for all five windows, decoded once.
    static const QIcon icon(QStringLiteral(":/gpa/icon.png"));
    setWindowIcon(icon);
#endif
    // On Windows a window without an icon of its own takes the program's
    // (its resources carry every size from 16 to 256 px): the taskbar and
    // Alt+Tab draw it at their own size, not a 64-px picture scaled up.
}

void FormWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    for (QTextEdit *box : m_client->findChildren<QTextEdit *>()) {
        if (box->focusPolicy() != Qt::NoFocus && !box->property("gpa_focusFrame").toBool())
            new FocusFrame(box);
    }
    if (!m_firstFrameDone && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool FormWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_result.isEmpty() && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        if (event->type() == QEvent::KeyPress) {
            // The key goes on to the control; the view first goes back to it.
            releaseResult();
            showFocused(QApplication::focusWidget());
        } else if (event->type() == QEvent::MouseButtonPress) {
            releaseResult();
        }
    }
    QWindow *window = windowHandle();
    if (m_firstFrameDone || watched != window || event->type() != QEvent::Expose
        || !window->isExposed())
        return QMainWindow::eventFilter(watched, event);
    m_firstFrameDone = true;
    window->removeEventFilter(this);
    // The expose paints the first frame and flushes it; what comes after it
    // runs before this event returns to the loop.
    QCoreApplication::sendEvent(window, event);
    afterFirstFrame();
    return true;
}

} // namespace ui
