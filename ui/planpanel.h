#pragma once

#include "core/plan.h"
#include "ui/platform.h"

#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace ui {

class FormWindow;
class PlanChart;
class WindowHub;

// The cumulative window's four totals, which a plan reads.
struct PlanTotals
{
    QLineEdit *earlierPoints; // MH1
    QLineEdit *currentPoints; // MH2
    QLineEdit *earlierHours; // TPP1
    QLineEdit *currentHours; // TPP2
};

// The target-GPA plan of the cumulative window: a button in the window
// opens it as a column on the window's left, the trailing side, and closes
// it again; closed, the window is as it was without it. A plan is never
// shown stale: once a field it was made from changes, it is emptied and a
// quiet line asks for it to be computed again.
class PlanPanel : public QWidget
{
    Q_OBJECT
public:
    // Builds the button at its place in the window's client and the panel,
    // closed, beside it. The hub gives the semester window's courses.
    PlanPanel(FormWindow &window, const PlanTotals &totals, WindowHub &hub,
              MessageService &messages);

    bool isOpen() const { return m_open; }
    void setOpen(bool open);

    // The controls that follow the window's own in the tab order, the
    // button first.
    std::array<QWidget *, 9> tabOrder() const;

    // The window's totals were cleared or handed over anew: a plan made
    // from them is out of date, even where the texts came back the same.
    void totalsReplaced();

    QPushButton *planToggle = nullptr;
    QLineEdit *planTarget = nullptr;
    QLineEdit *planHours = nullptr;
    QLineEdit *planSemesters = nullptr;
    QPushButton *planCompute = nullptr;
    QPushButton *planFromTable = nullptr;
    QLineEdit *planRequired = nullptr;
    QTextEdit *planText = nullptr;
    PlanChart *planChart = nullptr;
    // The one quiet line over the emptied plan.
    QLabel *planStale = nullptr;

private slots:
    void planToggle_Click();
    void planCompute_Click();
    void planFromTable_Click();

private:
    void buildControls();
    void connectSignals();
    void empty();
    void goStale();
    void showPlan(const gpa::Plan &plan);
    void updateToggle();

    FormWindow &m_window;
    PlanTotals m_totals;
    WindowHub &m_hub;
    MessageService &m_messages;
    QLabel *m_note = nullptr;
    bool m_open = false;
    bool m_shown = false; // a plan is shown, so a change makes it stale
    // The semester window's courses the hours came from, until the hours
    // or semesters are typed anew.
    std::vector<gpa::PlanCourse> m_courses;
    bool m_filling = false;
};

} // namespace ui
