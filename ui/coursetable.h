#pragma once

#include "core/grading.h"

#include <QGroupBox>
#include <QList>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPaintEvent;

namespace ui {

// The seven cells of one course row, in column order.
struct CourseRow
{
    QLineEdit *course = nullptr;
    QLineEdit *hours = nullptr;
    QLineEdit *mark = nullptr;
    QLineEdit *symbol = nullptr;
    QLineEdit *weight = nullptr;
    QLineEdit *points = nullptr;
    QLineEdit *remark = nullptr;
};

// The table frame draws the course table's grid: a heavy border and column
// rules, light rules between rows, and heavy boxes around the total row.
// The grid is fixed by the table's design, so a frame alone (the benchmarks
// draw one without its cells) draws it as the table does.
class TableFrame : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The semester window's course table: the column headers, nine course rows
// of seven cells and the total row under them, in its frame.
class CourseTable : public TableFrame
{
public:
    static constexpr int kRowCount = 9;

    // The frame, its headers and its total row; the cells come with
    // buildRows().
    explicit CourseTable(QWidget *parent);

    // The 63 cells, hidden. Built after the controls their tab order runs
    // on into.
    void buildRows();

    // The cells of row n (1 to 9).
    const CourseRow &row(int n) const;
    // The rows the course-count chooser shows, from the top; the others are
    // hidden.
    int shownRowCount() const { return m_shownRowCount; }
    void showRows(int count);
    // The typed cells' part of the window's tab order: the mark and hours
    // cells from the bottom row up, then the course cells from the top down.
    std::vector<QWidget *> typedCellsTabOrder() const;
    // The computed cells' part: row by row, symbol to remark, then the
    // total row's hours, points and GPA.
    std::vector<QWidget *> computedCellsTabOrder() const;

    // The shown rows as core reads them, and their computed cells written
    // back from there.
    std::vector<gpa::RowCells> readShownRows() const;
    void writeComputedCells(const std::vector<gpa::RowCells> &rows);

    // The semester's totals, as the last evaluation left them and the total
    // row shows them in MH and tpp.
    const gpa::Totals &totals() const { return m_totals; }
    void showTotals(const gpa::Totals &totals);
    // The semester GPA in the total row (TTT2).
    void showGpa(const QString &gpa);
    // Where the total row shows a new result, for the window to bring it
    // into view: the totals (MH, tpp) and the semester GPA (TTT2).
    QList<QWidget *> totalsFields() const;
    QWidget *gpaField() const;
    // Empties all 63 cells, row by row, each row in column order; then the
    // total row: points, hours and GPA.
    void clear();

    // Controls, named as in the window's design: the column headers right
    // to left, the total row's caption and fields.
    std::array<QLabel *, 7> headers {};
    QLabel *Label8 = nullptr;
    QLineEdit *MH = nullptr;
    QLineEdit *tpp = nullptr;
    QLineEdit *TTT2 = nullptr;

private:
    void buildHeaders();
    void buildTotalRow();

    std::array<CourseRow, kRowCount> m_rows {};
    int m_shownRowCount = 0;
    gpa::Totals m_totals;
};

} // namespace ui
