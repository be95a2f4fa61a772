#include "ui/form3.h"

#include "ui/windowhub.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"

#include <QLineEdit>
#include <QPushButton>

namespace ui {

Form3::Form3(WindowHub &hub, const Platform &platform, QWidget *parent)
    : FormWindow("Form3", QStringLiteral("حساب المعدل التراكمي"), 4125, 6720, parent)
    , m_hub(hub)
    , m_platform(platform)
{
    MH2 = makeLineEdit(client(), "MH2", twipRect(120, 2040, 735, 375));
    TPP2 = makeLineEdit(client(), "TPP2", twipRect(120, 1080, 735, 375));
    Command4 = makeButton(client(), "Command4", QStringLiteral("القائمة الرئيسية"),
                          twipRect(1200, 3720, 1335, 375));
    connect(Command4, &QPushButton::clicked, this, &Form3::Command4_Click);
}

void Form3::Command4_Click()
{
    m_hub.hideForm(*this);
    m_hub.showForm(m_hub.form1());
}

} // namespace ui
