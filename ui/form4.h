#pragma once

#include "ui/platform.h"
#include "ui/formwindow.h"
#include "ui/windowhub.h"

#include <array>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ui {

// The previous-points window: the points of all earlier semesters from a
// known cumulative GPA and the hours studied so far.
class Form4 : public FormWindow
{
    Q_OBJECT
public:
    Form4(WindowHub &hub, const Platform &platform, QWidget *parent = nullptr);

    // Controls, named as in the window's design.
    std::array<QLabel *, 3> Label1 {};
    QLineEdit *NT1 = nullptr;
    QLineEdit *NT2 = nullptr;
    QLineEdit *NT3 = nullptr;
    QWidget *Line1 = nullptr;
    QWidget *Line2 = nullptr;
    QWidget *Line3 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command4 = nullptr;
    QMenu *df = nullptr;

private slots:
    void Command1_Click();
    void Command2_Click();

private:
    void NT1_KeyDown();

    void buildControls();
    void setTabOrder();
    void connectSignals();

    WindowHub &m_hub;
    Platform m_platform;
};

} // namespace ui
