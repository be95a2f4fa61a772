#include "ui/form4.h"

#include "ui/windowhub.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"

#include <QLineEdit>
#include <QPushButton>

namespace ui {

Form4::Form4(WindowHub &hub, const Platform &platform, QWidget *parent)
    : FormWindow("Form4", QStringLiteral("حساب نقاط الفصول السابقة"), 3720, 4365, parent)
    , m_hub(hub)
    , m_platform(platform)
{

    Command4 = makeButton(client(), "Command4", QStringLiteral("القائمة الرئيسية"),
                          twipRect(1200, 3720, 1335, 375));
    connect(Command4, &QPushButton::clicked, this, &Form4::Command4_Click);
}

void Form4::Command4_Click()
{
    m_hub.hideForm(*this);
    m_hub.showForm(m_hub.form1());
}

} // namespace ui
