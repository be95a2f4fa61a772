#pragma once

#include "ui/platform.h"
#include "ui/formwindow.h"
#include "ui/windowhub.h"

class QLabel;
class QPushButton;

namespace ui {

class ClickableLabel;

// The main menu: a logo and a column of buttons that open the working
// windows, show the About and dedication messages, and end the program.
class Form1 : public FormWindow
{
    Q_OBJECT
public:
    Form1(WindowHub &hub, const Platform &platform, QWidget *parent = nullptr);

    ClickableLabel *Picture1 = nullptr;
    QPushButton *co1 = nullptr;
    QPushButton *co2 = nullptr;
    QPushButton *co3 = nullptr;
    QPushButton *co4 = nullptr;
    QPushButton *co5 = nullptr;
    QPushButton *co6 = nullptr;
    QPushButton *Command1 = nullptr;
    // The dedication flag, "0" until the dedication message has been seen.
    QLabel *as1 = nullptr;

private slots:
    void Form_Load();
    void co5_Click();
    void co6_Click();
    void Command1_Click();
    void Picture1_Click();

private:
    void connectSignals();
};

} // namespace ui
