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

class ClickableLabel;
class PlanPanel;

// The cumulative window: the cumulative GPA from the current semester's
// totals and those of all earlier semesters.
class Form3 : public FormWindow
{
    Q_OBJECT
public:
    Form3(WindowHub &hub, const Platform &platform, QWidget *parent = nullptr);

    // The one way in for the semester window's totals. Here the names run
    // the other way round from the semester window, where MH holds hours and
    // tpp points: TPP2 receives the current semester's hours and MH2 its
    // points (and TPP1, MH1 hold the earlier semesters' hours and points).
    void setSemesterTotals(const gpa::Totals &totals);

    // Controls, named as in the window's design.
    QLabel *Label4 = nullptr;
    // Captions 0 to 4, then the ":" labels 5 to 8.
    std::array<QLabel *, 9> Label1 {};
    QLineEdit *TPP2 = nullptr;
    QLineEdit *TPP1 = nullptr;
    QLineEdit *MH2 = nullptr;
    QLineEdit *MH1 = nullptr;
    // The "=" before the result: the one element of the design's Label10
    // array in this window.
    QLabel *Label10_1 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLabel *Label2 = nullptr;
    ClickableLabel *Label3 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command4 = nullptr;
    QMenu *minmenu = nullptr;
    // The target-GPA plan and its button (planToggle), after the design's
    // controls in the tab order.
    PlanPanel *plan = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private slots:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Label3_Click();

private:
    void TPP2_KeyDown();

    void buildControls();
    void connectSignals();
    // What a screen reader hears when the window opens: the totals it was
    // handed and the two notes.
    void announceOpening();

    bool m_openingToAnnounce = false;
};

} // namespace ui
