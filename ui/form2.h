#pragma once

#include "ui/coursetable.h"
#include "ui/formwindow.h"
#include "ui/platform.h"
#include "ui/windowhub.h"

#include <QGroupBox>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QMenu;
class QImage;

namespace ui {

class PickOnlyComboBox;

// The semester window: the course table, grade evaluation, the semester
// GPA, printing, and the hand-off to the cumulative window.
class Form2 : public FormWindow
{
    Q_OBJECT
public:
    Form2(WindowHub &hub, const Platform &platform, QWidget *parent = nullptr);

    using CourseRow = ui::CourseRow;
    static constexpr int kRowCount = CourseTable::kRowCount;

    // The cells of row n (1 to 9).
    const CourseRow &row(int n);
    bool storesCondensedWidths() const override { return true; }
    // The semester's totals, as the table's total row shows them.
    gpa::Totals totals() const;

    // Controls, named as in the window's design. The table's headers, its
    // total row (Label8, MH, tpp, TTT2) and its cells are the table's own.
    CourseTable *Frame1 = nullptr; // the course table
    QPushButton *Command5 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QLabel *Label13 = nullptr;
    PickOnlyComboBox *Com1 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label9 = nullptr;
    std::array<QLabel *, 2> Label10 {};
    QLabel *LN = nullptr;
    QLineEdit *tsy = nullptr;
    QGroupBox *Frame2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *CO4 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QMenu *mimen = nullptr;

private slots:
    void Form_Load();
    void Com1_Click(int index);
    void Command5_Click();
    void Command1_Click();
    void co4_Click();
    void Command3_Click();
    void Command2_Click();

protected:
    void afterFirstFrame() override;

private:
    // Enter in the course, hours and mark cells of row n (1 to 9).
    void Ta_KeyDown(int n);
    void tb_KeyDown(int n);
    void tc_KeyDown(int n);

    void buildLowerBand();
    void setTabOrder();
    void connectSignals();
    void connectEnterWalk();
    // The table's 63 cells, hidden until a course count is picked, with
    // their tab order and Enter keys: built once, in the constructor or
    // right after the first frame (buildsHiddenControlsLate()).
    void completeTable();
    void clearTable();
    // What the printer receives: the table frame alone, as painted now.
    QImage capturePrintPage() const;

    bool m_tableComplete = false;
};

} // namespace ui
