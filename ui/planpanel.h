#pragma once

#include "ui/platform.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace gpa {
struct Plan;
}

namespace ui {

class FormWindow;

// The cumulative window's four totals, which a plan reads.
struct PlanTotals
{
    QLineEdit *earlierPoints; // MH1
    QLineEdit *currentPoints; // MH2
    QLineEdit *earlierHours;  // TPP1
    QLineEdit *currentHours;  // TPP2
};

// The target-GPA plan of the cumulative window: a button in the window
// opens it as a column on the window's left, the trailing side, and closes
// it again; closed, the window is as it was without it. Its texts stay
// while it is closed; clearing the window or a new hand-off leaves them,
// and the plan's first line names the totals it was made from.
class PlanPanel : public QWidget
{
    Q_OBJECT
public:
    // Builds the button at its place in the window's client and the panel,
    // closed, beside it.
    PlanPanel(FormWindow &window, const PlanTotals &totals, MessageService &messages);

    bool isOpen() const { return m_open; }
    void setOpen(bool open);

    // The controls that follow the window's own in the tab order, the
    // button first.
    std::array<QWidget *, 6> tabOrder() const;

    QPushButton *planToggle = nullptr;
    QLineEdit *planTarget = nullptr;
    QLineEdit *planHours = nullptr;
    QPushButton *planCompute = nullptr;
    QLineEdit *planRequired = nullptr;
    QTextEdit *planText = nullptr;

private slots:
    void planToggle_Click();
    void planCompute_Click();

private:
    void buildControls();
    void connectSignals();
    QString describe(const gpa::Plan &plan) const;

    FormWindow &m_window;
    PlanTotals m_totals;
    MessageService &m_messages;
    QLabel *m_note = nullptr;
    bool m_open = false;
};

} // namespace ui
