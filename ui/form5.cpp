#include "ui/form5.h"

#include "core/reference.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/design.h"
#include "ui/navigation.h"
#include "ui/texts.h"
#include "ui/widgets.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QtMath>

#include <string_view>

namespace ui {

namespace {

const QString kCaption = QStringLiteral("تعريف الرموز");
const QString kChooserPrompt = QStringLiteral("اختر رمز");

// The description a little condensed, so that the longest takes fewer
// lines; the box keeps this many pixels inside its frame.
constexpr int kDescriptionStretch = 90;
constexpr int kDescriptionMargin = 3;

} // namespace

Form5::Form5(WindowHub &hub, const Platform &platform, QWidget *parent)
    : FormWindow("Form5", kCaption, 3630, 4215, hub, platform, parent)
{
    setFont(arabicFont(9));
    buildControls();

    dfgfd = buildNavigation(*this, Window::Reference, m_hub);
    setTabChain({CM2, TOO1, Command4});
    connectSignals();
    CM2->setFocus();
    Form_Load();
}

void Form5::buildControls()
{
    const QFont boldFont = arabicFont(9.75, true);

    Label2 = makeLabel(client(), "Label2", QStringLiteral("حدد الرمز الذي تريد معرفته"),
                       twipRect(720, 120, 2415, 255));
    Label2->setFont(boldFont);

    CM2 = new PickOnlyComboBox(client());
    CM2->setObjectName(QStringLiteral("CM2"));
    CM2->setGeometry(twipRect(1320, 480, 1215, 360));
    CM2->setFont(boldFont);
    CM2->setEditText(kChooserPrompt);
    Label2->setBuddy(CM2);

    LL1 = makeLabel(client(), "LL1", QString(), twipRect(720, 435, 495, 375));
    LL1->setFont(boldFont);

    Command4 = makeButton(client(), "Command4", texts::kMainMenu, twipRect(1200, 3720, 1335, 375));
    Command4->setFont(boldFont);

    buildDetails();
}

// The two frames and what they hold; positions are within the frame.
void Form5::buildDetails()
{
    const QFont boldFont = arabicFont(9.75, true);
    const QFont colonFont = arabicFont(12, true);
    // The frames' bold title font would otherwise pass on to their contents.
    const QFont plainFont = font();

    Frame1 = new QGroupBox(QStringLiteral("تفاصيل  الرمز"), client());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipRect(120, 960, 3375, 2655));
    Frame1->setFont(boldFont);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;

    Label1[1] = makeLabel(Frame1, "Label1_1", QStringLiteral("وزن التقدير"),
                          twipRect(1680, 360, 975, 255));
    Label1[1]->setAlignment(right);
    Label1[2] = makeLabel(Frame1, "Label1_2", QStringLiteral(":"), twipRect(1620, 315, 255, 255));
    LL3 = makeLabel(Frame1, "LL3", QString(), twipRect(1200, 360, 495, 255));
    LL3->setAlignment(left);
    Label1[0] = makeLabel(Frame1, "Label1_0", QStringLiteral("معنى الرمز"),
                          twipRect(1680, 705, 975, 255));
    Label1[0]->setAlignment(right);
    Label1[3] = makeLabel(Frame1, "Label1_3", QStringLiteral(":"), twipRect(1620, 680, 255, 255));
    // The meaning reads on its caption's line and starts a few pixels
    // after the colon, as the weight does; slightly condensed, the longest
    // fits in our wider Arabic face.
    LL2 = makeLabel(Frame1, "LL2", QString(), twipRect(360, 720, 1260, 375));
    LL2->setAlignment(right);
    centreOnLineOf(LL2, Label1[0]);
    for (QLabel *label : {Label1[0], Label1[1], LL3, LL2})
        label->setFont(plainFont);
    LL2->setFont(condensed(plainFont, 90));
    for (QLabel *colon : {Label1[2], Label1[3]})
        colon->setFont(colonFont);

    Frame2 = new QGroupBox(QStringLiteral("صفة الرمز وحالته"), Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipRect(120, 1080, 3135, 1455));
    Frame2->setFont(boldFont);
    // Qt names a group box inside a titled one by the outer title: the
    // description was introduced by the window's frame twice.
    Frame2->setAccessibleName(Frame2->title());

    TOO1 = new QTextEdit(Frame2);
    TOO1->setObjectName(QStringLiteral("TOO1"));
    TOO1->setFont(condensed(arabicFont(11.25, true), kDescriptionStretch));
    TOO1->setReadOnly(true);
    TOO1->setAcceptRichText(false);
    TOO1->setFrameShape(QFrame::NoFrame);
    TOO1->setLayoutDirection(Qt::RightToLeft);
    TOO1->setTabChangesFocus(true);
    // A caret, so that a screen reader can read the description line by line.
    TOO1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    TOO1->setFocusPolicy(Qt::StrongFocus);
    TOO1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every paragraph centred and read right to left, whatever text is set.
    QTextOption option = TOO1->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setTextDirection(Qt::RightToLeft);
    TOO1->document()->setDefaultTextOption(option);
    setFieldBackground(TOO1, menuColor());
    setFieldBackground(TOO1->viewport(), menuColor());
    fitDescriptions();
}

// Every description shows whole, without scrolling: our face is wider and
// taller than the design's, so the box grows to the tallest description,
// and the frames around it and the window with it. The box fills its
// frame's inner rectangle with even margins.
void Form5::fitDescriptions()
{
    QTextDocument probe;
    probe.setDefaultFont(TOO1->font());
    probe.setDefaultTextOption(TOO1->document()->defaultTextOption());
    probe.setDocumentMargin(TOO1->document()->documentMargin());
    const QRect inside = Frame2->contentsRect().adjusted(kDescriptionMargin, 0, -kDescriptionMargin,
                                                         -kDescriptionMargin);
    probe.setTextWidth(inside.width());
    qreal tallest = 0;
    for (const gpa::SymbolEntry &entry : gpa::SymbolReference()) {
        probe.setPlainText(QString::fromUtf8(entry.description));
        tallest = qMax(tallest, probe.size().height());
    }
    const int grow = qMax(0, qCeil(tallest) - inside.height());
    TOO1->setGeometry(inside.adjusted(0, 0, 0, grow));
    Frame2->resize(Frame2->width(), Frame2->height() + grow);
    Frame1->resize(Frame1->width(), Frame1->height() + grow);
    Command4->move(Command4->x(), Command4->y() + grow);
    client()->setFixedHeight(client()->height() + grow);
}

void Form5::connectSignals()
{
    connect(CM2, &PickOnlyComboBox::picked, this, &Form5::CM2_Click);
}

void Form5::Form_Load()
{
    for (std::string_view symbol : gpa::SymbolChooserOrder())
        CM2->addItem(QString::fromUtf8(symbol));
    // The open list shows every symbol; only a screen too short for them
    // makes it scroll.
    CM2->setMaxVisibleItems(CM2->count());
    // Nothing is chosen yet, so the first arrow key down picks the first
    // item; the chooser's text still asks.
    CM2->setCurrentIndex(-1);
    CM2->setEditText(kChooserPrompt);
}

void Form5::CM2_Click()
{
    const gpa::SymbolEntry *entry = gpa::FindSymbol(CM2->currentText().toStdString());
    if (!entry)
        return;
    LL1->setText(QString::fromUtf8(entry->symbol));
    LL3->setText(QString::fromUtf8(entry->weight));
    LL2->setText(QString::fromUtf8(entry->meaning));
    TOO1->setPlainText(QString::fromUtf8(entry->description));
    showResult({LL3, LL2, TOO1});
    accessibility::announce(this,
                            Label1[1]->text() + QLatin1Char(' ') + LL3->text()
                                + QStringLiteral("، ") + Label1[0]->text() + QLatin1Char(' ')
                                + LL2->text());
}

} // namespace ui
