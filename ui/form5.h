#pragma once

#include "ui/platform.h"
#include "ui/formwindow.h"
#include "ui/windowhub.h"

#include <array>

class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTextEdit;

namespace ui {

class PickOnlyComboBox;

// The grade-symbol reference: pick a symbol, read its weight, meaning and
// when it is given.
class Form5 : public FormWindow
{
    Q_OBJECT
public:
    Form5(WindowHub &hub, const Platform &platform, QWidget *parent = nullptr);

    // Controls, named as in the window's design.
    QLabel *Label2 = nullptr;
    PickOnlyComboBox *CM2 = nullptr;
    QLabel *LL1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    std::array<QLabel *, 4> Label1 {};
    QLabel *LL3 = nullptr;
    QLabel *LL2 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QTextEdit *TOO1 = nullptr;
    QPushButton *Command4 = nullptr;
    QMenu *dfgfd = nullptr;

private slots:
    void Form_Load();
    void CM2_Click();

private:
    void buildControls();
    void buildDetails();
    void fitDescriptions();
    void setTabOrder();
    void connectSignals();

    WindowHub &m_hub;
    Platform m_platform;
};

} // namespace ui
