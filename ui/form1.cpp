/*
 * Builds a fixed-size menu window in code and answers four of its controls: the exit button, two
 * message buttons and a clickable logo. The constructor creates the controls, then sets the tab
 * order, wires the clicks and sets the starting state. The one piece of state is a flag kept as
 * text in the hidden label as1. Command1_Click sets it to "1", and Picture1_Click reads it to
 * choose which message the logo gives.
 */
#include "ui/form1.h"

#include "core/numbertext.h"
#include "ui/accessibility.h"
#include "ui/content.h"
#include "ui/controls.h"
#include "ui/design.h"
#include "ui/navigation.h"
#include "ui/widgets.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace ui {

// The order matters: the tab chain, the signal connections and the first focus all use control
// pointers that stay null until the controls are made.
Form1::Form1(WindowHub &hub, const Platform &platform, QWidget *parent)
    : FormWindow("Form1", QStringLiteral("حسابات المعدل"), 2520, 4620, hub, platform, parent)
{
    // Positions are in twips and round to whole pixels: 795, 120, 1095, 1200 becomes a 73 by 80
    // pixel box at 53, 8.
    Picture1 = new ClickableLabel(client());
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipRect(795, 120, 1095, 1200));
    Picture1->setPixmap(QPixmap(QStringLiteral(":/gpa/logo.png")));
    // Stretches the logo to fill the label's box, whatever the image's own size; the box's
    // proportions decide the shape.
    Picture1->setScaledContents(true);
    Picture1->setCursor(Qt::PointingHandCursor);
    Picture1->setToolTip(QStringLiteral("خلف هذا الشعار اهداء"));
    // The Tab key can reach the logo, but a mouse click does not move the focus to it.
    Picture1->setFocusPolicy(Qt::TabFocus);
    Picture1->setAccessibleName(QStringLiteral("شعار البرنامج"));
    accessibility::exposeAs(Picture1, accessibility::Kind::Button);

    // The face is wider than the design's; a little condensed, the longest
    // caption still fits its button.
    const QFont buttonFont = condensed(arabicFont(9.75, true), QFont::SemiCondensed);
    // makeButtons fills the members through the addresses given here. Each left edge plus half its
    // width is 1267.5 twips, so narrower buttons stay centred in the column: 600 + 1335/2, 840 +
    // 855/2.
    makeButtons(
        client(),
        {
            {&co1, "co1", QStringLiteral("المعدل الفصلي"), twipRect(600, 1320, 1335, 375)},
            {&co2, "co2", QStringLiteral("المعدل التراكمي"), twipRect(600, 1800, 1335, 375)},
            {&co3, "co3", QStringLiteral("حساب النقاط"), twipRect(600, 2280, 1335, 375)},
            {&co4, "co4", QStringLiteral("الرموز والتقديرات"), twipRect(600, 2760, 1335, 375)},
            {&co5, "co5", QStringLiteral("حول البرنامج"), twipRect(720, 3240, 1095, 375)},
            {&co6, "co6", QStringLiteral("خروج"), twipRect(840, 3720, 855, 375)},
            {&Command1, "Command1", QStringLiteral("اهداء"), twipRect(960, 4200, 615, 375)},
        },
        buttonFont);
    co6->setToolTip(QStringLiteral("الخروج من البرنامج"));

    // Holds state and is never meant to be seen: one pixel in size, and hidden at once.
    as1 = makeLabel(client(), "as1", QString(), twipRect(2280, 2640, 15, 15));
    as1->hide();

    // The logo comes after co6 and just before Command1, although it is drawn above them all.
    setTabChain({co1, co2, co3, co4, co5, co6, Picture1, Command1});

    buildNavigation(*this, Window::MainMenu, m_hub);
    connectSignals();
    co1->setFocus();
    Form_Load();
}

void Form1::connectSignals()
{
    connect(co5, &QPushButton::clicked, this, &Form1::co5_Click);
    connect(co6, &QPushButton::clicked, this, &Form1::co6_Click);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Picture1, &ClickableLabel::clicked, this, &Form1::Picture1_Click);
}

void Form1::Form_Load()
{
    as1->setText(QStringLiteral("0"));
}

void Form1::co6_Click()
{
    m_hub.quit();
}

void Form1::co5_Click()
{
    m_platform.messages.inform(this, content::aboutText(), QStringLiteral("معلومات حول البرنامج"),
                               MessageIcon::Information);
}

// Nothing in this class sets the flag back to "0" afterwards, so the logo stays unlocked while
// this window object lives.
void Form1::Command1_Click()
{
    m_platform.messages.inform(this, content::dedicationText(), QStringLiteral("اهداء"),
                               MessageIcon::Information);
    // The box is modal: the dedication counts as seen once it is closed.
    as1->setText(QStringLiteral("1"));
}

// Text that gives no number counts as 0, so the logo then shows the "not reached" message and
// returns early.
void Form1::Picture1_Click()
{
    // The flag only ever holds "0" or "1".
    if (gpa::TextToNumber(as1->text().toStdString()).value_or(0) == 0) {
        m_platform.messages.inform(this, content::logoNotReachedText(),
                                   QStringLiteral("لم يتم الوصول للأهداء"),
                                   MessageIcon::Information);
        return;
    }
    m_platform.messages.inform(this, content::dedicationListText(),
                               QStringLiteral("أهداء خاص لهؤولاء الاشخاص"), MessageIcon::NoIcon);
}

} // namespace ui
