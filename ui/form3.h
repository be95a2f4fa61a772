#pragma once

#include "ui/platform.h"
#include "ui/uikit.h"

class QLineEdit;
class QPushButton;

namespace ui {

class WindowHub;

class Form3 : public FormWindow
{
    Q_OBJECT
public:
    Form3(WindowHub &hub, const Platform &platform, QWidget *parent = nullptr);

    QLineEdit *MH2 = nullptr;
    QLineEdit *TPP2 = nullptr;
    QPushButton *Command4 = nullptr;

private slots:
    void Command4_Click();

private:
    WindowHub &m_hub;
    Platform m_platform;
};

} // namespace ui
