#include "ui/form5.h"

#include "ui/windowhub.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"

#include <QLineEdit>
#include <QPushButton>

namespace ui {

Form5::Form5(WindowHub &hub, const Platform &platform, QWidget *parent)
    : FormWindow("Form5", QStringLiteral("تعريف الرموز"), 3630, 4215, parent)
    , m_hub(hub)
    , m_platform(platform)
{

    Command4 = makeButton(client(), "Command4", QStringLiteral("القائمة الرئيسية"),
                          twipRect(1200, 3720, 1335, 375));
    connect(Command4, &QPushButton::clicked, this, &Form5::Command4_Click);
}

void Form5::Command4_Click()
{
    m_hub.hideForm(*this);
    m_hub.showForm(m_hub.form1());
}

} // namespace ui
