#include "ui/form1.h"

#include "core/numbertext.h"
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

namespace {

// The first four buttons leave the main menu for a working window.
const NavigationDesign kNavigation {
    nullptr,
    {},
    {
        {"co1", Window::Semester},
        {"co2", Window::Cumulative},
        {"co3", Window::PreviousPoints},
        {"co4", Window::Reference},
    },
};

} // namespace

Form1::Form1(WindowHub &hub, const Platform &platform, QWidget *parent)
    : FormWindow("Form1", QStringLiteral("حسابات المعدل"), 2520, 4620, parent)
    , m_hub(hub)
    , m_platform(platform)
{
    Picture1 = new ClickableLabel(client());
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipRect(795, 120, 1095, 1200));
    Picture1->setPixmap(QPixmap(QStringLiteral(":/gpa/logo.png")));
    Picture1->setScaledContents(true);
    Picture1->setCursor(Qt::PointingHandCursor);
    Picture1->setToolTip(QStringLiteral("خلف هذا الشعار اهداء"));
    Picture1->setFocusPolicy(Qt::TabFocus);

    struct ButtonDesign
    {
        QPushButton **button;
        const char *name;
        QString caption;
        int left, top, width;
    };
    const ButtonDesign buttons[] = {
        {&co1, "co1", QStringLiteral("المعدل الفصلي"), 600, 1320, 1335},
        {&co2, "co2", QStringLiteral("المعدل التراكمي"), 600, 1800, 1335},
        {&co3, "co3", QStringLiteral("حساب النقاط"), 600, 2280, 1335},
        {&co4, "co4", QStringLiteral("الرموز والتقديرات"), 600, 2760, 1335},
        {&co5, "co5", QStringLiteral("حول البرنامج"), 720, 3240, 1095},
        {&co6, "co6", QStringLiteral("خروج"), 840, 3720, 855},
        {&Command1, "Command1", QStringLiteral("اهداء"), 960, 4200, 615},
    };
    // The face is wider than the design's; a little condensed, the longest
    // caption still fits its button.
    QFont buttonFont = arabicFont(9.75, true);
    buttonFont.setStretch(QFont::SemiCondensed);
    for (const ButtonDesign &b : buttons) {
        *b.button = makeButton(client(), b.name, b.caption, twipRect(b.left, b.top, b.width, 375));
        (*b.button)->setFont(buttonFont);
    }
    co6->setToolTip(QStringLiteral("الخروج من البرنامج"));

    as1 = makeLabel(client(), "as1", QString(), twipRect(2280, 2640, 15, 15));
    as1->hide();

    QWidget::setTabOrder(co1, co2);
    QWidget::setTabOrder(co2, co3);
    QWidget::setTabOrder(co3, co4);
    QWidget::setTabOrder(co4, co5);
    QWidget::setTabOrder(co5, co6);
    QWidget::setTabOrder(co6, Picture1);
    QWidget::setTabOrder(Picture1, Command1);

    buildNavigation(*this, Window::MainMenu, m_hub, kNavigation);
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

void Form1::Command1_Click()
{
    m_platform.messages.inform(this, content::dedicationText(), QStringLiteral("اهداء"),
                               MessageIcon::Information);
    // The box is modal: the dedication counts as seen once it is closed.
    as1->setText(QStringLiteral("1"));
}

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
